// The losing-streak gift popup: its leaving (the low-on-energy moment while
// the low-on-coins placement is active, otherwise the daub-alert sale); its
// texts from the configuration row (table); and, against the local game
// server, the gift raised by a bingo game result through the pick, the
// reveal, the one HUD fly and the close, its energy reaching the server's
// record exactly once and the streak counters cleared and saved, through
// every fault of the gift's save and a kill before the counters reached the
// server; the device's note of the gifted streak lasts only until a read
// shows the streak ended.
#include "rewards/popups/LosingStreakGiftPopup.h"

#include "bingo/casino/LVBCasinoInterface.h"
#include "casino/KSCasinoInterface.h"
#include "casino/KSCasinoManager.h"
#include "engine/Dictionary.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/display/MagicEmitter.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/ZBROverlayScreen.h"
#include "framework/ui/ZBRScreenManager.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "game/user/LVBUserData.h"
#include "lobby/HUDCoinFlyAnim.h"
#include "marketing/KSPlacementManager.h"
#include "net/jsonrpc/ServerOutbox.h"
#include "support/BingoRoomTestKit.h"
#include "support/CasinoTestKit.h"
#include "support/OutboxFaultKit.h"
#include "support/RewardPopupTestKit.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <string>
#include <utility>
#include <vector>

namespace {

class LosingStreakGiftPopupTest : public zbrtest::CasinoTest {
protected:
    void SetUp() override {
        CasinoTest::SetUp();
        kestova::KSCasinoManager::GetInstance()->SetCasinoInterface(&bingo);
    }
    lvb::LVBCasinoInterface bingo;
};

TEST_F(LosingStreakGiftPopupTest, LeavingRaisesTheLowOnEnergyMomentOnlyWhileTheLowOnCoinsPlacementIsActive) {
    for (const bool active : {true, false}) {
        kestova::KSPlacementManager::GetInstance()->ClearTriggers();
        delegate->ClearProductActions();
        delegate->setIsLocPlacementActive(active);
        bingo.setCardCost(40);
        auto* popup = new lvb::LosingStreakGiftPopup(0, false);
        popup->UnloadContent();
        popup->release();
        const auto& triggers = kestova::KSPlacementManager::GetInstance()->GetEventTriggers();
        if (active) {
            // The moment consumed the round and sent its game result.
            ASSERT_EQ(triggers.size(), 1u);
            EXPECT_EQ(triggers[0].eventName, "GameResult");
            EXPECT_EQ(triggers[0].value, 40);
            EXPECT_EQ(bingo.getCardCost(), 0);
            EXPECT_TRUE(delegate->GetProductActions().empty());
        } else {
            EXPECT_TRUE(triggers.empty());
            EXPECT_EQ(bingo.getCardCost(), 40);
            EXPECT_EQ(delegate->GetProductActions(), std::vector<std::string>{"ShowDaubAlertSale"});
        }
    }
}

void SetGameData(const std::string& json) {
    kestova::KSGameDataManager::GetInstance()->setGameData(
        dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(json)));
}

TEST_F(LosingStreakGiftPopupTest, TheTextsComeFromTheFirstRowWithLineBreaksOrTheNonEmptyLocalisedOnes) {
    SetGameData(R"({"losingStreakBonus": [
        {"bonusPickTextPre": "Pick$a box", "bonusPickTextPost": "You$won", "bonusPickTextTitle": "A$gift",
         "bonusPickTextPreLOC": "Elige$una", "bonusPickTextPostLOC": "", "bonusPickTextTitleLOC": "Regalo"},
        {"bonusPickTextPre": "second row"}]})");
    const struct Case {
        bool localized;
        const char *pre, *post, *title;
    } cases[] = {
        {false, "Pick\na box", "You\nwon", "A$gift"},
        // A localised text stands as it is; an empty one keeps the plain text.
        {true, "Elige$una", "You\nwon", "Regalo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.localized);
        auto* popup = new lvb::LosingStreakGiftPopup(12, c.localized);
        EXPECT_EQ(popup->GetPreText(), c.pre);
        EXPECT_EQ(popup->GetPostText(), c.post);
        EXPECT_EQ(popup->GetTitleText(), c.title);
        popup->release();
    }
    kestova::KSGameDataManager::GetInstance()->setGameData(nullptr);
}

