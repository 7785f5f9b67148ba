// The initial configuration's "sandboxMode" switching the settings store's
// file, its Facebook data, and the store going with the process-state reset.
#include "game/data/KSGameDataManager.h"

#include "engine/AutoreleasePool.h"
#include "engine/Dictionary.h"
#include "framework/core/ZBRProcessState.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/core/ZBRUtils.h"

#include "support/TempAppFolders.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using kestova::KSGameDataManager;
using zobrin::ZBRString;
using zobrin::ZBRUserDefaults;

// Looks in the test's temporary documents folder, so it tells whether the sandbox store has a file
// on disk, not whether sandbox mode is on. The tests below check the two separately.
bool SandboxFileExists() {
    return zbrtest::TempAppFolders::DocumentExists("sandboxUserDefaults.json");
}

// The manager and the settings store are process-wide, so what a test sets would reach the next
// one. This fixture puts back the settings store and the folders. It does not reset the manager,
// so a test here has to set up the manager values it compares.
class GameDataManagerSandboxTest : public ::testing::Test {
protected:
    void SetUp() override { folders.Reset(); }
    void TearDown() override {
        // Sandbox mode is left first, while the store that uses it still exists. Then the store is
        // purged, the autoreleased answers are let go, and the folders are emptied last, so that
        // nothing is written into them afterwards.
        if (ZBRUserDefaults::GetSandboxMode()) ZBRUserDefaults::DisableSandbox();
        ZBRUserDefaults::Purge();
        engine::AutoreleasePool::shared().drain();
        folders.Reset();
    }

    // Builds a minimal initial configuration. A null argument leaves the "sandboxMode" member out
    // altogether, which is a different input from a member with an off value. The result comes
    // from create(), so callers do not release it; TearDown drains the pool.
    static engine::Dictionary* Answer(engine::Object* sandboxMode) {
        engine::Dictionary* answer = engine::Dictionary::create();
        answer->setObject(ZBRString::createWithString("abc"), "sessionId");
        if (sandboxMode) answer->setObject(sandboxMode, "sandboxMode");
        return answer;
    }

    zbrtest::TempAppFolders folders;
};

TEST_F(GameDataManagerSandboxTest, EveryAnswerSetsTheSandboxModeAgain) {
    KSGameDataManager* manager = KSGameDataManager::GetInstance();
    ASSERT_EQ(KSGameDataManager::GetInstance(), manager);

    manager->GetInitConfigSuccess(Answer(ZBRString::createWithBool(true)));
    EXPECT_TRUE(ZBRUserDefaults::GetSandboxMode());
    ZBRUserDefaults::standardUserDefaults()->setInt(1, "sandboxed");
    // Sending the same "on" answer twice must not restart the sandbox. The integer stored between
    // the two answers is still there, so the second one neither empties nor replaces the sandbox
    // store.
    manager->GetInitConfigSuccess(Answer(ZBRString::createWithBool(true)));
    EXPECT_TRUE(ZBRUserDefaults::standardUserDefaults()->haveInt("sandboxed"));

    // Four forms of "off": a false flag, no member at all, the text "0", and an object of a type
    // that cannot be read as a flag. A missing or unreadable value therefore counts as off and
    // does not keep the earlier mode.
    struct Case {
        const char* name;
        engine::Object* value;
    } offCases[] = {
        {"false", ZBRString::createWithBool(false)},
        {"missing", nullptr},
        {"zero text", ZBRString::createWithString("0")},
        {"not a flag", engine::Dictionary::create()},
    };
    for (const Case& c : offCases) {
        SCOPED_TRACE(c.name);
        // Each round switches the sandbox on again, because the round before it ended with the
        // sandbox off.
        manager->GetInitConfigSuccess(Answer(ZBRString::createWithBool(true)));
        ZBRUserDefaults::standardUserDefaults()->setInt(1, "sandboxed");
        // The file has to be on disk before the switch. Without this write and the assertion after
        // it, the later check that the file is gone would also pass for a file that never existed.
        ZBRUserDefaults::standardUserDefaults()->synchronize();
        ASSERT_TRUE(SandboxFileExists());
        manager->GetInitConfigSuccess(Answer(c.value));
        EXPECT_FALSE(ZBRUserDefaults::GetSandboxMode());
        EXPECT_FALSE(SandboxFileExists());
        // The store is fetched again after the switch. The key was written to the sandbox, so
        // finding it here would mean that sandbox values had leaked into the ordinary settings.
        EXPECT_FALSE(ZBRUserDefaults::standardUserDefaults()->haveInt("sandboxed"));
    }
}

