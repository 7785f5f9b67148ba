/*
 * Builds a test's app package in memory and drives popups frame by frame. PackageSysPopupFixtures
 * gathers fixture files, a generated sprite sheet and the caller's extra entries into one list,
 * which TempAppFolders writes out as the package; ScreenLayout and WidgetLayout make such extra
 * entries. SysPopupTest then installs a delegate and runs the hub in explicit steps, sending its
 * touches to the same screen manager that IsOpen searches.
 */
#include "support/SysPopupFixtures.h"

#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/display/Tweener.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/KSPopupScreen.h"
#include "framework/ui/ZBRScreenManager.h"
#include "support/TestImages.h"
#include "support/UITestScene.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace zbrtest {

namespace {

// Default stream format, so 80 gives "80" and 12.5 gives "12.5", both valid JSON numbers.
std::string Number(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

std::string SheetJson(const std::vector<std::string>& frames) {
    std::ostringstream out;
    out << "{\"frames\": [";
    for (size_t i = 0; i < frames.size(); ++i) {
        // Twelve 40-pixel cells to a row: frame 13 lands at x 40, y 40. A row takes 480 of the 512
        // pixels, and twelve rows fit likewise, so up to 144 names stay inside the sheet.
        int x = static_cast<int>(i % 12) * 40;
        int y = static_cast<int>(i / 12) * 40;
        out << (i ? "," : "") << "{\"filename\": \"" << kSysPopupSheet << "_00/" << frames[i]
            << ".png\", \"frame\": {\"x\": " << x << ", \"y\": " << y
            << ", \"w\": 40, \"h\": 40}, \"rotated\": false, \"trimmed\": false, "
               "\"spriteSourceSize\": {\"x\": 0, \"y\": 0, \"w\": 40, \"h\": 40}, "
               "\"sourceSize\": {\"w\": 40, \"h\": 40}}";
    }
    out << "], \"meta\": {\"app\": \"packer\", \"image\": \"" << kSysPopupSheet
        << "_00.png\", \"format\": \"RGBA8888\", \"size\": {\"w\": 512, \"h\": 512}}}";
    return out.str();
}

}  // namespace

std::string LayoutJson(const std::vector<LayoutEntry>& entries) {
    std::ostringstream out;
    out << "{\"screenName\": \"" << kSysPopupSheet << "\", \"objects\": [";
    for (size_t i = 0; i < entries.size(); ++i) {
        const LayoutEntry& e = entries[i];
        // Names and types go in unescaped, so they must hold no quote or backslash.
        out << (i ? "," : "") << "{\"name\": \"" << e.name << "\", \"type\": \"" << e.type
            << "\", \"x\": " << Number(e.x) << ", \"y\": " << Number(e.y) << ", \"w\": " << Number(e.w)
            << ", \"h\": " << Number(e.h) << "}";
    }
    out << "]}";
    return out.str();
}

Assets ScreenLayout(const std::string& base, const std::vector<LayoutEntry>& entries) {
    Assets assets;
    // The same text for each device, so a test's coordinates hold whichever of these layouts is
    // loaded.
    for (const char* device : {"iPhone4", "iPhone5", "iPhoneX", "iPad"})
        assets.emplace_back(base + "_layout_" + device + ".json", LayoutJson(entries));
    return assets;
}

Assets WidgetLayout(const std::string& base, const std::vector<LayoutEntry>& entries) {
    return {{base + "_layout_widget.json", LayoutJson(entries)}};
}

void PackageSysPopupFixtures(TempAppFolders& folders, const std::vector<std::string>& frames,
                             const Assets& extra) {
    namespace fs = std::filesystem;
    Assets assets{{"cacert.pem", "certificates"}};
    for (const std::string& folder :
         {std::string(ZBR_FIXTURES_DIR) + "/display/screens", UITestScene::UIFixturesPath()}) {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
            if (!entry.is_regular_file()) continue;
            std::string name = fs::relative(entry.path(), folder).generic_string();
            bool replaced = false;
            // A fixture that `extra` replaces is left out here, since adding both would put two
            // entries of one name in the package.
            for (const auto& asset : extra) replaced = replaced || asset.first == name;
            if (replaced) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream data;
            data << in.rdbuf();
            assets.emplace_back(name, data.str());
        }
    }
    std::string sheet = kSysPopupSheet + std::string("_00");
    assets.emplace_back(sheet + ".json", SheetJson(frames));
    assets.emplace_back(sheet + ".png", MakePNG(512, 512));
    for (const auto& asset : extra) assets.push_back(asset);
    folders.SetPackagedAssets(assets);
}

void SysPopupTest::SetUp() {
    HubTest::SetUp();
    delegate = InstallDelegate(CreateDelegate());
    manager = zobrin::EngineUtils::GetInstance()->screenManager;
}

void SysPopupTest::Show(zobrin::KSPopupScreen* popup) {
    zobrin::KSPopupManager::GetInstance()->AddPopup(popup, false);
    // A fixed count with no check that the tween has ended; a longer opening tween would need more
    // steps.
    Steps(32);
}

// Drawing comes last, so a frame shows what this step's notifications and tweens changed.
void SysPopupTest::Step() {
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
    zobrin::Tweener::UpdateTweens();
    Frame();
}

void SysPopupTest::Steps(int count) {
    for (int i = 0; i < count; ++i) Step();
}

// Runs no frame, unlike Back; call Step afterwards for effects that wait for a notification or
// tween.
void SysPopupTest::Tap(int x, int y) {
    manager->HandleTouchAtX(x, y);
    manager->HandleTouchEndAtX(x, y);
}

void SysPopupTest::Back() {
    manager->HandleBackButton();
    Step();
}

// Compares addresses only and never reads the popup, so it can be asked about one that has already
// been destroyed.
bool SysPopupTest::IsOpen(zobrin::KSPopupScreen* popup) const {
    for (int i = 0; i < manager->GetScreenCount(); ++i)
        if (manager->GetScreenAt(i) == popup) return true;
    return false;
}

}  // namespace zbrtest