class LosingStreakGiftThreads : public zbrtest::RewardPopupTest {
protected:
    void SetUp() override {
        BingoRoomTest::SetUp();
        Package({{std::string(ZBR_FIXTURES_DIR) + "/rewards/losingstreak", ""}});
        delegate->productPopups = true;
        Json::Value energy;
        energy["energy"] = 50;
        LoadRecord(energy);
        ASSERT_NE(record, nullptr);
        SetGameData(R"({"losingStreakBonus": [
            {"time": "3600", "lossPercent": "0.5", "rewardPercent": "0.25", "isEnabled": "true",
             "bonusPickTextPre": "Pick one", "bonusPickTextPost": "Yours"}]})");
        zobrin::ZBRUserDefaults::standardUserDefaults()->setBool(false, "energyPurchased");
        zobrin::KSPopupManager::GetInstance()->RemoveAllPopupsFromQueue();
    }
    void TearDown() override {
        TakeDownPopups();
        kestova::KSGameDataManager::GetInstance()->setGameData(nullptr);
        BingoRoomTest::TearDown();
    }
    // The gift's popup, once a game result after a mostly lost purchase raised
    // it; the streak began `ago` seconds before (one streak, one start).
    lvb::LosingStreakGiftPopup* Raise(int64_t ago = 10) {
        const int64_t now = Users()->GetCurrentServerTime();
        delegate->setLoosingStreakStartTime(now - ago);
        delegate->SetEnergyPurchased(100);
        delegate->SetEnergyAfterPurchase(140);  // 50 left is below 140 - 0.5 × 100
        auto* result = new kestova::KSCasinoMetaGameResult();
        bingo.NotifyMetaGameResultToCasino(result);
        result->release();
        zobrin::KSPopupManager* popups = zobrin::KSPopupManager::GetInstance();
        if (popups->GetPopupQueueSize() != 1) return nullptr;
        auto* popup = dynamic_cast<lvb::LosingStreakGiftPopup*>(popups->GetQueuedPopup(0));
        if (popup) popup->retain();
        return popup;
    }
    static void Touch(lvb::LosingStreakGiftPopup* popup, zobrin::ZBRBasicObject* box, bool lift = true) {
        const int x = static_cast<int>(box->GetCenterX()), y = static_cast<int>(box->GetCenterY());
        popup->HandleTouchAtX(x, y);
        if (lift) popup->HandleTouchEndAtX(x, y);
    }
    // The streak's counters taken from the record, as a start does.
    void StartFromRecord() {
        delegate->setLoosingStreakStartTime(record->GetLoosingStreakTimer());
        delegate->SetEnergyPurchased(record->GetEnergyPurchased());
        delegate->SetEnergyAfterPurchase(record->GetEnergyAfterPuchase());
    }
    // A bingo game result; the popups it queued.
    int GameResult() {
        auto* result = new kestova::KSCasinoMetaGameResult();
        bingo.NotifyMetaGameResultToCasino(result);
        result->release();
        return zobrin::KSPopupManager::GetInstance()->GetPopupQueueSize();
    }
    // A record's members of a mostly lost purchase whose losing streak began at `begun`.
    static Json::Value StreakBegunAt(int64_t begun) {
        Json::Value streak;
        streak["energy"] = 50;
        streak["loosingStreakTimer"] = Json::Int64(begun);
        streak["energyPurchased"] = 100;
        streak["energyAfterPuchase"] = 140;
        return streak;
    }
    // A record whose losing streak began at `begun`, started from, and the
    // gift it raises picked while the save of the streak's reset fails; the
    // popup handed back retained (null when none was raised).
    lvb::LosingStreakGiftPopup* PickWithTheResetFailing(int64_t begun) {
        LoadRecord(StreakBegunAt(begun));
        if (!record) return nullptr;
        StartFromRecord();
        FailNext("User.setData", 1);
        if (GameResult() != 1) return nullptr;
        auto* popup = dynamic_cast<lvb::LosingStreakGiftPopup*>(
            zobrin::KSPopupManager::GetInstance()->GetQueuedPopup(0));
        if (!popup) return nullptr;
        popup->retain();
        Steps(5);
        Deliver();
        Touch(popup, popup->GetGiftBox(0));
        Deliver();
        Drain();
        return popup;
    }
};

