// The force-update reward popup queued by "GAME_LAUNCH_POPUPS" against the
// local game server: queued once per raise of the flag, its texts, and the
// reward (configured or 10000) paid exactly once whichever way the player
// leaves it (collect, re-tap, close button, back button), reaching the
// server's record once (also through every fault of its save), the popup
// closing itself two seconds later.
#include "rewards/popups/ForceUpdateRewardPopup.h"

#include "casino/KSCasinoManager.h"
#include "casino/delegate/WLGameDelegate.h"
#include "engine/Dictionary.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/core/ZBRUtils.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/ZBRScreenManager.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "game/user/LVBUserData.h"
#include "net/jsonrpc/ServerOutbox.h"
#include "support/BingoRoomTestKit.h"
#include "support/OutboxFaultKit.h"
#include "support/RewardPopupTestKit.h"
#include "support/UITestScene.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using kestova::ForceUpdateRewardPopup;

constexpr const char* kFlag = "FORCE_UPDATE_REWARD_AVAILABLE";

std::string LabelText(zobrin::KSBMFontLabel* label) {
    return label && label->getLabel() ? label->getLabel()->getString() : "(none)";
}

class ForceUpdateRewardThreads : public zbrtest::RewardPopupTest {
protected:
    void SetUp() override {
        BingoRoomTest::SetUp();
        Package({{zbrtest::UITestScene::UIFixturesPath() + "/fonts", "fonts/"},
                 {std::string(ZBR_FIXTURES_DIR) + "/rewards/forceupdate", ""}});
        LoadRecord();
        ASSERT_NE(record, nullptr);
    }
    void Configure(const char* reward) {
        auto* config = engine::Dictionary::create();
        if (reward) config->setObject(zobrin::ZBRString::createWithString(reward), "forceUpdateReward");
        Manager()->setGameConfig(config);
    }
    // The flag raised, then the launch popups asked for: the queued popup, kept.
    ForceUpdateRewardPopup* Launch() {
        zobrin::ZBRUserDefaults::standardUserDefaults()->setBool(true, kFlag);
        delegate->whitelabel::WLGameDelegate::HandleEvent("GAME_LAUNCH_POPUPS");
        zobrin::KSPopupManager* popups = zobrin::KSPopupManager::GetInstance();
        EXPECT_EQ(popups->GetPopupQueueSize(), 1);
        auto* popup = popups->GetPopupQueueSize()
                          ? dynamic_cast<ForceUpdateRewardPopup*>(popups->GetQueuedPopup(0))
                          : nullptr;
        if (!popup) return nullptr;
        popup->retain();
        Steps(40);
        return popup;
    }
};

TEST_F(ForceUpdateRewardThreads, TheFlagQueuesThePopupOnceAndIsClearedAndSaved) {
    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    settings->setBool(false, kFlag);
    delegate->whitelabel::WLGameDelegate::HandleEvent("GAME_LAUNCH_POPUPS");
    EXPECT_EQ(zobrin::KSPopupManager::GetInstance()->GetPopupQueueSize(), 0);

    Configure("2500");
    ForceUpdateRewardPopup* popup = Launch();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(settings->getBool(kFlag, true));
    // Asked again without a new raise: nothing more.
    delegate->whitelabel::WLGameDelegate::HandleEvent("GAME_LAUNCH_POPUPS");
    EXPECT_EQ(zobrin::KSPopupManager::GetInstance()->GetPopupQueueSize(), 1);

    EXPECT_EQ(LabelText(popup->GetTitleLabel()), "THANKS FOR THE UPDATE");
    EXPECT_EQ(LabelText(popup->GetMessageLabel()), "Here is your coin boost");
    EXPECT_EQ(LabelText(popup->GetValueLabel()), zobrin::ZBRUtils::FormatNumberWithSigns(2500, 3));
    ASSERT_NE(popup->GetCollectButton(), nullptr);
    auto* close = popup->GetLayoutObjectByName<zobrin::KSButton>("CloseBtn");
    ASSERT_NE(close, nullptr);
    EXPECT_FLOAT_EQ(close->GetTouchExtraOffsetX(), close->GetWidth());
    EXPECT_FLOAT_EQ(close->GetTouchExtraOffsetY(), close->GetHeight());
    popup->release();
}