TEST_F(GameDataManagerSandboxTest, AnswerThatIsNotADictionaryLeavesSandboxModeOn) {
    KSGameDataManager* manager = KSGameDataManager::GetInstance();
    manager->GetInitConfigSuccess(Answer(ZBRString::createWithBool(true)));
    ZBRUserDefaults::standardUserDefaults()->setInt(1, "sandboxed");
    // A null or non-dictionary answer is ignored as a whole. Compare the "missing" case above,
    // where a real dictionary without the member does switch the sandbox off.
    manager->GetInitConfigSuccess(nullptr);
    manager->GetInitConfigSuccess(ZBRString::createWithString("oops"));
    EXPECT_TRUE(ZBRUserDefaults::GetSandboxMode());
    EXPECT_TRUE(ZBRUserDefaults::standardUserDefaults()->haveInt("sandboxed"));
}

TEST_F(GameDataManagerSandboxTest, FacebookDataGoesToTheUtilitiesUnlessThePlayerIsDeleted) {
    KSGameDataManager* manager = KSGameDataManager::GetInstance();
    // The lambda can call Answer without capturing the fixture because Answer is static. It adds
    // "isDeletedUser" only when asked to, so the first answer also covers a configuration without
    // that member.
    auto answerWith = [](const char* clientId, bool deleted) {
        engine::Dictionary* answer = Answer(ZBRString::createWithBool(false));
        engine::Dictionary* fbData = engine::Dictionary::create();
        fbData->setObject(ZBRString::createWithString("https://graph.example/{userId}/picture"),
                          "profilePicURl");
        // The value stored under "clientToken" is the one that GetFBClientID returns afterwards.
        // The picture address goes along in the same dictionary but is not checked here.
        fbData->setObject(ZBRString::createWithString(clientId), "clientToken");
        answer->setObject(fbData, "FBData");
        if (deleted) answer->setObject(ZBRString::createWithBool(true), "isDeletedUser");
        return answer;
    };

    manager->GetInitConfigSuccess(answerWith("client-1", false));
    EXPECT_EQ(zobrin::ZBRUtils::GetFBClientID(), "client-1");
    // For a deleted player the Facebook data is skipped, not cleared: "client-2" is not taken and
    // "client-1" from the answer before stays in place.
    manager->GetInitConfigSuccess(answerWith("client-2", true));
    EXPECT_EQ(zobrin::ZBRUtils::GetFBClientID(), "client-1");

    // "FBData" that is not a dictionary is left alone.
    engine::Dictionary* answer = Answer(nullptr);
    answer->setObject(ZBRString::createWithString("client-3"), "FBData");
    manager->GetInitConfigSuccess(answer);
    EXPECT_EQ(zobrin::ZBRUtils::GetFBClientID(), "client-1");
}

}  // namespace