TEST_F(LosingStreakGiftThreads, AGameResultRaisesTheGiftWhosePickPaysOnceAndWhoseCloseClearsTheCounters) {
    lvb::LosingStreakGiftPopup* popup = Raise();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetAmount(), 25);
    EXPECT_EQ(delegate->getLoosingStreakStartTime(), 0) << "raising the gift ends the window";
    Steps(5);
    Deliver();
    ASSERT_TRUE(zbrtest::OnScreenStack(popup));
    ASSERT_NE(popup->GetGiftBox(2), nullptr);
    EXPECT_FLOAT_EQ(popup->GetGiftBox(1)->GetTouchExtraOffsetY(), 40);

    // Not to be dismissed before a pick.
    popup->HandleBackButton();
    Steps(5);
    EXPECT_FALSE(popup->getExitingPopUp());

    // A press that slides off releases the box; a lift outside picks nothing.
    zobrin::ZBRBasicObject* first = popup->GetGiftBox(0);
    Touch(popup, first, false);
    EXPECT_TRUE(popup->GetBoxPressed());
    popup->HandleTouchMoveAtX(5, 5);
    EXPECT_FALSE(popup->GetBoxPressed());
    popup->HandleTouchEndAtX(static_cast<int>(first->GetCenterX()), static_cast<int>(first->GetCenterY()));
    EXPECT_FALSE(popup->GetBoxChosen());

    Touch(popup, popup->GetGiftBox(1));
    ASSERT_TRUE(popup->GetBoxChosen());
    EXPECT_EQ(popup->GetChosenIndex(), 1);
    EXPECT_EQ(record->GetSecondaryCurrency(), 75);
    // A second touch after the pick changes nothing.
    Touch(popup, popup->GetGiftBox(2));
    Touch(popup, popup->GetGiftBox(1));
    EXPECT_EQ(popup->GetChosenIndex(), 1);
    EXPECT_EQ(record->GetSecondaryCurrency(), 75);
    Deliver();
    EXPECT_EQ(Stored("energy"), "75");

    // The reveal, then the one HUD fly 50 frames after it.
    int frames = 0;
    for (; frames < 200 && !popup->GetRevealStarted(); ++frames) Step();
    ASSERT_TRUE(popup->GetRevealStarted());
    for (; frames < 300 && popup->GetHudFlyFrame() > lvb::LosingStreakGiftPopup::kHudFlyDelay; ++frames)
        Step();
    // The tween ended in this frame's tween step, and this frame's update counted 1.
    ASSERT_EQ(popup->GetHudFlyFrame(), 1);
    Steps(48);
    EXPECT_EQ(Overlay()->GetZBRUpdatable(lvb::HUDCoinFlyAnim::kOverlayName), nullptr);
    Step();
    auto* fly =
        dynamic_cast<lvb::HUDCoinFlyAnim*>(Overlay()->GetZBRUpdatable(lvb::HUDCoinFlyAnim::kOverlayName));
    ASSERT_NE(fly, nullptr);
    EXPECT_FLOAT_EQ(fly->GetEnergyEmitter()->getOrigin().x, static_cast<int>(popup->GetHudFlyPoint().x));
    EXPECT_FLOAT_EQ(fly->GetEnergyEmitter()->getOrigin().y, static_cast<int>(popup->GetHudFlyPoint().y));
    Overlay()->RemoveZBRUpdatable(lvb::HUDCoinFlyAnim::kOverlayName, true);
    Steps(60);
    EXPECT_EQ(Overlay()->GetZBRUpdatable(lvb::HUDCoinFlyAnim::kOverlayName), nullptr) << "only once";

    // Closed by itself 400 frames after the pick, the counters cleared and saved.
    delegate->SetEnergyPurchased(7);
    record->SetEnergyPurchased(7);
    for (int i = 0; i < 400 && zbrtest::OnScreenStack(popup); ++i) Step();
    EXPECT_FALSE(zbrtest::OnScreenStack(popup));
    EXPECT_EQ(delegate->GetEnergyPurchased(), 0);
    EXPECT_EQ(record->GetEnergyPurchased(), 0);
    Deliver();
    EXPECT_EQ(Stored("energy"), "75");
    EXPECT_EQ(Stored("energyPurchased"), "0");
    EXPECT_EQ(Stored("loosingStreakTimer"), "0");

    // A fresh read shows the gift once.
    Users()->GetUserDataFromServer();
    Deliver();
    record = kestova::KSGame::GetCustomeUserData<lvb::LVBUserData>();
    EXPECT_EQ(record->GetSecondaryCurrency(), 75);
    popup->release();
}

