/*
 * Builds the surroundings the unlock popup runs in: SetUp saves the shared display fields, sets up
 * an HD display, pins the clock, packages generated layouts and installs the recording casino, and
 * TearDown undoes this. The order of kFrames is shared by the generated sheet, the package and
 * SheetFrameOf. Slots and WritePicture belong together: Slots gives each icon pack its
 * destination, and WritePicture asks the download manager for that destination, so the catalogue
 * comes first.
 */
#include "support/MachineUnlockTestKit.h"

#include "audio/AudioRecorder.h"
#include "casino/KSCasinoManager.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRClock.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRTimerPool.h"
#include "framework/ui/ZBRScreenManager.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserData.h"
#include "net/assets/KSAssetDownloadManager.h"
#include "support/AnalyticsTestKit.h"
#include "support/TestImages.h"

#include <fstream>
#include <sstream>

namespace zbrtest {

namespace {

// Gives the same second on each call, so code that reads ZBRClock sees no time pass until TearDown
// removes the source.
time_t FixedClock() {
    return MachineUnlockTest::kClock;
}

// A name's position here is its frame index: HDSheetJson writes the frames in this order and
// SheetFrameOf searches the same list, so "UnlockText" is frame 2.
const std::vector<std::string> kFrames{"IconFrame", "PlayNow", "UnlockText",   "Shine", "Title",
                                       "Glow",      "Sparkle", "KeepSpinning", "Close"};

// The HD sheet an HD display reads: one 40 × 40 frame per name, in rows of 12.
std::string HDSheetJson() {
    std::ostringstream out;
    out << "{\"frames\": [";
    // Twelve 40-pixel frames take 480 of the sheet's 512 pixels. The nine names all fall in the
    // first row ("Close", index 8, at x 320); a thirteenth would start the next one at x 0, y 40.
    for (size_t i = 0; i < kFrames.size(); ++i) {
        out << (i ? "," : "") << "{\"filename\": \"" << kSysPopupSheet << "_00/" << kFrames[i]
            << ".png\", \"frame\": {\"x\": " << (i % 12) * 40 << ", \"y\": " << (i / 12) * 40
            << ", \"w\": 40, \"h\": 40}, \"rotated\": false, \"trimmed\": false, "
               "\"spriteSourceSize\": {\"x\": 0, \"y\": 0, \"w\": 40, \"h\": 40}, "
               "\"sourceSize\": {\"w\": 40, \"h\": 40}}";
    }
    // The size stated here has to agree with the 512 x 512 picture that Package makes for the
    // sheet.
    out << "], \"meta\": {\"app\": \"packer\", \"image\": \"" << kSysPopupSheet
        << "_00-hd.png\", \"format\": \"RGBA8888\", \"size\": {\"w\": 512, \"h\": 512}}}";
    return out.str();
}

}  // namespace

// A name that is not in the sheet gives -1, which is no valid frame index.
int MachineUnlockTest::SheetFrameOf(const std::string& name) {
    for (size_t i = 0; i < kFrames.size(); ++i)
        if (kFrames[i] == name) return static_cast<int>(i);
    return -1;
}

void MachineUnlockTest::SetUp() {
    LobbyTest::SetUp();
    zobrin::EngineUtils* utils = zobrin::EngineUtils::GetInstance();
    // These fields belong to a singleton that outlives the test, so they are read before being
    // overwritten; TearDown restores them by the same positions in m_saved.
    m_saved[0] = utils->screenWidth;
    m_saved[1] = utils->screenHeight;
    m_saved[2] = utils->designWidth;
    m_saved[3] = utils->designHeight;
    m_savedHD = utils->getIsHDDisplay();
    utils->screenWidth = 960;
    utils->screenHeight = 640;
    utils->designWidth = 480;
    utils->designHeight = 320;
    utils->setIsHDDisplay(true);
    manager = utils->screenManager;
    zobrin::ZBRClock::SetSource(&FixedClock);
    Package();
    RestartAnalytics();
    ClearErrorReports();
    engine::hosttest::resetAudio();
    // The manager is handed the address of a fixture member, so TearDown has to take it back
    // before the fixture is destroyed. This casino answers 1200, 35 and 800, so a 500 in a result
    // can only come from the user data set below.
    kestova::KSCasinoManager::GetInstance()->SetCasinoInterface(&casino);
    // The player's own balances, unlike the casino's.
    kestova::KSGame::GetUserData()->SetUserDataVariables(dynamic_cast<engine::Dictionary*>(
        zobrin::ZBRJSONParser::ParseData(R"({"coins": "500", "xp": "70", "energy": "9"})")));
}

void MachineUnlockTest::TearDown() {
    // Popups are closed while the casino, the clock and the HD display they were opened with are
    // still in place.
    CloseQueuedPopups();
    kestova::KSCasinoManager::GetInstance()->SetCasinoInterface(nullptr);
    zobrin::ZBRClock::SetSource(nullptr);
    zobrin::EngineUtils* utils = zobrin::EngineUtils::GetInstance();
    utils->screenWidth = m_saved[0];
    utils->screenHeight = m_saved[1];
    utils->designWidth = m_saved[2];
    utils->designHeight = m_saved[3];
    utils->setIsHDDisplay(m_savedHD);
    LobbyTest::TearDown();
}

// Starts from an empty list on each call, so a test can call it again with other font values. With
// labelFont false the font "level" is still defined but mapped to "Other", which leaves
// "LevelValue" without an entry.
void MachineUnlockTest::Package(float labelFontSize, bool labelFont) {
    Assets extra =
        WidgetLayout("MachineUnlockIcon", {{"IconFrame", "Sprite", kFrameX, kFrameY, 120, 160},
                                           {"IconHolder", "Holder", kPictureX, kPictureY, kPictureW, 80},
                                           {"PlayNow", "Button", kPlayX, kPlayY, 60, 30},
                                           {"LevelValue", "Label", kLabelX, kLabelY, kLabelW, kLabelH},
                                           {"UnlockText", "Sprite", 100, 40, 80, 20},
                                           {"Shine", "Sprite", 100, 100, 40, 40}});
    for (const auto& layout :
         ScreenLayout("MachineUnlockPopup", {{"Title", "Animation", 240, 30, 200, 40},
                                             {"Glow", "Animation", 240, 160, 80, 80},
                                             {"Sparkle", "Animation", 60, 60, 40, 40},
                                             {"KeepSpinning", "Button", 240, 290, 80, 40},
                                             {"Close", "Button", 450, 20, 40, 40},
                                             {"Backdrop", "Frame", 10, 10, 40, 40}}))
        extra.push_back(layout);
    // Writes MachineUnlockPanel_0 to MachineUnlockPanel_4, each with panels centred at x 60, 180,
    // 300 and 420, inside the 480-wide design area.
    for (int count = 0; count <= 4; ++count) {
        std::vector<LayoutEntry> panels;
        for (int i = 0; i < 4; ++i)
            panels.push_back({"Panel" + std::to_string(i), "Panel", PanelX(i), kPanelY});
        for (const auto& layout : ScreenLayout("MachineUnlockPanel_" + std::to_string(count), panels))
            extra.push_back(layout);
    }
    std::ostringstream fonts;
    fonts << "{\"labels\": {" << (labelFont ? "\"LevelValue\": \"level\"" : "\"Other\": \"level\"")
          << "}, \"fonts\": [{\"id\": \"level\", \"fontName\": \"fonts/TestFont\", \"isLocal\": true, "
             "\"fontSize\": "
          << labelFontSize << "}]}";
    extra.emplace_back("MachineUnlockFontConfig.json", fonts.str());
    extra.emplace_back(std::string(kSysPopupSheet) + "_00-hd.json", HDSheetJson());
    extra.emplace_back(std::string(kSysPopupSheet) + "_00-hd.png", MakePNG(512, 512));
    PackageSysPopupFixtures(folders, kFrames, extra);
}

// Rows and asset entries are written in one loop so that each row's pack has a matching entry: id
// "a" with level 3 gives the row "a" named "a name", level text "3" and pack "a_icons", stored in
// "Assets/a". Texts go in unescaped, so ids and icon names must hold no quotes or backslashes. No
// slots give two empty lists.
void MachineUnlockTest::Slots(const std::vector<UnlockSlot>& slots) {
    std::ostringstream rows, assets;
    rows << "[";
    assets << "[";
    for (size_t i = 0; i < slots.size(); ++i) {
        const UnlockSlot& s = slots[i];
        rows << (i ? "," : "") << "{\"machine_identifier\": \"" << s.id << "\", \"machine_levelRequired\": \""
             << s.level << "\", \"machine_displayName\": \"" << s.id << " name\", \"machine_iconAssets\": [\""
             << s.id << "_icons\"], \"machine_smallIcon\": \"" << s.smallIcon
             << "\", \"machine_disableMachine\": " << (s.disabled ? "true" : "false")
             << ", \"machine_VIPTier\": \"" << s.vipTier << "\"}";
        assets << (i ? "," : "") << "{\"id\": \"" << s.id << "_icons\", \"fileDestination\": \"Assets/"
               << s.id << "\", \"assetURL\": \"p/i.zip\", \"md5\": \"x\", \"version\": 1}";
    }
    rows << "]";
    assets << "]";
    Catalogue(rows.str(), "", "", "", "", assets.str());
}

void MachineUnlockTest::WritePicture(const std::string& id, const std::string& smallIcon, int width) {
    zobrin::KSAssetDownloadManager* downloads = zobrin::KSAssetDownloadManager::GetInstance();
    const std::string folder = zobrin::ZBRFileSaverAdapter::GetFilePathInDocuments(
        downloads->GetAssetDestinationForId(id + "_icons"));
    // An output stream does not create folders; without this step the picture would silently not
    // be written.
    downloads->CheckAndCreateFolder(folder);
    // Cuts at the last dot, so "big.one.png" is written as "big.one-hd.png"; a name without a dot
    // is kept whole. The file is always PNG, whatever the extension was.
    const std::string stem = smallIcon.substr(0, smallIcon.rfind('.'));
    std::ofstream(folder + "/" + stem + "-hd.png", std::ios::binary) << MakePNG(width, width);
}

// Callers give design coordinates: on an HD display (240, 290) is sent as (480, 580). The scale is
// read on each tap, so it follows a test that changes the display setting.
void MachineUnlockTest::Tap(int x, int y) {
    // The screen stack halves touches on an HD display.
    const int scale = zobrin::EngineUtils::GetInstance()->getIsHDDisplay() ? 2 : 1;
    manager->HandleTouchAtX(x * scale, y * scale);
    manager->HandleTouchEndAtX(x * scale, y * scale);
}

}  // namespace zbrtest
