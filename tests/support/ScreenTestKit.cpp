/*
 * Provides screens and popups that write each hook they receive into a log, and a scene that runs
 * frames at a fixed screen size. A test shows the recording objects through the screen manager,
 * advances with Frame or Frames, and compares the log or the part that Matching picks out. The
 * scene overwrites sizes in the shared EngineUtils, so it saves them in SetUp and puts them back
 * in TearDown.
 */
#include "support/ScreenTestKit.h"

#include "engine/Accelerometer.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRProcessState.h"
#include "framework/display/Tweener.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/ZBRLoadingScreen.h"
#include "framework/ui/ZBRScreenManager.h"
#include "gl/GLRecorder.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

namespace zbrtest {

void RecordingScreen::Log(const std::string& hook) {
    // Entries read "name:hook", so several objects can share one log and still be told apart.
    // Without a log nothing is recorded.
    if (m_log) m_log->push_back(m_name + ":" + hook);
}

void RecordingScreen::LoadContent() {
    ZBRGameScreen::LoadContent();
    Log("LoadContent");
    // Comes after the log entry, so "LoadContent" stands ahead of whatever the reveal adds.
    if (revealOnLoad) RevealScreen();
}
void RecordingScreen::UnloadContent() {
    Log("UnloadContent");
}
void RecordingScreen::ScreenRevealed() {
    Log("ScreenRevealed");
}
// The base class is not called and the time is ignored; the log shows that an update came, not
// when.
void RecordingScreen::Update(int64_t) {
    Log("Update");
}
void RecordingScreen::Draw() {
    // Logged before the base class draws, so this entry precedes those made during that drawing.
    Log("Draw");
    ZBRGameScreen::Draw();
}
static std::string Point(int x, int y) {
    // Large enough for any pair of 32-bit values: a space, two numbers of up to 11 characters, a
    // comma and the terminator make 25.
    char buffer[32];
    snprintf(buffer, sizeof buffer, " %d,%d", x, y);
    return buffer;
}
// Returns true wherever the touch falls. A touch at 3,-4 is logged as "TouchDown 3,-4" after the
// name.
bool RecordingScreen::HandleTouchAtX(int x, int y) {
    Log("TouchDown" + Point(x, y));
    return true;
}
bool RecordingScreen::HandleTouchMoveAtX(int x, int y) {
    Log("TouchMove" + Point(x, y));
    return true;
}
bool RecordingScreen::HandleTouchEndAtX(int x, int y) {
    Log("TouchUp" + Point(x, y));
    return true;
}
void RecordingScreen::HandlePinchZoom(float, engine::Point, int) {
    Log("Pinch");
}
void RecordingScreen::HandleBackButton() {
    Log("Back");
}
void RecordingScreen::HandleHomeButton() {
    Log("Home");
}
void RecordingScreen::Minimised() {
    Log("Minimised");
}
void RecordingScreen::Maximised() {
    Log("Maximised");
}
void RecordingScreen::HandleAcceleroMeter(engine::Acceleration* a) {
    char line[96];
    // %g drops trailing zeros, so 0.5, 0, -1 at time 2 becomes "Accelerometer 0.5,0,-1 at 2", and
    // expected texts must be written that way.
    std::snprintf(line, sizeof line, "Accelerometer %g,%g,%g at %g", a->x, a->y, a->z, a->timestamp);
    Log(line);
}

void RecordingPopup::Log(const std::string& hook) {
    if (m_log) m_log->push_back(m_name + ":" + hook);
}
void RecordingPopup::LoadContent() {
    // Unlike most hooks here, loading, unloading and tweening out also run the base class, so the
    // popup really goes through those steps.
    KSPopupScreen::LoadContent();
    Log("LoadContent");
}
void RecordingPopup::UnloadContent() {
    KSPopupScreen::UnloadContent();
    Log("UnloadContent");
}
void RecordingPopup::ScreenRevealed() {
    Log("ScreenRevealed");
}
void RecordingPopup::DrawPopUp() {
    Log("Draw");
}
void RecordingPopup::StartTweenOut() {
    // Logged first, so the entry comes before any that the base class call leads to.
    Log("TweenOut");
    KSPopupScreen::StartTweenOut();
}
void RecordingPopup::Pause() {
    Log("Pause");
}
void RecordingPopup::Resume() {
    Log("Resume");
}

void PackageUIFixtures(TempAppFolders& folders) {
    namespace fs = std::filesystem;
    std::vector<std::pair<std::string, std::string>> assets{{"cacert.pem", "certificates"}};
    for (const std::string& folder :
         {std::string(ZBR_FIXTURES_DIR) + "/display/screens", UITestScene::UIFixturesPath()}) {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream data;
            data << in.rdbuf();
            // Names are relative to the folder being walked, so files from both folders share one
            // set of names in the package, without the folder's own path.
            assets.emplace_back(fs::relative(entry.path(), folder).generic_string(), data.str());
        }
    }
    folders.SetPackagedAssets(assets);
}

// The EngineUtils values that the scene overrides, held from SetUp to TearDown.
struct ScreenTestScene::Saved {
    int screenWidth, screenHeight, heightOffset;
    float worldWidth, worldHeight;
};

void ScreenTestScene::ResetScreens() {
    zobrin::ZBRProcessState::Reset();
}

void ScreenTestScene::SetUp() {
    UITestScene::SetUp();
    zobrin::EngineUtils* u = zobrin::EngineUtils::GetInstance();
    // Taken after the base SetUp and before the changes below, so the base TearDown later finds
    // the sizes its own SetUp left. The order of the values must follow the order of the fields in
    // Saved.
    m_saved = new Saved{u->screenWidth, u->screenHeight, u->getscreenHeightOffset(), u->getWorldWidth(),
                        u->getWorldHeight()};
    SetHD(false);
    // 960 by 640 pixels over a world of 480 by 320 gives two pixels per world unit in both
    // directions.
    u->screenWidth = 960;
    u->screenHeight = 640;
    u->setscreenHeightOffset(0);
    u->setWorldWidth(480);
    u->setWorldHeight(320);
    manager = u->screenManager;
    ResetScreens();
}

void ScreenTestScene::TearDown() {
    // Screens are reset before the sizes are restored, so none of them meets the change of size.
    ResetScreens();
    zobrin::EngineUtils* u = zobrin::EngineUtils::GetInstance();
    u->screenWidth = m_saved->screenWidth;
    u->screenHeight = m_saved->screenHeight;
    u->setscreenHeightOffset(m_saved->heightOffset);
    u->setWorldWidth(m_saved->worldWidth);
    u->setWorldHeight(m_saved->worldHeight);
    delete m_saved;
    m_saved = nullptr;
    UITestScene::TearDown();
}

void ScreenTestScene::Frame(int64_t now) {
    // Notifications and tweens run before Update, so the screens see their effects in the same
    // frame.
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
    zobrin::Tweener::UpdateTweens();
    manager->Update(now);
    // Begins after Update, so the recorder's frame is opened just ahead of the drawing.
    gl::hosttest::BeginFrame();
    manager->Draw();
}

void ScreenTestScene::Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

std::vector<std::string> ScreenTestScene::Matching(const std::string& prefix) const {
    std::vector<std::string> found;
    // Keeps the log's order. The prefix "shop:" selects one screen's entries and an empty prefix
    // selects the whole log; an entry shorter than the prefix does not match.
    for (const std::string& entry : log)
        if (entry.compare(0, prefix.size(), prefix) == 0) found.push_back(entry);
    return found;
}

}  // namespace zbrtest