namespace {

// The address belongs to the latest answer. It is read back after one answer that has "cdnURL" and
// one that lacks it, so a leftover from the first would show up in the second check.
TEST_F(GameDataManagerSandboxTest, TakesTheContentServerAddressOfEachInitialConfiguration) {
    KSGameDataManager* manager = KSGameDataManager::GetInstance();
    engine::Dictionary* answer = Answer(nullptr);
    answer->setObject(ZBRString::createWithString("https://cdn.example/"), "cdnURL");
    manager->GetInitConfigSuccess(answer);
    EXPECT_EQ(manager->getCdnURL(), "https://cdn.example/");
    // Every answer names the address: one without the member leaves none.
    manager->GetInitConfigSuccess(Answer(nullptr));
    EXPECT_EQ(manager->getCdnURL(), "");
}

TEST(GameDataManagerSheets, SheetsAndMachineDataAreFoundByName) {
    KSGameDataManager* manager = KSGameDataManager::GetInstance();
    engine::Dictionary* sheets = engine::Dictionary::create();
    sheets->setObject(engine::Array::create(), "enableScreenAssets");
    // A string stands where an array of rows is expected. getSheetData checks the type, so callers
    // get null for such a sheet just as they do for an unknown name.
    sheets->setObject(ZBRString::createWithString("not rows"), "odd");
    manager->setGameData(sheets);
    EXPECT_NE(manager->getSheetData("enableScreenAssets"), nullptr);
    EXPECT_EQ(manager->getSheetData("odd"), nullptr);
    EXPECT_EQ(manager->getSheetData("missing"), nullptr);
    engine::Dictionary* machine = engine::Dictionary::create();
    manager->setMachineData(machine);
    // The comparison is by pointer: the manager hands back the dictionary it was given, not a
    // copy, so a later change to that dictionary is visible through the manager.
    EXPECT_EQ(manager->getMachineData(), machine);
    // Setting null is both a check and a clean-up. This test has no fixture, and the manager it
    // fills is the shared one.
    manager->setGameData(nullptr);
    manager->setMachineData(nullptr);
    EXPECT_EQ(manager->getSheetData("enableScreenAssets"), nullptr);
}

}  // namespace

// ---- Data model, merges and the sheet-to-record templates ----------------------------

#include "support/GameDataFixtures.h"

#include <cstdlib>
#include <ctime>

namespace {

// A record of the fixture sheet "rewards".
class FixtureRewardVO : public kestova::KSBasicVO {
public:
    // Ties the address of each member to a column name, and the member's type decides how the cell
    // is read. A new field needs a line here, or it keeps its initial value whatever the sheet
    // says.
    void SetVOVariables() override {
        SetVOVariable(&id, "id");
        SetVOVariable(&amount, "amount");
        SetVOVariable(&enabled, "enabled");
        SetVOVariable(&tags, "tags");
    }
    void SetVODictionary() override {}

    std::string id;
    long long amount = 0;
    bool enabled = false;
    // This record neither retains nor releases the array. For a row without the column, the array
    // test below shows that it lives in the record's row, so the pointer is good for as long as
    // the record keeps that row.
    engine::Array* tags = nullptr;
};

// Reads no columns. It exists as a second record type, so that the tests can tell whether the
// stored records are kept apart by type.
class OtherRecordVO : public kestova::KSBasicVO {
public:
    void SetVOVariables() override {}
    void SetVODictionary() override {}
};

// Makes one row per id, in the order given. The rows hold nothing but "id", so other fields of a
// record read from them do not come from the sheet.
engine::Array* Rows(std::initializer_list<const char*> ids) {
    engine::Array* rows = engine::Array::create();
    for (const char* id : ids) {
        engine::Dictionary* row = engine::Dictionary::create();
        row->setObject(ZBRString::createWithString(id), "id");
        rows->addObject(row);
    }
    return rows;
}

class GameDataManagerModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        sheets = zbrtest::InstallGameDataFixture("sheets.json");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
        // fixture that did not load. TearDown still runs.
        ASSERT_NE(sheets, nullptr);
    }
    void TearDown() override {
        KSGameDataManager* manager = KSGameDataManager::GetInstance();
        manager->setGameData(nullptr);
        // The stored records are cleared by handing over an empty dictionary, not null, which
        // matches the state of a newly made manager. The setter takes its own reference, so the
        // one from new is released straight after.
        engine::Dictionary* records = new engine::Dictionary();
        manager->setDataVOs(records);
        records->release();
        engine::AutoreleasePool::shared().drain();
    }

    engine::Dictionary* sheets = nullptr;
};

