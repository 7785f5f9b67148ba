// The casino delegate's callbacks: slot spin statistics, gifted free spins,
// the machine-unlock popup after a level-up, sale carts, the store address,
// the hourly-bonus buttons, the first-day daily bonus, HUD positions, the
// level-up collect, the purchase-cancelled feedback, the weekly reward close
// and the bingo-room messages.
#include "casino/KSCasinoManager.h"
#include "casino/bets/WLUtility.h"
#include "casino/loaders/MachineLoader.h"
#include "engine/LogCapture.h"
#include "framework/core/BoxedNumber.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/display/Tweener.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/ZBRScreenManager.h"
#include "game/data/KSGameDataManager.h"
#include "game/data/KSMachineManager.h"
#include "game/user/KSUserDataManager.h"
#include "marketing/KSPlatformEventManager.h"
#include "platform/KSGenericUtils.h"
#include "sales/KSSalesVO.h"
#include "store/KSCoinPackageVO.h"
#include "store/KSInAppManager.h"
#include "store/KSSaleVO.h"
#include "support/AnalyticsTestKit.h"
#include "support/CasinoTestKit.h"
#include "support/NotificationCatcher.h"
#include "support/WebGamePageKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using kestova::KSGame;

// Gives null when the top level is not a JSON object, because the cast then fails.
engine::Dictionary* Parse(const std::string& json) {
    return dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(json));
}

// A null or non-array argument gives an empty list, so a missing key can be compared like an empty
// one. Every item must be a string: the cast result is used without a check.
std::vector<std::string> Texts(engine::Object* object) {
    std::vector<std::string> texts;
    if (auto* array = dynamic_cast<engine::Array*>(object))
        for (engine::Object* item : *array) texts.push_back(dynamic_cast<engine::String*>(item)->getString());
    return texts;
}

// Answers "(none)" for a null dictionary, a missing key or a value that is not a string, so a
// failed expectation prints text instead of crashing. It does not convert numbers, which is why
// the counts are compared as text such as "2".
std::string TextIn(engine::Dictionary* dictionary, const char* key) {
    auto* text = dictionary ? dynamic_cast<engine::String*>(dictionary->objectForKey(key)) : nullptr;
    return text ? text->getString() : "(none)";
}

// Notes the name of each event it is handed. The list is static because the loader is made by a
// factory inside MachineLoader, and the test never holds the object itself. The list therefore
// also outlives the loader, and has to be cleared before use.
class BingoDataLoader : public whitelabel::MachineEventDelegate {
public:
    void HandleMachineEvent(engine::Dictionary* event) override { events.push_back(TextIn(event, "event")); }
    std::string LoadMachine(const std::string& id, bool, bool, const std::string&) override { return id; }
    void ShowWebView() override {}
    static std::vector<std::string> events;
};
std::vector<std::string> BingoDataLoader::events;

// Starts each test with empty slot statistics and an empty popup queue, so tests can compare exact
// lists and counts. The routing pointer is set while the base SetUp runs.
class CallbacksTest : public zbrtest::CasinoTest {
protected:
    zbrtest::RecordingDelegate* CreateDelegate() override { return routing = new zbrtest::RoutingDelegate(); }
    void SetUp() override {
        CasinoTest::SetUp();
        // A first_played of "0" stands for no play so far, and the empty slotmachine_spins gives
        // the counters a place to go. There is no "last_played" list at the start.
        record->SetUserDataVariables(Parse(R"({"slotsStats": {"first_played": "0", "slotmachine_spins": {}},
                                               "lastPlayedMachineDetails": {}})"));
        zobrin::KSPopupManager::GetInstance()->RemoveAllPopupsFromQueue();
    }
    // Undoes what tests leave in the shared managers. Pending tweens are removed too, before the
    // base teardown, since one left over could fire during a later test, after this test's
    // delegate is gone.
    void TearDown() override {
        zobrin::KSPopupManager::GetInstance()->RemoveAllPopupsFromQueue();
        kestova::KSGameDataManager::GetInstance()->setMachineData(nullptr);
        kestova::KSGameDataManager::GetInstance()->setGameConfig(nullptr);
        kestova::KSMachineManager::GetInstance()->setGiftedMachines(nullptr);
        kestova::KSInAppManager::GetInstance()->getSaleVOs()->removeAllObjects();
        zobrin::Tweener::RemoveAllTweens();
        CasinoTest::TearDown();
    }
    // Hands out the record's own dictionary, so a test can change the statistics through it and
    // then read what the delegate wrote there.
    engine::Dictionary* SlotsStats() { return record->GetSlotsStats(); }
    static int Queued() { return zobrin::KSPopupManager::GetInstance()->GetPopupQueueSize(); }
    zbrtest::RoutingDelegate* routing = nullptr;
};

