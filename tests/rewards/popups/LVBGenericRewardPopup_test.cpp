// The generic reward popup against the local game server: each row of the
// product factory's table collected by its button or by the unload, the
// award reaching the server's record exactly once (re-tapped button, close
// after collect, a later popup that grants nothing) and a fresh record read
// showing it once; the sign-on flags gating only the sign-on reward; the
// title frames and messages; the OK button waiting for the refresh; and the
// unload top-up after a fresh record came back below the award.
#include "rewards/popups/LVBGenericRewardPopup.h"

#include "casino/KSCasinoManager.h"
#include "engine/Dictionary.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/ZBROverlayScreen.h"
#include "framework/ui/ZBRScreenManager.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "game/hub/KSGame.h"
#include "game/user/LVBUserData.h"
#include "lobby/HUDCoinFlyAnim.h"
#include "marketing/KSPlatformEventManager.h"
#include "product/LVBGameDelegate.h"
#include "support/BingoRoomTestKit.h"
#include "support/RewardPopupTestKit.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using lvb::LVBGenericRewardPopup;
using lvb::RewardPopupType;

// Fixture for the popup tests. The popups are built directly with a status dictionary, shown, and
// kept with one reference each, so that their state can be read after they unload. Tests call
// Release when they are done with them.
class GenericRewardPopupThreads : public zbrtest::RewardPopupTest {
protected:
    void SetUp() override {
        BingoRoomTest::SetUp();
        Package({{std::string(ZBR_FIXTURES_DIR) + "/rewards/popups", ""}});
        LoadRecord(false, false);
        zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
        // The setters take the value first and the key second. Both keys are cleared because the
        // settings are shared, and an amount left by another test could change what a popup pays
        // on unload.
        settings->setLongLong(0, LVBGenericRewardPopup::kUpdatedPrimaryKey);
        settings->setLongLong(0, LVBGenericRewardPopup::kUpdatedSecondaryKey);
        settings->setString("facebook", "LOGIN_TYPE");
    }
    // The player's record as the server keeps it, read afresh ("a fresh
    // host run"), with the two sign-on flags.
    void LoadRecord(bool ssoFlag, bool fbFlag) {
        Json::Value extra;
        extra["energy"] = 50;
        extra["isSSOLoginBonusAwarded"] = ssoFlag;
        extra["isFBLoginBonusCollected"] = fbFlag;
        // The overload with two flags hides the one of the base class, so the base must be named
        // here for the call to be found.
        RewardPopupTest::LoadRecord(extra);
    }

    // Builds the dictionary a popup is created with. Amounts are stored as text, like "500", not
    // as numbers.
    static engine::Dictionary* Status(const std::vector<std::pair<const char*, const char*>>& entries) {
        auto* status = engine::Dictionary::create();
        for (const auto& entry : entries)
            status->setObject(zobrin::ZBRString::createWithString(entry.second), entry.first);
        return status;
    }
    // Queued and shown, kept for the checks after it has gone.
    LVBGenericRewardPopup* Show(engine::Dictionary* status, RewardPopupType type, bool collectMode) {
        auto* popup = QueueKept(new LVBGenericRewardPopup(status, type, 0, collectMode), 40);
        // Answers the record request that the popup makes when it is created. Without it the OK
        // button would still be waiting when the test presses it.
        Deliver();
        kept.push_back(popup);
        return popup;
    }
    // Runs frames until the popup has left the screen stack.
    void UntilGone(LVBGenericRewardPopup* popup) {
        // The limit is far higher than a plain close needs, because a collected popup leaves only
        // after its flight has ended. A popup that never leaves fails the expectation below.
        for (int i = 0; i < 600 && zbrtest::OnScreenStack(popup); ++i) Step();
        EXPECT_FALSE(zbrtest::OnScreenStack(popup));
        // The unload may itself collect and save, so the answers are delivered once more before a
        // caller compares balances.
        Deliver();
    }
    void Release() {
        for (LVBGenericRewardPopup* popup : kept) popup->release();
        kept.clear();
    }

    std::vector<LVBGenericRewardPopup*> kept;
};

