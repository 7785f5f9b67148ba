// Test support for the level-up machine-unlock popup and its machine icons: a
// lobby fixture with a slot catalogue whose rows name their icon pictures, an
// app package holding the icon, popup and panel layouts (one sprite sheet of
// 40 × 40 frames), the font configuration and a fixed clock, so that the
// popup's random animation speeds repeat; icon pictures written into the
// download folders; a casino that notes what the popup asks; frames run as
// the game layer runs them.
#pragma once

#include "casino/WLCasinoInterface.h"
#include "support/LobbyTestKit.h"
#include "support/PopupTestKit.h"
#include "support/SysPopupFixtures.h"

#include <ctime>
#include <string>
#include <vector>

namespace zobrin {
class ZBRScreenManager;
}  // namespace zobrin

namespace zbrtest {

class UnlockCasino : public whitelabel::WLCasinoInterface {
public:
    int64_t GetPrimaryCurrency() override { return 1200; }
    int64_t GetSecondaryCurrency() override { return 35; }
    int64_t GetXP() override { return 800; }
    void SetVisibleHTMLViews(bool visible) override {
        journal.push_back(visible ? "views shown" : "views hidden");
    }
    std::vector<std::string> journal;
};

// One slot row: its id, its unlock level and its icon picture's file name.
struct UnlockSlot {
    std::string id;
    int level = 0;
    std::string smallIcon;
    bool disabled = false;
    int vipTier = 0;
};

class MachineUnlockTest : public PopupTest<LobbyTest> {
public:
    static constexpr time_t kClock = 1700000000;

protected:
    // Icon layout: the frame's centre is the icon's own centre.
    static constexpr float kFrameX = 100, kFrameY = 100;
    static constexpr float kPictureX = 100, kPictureY = 80, kPictureW = 80;
    static constexpr float kLabelX = 120, kLabelY = 140, kLabelW = 40, kLabelH = 20;
    static constexpr float kPlayX = 100, kPlayY = 150;
    // Panels of every panel layout, four of them whatever the number in the name.
    static constexpr float kPanelY = 170;
    static float PanelX(int index) { return 60.0f + 120.0f * static_cast<float>(index); }

    void SetUp() override;
    void TearDown() override;

    // The font configuration "MachineUnlockFontConfig.json" with the level
    // label's font size (none: no entry for the label); rebuilds the package.
    void Package(float labelFontSize = 1.0f, bool labelFont = true);
    // The slot catalogue, each row with its own icon pack "<id>_icons" in "Assets/<id>".
    void Slots(const std::vector<UnlockSlot>& slots);
    // The picture file the icon of `id` looks for, `width` pixels square.
    void WritePicture(const std::string& id, const std::string& smallIcon, int width);

    // The sheet frame a still object of that name shows until told otherwise.
    static int SheetFrameOf(const std::string& name);
    // A tap (down and up) at a layout point, through the screen stack.
    void Tap(int x, int y);

    UnlockCasino casino;
    zobrin::ZBRScreenManager* manager = nullptr;

private:
    int m_saved[4] = {};
    bool m_savedHD = false;
};

}  // namespace zbrtest
