// Test support for the rate-us flow: the hub with the recording delegate, an
// app package of the flow's layouts and fonts (the desktop host's), the
// "ratingFeedback" sheet, popup texts and a store address in the game
// configuration, a button tap as a touch delivers it (destructions deferred
// until the touch is over), and frames as the game layer runs them.
#pragma once

#include "support/HubTestKit.h"
#include "support/PopupTestKit.h"

#include <string>
#include <utility>
#include <vector>

namespace zobrin {
class KSButton;
}

namespace zbrtest {

class RateUsTest : public PopupTest<HubTest> {
protected:
    static constexpr const char* kGameVersion = "7.2.0";
    static constexpr const char* kStoreUrl = "market://details?id=com.zobrin.bingo";

    void SetUp() override;
    void TearDown() override;

    // The flow's layouts, fonts and font configuration, and the files given.
    void Package(const std::vector<std::pair<std::string, std::string>>& extra = {});
    // Six answers: slots 1 to 6, the fourth not enabled.
    static std::string StandardAnswers();
    // The game data: the answers (a JSON array text) and the popup texts.
    void Sheets(const std::string& answers = StandardAnswers());
    // The button's action inside a touch, as the screen manager runs it.
    static void Tap(zobrin::KSButton* button);
    // Addresses opened through the Java side, oldest first.
    static std::vector<std::string> OpenedAddresses();

    RecordingDelegate* product = nullptr;
};

}  // namespace zbrtest
