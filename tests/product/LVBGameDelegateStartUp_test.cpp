// The product delegate's part of the start-up: the custom-asset step held for
// the loading widget in the loading that follows the launch (and completed at
// once in later loadings), and the casino's main lobby the hub shows after the
// loading through the transition.
#include "product/LVBGameDelegate.h"

#include "lobby/MainLobby.h"

#include "framework/core/EngineUtils.h"
#include "framework/ui/ZBRGameScreen.h"
#include "framework/ui/ZBRScreenManager.h"
#include "game/hub/KSGameLoader.h"
#include "game/hub/KSSequenceController.h"
#include "support/HubTestKit.h"
#include "support/NotificationCatcher.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class LVBGameDelegateStartUpTest : public zbrtest::HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        product = new lvb::LVBGameDelegate();
    }
    void TearDown() override {
        product->release();
        HubTest::TearDown();
    }
    // The custom-asset step's completions reported after `run`.
    size_t CustomAssetCompletions(void (lvb::LVBGameDelegate::*run)()) {
        zbrtest::NotificationCatcher completed(kestova::KSSequenceController::kProcessCompletedNotification);
        (product->*run)();
        zbrtest::NotificationCatcher::DeliverQueued();
        size_t found = 0;
        for (size_t i = 0; i < completed.Count(); ++i)
            found += completed.TextAt(i) == kestova::KSGameLoader::LoadWaitForCustomAssets ? 1 : 0;
        return found;
    }
    lvb::LVBGameDelegate* product = nullptr;
};

TEST_F(LVBGameDelegateStartUpTest, CustomAssetsWaitForTheWidgetOnlyInTheLoadingFromLaunch) {
    // From launch: the step stays open, the widget is told to wait, and the
    // from-launch state ends with it.
    product->setIsGameLoadingFromLaunch(true);
    EXPECT_EQ(CustomAssetCompletions(&lvb::LVBGameDelegate::StartCustomAssetFetch), 0u);
    EXPECT_TRUE(product->getIsWaitingForCustomAssets());
    EXPECT_FALSE(product->getIsGameLoadingFromLaunch());

    // What the widget does once the downloads are done.
    EXPECT_EQ(CustomAssetCompletions(&lvb::LVBGameDelegate::CustomAssetFetchCompleted), 1u);

    // A later loading (a reload) completes the step at once and leaves the
    // waiting flag to the widget.
    product->setIsWaitingForCustomAssets(false);
    EXPECT_EQ(CustomAssetCompletions(&lvb::LVBGameDelegate::StartCustomAssetFetch), 1u);
    EXPECT_FALSE(product->getIsWaitingForCustomAssets());
}

TEST_F(LVBGameDelegateStartUpTest, TheHubShowsTheCasinoLobbyThroughTheTransition) {
    hub = kestova::KSGame::GetInstance();
    kestova::KSGame::SetDelegate(product);
    product->retain();  // the hub owns one reference, TearDown releases ours
    ASSERT_TRUE(hub->LoadScreen("main_lobby", true));
    FinishTransition();
    zobrin::ZBRGameScreen* top = zobrin::EngineUtils::GetInstance()->screenManager->GetTopScreen();
    auto* lobby = dynamic_cast<kestova::MainLobby*>(top);
    ASSERT_NE(lobby, nullptr);
    EXPECT_TRUE(lobby->getRevealed());
    EXPECT_EQ(hub->getCurrentScreen(), "main_lobby");
}

}  // namespace