TEST_F(LosingStreakGiftThreads, AGiftOfNothingStillOpensShowsZeroAndPaysNothing) {
    lvb::LosingStreakGiftPopup* popup = Raise();
    ASSERT_NE(popup, nullptr);
    popup->release();
    zobrin::KSPopupManager::GetInstance()->RemoveAllPopupsFromQueue();
    Steps(5);
    // Nothing bought: the same result raises a gift of 0 (a streak begun since).
    const int64_t now = Users()->GetCurrentServerTime();
    delegate->setLoosingStreakStartTime(now - 5);
    delegate->SetEnergyPurchased(0);
    delegate->SetEnergyAfterPurchase(140);
    auto* result = new kestova::KSCasinoMetaGameResult();
    bingo.NotifyMetaGameResultToCasino(result);
    result->release();
    zobrin::KSPopupManager* popups = zobrin::KSPopupManager::GetInstance();
    ASSERT_EQ(popups->GetPopupQueueSize(), 1);
    popup = dynamic_cast<lvb::LosingStreakGiftPopup*>(popups->GetQueuedPopup(0));
    ASSERT_NE(popup, nullptr);
    popup->retain();
    EXPECT_EQ(popup->GetAmount(), 0);
    Steps(5);
    Touch(popup, popup->GetGiftBox(0));
    EXPECT_TRUE(popup->GetBoxChosen());
    EXPECT_EQ(record->GetSecondaryCurrency(), 50);
    for (int i = 0; i < 420 && zbrtest::OnScreenStack(popup); ++i) Step();
    EXPECT_FALSE(zbrtest::OnScreenStack(popup));
    Deliver();
    EXPECT_EQ(Stored("energy"), "50");
    popup->release();
}

// Every fault of the gift's save, the host killed and started again with it
// waiting among them: the server's record gains the gift once, and the
// device shows it once, also when the record is read again.
TEST_F(LosingStreakGiftThreads, EveryFaultOfTheGiftsSaveEndsWithTheGiftOnTheServerOnce) {
    zbrtest::OutboxFaultKit::ShortenTimeOuts();
    int64_t ago = 10;
    for (const zbrtest::OutboxFaultKit::Fault& fault : zbrtest::OutboxFaultKit::Faults()) {
        SCOPED_TRACE(fault.what);
        ++ago;
        ASSERT_TRUE(server.Reset());
        Json::Value energy;
        energy["energy"] = 50;
        LoadRecord(energy);
        ASSERT_NE(record, nullptr);
        lvb::LosingStreakGiftPopup* popup = Raise(ago);
        ASSERT_NE(popup, nullptr);
        Steps(5);
        Deliver();
        const double before = server.LedgerTotal(kBlob, "energy");
        ASSERT_TRUE(zbrtest::OutboxFaultKit::ScriptFault(server, "User.setOffsetDataWithHashing", fault));
        zbrtest::OutboxFaultKit::Send(fault, [&] {
            Touch(popup, popup->GetGiftBox(1));
            Touch(popup, popup->GetGiftBox(2));
            Deliver();
        });
        if (fault.restart) zbrtest::OutboxFaultKit::KillAndRestartAs(kBlob);
        Drain();
        EXPECT_TRUE(zobrin::ServerOutbox::GetInstance()->GetEntries().empty());
        EXPECT_EQ(server.LedgerTotal(kBlob, "energy") - before, 25) << "credited once";
        EXPECT_EQ(Stored("energy"), "75");
        if (!fault.restart) {
            EXPECT_EQ(record->GetSecondaryCurrency(), 75);
        }
        TakeDownPopups();
        popup->release();
        ReadRecordAgain();
        EXPECT_EQ(record->GetSecondaryCurrency(), 75) << "read again";
        zbrtest::OutboxFaultKit::LetDelayedCallsEnd(fault);
    }
    zbrtest::OutboxFaultKit::RestoreTimeOuts();
}