TEST_F(GenericRewardPopupThreads, EachFactoryRowReachesTheServersRecordOnceWhateverIsTappedAfter) {
    const struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> status;
        RewardPopupType type;
        // Decides which button the test uses: the collect button when true, the OK button when
        // false.
        bool collectMode;
        bool closeUncollected;  // closed another way: the unload collects
        // Amounts the row must add to both the local and the stored balance. Power-ups are not
        // counted here, so the second row expects 300 coins and no energy.
        int64_t coins, energy;
    } cases[] = {
        {"promotion",
         {{"promoStatus", "available"}, {"coins", "500"}, {"energy", "20"}, {"awardCount", "2"}},
         RewardPopupType::Promo,
         true,
         false,
         500,
         20},
        {"promotion with power-ups, closed uncollected",
         {{"promoStatus", "available"}, {"coins", "300"}, {"powerUps", "2"}, {"awardCount", "2"}},
         RewardPopupType::Promo,
         true,
         true,
         300,
         0},
        {"expired",
         {{"promoStatus", "expired"}, {"awardCount", "0"}},
         RewardPopupType::Promo,
         false,
         true,
         0,
         0},
        {"claimed",
         {{"promoStatus", "claimed"}, {"awardCount", "0"}},
         RewardPopupType::Promo,
         false,
         false,
         0,
         0},
        {"sign-on",
         {{"promoStatus", "available"}, {"awardCount", "2"}, {"coins", "700"}, {"energy", "5"}},
         RewardPopupType::SingleSignOn,
         true,
         false,
         700,
         5},
        {"reimbursement",
         {{"promoStatus", "Reimbursement"}, {"energy", "40"}},
         RewardPopupType::Promo,
         true,
         false,
         0,
         40},
    };
    // Running totals, as the record is not loaded again between the rows. Coins go 1500, 1800,
    // 1800, 1800, 2500, 2500 and energy 70, 70, 70, 70, 75, 115, so an award that is paid twice,
    // even late, breaks the rows after it.
    int64_t coins = 1000, energy = 50;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LVBGenericRewardPopup* popup = Show(Status(c.status), c.type, c.collectMode);
        ASSERT_TRUE(zbrtest::OnScreenStack(popup));
        // Show has delivered the answer by now, which is enough for a promotion. The sign-on popup
        // still reports false, because it waits for its collect.
        EXPECT_EQ(popup->getUserDataRefreshed(), c.type != RewardPopupType::SingleSignOn);
        if (c.closeUncollected) {
            // No button was pressed, so the unload has to pay. For the expired row the same path
            // must pay nothing.
            popup->ClosePopUp();
        } else if (c.collectMode) {
            popup->CollectButtonTapped(nullptr);
            popup->CollectButtonTapped(nullptr);  // re-tapped
            // The flag is set by the tap itself and not at the end of the flight, which is what
            // keeps the second tap and the close from paying again.
            EXPECT_TRUE(popup->GetRewardCollected());
            popup->ClosePopUp();  // closed before the flight ended
        } else {
            popup->OnContinueButtonPress();
        }
        UntilGone(popup);
        coins += c.coins;
        energy += c.energy;
        EXPECT_EQ(record->GetPrimaryCurrency(), coins);
        EXPECT_EQ(record->GetSecondaryCurrency(), energy);
        // Checked next to the local record, as an award could be shown locally and still be
        // missing on the server, or be saved there twice.
        EXPECT_EQ(Stored("coins"), std::to_string(coins));
        EXPECT_EQ(Stored("energy"), std::to_string(energy));
        // The keys are cleared whichever way the popup collected.
        zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
        // The default of -1 tells a key that was set to 0 from one that does not exist.
        EXPECT_EQ(settings->getLongLong(LVBGenericRewardPopup::kUpdatedPrimaryKey, -1), 0);
        EXPECT_EQ(settings->getLongLong(LVBGenericRewardPopup::kUpdatedSecondaryKey, -1), 0);
    }
    // A later popup that grants nothing pays nothing, closed either way.
    for (bool viaOk : {true, false}) {
        // Run after popups that did pay, to show that an amount remembered from one of them is not
        // paid by a popup without an award.
        LVBGenericRewardPopup* popup =
            Show(Status({{"promoStatus", "expired"}, {"awardCount", "0"}}), RewardPopupType::Promo, false);
        if (viaOk)
            popup->OnContinueButtonPress();
        else
            popup->ClosePopUp();
        UntilGone(popup);
    }
    // Forces one more save, so an award still pending locally would reach the server now and raise
    // the stored totals.
    Users()->SaveOffsetUserData();
    Deliver();
    EXPECT_EQ(Stored("coins"), std::to_string(coins));
    EXPECT_EQ(Stored("energy"), std::to_string(energy));

    // A fresh run reads each award once.
    ReadRecordAgain();
    ASSERT_NE(record, nullptr);
    // After the fresh read both sides must agree on 2500 coins and 115 energy.
    EXPECT_EQ(record->GetPrimaryCurrency(), coins);
    EXPECT_EQ(record->GetSecondaryCurrency(), energy);
    Release();
}