TEST(GameDataManagerDefaults, BeforeAnyConfigurationOnlyPurchasesAreEnabled) {
    // A manager of its own, made with new, because the shared instance may already have taken a
    // configuration in an earlier test and would no longer show its defaults.
    KSGameDataManager* manager = new KSGameDataManager();
    EXPECT_TRUE(manager->isPurchaseEnabled());
    const bool flags[] = {manager->getIsCCPA(),
                          manager->getDismissableCCPA(),
                          manager->getDismissibleGDPR(),
                          manager->getIsGDPR(),
                          manager->getSubjectedToGDPR(),
                          manager->getIsMaintenance(),
                          manager->getIsForceUpdate(),
                          manager->getIsUserBanned(),
                          manager->getAskForIDFAPermission(),
                          manager->isKRCEnabled(),
                          manager->isLeanplumEnabled(),
                          manager->getCataboomStatus(),
                          manager->getIsInitConfigReceived(),
                          manager->getShowPreconsentIDFA()};
    for (size_t i = 0; i < sizeof flags / sizeof flags[0]; ++i) EXPECT_FALSE(flags[i]) << "flag " << i;
    EXPECT_EQ(manager->getIDFAMinimumOSVersion(), 0.0f);
    EXPECT_EQ(manager->getGameConfig(), nullptr);
    EXPECT_EQ(manager->getGameData(), nullptr);
    EXPECT_EQ(manager->getMachineData(), nullptr);
    EXPECT_EQ(manager->getCustomConfig(), nullptr);
    EXPECT_EQ(manager->getAPIConfig(), nullptr);
    // Event data and stored records start as empty dictionaries, unlike the five above that start
    // as null. Code can add to these two without creating them first.
    ASSERT_NE(manager->getEventGameData(), nullptr);
    EXPECT_EQ(manager->getEventGameData()->count(), 0u);
    ASSERT_NE(manager->getDataVOs(), nullptr);
    EXPECT_EQ(manager->getDataVOs()->count(), 0u);
    EXPECT_TRUE(manager->getCdnURL().empty());
    EXPECT_TRUE(manager->getPlatformAPIToken().empty());
    // The time stamps are the start time, so no saved stamp matches them.
    const long long now = static_cast<long long>(std::time(nullptr));
    // std::stoll throws when the text does not start with a number, so this also checks that the
    // stamp is written as seconds in digits. The five seconds allow for a slow run.
    EXPECT_LE(std::abs(std::stoll(manager->getGameDataTimeStamp()) - now), 5);
    EXPECT_EQ(manager->getMachineConfigTimeStamp(), manager->getGameDataTimeStamp());
    manager->release();
}

TEST(GameDataManagerDefaults, DictionarySettersHoldOneReference) {
    KSGameDataManager* manager = new KSGameDataManager();
    engine::Dictionary* first = new engine::Dictionary();
    engine::Dictionary* second = new engine::Dictionary();
    using Setter = void (KSGameDataManager::*)(engine::Dictionary*);
    // Pointers to members let one sequence run over all seven setters. A new dictionary setter
    // with the same ownership rule belongs in this list.
    const Setter setters[] = {&KSGameDataManager::setGameConfig,    &KSGameDataManager::setGameData,
                              &KSGameDataManager::setEventGameData, &KSGameDataManager::setMachineData,
                              &KSGameDataManager::setCustomConfig,  &KSGameDataManager::setAPIConfig,
                              &KSGameDataManager::setDataVOs};
    for (Setter set : setters) {
        (manager->*set)(first);
        (manager->*set)(first);  // the same dictionary again changes nothing
        // The test's own reference counts as one, so a held dictionary shows 2. After the second
        // call with the same dictionary it must still be 2: 3 would be a leak, and 1 would mean
        // the manager had given up its reference.
        EXPECT_EQ(first->retainCount(), 2u);
        (manager->*set)(second);
        EXPECT_EQ(first->retainCount(), 1u);
        EXPECT_EQ(second->retainCount(), 2u);
        (manager->*set)(nullptr);
        // Replacing and clearing both return the reference, so the two dictionaries are back at 1
        // and can be used again with the next setter in the list.
        EXPECT_EQ(second->retainCount(), 1u);
    }
    first->release();
    second->release();
    manager->release();
}