TEST_F(ForceUpdateRewardThreads, EveryWayOutPaysTheRewardOnceAndClosesTwoSecondsLater) {
    enum Way { kCollect, kCollectTwiceThenClose, kCloseButton, kBackButton };
    const struct Case {
        const char* name;
        const char* configured;  // null: no entry
        Way way;
        int64_t paid;
    } cases[] = {
        {"collect", "2500", kCollect, 2500},
        {"collect, re-tap and close", "2500", kCollectTwiceThenClose, 2500},
        {"close button first", "700", kCloseButton, 700},
        {"back button first", "", kBackButton, 10000},
        {"no entry", nullptr, kCollect, 10000},
    };
    int64_t coins = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Configure(c.configured);
        ForceUpdateRewardPopup* popup = Launch();
        ASSERT_NE(popup, nullptr);
        EXPECT_FALSE(popup->GetRewardCollected());
        switch (c.way) {
            case kCollect:
                popup->CollectButtonTapped(nullptr);
                break;
            case kCollectTwiceThenClose:
                popup->CollectButtonTapped(nullptr);
                popup->CollectButtonTapped(nullptr);
                popup->CloseButtonTapped(nullptr);
                break;
            case kCloseButton:
                popup->CloseButtonTapped(nullptr);
                break;
            case kBackButton:
                popup->HandleBackButton();
                break;
        }
        EXPECT_TRUE(popup->GetRewardCollected());
        coins += c.paid;
        EXPECT_EQ(record->GetPrimaryCurrency(), coins);
        if (c.way == kCollectTwiceThenClose) {
            // Closed once paid: at once, and nothing more is paid.
            EXPECT_TRUE(popup->getExitingPopUp());
        } else {
            // Still shown until the two seconds are up.
            Steps(ForceUpdateRewardPopup::kCloseFrames - 5);
            EXPECT_TRUE(zbrtest::OnScreenStack(popup));
            EXPECT_FALSE(popup->getExitingPopUp());
        }
        Steps(30);
        EXPECT_FALSE(zbrtest::OnScreenStack(popup));
        Deliver();
        EXPECT_EQ(Stored("coins"), std::to_string(coins));
        EXPECT_EQ(record->GetPrimaryCurrency(), coins);
        popup->release();
    }
    // A fresh read shows each payment once.
    Users()->GetUserDataFromServer();
    Deliver();
    record = kestova::KSGame::GetCustomeUserData<lvb::LVBUserData>();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetPrimaryCurrency(), coins);
}

// Every fault of the reward's save, the host killed and started again with it
// waiting among them: the server's record gains the reward once and the
// device shows the server's coins, also once the record is read again.
TEST_F(ForceUpdateRewardThreads, EveryFaultOfTheRewardsSaveEndsWithItOnTheServerOnce) {
    zbrtest::OutboxFaultKit::ShortenTimeOuts();
    for (const zbrtest::OutboxFaultKit::Fault& fault : zbrtest::OutboxFaultKit::Faults()) {
        SCOPED_TRACE(fault.what);
        ASSERT_TRUE(server.Reset());
        LoadRecord();
        ASSERT_NE(record, nullptr);
        Configure("2500");
        ForceUpdateRewardPopup* popup = Launch();
        ASSERT_NE(popup, nullptr);
        const double before = server.LedgerTotal(kBlob, "coins");
        ASSERT_TRUE(zbrtest::OutboxFaultKit::ScriptFault(server, "User.setOffsetDataWithHashing", fault));
        zbrtest::OutboxFaultKit::Send(fault, [&] {
            popup->CollectButtonTapped(nullptr);
            popup->CollectButtonTapped(nullptr);
            Deliver();
        });
        if (fault.restart) zbrtest::OutboxFaultKit::KillAndRestartAs(kBlob);
        Steps(ForceUpdateRewardPopup::kCloseFrames + 30);
        Drain();
        EXPECT_TRUE(zobrin::ServerOutbox::GetInstance()->GetEntries().empty());
        EXPECT_EQ(server.LedgerTotal(kBlob, "coins") - before, 2500) << "credited once";
        EXPECT_EQ(Stored("coins"), "3500");
        popup->release();
        ReadRecordAgain();
        EXPECT_EQ(record->GetPrimaryCurrency(), 3500) << "read again";
        zbrtest::OutboxFaultKit::LetDelayedCallsEnd(fault);
    }
    zbrtest::OutboxFaultKit::RestoreTimeOuts();
}

}  // namespace