TEST_F(GenericRewardPopupThreads, OnlyTheSignOnRewardIsGatedAndMarkedByTheRecordsFlags) {
    const struct Case {
        const char* name;
        // Only both flags together block the sign-on reward. With one of them set, the 400 coins
        // are still paid.
        bool ssoFlag, fbFlag;
        RewardPopupType type;
        bool collectMode;
        const char* promoStatus;
        int64_t paid;
        // State of the sign-on flag after the popup has gone. A paid sign-on sets it, while a
        // promotion or a notice leaves it as it was.
        bool ssoAfter;
    } cases[] = {
        {"sign-on, unpaid", false, false, RewardPopupType::SingleSignOn, true, "available", 400, true},
        {"sign-on, one flag", true, false, RewardPopupType::SingleSignOn, true, "available", 400, true},
        {"sign-on, both flags", true, true, RewardPopupType::SingleSignOn, true, "available", 0, true},
        {"promotion, both flags", true, true, RewardPopupType::Promo, true, "available", 400, true},
        {"promotion, no flags", false, false, RewardPopupType::Promo, true, "available", 400, false},
        {"expired notice, no flags", false, false, RewardPopupType::Promo, false, "expired", 0, false},
        {"claimed notice, no flags", false, false, RewardPopupType::Promo, false, "claimed", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadRecord(c.ssoFlag, c.fbFlag);
        // Balances are read after the record is loaded and compared as differences, so the rows do
        // not depend on what earlier ones paid.
        const int64_t before = record->GetPrimaryCurrency();
        const std::string storedBefore = Stored("coins");
        std::vector<std::pair<const char*, const char*>> status{{"promoStatus", c.promoStatus}};
        // Only collecting popups get an amount; the notices carry just their status.
        if (c.collectMode) status.insert(status.end(), {{"coins", "400"}, {"awardCount", "1"}});
        LVBGenericRewardPopup* popup = Show(Status(status), c.type, c.collectMode);
        if (c.collectMode) {
            popup->CollectButtonTapped(nullptr);
            // Nothing flies for an unpaid collect: the popup stays until closed.
            if (!popup->getExitingPopUp()) popup->ClosePopUp();
        } else {
            popup->OnContinueButtonPress();
        }
        UntilGone(popup);
        EXPECT_EQ(record->GetPrimaryCurrency(), before + c.paid);
        EXPECT_EQ(std::stoll(Stored("coins")), std::stoll(storedBefore) + c.paid);
        EXPECT_EQ(record->GetSSORewardedStatus(), c.ssoAfter);
        // Shows what was really granted, not what was offered: with both flags set it is 0
        // although the status holds 400.
        EXPECT_EQ(popup->GetGrantedCoins(), c.paid);
        Release();
    }
}

TEST_F(GenericRewardPopupThreads, TheTitleFrameAndMessageFollowTheTypeAndStatus) {
    const struct Case {
        RewardPopupType type;
        const char* promoStatus;
        const char* message;  // null: none shown
        // Frame 1 is for claimed, 2 for expired and 3 for a reimbursement, but only in a
        // promotion. Another type with the same status keeps frame 0 and shows no message, as the
        // last two rows check.
        int frame;
    } cases[] = {
        {RewardPopupType::Promo, "expired", "Sorry this reward is expired..!", 2},
        {RewardPopupType::Promo, "claimed", "Sorry this reward is already claimed..!", 1},
        {RewardPopupType::Promo, "Reimbursement", nullptr, 3},
        {RewardPopupType::Promo, "available", nullptr, 0},
        {RewardPopupType::SingleSignOn, "expired", nullptr, 0},
        {RewardPopupType::Plain, "claimed", nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.promoStatus);
        LVBGenericRewardPopup* popup = Show(Status({{"promoStatus", c.promoStatus}}), c.type, false);
        ASSERT_NE(popup->GetMessageLabel(), nullptr);
        bool shown = false;
        // The label is created in all the cases, so its existence says nothing. It counts as shown
        // only when it is among the popup's children.
        for (zobrin::ZBRDrawable* child : popup->getChildren()) shown |= child == popup->GetMessageLabel();
        EXPECT_EQ(shown, c.message != nullptr);
        ASSERT_NE(popup->GetTitleAnim(), nullptr);
        EXPECT_EQ(popup->GetTitleAnim()->GetFrame(), c.frame);
        EXPECT_EQ(popup->GetTitleAnim()->GetAnimSpeed(), 0) << "it shows one frame";
        // The sign-on popup counts as refreshed only once collected: its OK button waits.
        popup->OnContinueButtonPress();
        // OK closes promotions and plain popups. The sign-on popup was not collected here, so the
        // press is ignored and the next line closes it instead.
        EXPECT_EQ(popup->getExitingPopUp(), c.type != RewardPopupType::SingleSignOn);
        if (!popup->getExitingPopUp()) popup->ClosePopUp();
        UntilGone(popup);
        Release();
    }
}

TEST_F(GenericRewardPopupThreads, AwardIconsShiftByThePartsOfTheirWidthTheAwardCountAsks) {
    const struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> status;
        // Multiples of the icon's own width, negative to the left. In a pair one icon moves half a
        // width left and the other half a width right: coins stand left of both others, and
        // power-ups stand left of energy. A pair is moved only when awardCount is 2 and exactly
        // two awards are present.
        float coinShift, energyShift, powerUpShift;  // in own widths
    } cases[] = {
        {"one award", {{"coins", "1"}}, 0, 0, 0},
        {"coins and energy", {{"coins", "1"}, {"energy", "1"}, {"awardCount", "2"}}, -0.5f, 0.5f, 0},
        {"power-ups and energy", {{"powerUps", "1"}, {"energy", "1"}, {"awardCount", "2"}}, 0, 0.5f, -0.5f},
        {"coins and power-ups", {{"coins", "1"}, {"powerUps", "1"}, {"awardCount", "2"}}, -0.5f, 0, 0.5f},
        {"all three, counted two",
         {{"coins", "1"}, {"powerUps", "1"}, {"energy", "1"}, {"awardCount", "2"}},
         0,
         0,
         0},
        {"four", {{"coins", "1"}, {"awardCount", "4"}}, 0, 0, 0},
    };
    // Positions without a shift, taken from the first row. That row must stay first and must be
    // one that moves nothing, since the later rows and the check after the loop are measured
    // against it.
    float coinX = 0, energyX = 0, powerUpX = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LVBGenericRewardPopup* popup = Show(Status(c.status), RewardPopupType::Plain, false);
        zobrin::ZBRBasicObject* coin = popup->GetCoinIcon();
        zobrin::ZBRBasicObject* energy = popup->GetEnergyIcon();
        zobrin::ZBRBasicObject* powerUp = popup->GetPowerUpIcon();
        ASSERT_TRUE(coin && energy && powerUp);
        // With a width of 0 each expected shift would be 0 as well, and the position checks would
        // prove nothing.
        ASSERT_GT(coin->GetWidth(), 0);
        // Recognises the first row by its address, which works because c is a reference into the
        // array and not a copy.
        if (&c == &cases[0]) {
            coinX = coin->GetX();
            energyX = energy->GetX();
            powerUpX = powerUp->GetX();
        }
        // For a coin icon 80 wide, a shift of -0.5 expects it 40 to the left of its position in
        // the first row.
        EXPECT_FLOAT_EQ(coin->GetX(), coinX + c.coinShift * coin->GetWidth());
        EXPECT_FLOAT_EQ(energy->GetX(), energyX + c.energyShift * energy->GetWidth());
        EXPECT_FLOAT_EQ(powerUp->GetX(), powerUpX + c.powerUpShift * powerUp->GetWidth());
        popup->OnContinueButtonPress();
        UntilGone(popup);
        Release();
    }
    // Three: the coins a full width left, the power-ups one width right of the energy.
    LVBGenericRewardPopup* popup =
        Show(Status({{"coins", "1"}, {"powerUps", "1"}, {"energy", "1"}, {"awardCount", "3"}}),
             RewardPopupType::Plain, false);
    EXPECT_FLOAT_EQ(popup->GetCoinIcon()->GetX(), coinX - popup->GetCoinIcon()->GetWidth());
    // Measured from the energy icon's unshifted position, not from the power-up icon's own.
    EXPECT_FLOAT_EQ(popup->GetPowerUpIcon()->GetX(), energyX + popup->GetPowerUpIcon()->GetWidth());
    popup->OnContinueButtonPress();
    UntilGone(popup);
    Release();
}