TEST_F(GameDataManagerModelTest, ArraysKeepRowOrderAndSkipRowsThatAreNotDictionaries) {
    engine::Array* records = KSGameDataManager::GetVOArray<FixtureRewardVO>("rewards");
    ASSERT_EQ(records->count(), 4u);
    const struct {
        const char* id;
        // The columns of the expected rows. The two "daily" rows are both kept here, since an
        // array has no key to collide on, and the empty id is how a row without an "id" column
        // reads.
        long long amount;
        bool enabled;
    } expected[] = {{"daily", 500, true}, {"hourly", 25, false}, {"", 7, true}, {"daily", 900, false}};
    for (size_t i = 0; i < 4; ++i) {
        // The type is checked once for every record here, which is what allows the plain
        // static_cast on the same array further down.
        auto* record = dynamic_cast<FixtureRewardVO*>(records->objectAtIndex(i));
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->id, expected[i].id);
        EXPECT_EQ(record->amount, expected[i].amount);
        EXPECT_EQ(record->enabled, expected[i].enabled);
        // The record keeps its row.
        EXPECT_NE(record->getParameters(), nullptr);
    }
    EXPECT_EQ(static_cast<FixtureRewardVO*>(records->objectAtIndex(0))->tags->count(), 2u);
    // A row without the column gets an empty array, stored in its row.
    auto* noTags = static_cast<FixtureRewardVO*>(records->objectAtIndex(1));
    EXPECT_EQ(noTags->tags->count(), 0u);
    EXPECT_EQ(noTags->getParameters()->objectForKey("tags"), noTags->tags);

    // Rows from elsewhere.
    engine::Array* fromRows = KSGameDataManager::GetVOArray<FixtureRewardVO>(Rows({"x", "y"}));
    ASSERT_EQ(fromRows->count(), 2u);
    EXPECT_EQ(static_cast<FixtureRewardVO*>(fromRows->objectAtIndex(1))->id, "y");
}

TEST_F(GameDataManagerModelTest, KeyedFormsTakeTheLaterRowAndTheEmptyKeyForAMissingColumn) {
    // Four rows give three entries: "daily" (500), "hourly" (25), the empty key (7), and then the
    // second "daily" (900), which takes the place of the first.
    engine::Dictionary* byId = KSGameDataManager::GetVODictionary<FixtureRewardVO>("rewards", "id");
    ASSERT_EQ(byId->count(), 3u);
    EXPECT_EQ(static_cast<FixtureRewardVO*>(byId->objectForKey("daily"))->amount, 900);
    EXPECT_EQ(static_cast<FixtureRewardVO*>(byId->objectForKey(""))->amount, 7);

    std::map<std::string, FixtureRewardVO*> map =
        KSGameDataManager::GetVOMap<FixtureRewardVO>("rewards", "id");
    engine::AutoreleasePool::shared().drain();
    // The caller owns the records: they outlive the pool.
    ASSERT_EQ(map.size(), 3u);
    // operator[] would add a null record for a key that is not there, and the arrow would then
    // follow it. The size is asserted first so that a wrong map stops the test before this point.
    EXPECT_EQ(map["daily"]->amount, 900);
    EXPECT_EQ(map["hourly"]->amount, 25);
    for (auto& entry : map) {
        // A count of exactly 1 means that the caller holds the sole reference, so the release
        // below destroys the record. Forgetting it in real code would leak the records.
        EXPECT_EQ(entry.second->retainCount(), 1u) << entry.first;
        entry.second->release();
    }

    std::vector<FixtureRewardVO*> vector = KSGameDataManager::GetVOVector<FixtureRewardVO>("rewards");
    engine::AutoreleasePool::shared().drain();
    ASSERT_EQ(vector.size(), 4u);
    // Like the array, the vector keeps duplicates, so the second "daily" row is still there as the
    // fourth record.
    EXPECT_EQ(vector[3]->amount, 900);
    for (FixtureRewardVO* record : vector) record->release();
}

