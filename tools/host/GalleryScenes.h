// The desktop host's gallery scenes: the popups its run never reaches, each
// opened through the library's own popup code over the screen the run is on,
// so that the gallery has a picture of them too. The run's player earns 30 XP,
// not the 100 of a level (and the product never shows the second level-up
// popup); nothing in the product opens the free-coins popup;
// the reward popups need a launch link, an update or a server grant; and the
// inbox needs the marketing SDK's messages. A scene's popup is left without
// collecting: no scene pays anything or changes the player's record.
// The hub, its product delegate and the game data must be up. Main thread only.
#pragma once

#include <string>
#include <vector>

namespace zobrin {
class KSPopupScreen;
}

namespace hostgallery {

struct Scene {
    // The gallery's name of the picture.
    const char* screen;
    // What the picture shows, for the run's output.
    const char* shows;
    // Frames the popup plays once it is up before it is pictured: its
    // tween-in and opening (the second level-up popup's badge zooms in, holds
    // and flies onto its place first).
    int frames;
};

// The scenes, in the order the host takes them.
const std::vector<Scene>& Scenes();

// Queues the scene's popup on the popup manager, as the library's own paths
// do; the popup comes up on the next frames. Null with the reason in *error
// when the scene cannot be made (an unknown name, a missing sheet row).
zobrin::KSPopupScreen* OpenScene(const std::string& screen, std::string* error);

// The inbox's Java side: the marketing SDK's adapter is started (as the game
// configuration's "leanplumEnabled" starts it) and its inbox holds two
// messages whose pictures are copied from the app package into the documents
// folder, where the inbox shows pictures from. False with the reason when a
// picture cannot be copied.
bool StockInbox(const std::string& packageFolder, std::string* error);

// Leaves the popup as its base popup closes, without the popup's own close
// action: nothing is collected or paid.
void LeaveScene(zobrin::KSPopupScreen* popup);

}  // namespace hostgallery
