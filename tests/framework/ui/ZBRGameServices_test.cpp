// The framework's game services: the popup texts, the loading bar and the
// forced reload reach the game only through an installed provider (here a
// fake, no game set up), and act as no game when none is installed.
#include "framework/ui/ZBRGameServices.h"

#include "engine/Array.h"
#include "engine/AutoreleasePool.h"
#include "engine/Dictionary.h"
#include "engine/LogCapture.h"
#include "framework/core/ZBRString.h"
#include "framework/ui/ForceReloadPopup.h"
#include "framework/ui/KSPopupTextsManager.h"
#include "framework/ui/widgets/LoadingProgressionWidgetView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zobrin::ZBRGameServices;

// Each provider call answers from a public field that a test can set at will. The two calls that
// act on the game only append a line to calls, so a test can check which ran, in what order and
// how often.
class FakeGame : public ZBRGameServices {
public:
    FakeGame() : sheets(new engine::Dictionary()) {}
    ~FakeGame() override { sheets->release(); }
    engine::Array* GetSheetData(const std::string& sheet) override {
        // A sheet entry that is not an Array comes out of the cast as null, the same answer the
        // cast gives for a null entry.
        return dynamic_cast<engine::Array*>(sheets->objectForKey(sheet));
    }
    bool HasLoadingFlow() override { return flow; }
    float GetLoadingProgression() override { return progression; }
    bool IsGameLoadingCompleted() override { return loaded; }
    void LoadingAnimationCompleted() override { calls.push_back("loading animation completed"); }
    void ForceReload() override { calls.push_back("force reload"); }

    engine::Dictionary* sheets;
    bool flow = false;
    float progression = 0;
    bool loaded = false;
    std::vector<std::string> calls;
};

class ZBRGameServicesTest : public ::testing::Test {
protected:
    // Install is given the address of a fixture member, so TearDown has to install null before
    // that member is destroyed.
    void SetUp() override { ZBRGameServices::Install(&game); }
    void TearDown() override {
        ZBRGameServices::Install(nullptr);
        // Drained once the provider is gone, so that objects left in the shared pool by one test
        // do not carry over into the next.
        engine::AutoreleasePool::shared().drain();
    }
    // Builds one dictionary per row, with the fields textKey and textValue, and stores the whole
    // array under popupTexts. A further call puts a new array in that place instead of adding to
    // the old one.
    void AddTexts(const std::vector<std::pair<std::string, std::string>>& rows) {
        engine::Array* sheet = engine::Array::create();
        for (const auto& row : rows) {
            engine::Dictionary* entry = engine::Dictionary::create();
            entry->setObject(zobrin::ZBRString::createWithString(row.first), "textKey");
            entry->setObject(zobrin::ZBRString::createWithString(row.second), "textValue");
            sheet->addObject(entry);
        }
        game.sheets->setObject(sheet, "popupTexts");
    }
    FakeGame game;
};

TEST_F(ZBRGameServicesTest, PopupTextsComeFromTheInstalledGamesSheetAndNoneWithoutAGame) {
    AddTexts({{"Title", "from the game"}});
    zobrin::KSPopupTextsManager texts;
    EXPECT_EQ(texts.GetPopupText("Title"), "from the game");

    ZBRGameServices::Install(nullptr);
    engine::hosttest::LogCapture log;
    // A second manager is built after the uninstall, so its empty answer cannot come from texts
    // the first one took from the game.
    zobrin::KSPopupTextsManager none;
    EXPECT_EQ(none.GetPopupText("Title"), "");
    EXPECT_EQ(none.GetLoadedTextCount(), 0u);
    EXPECT_TRUE(log.contains("No text found for key - Title"));
}

TEST_F(ZBRGameServicesTest, TheForcedReloadIsTheGamesAndRunsOnceOnlyAfterLoading) {
    auto* popup = new zobrin::ForceReloadPopup(zobrin::ForceReloadPopup::kNoLayout,
                                               zobrin::ForceReloadPopup::kNoLayout);
    popup->OnReloadButtonClick();
    EXPECT_TRUE(game.calls.empty()) << "not before loading has completed";
    game.loaded = true;
    popup->OnReloadButtonClick();
    // The second click after loading must add nothing: the list compared below holds a single
    // entry.
    popup->OnReloadButtonClick();
    EXPECT_EQ(game.calls, std::vector<std::string>{"force reload"});
    popup->release();

    ZBRGameServices::Install(nullptr);
    auto* alone = new zobrin::ForceReloadPopup(zobrin::ForceReloadPopup::kNoLayout,
                                               zobrin::ForceReloadPopup::kNoLayout);
    alone->OnReloadButtonClick();  // no game: loading never completed, nothing happens
    alone->release();
    // The fake outlives its uninstall, so its list can still be read. It holds the one reload from
    // the first popup and nothing from this one.
    EXPECT_EQ(game.calls.size(), 1u);
}

TEST_F(ZBRGameServicesTest, TheLoadingBarFollowsTheGamesFlowAndEndsTheLoadingThroughIt) {
    auto* bar = new zobrin::LoadingProgressionWidgetView(true);
    bar->OnViewUpdate();
    EXPECT_EQ(bar->GetDisplayedProgress(), 0.0f) << "without a loading flow the bar stays";
    game.flow = true;
    game.progression = 1;
    // Eased towards the flow's progression; the loading ends within 0.05 of full.
    for (int i = 0; i < 400 && bar->GetDisplayedProgress() < 0.96f; ++i) bar->OnViewUpdate();
    // This has to hold before going on: 0.96 is 0.04 short of full, inside the 0.05 within which
    // the loading may end.
    ASSERT_GE(bar->GetDisplayedProgress(), 0.96f);
    EXPECT_TRUE(game.calls.empty()) << "not before the game reports loading completed";
    game.loaded = true;
    bar->OnViewUpdate();
    EXPECT_EQ(game.calls, std::vector<std::string>{"loading animation completed"});
    bar->release();
}

}  // namespace