TEST_F(GenericRewardPopupThreads, TheOkButtonWaitsForTheRefreshAndTheUnloadTopsUpOnlyThisPopupsAward) {
    // The record is asked for again at creation; until it is answered the OK button does nothing.
    auto* waiting =
        new LVBGenericRewardPopup(Status({{"promoStatus", "claimed"}}), RewardPopupType::Promo, 0, false);
    // Adds a second reference to the one from new. This popup is created without Show, so its
    // record request has not been answered yet.
    waiting->retain();
    EXPECT_FALSE(waiting->getUserDataRefreshed());
    // Must have no effect at this point, as the popup is not yet marked refreshed.
    waiting->OnContinueButtonPress();
    EXPECT_FALSE(waiting->getExitingPopUp());
    Deliver();
    EXPECT_TRUE(waiting->getUserDataRefreshed());
    // One release for the retain and one for new. The popup was never queued, so the test has to
    // give back both references.
    waiting->release();
    waiting->release();

    // The record came back below the award after the save was answered: the
    // local balance gets it again, the server not a second time.
    LVBGenericRewardPopup* popup =
        Show(Status({{"promoStatus", "available"}, {"coins", "250"}}), RewardPopupType::Promo, true);
    popup->CollectButtonTapped(nullptr);
    // The save has to be answered before the balance is lowered, so that the server already holds
    // the 250 when the unload compares.
    Deliver();
    EXPECT_EQ(Stored("coins"), "1250");
    // Brings the local balance from 1250 back to 1000 while the server keeps 1250.
    record->UpdateAndSyncLocalCoins(-250);  // as a record read before the save would
    popup->ClosePopUp();
    UntilGone(popup);
    EXPECT_EQ(record->GetPrimaryCurrency(), 1250);
    // Had the top-up been noted as a change to save, this call would send it and the server would
    // end at 1500.
    Users()->SaveOffsetUserData();
    Deliver();
    EXPECT_EQ(Stored("coins"), "1250");

    // Keys left by an earlier popup make a popup that granted nothing pay nothing.
    zobrin::ZBRUserDefaults::standardUserDefaults()->setLongLong(999999,
                                                                 LVBGenericRewardPopup::kUpdatedPrimaryKey);
    // The remembered amount of 999999 lies far above the balance, so an unload that trusted it
    // would pay the difference.
    LVBGenericRewardPopup* nothing =
        Show(Status({{"promoStatus", "available"}, {"coins", "900"}}), RewardPopupType::SingleSignOn, true);
    // Both flags are set after the popup was built and shown, so the gate has to be read when
    // collecting. Had it been fixed at creation, the 900 coins would be paid.
    record->UpdateSSORewardedStatus();
    record->UpdateFBRewardedStatus();
    nothing->CollectButtonTapped(nullptr);
    // Nothing was granted, so no flight ends the popup and the test has to close it.
    nothing->ClosePopUp();
    UntilGone(nothing);
    EXPECT_EQ(record->GetPrimaryCurrency(), 1250);
    EXPECT_EQ(Stored("coins"), "1250");
    Release();
}