// The streak's counters saved as the gift is raised fail to reach the server,
// and the host is killed after the pick, before the close saves them again:
// the next start must not offer the gift a second time.
TEST_F(LosingStreakGiftThreads, AGiftPickedBeforeAKillIsNotOfferedAgainAtTheNextStart) {
    zbrtest::OutboxFaultKit::ShortenTimeOuts();
    ASSERT_TRUE(server.Reset());
    lvb::LosingStreakGiftPopup* popup = PickWithTheResetFailing(Users()->GetCurrentServerTime() - 10);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(Stored("energy"), "75");

    zbrtest::OutboxFaultKit::KillAndRestartAs(kBlob);
    TakeDownPopups();
    popup->release();
    ReadRecordAgain();
    StartFromRecord();
    EXPECT_EQ(GameResult(), 0) << "offered again";
    Steps(5);
    Deliver();
    // Offered anyway, the pick would pay the gift a second time.
    zobrin::KSPopupManager* popups = zobrin::KSPopupManager::GetInstance();
    if (auto* again = popups->GetPopupQueueSize()
                          ? dynamic_cast<lvb::LosingStreakGiftPopup*>(popups->GetQueuedPopup(0))
                          : nullptr)
        Touch(again, again->GetGiftBox(0));
    Deliver();
    TakeDownPopups();
    Drain();
    EXPECT_EQ(Stored("energy"), "75") << "paid once";
    EXPECT_EQ(Stored("loosingStreakTimer"), "0") << "the streak ended on the server too";
    zbrtest::OutboxFaultKit::RestoreTimeOuts();
}

// The device's note of the gifted streak (what the settings file keeps)
// lasts while the server's record holds that streak open: kept through a read
// that still shows it and through another player's read, gone after a read
// that shows it ended, and the same streak opened on the server again since
// is gifted again.
TEST_F(LosingStreakGiftThreads, TheNoteOfAGiftedStreakLastsUntilAReadShowsTheStreakEnded) {
    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    const auto noted = [settings] {
        return settings->haveLongLong("losingStreakGifted") ? settings->getLongLong("losingStreakGifted", 0)
                                                            : -1;
    };
    ASSERT_TRUE(server.Reset());
    const int64_t begun = Users()->GetCurrentServerTime() - 10;
    lvb::LosingStreakGiftPopup* popup = PickWithTheResetFailing(begun);
    ASSERT_NE(popup, nullptr);
    TakeDownPopups();
    popup->release();
    ASSERT_EQ(Stored("loosingStreakTimer"), std::to_string(begun));
    EXPECT_EQ(noted(), begun);
    EXPECT_EQ(settings->getString("losingStreakGiftedPlayer", ""), kBlob);

    ReadRecordAgain();
    EXPECT_EQ(noted(), begun) << "kept after a read of the streak still open";
    // A read whose start is no whole number says nothing of the streak.
    Json::Value odd;
    odd["loosingStreakTimer"] = static_cast<double>(begun) + 5.5;
    LoadRecord(odd);
    EXPECT_EQ(noted(), begun) << "kept after a read of a start that is no whole number";
    // Another player's record, with no streak, read on this device.
    Json::Value none;
    none["loosingStreakTimer"] = 0;
    Users()->SetBlobID("Lorvane_4000002");
    LoadRecord(none);
    Users()->SetBlobID(kBlob);
    EXPECT_EQ(noted(), begun) << "kept after another player's read";

    // The next game result ends the streak the server still holds, and that
    // save reaches the server; the read after it shows the streak ended.
    ReadRecordAgain();
    StartFromRecord();
    EXPECT_EQ(GameResult(), 0);
    Drain();
    ASSERT_EQ(Stored("loosingStreakTimer"), "0");
    ReadRecordAgain();
    EXPECT_EQ(noted(), -1) << "gone after a read of the streak ended";
    EXPECT_FALSE(settings->haveString("losingStreakGiftedPlayer"));

    // The server opens the streak again with the same start.
    LoadRecord(StreakBegunAt(begun));
    StartFromRecord();
    EXPECT_EQ(GameResult(), 1) << "gifted again";
    TakeDownPopups();
}

}  // namespace