TEST_F(GameDataManagerModelTest, MissingEmptyOrMisshapenSheetsGiveEmptyCollections) {
    // A sheet with no rows, a name that is not in the data, and an entry that is not an array.
    // Callers get an empty collection for all three and never null, so they can loop without a
    // check.
    for (const char* sheet : {"emptySheet", "missing", "notASheet"}) {
        SCOPED_TRACE(sheet);
        EXPECT_EQ(KSGameDataManager::GetVOArray<FixtureRewardVO>(sheet)->count(), 0u);
        EXPECT_EQ(KSGameDataManager::GetVODictionary<FixtureRewardVO>(sheet, "id")->count(), 0u);
        EXPECT_TRUE(KSGameDataManager::GetVOVector<FixtureRewardVO>(sheet).empty());
        // The extra parentheses keep the comma between the arguments from being taken as a
        // separator of macro arguments.
        EXPECT_TRUE((KSGameDataManager::GetVOMap<FixtureRewardVO>(sheet, "id").empty()));
        EXPECT_EQ(KSGameDataManager::SetDataVO<FixtureRewardVO>(sheet), nullptr);
        EXPECT_EQ(KSGameDataManager::GetInstance()->getDataVOs()->count(), 0u);
        EXPECT_EQ(KSGameDataManager::GetDataVO<FixtureRewardVO>(), nullptr);
    }
    KSGameDataManager::GetInstance()->setGameData(nullptr);
    EXPECT_EQ(KSGameDataManager::GetVOArray<FixtureRewardVO>("rewards")->count(), 0u);
}

TEST_F(GameDataManagerModelTest, DataRecordsHoldTheFirstRowByType) {
    FixtureRewardVO* stored = KSGameDataManager::SetDataVO<FixtureRewardVO>("rewards");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->amount, 500);
    // After the drain the record lives on through the manager's record dictionary alone. Reading
    // it back as the same pointer shows that the manager holds its own reference.
    engine::AutoreleasePool::shared().drain();
    EXPECT_EQ(KSGameDataManager::GetDataVO<FixtureRewardVO>(), stored);
    EXPECT_EQ(KSGameDataManager::GetDataVO<OtherRecordVO>(), nullptr);

    // A new read replaces the stored record.
    engine::Dictionary* replacement = engine::Dictionary::create();
    replacement->setObject(Rows({"weekly"}), "rewards");
    KSGameDataManager::GetInstance()->setGameData(replacement);
    // From here on the earlier pointer must not be used, since the record behind it has lost its
    // place in the dictionary. The count of 1 below shows that the new record replaced it under
    // the same type.
    FixtureRewardVO* again = KSGameDataManager::SetDataVO<FixtureRewardVO>("rewards");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(KSGameDataManager::GetDataVO<FixtureRewardVO>()->id, "weekly");
    EXPECT_EQ(KSGameDataManager::GetInstance()->getDataVOs()->count(), 1u);
}

TEST_F(GameDataManagerModelTest, GameDataWithoutTheSheetDropsTheRecordOfTheEarlierData) {
    ASSERT_NE(KSGameDataManager::SetDataVO<FixtureRewardVO>("rewards"), nullptr);
    ASSERT_NE(KSGameDataManager::SetDataVO<OtherRecordVO>("rewards"), nullptr);
    for (bool emptySheet : {false, true}) {
        SCOPED_TRACE(emptySheet ? "empty sheet" : "no sheet");
        engine::Dictionary* replacement = engine::Dictionary::create();
        if (emptySheet) replacement->setObject(engine::Array::create(), "rewards");
        // Setting new game data does not touch the stored records by itself. The old record goes
        // when SetDataVO is called for its type and finds no first row, which is why the other
        // type survives both rounds.
        KSGameDataManager::GetInstance()->setGameData(replacement);
        EXPECT_EQ(KSGameDataManager::SetDataVO<FixtureRewardVO>("rewards"), nullptr);
        EXPECT_EQ(KSGameDataManager::GetDataVO<FixtureRewardVO>(), nullptr);
        // Only the type read again goes.
        EXPECT_NE(KSGameDataManager::GetDataVO<OtherRecordVO>(), nullptr);
    }
}