TEST_F(GenericRewardPopupThreads, EachPopupTheProductFactoryBuildsPaysOnceThroughTheUnload) {
    delegate->productPopups = true;
    // The sign-on popup takes its amounts from this reward entry, which is why its row expects
    // 5000 coins and 25 energy.
    Manager()->setGameData(dynamic_cast<engine::Dictionary*>(
        zobrin::ZBRJSONParser::ParseData(R"({"rewards": [{"id": "r_80", "coins": 5000, "energy": 25}]})")));
    const struct Case {
        const char* id;
        // Only the available promotion reads its amounts from here. The reimbursement carries its
        // amount in the id, so "Reimbursement:40" pays 40 energy.
        const char* link;  // the launch link's reward, or none
        int64_t coins, energy;
    } cases[] = {
        {"PromoRewardAvailable", R"({"data": {"coins": "200", "energy": "4"}})", 200, 4},
        {"PromoRewardExpired", nullptr, 0, 0},
        {"PromoRewardClaimed", nullptr, 0, 0},
        {"SSORewardPopup", nullptr, 5000, 25},
        {"Reimbursement:40", nullptr, 0, 40},
    };
    auto* product = dynamic_cast<lvb::LVBGameDelegate*>(delegate);
    ASSERT_NE(product, nullptr);
    // Totals run on through the rows: coins 1200, 1200, 1200, 6200, 6200 and energy 54, 54, 54,
    // 79, 119. The sign-on row pays because SetUp loads the record with both flags off.
    int64_t coins = 1000, energy = 50;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Set anew for each row, with null where there is no link, so the amounts of the first row
        // cannot reach a later popup.
        product->setUrlRewardDataDict(
            c.link ? dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(c.link)) : nullptr);
        // What the start-up chain queued when the last one left.
        CloseQueuedPopups();
        // No reward is passed along, so the popup has to get its amounts from the id, the link or
        // the game data.
        hub->LoadPopup(c.id, false, false, nullptr);
        zobrin::KSPopupManager* popups = zobrin::KSPopupManager::GetInstance();
        // Exactly one popup may be queued, otherwise entry 0 might not be the one just asked for.
        // The queue was emptied before for this reason.
        ASSERT_EQ(popups->GetPopupQueueSize(), 1);
        auto* popup = dynamic_cast<LVBGenericRewardPopup*>(popups->GetQueuedPopup(0));
        ASSERT_NE(popup, nullptr);
        popup->retain();
        kept.push_back(popup);
        Steps(40);
        // Answers the popup's record request before it is closed, as Show does for the popups
        // built directly.
        Deliver();
        // Closed without a tap: the unload collects.
        popup->ClosePopUp();
        UntilGone(popup);
        // Set without any tap, which shows that the unload ran the collect step, also for the rows
        // that pay nothing.
        EXPECT_TRUE(popup->GetRewardCollected());
        coins += c.coins;
        energy += c.energy;
        EXPECT_EQ(Stored("coins"), std::to_string(coins));
        EXPECT_EQ(Stored("energy"), std::to_string(energy));
        Release();
    }
    // The link and the game data were set on objects outside this test's own variables, so both
    // are cleared at the end.
    product->setUrlRewardDataDict(nullptr);
    ReadRecordAgain();
    EXPECT_EQ(record->GetPrimaryCurrency(), coins);
    EXPECT_EQ(record->GetSecondaryCurrency(), energy);
    Manager()->setGameData(nullptr);
}

}  // namespace
