// Tells the player that the game has to reload (the server asked for it) and
// offers one action, which reloads it once loading has completed. It cannot
// be dismissed: it shows no close button and ignores the back button. The
// popup queue and then the screen stack own it; its button and label belong
// to its display list.
#pragma once

#include "framework/ui/KSPopupScreen.h"

#include <string>

namespace zobrin {

class ForceReloadPopup : public KSPopupScreen {
public:
    // A layout name that loads nothing.
    static constexpr const char* kNoLayout = "NA";
    static constexpr const char* kMessageFont = "IBMPlexSansSemiBold_70";

    ForceReloadPopup(const std::string& firstLayoutName, const std::string& secondLayoutName);
    ~ForceReloadPopup() override = default;

    // The black backdrop, the popup's opening, then the layouts that are not "NA".
    void LoadContent() override;
    void UnloadContent() override;
    using KSPopupScreen::CreateCustomObject;
    // "MediumBtn" is the reload button and "Message" the text; "CloseBtn" is
    // never shown.
    ZBRDrawable* CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                    bool animated) override;
    // Logs and stays.
    void HandleBackButton() override;

    // Only once the hub reports loading completed: the game services' forced
    // reload (every popup goes, the in-memory quest progress and settings are
    // dropped, unused textures are released, the HUD removed and the game
    // reloaded). Otherwise, and after the first such tap, ignored.
    void OnReloadButtonClick(engine::Object* sender = nullptr);

    const std::string& GetFirstLayoutName() const { return firstLayoutName; }
    const std::string& GetSecondLayoutName() const { return secondLayoutName; }

private:
    std::string firstLayoutName;
    std::string secondLayoutName;
    bool reloadStarted = false;
};

}  // namespace zobrin
