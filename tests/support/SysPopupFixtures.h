// Test support for the system popups and small widgets: app packages made by
// the test itself, holding the UI fixtures plus a generated sprite sheet
// "SysPopups_00" (one 40 × 40 frame per name asked for, so buttons have a
// size and can be tapped) and layouts written from a list of entries.
#pragma once

#include "support/HubTestKit.h"
#include "support/TempAppFolders.h"

#include <string>
#include <utility>
#include <vector>

namespace zobrin {
class KSPopupScreen;
class ZBRScreenManager;
}  // namespace zobrin

namespace zbrtest {

using Assets = std::vector<std::pair<std::string, std::string>>;

constexpr const char* kSysPopupSheet = "SysPopups";

struct LayoutEntry {
    std::string name;
    std::string type;
    float x = 0;
    float y = 0;
    float w = 80;
    float h = 80;
};

// A layout file's text whose sprite sheet is "SysPopups".
std::string LayoutJson(const std::vector<LayoutEntry>& entries);
// The layout as a screen layout for every device ("<base>_layout_iPhone4.json" and the others).
Assets ScreenLayout(const std::string& base, const std::vector<LayoutEntry>& entries);
// The layout as a widget layout ("<base>_layout_widget.json").
Assets WidgetLayout(const std::string& base, const std::vector<LayoutEntry>& entries);

// Rebuilds the app package: the display and UI fixtures, the sheet with a
// frame for each of `frames`, then `extra` (in place of any fixture
// of the same name).
void PackageSysPopupFixtures(TempAppFolders& folders, const std::vector<std::string>& frames,
                             const Assets& extra);

// The hub with a recording delegate installed and a popup shown through the
// popup queue, run frame by frame as the game layer does.
class SysPopupTest : public HubTest {
protected:
    void SetUp() override;
    // The product delegate the hub gets; null for a plain RecordingDelegate.
    virtual RecordingDelegate* CreateDelegate() { return nullptr; }
    // Queues the popup (the queue takes the reference) and runs frames until
    // its opening tween is over.
    void Show(zobrin::KSPopupScreen* popup);
    // Notifications, value tweens, the stack's update and drawing.
    static void Step();
    static void Steps(int count);
    // A tap (down and up) at a layout point, through the screen stack.
    void Tap(int x, int y);
    void Back();
    bool IsOpen(zobrin::KSPopupScreen* popup) const;

    RecordingDelegate* delegate = nullptr;
    zobrin::ZBRScreenManager* manager = nullptr;
};

}  // namespace zbrtest
