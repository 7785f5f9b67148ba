/*
 * Runs the app inbox popup against a packaged layout and a scripted list of messages. SetUp
 * packages the default entries and starts the marketing service; a test then calls Messages to
 * fill the inbox and Open to queue the popup and run a frame. Title, Subtitle and TapAt work on
 * the popup Open stored, until Dismiss takes it down. TearDown calls Dismiss itself, before the
 * marketing service is purged.
 */
#include "support/AppInboxTestKit.h"

#include "analytics/KSPlatformSDKManager.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/ZBRScreenManager.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "java/JavaSideControl.h"
#include "support/TempAppFolders.h"
#include "support/TestFiles.h"
#include "support/TestImages.h"
#include "support/UITestScene.h"

#include <fstream>
#include <sstream>

namespace zbrtest {

namespace {

// Both label names point to the one font entry "inbox", so a single configuration styles the title
// and the subtitle.
const char* kInboxFonts = R"({"labels": {"TitleTextbox": "inbox", "Subtitlebox": "inbox"},
 "fonts": [{"id": "inbox", "fontName": "fonts/TestFont", "isLocal": true, "fontSize": 1}]})";

}  // namespace

void AppInboxTest::SetUp() {
    SysPopupTest::SetUp();
    PackageInbox(InboxEntries(), false);
    kestova::KSPlatformSDKManager::Purge();
    kestova::KSPlatformSDKManager::GetInstance()->InitializeLeanplum(false, "app", "dev", "live");
    // Cleared last, so the calls made while the service was starting do not count as the test's
    // own.
    jni::hosttest::clearRecordedCalls();
}

void AppInboxTest::TearDown() {
    Dismiss();
    kestova::KSPlatformSDKManager::Purge();
    SysPopupTest::TearDown();
}

std::vector<LayoutEntry> AppInboxTest::InboxEntries() {
    return {
        {"Bg", "Bg", 240, 160, 960, 640},
        {"Holder", "Rect", 240, 180, 400, 200},
        {"CloseBtn", "Button", 440, 290, 40, 40},
        {"LeftArrowBtn", "Button", 60, 180, 40, 40},
        {"RightArrowBtn", "Button", 420, 180, 40, 40},
        {"HyperLink", "Button", 240, 60, 120, 40},
        {"TitleTextbox", "Label", 240, 260, 300, 40},
        {"Subtitlebox", "Label", 240, 240, 300, 40},
    };
}

// Replaces the package with one built from these entries. A test can leave an entry out to see how
// the popup copes without that element.
void AppInboxTest::PackageInbox(const std::vector<LayoutEntry>& entries, bool fontConfig) {
    Assets extra = ScreenLayout(kestova::AppInboxPopup::kLayoutName, entries);
    // The fallback fonts of the labels, as the product ships them.
    const std::string fonts = UITestScene::UIFixturesPath() + "/fonts/";
    for (const char* name : {"Montserrat_Regular_52", "IBMPlexSansBold_70"}) {
        extra.push_back({std::string(name) + ".fnt", ReadFile(fonts + "TestFont.fnt")});
        extra.push_back({std::string(name) + "-hd.fnt", ReadFile(fonts + "TestFont-hd.fnt")});
    }
    // The page the copies name.
    extra.push_back({"TestFont.png", ReadFile(fonts + "TestFont.png")});
    extra.push_back({"TestFont-hd.png", ReadFile(fonts + "TestFont-hd.png")});
    if (fontConfig) extra.push_back({kestova::AppInboxPopup::kFontConfigFile, kInboxFonts});
    std::vector<std::string> frames;
    // Each entry also gives a sprite frame of its own name, labels and the holder included.
    for (const LayoutEntry& entry : entries) frames.push_back(entry.name);
    PackageSysPopupFixtures(folders, frames, extra);
}

void AppInboxTest::Messages(int count) {
    std::vector<jni::hosttest::InboxMessage> messages;
    for (int i = 0; i < count; ++i) {
        const std::string id = "m" + std::to_string(i);
        // The image is written before its message is handed over, so the path in the message
        // already names a file. Messages(2) writes m0.png and m1.png; Messages(0) hands over an
        // empty list.
        TempAppFolders::WriteDocument("inbox/" + id + ".png", MakePNG(40, 20));
        messages.push_back({id, "Title " + std::to_string(i), "Subtitle " + std::to_string(i),
                            TempAppFolders::DocumentsPath() + "/inbox/" + id + ".png", false});
    }
    jni::hosttest::setInboxMessages(messages);
}

kestova::AppInboxPopup* AppInboxTest::Open() {
    popup = new kestova::AppInboxPopup();
    // This reference keeps the popup readable after the popup manager and the screen stack let go
    // of it; Dismiss gives it up.
    popup->retain();
    zobrin::KSPopupManager::GetInstance()->AddPopup(popup, false);
    Step();
    return popup;
}

void AppInboxTest::Dismiss() {
    manager->RemoveAllScreens();
    // These frames run while the test still holds the popup, so work left over from the removal
    // meets a live object.
    Steps(3);
    engine::safeRelease(popup);
    zobrin::KSPopupManager::GetInstance()->ResetForTesting();
}

std::string AppInboxTest::Title() const {
    zobrin::KSBMFontLabel* label = View() ? View()->GetTitleLabel() : nullptr;
    return label ? label->GetText() : "<none>";
}

std::string AppInboxTest::Subtitle() const {
    zobrin::KSBMFontLabel* label = View() ? View()->GetSubtitleLabel() : nullptr;
    return label ? label->GetText() : "<none>";
}

// Uses the popup without a null check, so Open must have run first.
void AppInboxTest::TapAt(int x, int y) {
    popup->HandleTouchAtX(x, y);
    popup->HandleTouchEndAtX(x, y);
}

}  // namespace zbrtest