// The list holds at most two different ids, with the newest last. From A, B a spin on A moves it
// to the end and gives B, A; a spin on C drops the older A and gives B, C; a spin on B changes
// nothing.
TEST_F(CallbacksTest, ASpinKeepsTheTwoLatestDistinctSlotsAndCountsTheMachine) {
    const struct {
        const char* name;
        std::vector<std::string> before;  // empty: no "last_played" yet
        const char* machine;
        std::vector<std::string> after;
    } cases[] = {
        {"no list yet", {}, "A", {"A"}},
        {"the older one again", {"A", "B"}, "A", {"B", "A"}},
        {"a third machine", {"A", "B"}, "C", {"B", "C"}},
        {"the newer one again", {"A", "B"}, "B", {"A", "B"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the list is reset between cases. The spin counters run on through the loop and are
        // checked once at the end.
        SlotsStats()->removeObjectForKey("last_played");
        if (!c.before.empty()) {
            engine::Array* list = engine::Array::create();
            for (const std::string& id : c.before) list->addObject(zobrin::ZBRString::createWithString(id));
            SlotsStats()->setObject(list, "last_played");
        }
        ActivateMachine(c.machine);
        routing->UpdateSlotMachineSpinStats();
        EXPECT_EQ(Texts(SlotsStats()->objectForKey("last_played")), c.after);
        EXPECT_EQ(TextIn(record->GetLastPlayedMachineDetails(), "slots"), c.machine);
        EXPECT_EQ(TextIn(record->GetLastPlayedMachineDetails(), "lastPlayed"), c.machine);
    }
    // Totals over all four cases: A was spun in the first two, which makes "2", and B only in the
    // last, which makes "1".
    auto* spins = dynamic_cast<engine::Dictionary*>(SlotsStats()->objectForKey("slotmachine_spins"));
    EXPECT_EQ(TextIn(spins, "A"), "2");
    EXPECT_EQ(TextIn(spins, "B"), "1");
    EXPECT_NE(TextIn(SlotsStats(), "first_played"), "0");
}

// Three calls on one record: a machine locked by level, the same machine with a VIP tier, and no
// machine at all. Only the second may add to the list.
TEST_F(CallbacksTest, ASpinOnALockedOrAbsentMachineOnlyStampsTheFirstPlay) {
    kestova::KSMachineVO* locked = ActivateMachine("locked");
    // Above the test player's level, so the spin is not listed, although first_played is still
    // stamped.
    locked->machine_levelRequired = 50;
    routing->UpdateSlotMachineSpinStats();
    EXPECT_EQ(SlotsStats()->objectForKey("last_played"), nullptr);
    const std::string stamp = TextIn(SlotsStats(), "first_played");
    EXPECT_NE(stamp, "0");

    locked->machine_VIPTier = 2;  // a VIP machine counts whatever the level
    routing->UpdateSlotMachineSpinStats();
    EXPECT_EQ(Texts(SlotsStats()->objectForKey("last_played")), std::vector<std::string>{"locked"});
    // The stamp is written only while it is still "0", so a later spin must leave it as it was.
    EXPECT_EQ(TextIn(SlotsStats(), "first_played"), stamp);

    routing->setActiveMachine(nullptr);
    // Takes the counter dictionary away as well, so the call has to cope with neither a machine
    // nor counters. The list keeps the entry from the VIP spin.
    SlotsStats()->removeObjectForKey("slotmachine_spins");
    routing->UpdateSlotMachineSpinStats();
    EXPECT_EQ(Texts(SlotsStats()->objectForKey("last_played")), std::vector<std::string>{"locked"});
}

// The count is replaced, not subtracted: "5" becomes "3" when 3 is passed. Only a count of 0 for
// an entry that really holds free spins notes the machine as ended.
TEST_F(CallbacksTest, GiftedFreeSpinsAreOverwrittenAndTheirEndIsNoted) {
    kestova::KSMachineManager::GetInstance()->setGiftedMachines(
        Parse(R"({"gifted": {"free_spin": "5", "unlock_time": "1"}, "bare": {}})"));
    whitelabel::WLUtility* utility = whitelabel::WLUtility::GetInstance();
    // The utility is shared, so a machine noted earlier would spoil the checks for an empty name.
    utility->setFreeSpinsEndedMachine("");
    routing->UpdateFreeSpinCount(3, "gifted");
    // Fetched once and read again after the last update, which works because the entry is changed
    // in place and not replaced.
    auto* entry = dynamic_cast<engine::Dictionary*>(
        kestova::KSMachineManager::GetInstance()->getGiftedMachines()->objectForKey("gifted"));
    EXPECT_EQ(TextIn(entry, "free_spin"), "3");
    EXPECT_EQ(utility->getFreeSpinsEndedMachine(), "");
    // A zero for an id that was never gifted, or for an entry without a free_spin field, must not
    // be noted as an end.
    routing->UpdateFreeSpinCount(0, "nowhere");
    routing->UpdateFreeSpinCount(0, "bare");
    EXPECT_EQ(utility->getFreeSpinsEndedMachine(), "");
    routing->UpdateFreeSpinCount(0, "gifted");
    EXPECT_EQ(TextIn(entry, "free_spin"), "0");
    EXPECT_EQ(utility->getFreeSpinsEndedMachine(), "gifted");
}

// A machine counts as reached when its level lies above the old level and no higher than the new
// one. With a required level of 6, going from 4 to 6 or from 5 to 6 shows the popup, while 6 to 7
// does not, since 6 was reached before.
TEST_F(CallbacksTest, TheUnlockPopupComesForAMachineReachedByTheLevelUp) {
    kestova::KSGameDataManager::GetInstance()->setMachineData(Parse(R"({"MachineConfig": {"machine": [
        {"machine_identifier": "six", "machine_levelRequired": "6"},
        {"machine_identifier": "later", "machine_levelRequired": "20", "machine_androidVersion": "99"}]}})"));
    const struct {
        const char* name;
        int machineType;
        bool suppressed;
        bool lounge;
        int64_t from, to;
        bool shown;
    } cases[] = {
        {"4 to 6", 0, false, false, 4, 6, true},
        {"5 to 6", 0, false, false, 5, 6, true},
        {"6 to 7", 0, false, false, 6, 7, false},
        {"a newer app version needed", 0, false, false, 19, 20, false},
        {"no machine running", -1, false, false, 4, 6, false},
        {"held back outside a slot", 3, true, false, 4, 6, false},
        {"held back in a slot", 0, true, false, 4, 6, true},
        {"in a jackpot lounge", 0, false, true, 4, 6, false},
    };
    // The remaining cases hold the popup back: an app version that is too low, no machine running
    // (-1), or an open jackpot lounge. The suppress flag works only outside a slot: it stops the
    // popup for type 3 but not for type 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the queue so that each case ends with exactly one popup or none.
        zobrin::KSPopupManager::GetInstance()->RemoveAllPopupsFromQueue();
        routing->setCurrentMachineType(c.machineType);
        routing->setShouldSuppressMachineUnlock(c.suppressed);
        routing->setIsJackpotLoungeActive(c.lounge);
        routing->CheckAndAddMachineUnlockPopup(c.from, c.to);
        EXPECT_EQ(Queued(), c.shown ? 1 : 0);
    }
    routing->setIsJackpotLoungeActive(false);
}