TEST_F(GameDataManagerModelTest, ContentMergeReplacesOnlyTheSheetsItNames) {
    KSGameDataManager* manager = KSGameDataManager::GetInstance();
    engine::Dictionary* game = engine::Dictionary::create();
    game->setObject(Rows({"1", "2"}), "LevelData");
    // The array is kept in a variable so that its identity can be compared after the merge: a
    // sheet that the answer does not name must stay the very same object.
    engine::Array* defaults = Rows({"d"});
    game->setObject(defaults, "mobileDefaults");
    manager->setGameData(game);

    engine::Array* newLevels = Rows({"9"});
    engine::Dictionary* content = engine::Dictionary::create();
    content->setObject(newLevels, "LevelData");
    engine::Dictionary* answer = engine::Dictionary::create();
    answer->setObject(content, "content");
    EXPECT_TRUE(manager->gameDataReadComplete(answer));
    // The merged sheet is the answer's own array, and it replaces the two old rows as a whole.
    // Rows are not merged one by one, so "1" and "2" are gone.
    EXPECT_EQ(manager->getSheetData("LevelData"), newLevels);
    EXPECT_EQ(manager->getSheetData("mobileDefaults"), defaults);

    struct Case {
        const char* name;
        // Typed as a plain object because some of the refused answers are not dictionaries. The
        // nested ones are built by lambdas called on the spot.
        engine::Object* answer;
    } refused[] = {
        {"null", nullptr},
        {"not a dictionary", Rows({"x"})},
        {"no content", engine::Dictionary::create()},
        {"empty content",
         [] {
             engine::Dictionary* a = engine::Dictionary::create();
             a->setObject(engine::Dictionary::create(), "content");
             return a;
         }()},
        {"content not a dictionary",
         [] {
             engine::Dictionary* a = engine::Dictionary::create();
             a->setObject(engine::Array::create(), "content");
             return a;
         }()},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(manager->gameDataReadComplete(c.answer));
        // A refused answer must leave the data exactly as it was. Returning false while having
        // already dropped or added a sheet would fail here.
        EXPECT_EQ(manager->getGameData()->count(), 2u);
        EXPECT_EQ(manager->getSheetData("LevelData"), newLevels);
    }

    // An event merge adds sheets that were not there; null changes nothing.
    engine::Dictionary* event = engine::Dictionary::create();
    event->setObject(Rows({"e"}), "eventSheet");
    // The event data has its sheets at the top level, without the "content" wrapper that
    // gameDataReadComplete looks for. Two sheets plus the new one make three.
    manager->ModifyGameDataWithEventData(event);
    manager->ModifyGameDataWithEventData(nullptr);
    EXPECT_EQ(manager->getGameData()->count(), 3u);
    // Into no game data at all.
    manager->setGameData(nullptr);
    // With no game data set, the merge has to create a dictionary to hold the event's sheets
    // instead of dropping them.
    manager->ModifyGameDataWithEventData(event);
    ASSERT_NE(manager->getSheetData("eventSheet"), nullptr);
}

TEST(GameDataManagerMachineData, StoredUncheckedAndClearedByAnythingElse) {
    KSGameDataManager* machine = KSGameDataManager::GetInstance();
    machine->machineDataReadComplete(engine::Dictionary::create());
    EXPECT_NE(machine->getMachineData(), nullptr);
    // Unlike a refused game data answer, which keeps the old sheets, an answer of the wrong type
    // clears the machine data. An empty dictionary, on the other hand, is accepted.
    machine->machineDataReadComplete(ZBRString::createWithString("x"));
    EXPECT_EQ(machine->getMachineData(), nullptr);
}

// Sheets one test loaded never answer the next test's look-ups: the reset
// makes a new store, and the old one lets go of what it held.
TEST(KSGameDataManagerReset, TheProcessStateResetMakesANewStoreAndTheOldOneLetsGo) {
    // Made with new so that the test owns exactly one reference. The old store adds a second, and
    // the count can return to 1 only when that store gives its own back.
    auto* sheets = new engine::Dictionary();
    KSGameDataManager* old = KSGameDataManager::GetInstance();
    old->setGameData(sheets);
    old->setCdnURL("https://cdn.example/");
    zobrin::ZBRProcessState::Reset();
    KSGameDataManager* fresh = KSGameDataManager::GetInstance();
    EXPECT_NE(fresh, old);
    EXPECT_EQ(fresh->getGameData(), nullptr);
    EXPECT_EQ(fresh->getCdnURL(), "");
    EXPECT_EQ(sheets->retainCount(), 1u) << "the old store still holds the sheets";
    sheets->release();
}

}  // namespace