// The popup name is "PurchaseCart" followed by the sale's type, here "PurchaseCartDaily". The last
// argument decides when it appears: false puts it in the queue, true shows it at once.
TEST_F(CallbacksTest, ASaleCartIsShownNowOrQueuedByItsType) {
    auto* sale = new kestova::KSSalesVO();  // the pool's
    sale->type = "Daily";
    delegate->popups.insert("PurchaseCartDaily");
    // The qualified call runs the casino layer's own version and passes by any override in the
    // delegate under test.
    EXPECT_TRUE(routing->whitelabel::WLGameDelegate::LoadSaleCart(sale, "unused", false));
    EXPECT_TRUE(routing->getActiveCartToLoad().queued);
    EXPECT_EQ(routing->getActiveCartToLoad().sale, sale);
    EXPECT_EQ(delegate->popupsAsked, std::vector<std::string>{"PurchaseCartDaily"});
    EXPECT_EQ(Queued(), 1);

    zobrin::ZBRScreenManager* stack = zobrin::EngineUtils::GetInstance()->screenManager;
    const int screens = stack->GetScreenCount();
    EXPECT_TRUE(routing->whitelabel::WLGameDelegate::LoadSaleCart(sale, "unused", true));
    EXPECT_FALSE(routing->getActiveCartToLoad().queued);
    // Shown at once, the cart adds a screen to the stack, while the queue still holds just the one
    // popup from the first call.
    EXPECT_EQ(stack->GetScreenCount(), screens + 1);
    EXPECT_EQ(Queued(), 1);
}

TEST_F(CallbacksTest, SmallAnswersOfTheDelegate) {
    // With no game config loaded the address is an empty string, so this check has to come before
    // the config is set.
    EXPECT_EQ(routing->GetStoreUrl(), "");
    kestova::KSGameDataManager::GetInstance()->setGameConfig(
        Parse(R"({"updateToPlayURL": "https://store.test/app"})"));
    EXPECT_EQ(routing->GetStoreUrl(), "https://store.test/app");

    // Emptied first, because the whole event list is compared, including its order.
    kestova::KSPlatformEventManager::GetInstance()->ClearGameEvents();
    routing->HBWatchAD();
    routing->HBTakeSurvey();
    EXPECT_EQ(kestova::KSPlatformEventManager::GetInstance()->GetGameEvents(),
              (std::vector<std::string>{"Event|ClickToWatchAd|HourlyBonus",
                                        "Event|ClickToWatchSurvey|HourlyBonus"}));

    const std::vector<engine::Point> positions = routing->GetHudPositions();
    ASSERT_EQ(positions.size(), 3u);
    for (const engine::Point& point : positions) {
        EXPECT_EQ(point.x, 0);
        EXPECT_EQ(point.y, 0);
    }
    // The casino layer's own answers (the product delegate under the test names its own).
    EXPECT_EQ(routing->whitelabel::WLGameDelegate::GetCollectibleAnalyticsName("set_1"), "set_1");
    EXPECT_EQ(routing->whitelabel::WLGameDelegate::GetCollectibleAnalyticsType("set_1"), "set_1");

    // Lowered first so that the end of the daily bonus can be seen raising it.
    routing->setShowSurfacing(false);
    routing->DailyBonusGameOver();
    EXPECT_TRUE(routing->getShowSurfacing());

    // A waiting popup gives LaunchMachine something to drop: the queue must be empty afterwards,
    // whatever id is passed.
    zobrin::KSPopupManager::GetInstance()->AddPopup(new zbrtest::TestPopup("waiting"), false);
    routing->LaunchMachine("ignored");
    EXPECT_EQ(Queued(), 0);
}

// Both conditions are needed: a bonus that is due and zero days since joining. With the bonus due
// on day 1 the answer is false, and on day 0 it is false again once the bonus is no longer due.
TEST_F(CallbacksTest, TheFirstDayDailyBonusShowsAFrameLater) {
    kestova::KSUserDataManager* users = KSGame::GetUserDataManager();
    users->setDailyBonusDue(true);
    users->setDaysFromJoining(1);
    EXPECT_FALSE(routing->DailyBonusForDay0());
    users->setDaysFromJoining(0);
    // The answer comes at once, but the screen waits for the tweener, so the count is still 0 here
    // and reaches 1 only after the updates below.
    EXPECT_TRUE(routing->DailyBonusForDay0());
    EXPECT_EQ(routing->dailyBonusScreens, 0);
    zobrin::Tweener::UpdateTweens();
    zobrin::Tweener::UpdateTweens();
    EXPECT_EQ(routing->dailyBonusScreens, 1);
    users->setDailyBonusDue(false);
    EXPECT_FALSE(routing->DailyBonusForDay0());
}

TEST_F(CallbacksTest, TheLevelUpCollectCreditsAndShowsTheBonus) {
    // Adding the difference brings the balance to exactly 1000 whatever the record started with,
    // so a bonus of 500 must end at 1500.
    record->AddCoins(1000 - record->GetPrimaryCurrency());
    zbrtest::ClearAnalyticsRecords();
    routing->OnLevelUpBonusCollect(500, 7, 99, 4, engine::Point{30, 40}, engine::Point{}, engine::Point{});
    EXPECT_EQ(record->GetPrimaryCurrency(), 1500);
    // One flight of coins is expected, starting from the first of the three points, whose x is 30.
    // ASSERT is used because the next line reads the first element.
    ASSERT_EQ(routing->coinFlights.size(), 1u);
    EXPECT_EQ(routing->coinFlights[0].x, 30);
    const auto names = zbrtest::AnalyticsEventNames();
    // Any event with level_up in its name will do, so the test does not depend on the rest of the
    // name.
    EXPECT_TRUE(std::any_of(names.begin(), names.end(), [](const std::string& name) {
        return name.find("level_up") != std::string::npos;
    }));
}

// No call carries the bonus: the player's note keeps it for the record's next
// offset save, and values set from the baseline again (a kill's new start, a
// record read) show it still.
TEST_F(CallbacksTest, TheLevelUpCollectsBonusIsNotedForTheNextOffsetSave) {
    kestova::KSUserDataManager* users = KSGame::GetUserDataManager();
    users->SetBlobID("Lorvane_1000001");
    record->AddCoins(1000 - record->GetPrimaryCurrency());
    // Read before the collect, so that the 7 energy it adds can be taken off again below.
    const int64_t energy = record->GetSecondaryCurrency();
    routing->OnLevelUpBonusCollect(500, 7, 99, 4, engine::Point{30, 40}, engine::Point{}, engine::Point{});
    // The note is a pair, coins first and energy second: the 500 and 7 of the collect.
    EXPECT_EQ(users->GetCreditsForNextSave(), std::make_pair(int64_t{500}, int64_t{7}));
    // Takes the bonus out of both live balances, so 1500 coins go back to 1000. If the 500 and 7
    // show up again after InitUserData, they can only have come from the note.
    record->AddCoins(1000 - record->GetPrimaryCurrency());
    record->AddEnergy(energy - record->GetSecondaryCurrency());
    record->InitUserData();
    // The baseline is read from the record's parameters, and the note must be added on top exactly
    // once: baseline coins plus 500, and below, baseline energy plus 7.
    EXPECT_EQ(record->GetPrimaryCurrency(),
              static_cast<int64_t>(zobrin::IntegerOf(record->getParameters()->objectForKey("coins"))) + 500);
    EXPECT_EQ(record->GetSecondaryCurrency(),
              static_cast<int64_t>(zobrin::IntegerOf(record->getParameters()->objectForKey("energy"))) + 7);
    // User defaults outlive the test, so they are cleared to keep its values from later ones.
    zobrin::ZBRUserDefaults::standardUserDefaults()->resetDefaults();
}

// Either answer closes the question, even when no package is given. With a package, the answer is
// also recorded under happy or sad, and only sad goes on to ask for the feedback popup.
TEST_F(CallbacksTest, PurchaseCancelledAnswersCloseTheQuestionAndReportThePackage) {
    auto* package = new kestova::KSCoinPackageVO();  // value objects are the pool's
    package->id = "coins_1";
    package->analyticsName = "pack_small";
    package->purchaseInitiatedFrom = "store";
    engine::Dictionary* parameters = engine::Dictionary::create();
    // The handlers look for the package under this key; an empty dictionary is the case without a
    // package.
    parameters->setObject(package, "currentInAppVO");
    auto* sale = new kestova::KSSaleVO();
    sale->analyticsName = "sale_small";
    engine::Dictionary* sales = kestova::KSInAppManager::GetInstance()->getSaleVOs();

    // The reported name depends on the sale: with one stored under the package's id "coins_1" the
    // label ends in sale_small, otherwise in pack_small. Both begin with "open_from_store|", taken
    // from purchaseInitiatedFrom.
    const struct {
        const char* name;
        bool sad;
        bool withPackage;
        bool withSale;
        std::vector<std::string> records;
        std::vector<std::string> popups;
    } cases[] = {
        {"happy", false, true, false, {"player_action|having_trouble|happy"}, {}},
        {"sad, sale in progress",
         true,
         true,
         true,
         {"player_action|having_trouble|sad"},
         {"PurchaseCancelledFeedback"}},
        {"sad without a package", true, false, false, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to exist before the button is pressed, or the close notification would go by unseen.
        // A new one for each case keeps the counts apart.
        zbrtest::NotificationCatcher closed("FeedbackQuestionPopup::ClosePopup");
        if (c.withSale)
            sales->setObject(sale, "coins_1");
        else
            sales->removeAllObjects();
        zbrtest::ClearAnalyticsRecords();
        delegate->popupsAsked.clear();
        engine::Dictionary* given = c.withPackage ? parameters : engine::Dictionary::create();
        if (c.sad)
            routing->PurchaseCancelledFeedbackSadBtnPressed(given);
        else
            routing->PurchaseCancelledFeedbackHappyBtnPressed(given);
        EXPECT_TRUE(closed.WaitFor(1, 1.0));
        EXPECT_EQ(zbrtest::AnalyticsEventNames(), c.records);
        EXPECT_EQ(delegate->popupsAsked, c.popups);
        if (!c.records.empty()) {
            const auto records = zbrtest::AnalyticsRecordsNamed("having_trouble");
            bool labelled = false;
            const std::string label =
                std::string("open_from_store|") + (c.withSale ? "sale_small" : "pack_small");
            // Looks through every field of every record, so the label may sit under any member
            // name.
            for (const auto& r : zbrtest::AnalyticsRecords())
                for (const std::string& member : r.getMemberNames())
                    if (r[member].asString() == label) labelled = true;
            EXPECT_TRUE(labelled) << label;
        }
    }
    // The sales dictionary belongs to the shared in-app manager, so nothing of this test may stay
    // in it.
    sales->removeAllObjects();
    zbrtest::NotificationCatcher thanks("FeedbackThanksPopup::ClosePopup");
    routing->CloseFeedbackThanksPopup();
    EXPECT_TRUE(thanks.WaitFor(1, 1.0));
}

// With no reward pending, a close must post nothing and leave both amounts alone. The HUD's figure
// and the record's balance are checked separately because they are kept apart.
TEST_F(CallbacksTest, AWeeklyRewardCloseWithoutAPendingRewardChangesNothing) {
    zbrtest::NotificationCatcher closed("KSLeaderboardCongratulationsPopup::ClosePopup");
    const int64_t shown = hud->GetPrimaryCurrencyInHUD();
    const int64_t coins = record->GetPrimaryCurrency();
    routing->CloseLeaderboardWeeklyReward();
    // Notifications may still be queued at this point. Without delivering them first, a count of 0
    // would prove nothing.
    zbrtest::NotificationCatcher::DeliverQueued();
    EXPECT_EQ(closed.Count(), 0u);
    EXPECT_EQ(hud->GetPrimaryCurrencyInHUD(), shown);
    EXPECT_EQ(record->GetPrimaryCurrency(), coins);
}

// The active screen decides whether SaveAfterLevelUP posts anything: slots_lobby sends nothing to
// the page, while "B_room_2" sends the purchase message.
TEST_F(CallbacksTest, BingoRoomMessagesGoOnlyFromABingoRoom) {
    zbrtest::Page().clearReceived();
    routing->setActiveScreenName("slots_lobby");
    routing->SaveAfterLevelUP();
    EXPECT_TRUE(zbrtest::PostedToPage().empty());
    routing->setActiveScreenName("B_room_2");
    routing->SaveAfterLevelUP();
    EXPECT_TRUE(zbrtest::PageReceivedPostMessage("PURCHASE_SUCESS_DATA", "result updated"));

    // The list is static and may hold events from earlier use, while the checks below compare it
    // from empty.
    BingoDataLoader::events.clear();
    whitelabel::MachineLoader* loader = whitelabel::MachineLoader::getInstance();
    // The factory has to be known before LoadMachine, which gets its loader from it.
    loader->SetLoaderFactory(kestova::KSMachineCategoryTrivia, [] { return new BingoDataLoader(); });
    loader->LoadMachine(kestova::KSMachineCategoryTrivia, "room", true, false, "");
    // The product delegate hands the event on only once the room's game has loaded.
    routing->SendBingoDataToMachine();
    EXPECT_TRUE(BingoDataLoader::events.empty());
    // The call made before this flag was raised is dropped and not kept for later, so exactly one
    // event is expected after the second call.
    routing->setMachineLoaded(true);
    routing->SendBingoDataToMachine();
    routing->setMachineLoaded(false);
    EXPECT_EQ(BingoDataLoader::events, std::vector<std::string>{"send_bingo_data_to_content"});
    // This fixture's teardown does not reset the machine loader, so the loader and its factory are
    // removed here.
    loader->ResetMachine();
    loader->SetLoaderFactory(kestova::KSMachineCategoryTrivia, nullptr);
}

}  // namespace
