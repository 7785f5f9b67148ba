// The initial configuration's "sandboxMode" switching the settings store's
// file, and its Facebook data.
#include "game/data/KSGameDataManager.h"

#include "engine/AutoreleasePool.h"
#include "engine/Dictionary.h"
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

bool SandboxFileExists() {
    return zbrtest::TempAppFolders::DocumentExists("sandboxUserDefaults.json");
}

class GameDataManagerSandboxTest : public ::testing::Test {
protected:
    void SetUp() override { folders.Reset(); }
    void TearDown() override {
        if (ZBRUserDefaults::GetSandboxMode()) ZBRUserDefaults::DisableSandbox();
        ZBRUserDefaults::Purge();
        engine::AutoreleasePool::shared().drain();
        folders.Reset();
    }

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
    manager->GetInitConfigSuccess(Answer(ZBRString::createWithBool(true)));
    EXPECT_TRUE(ZBRUserDefaults::standardUserDefaults()->haveInt("sandboxed"));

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
        manager->GetInitConfigSuccess(Answer(ZBRString::createWithBool(true)));
        ZBRUserDefaults::standardUserDefaults()->setInt(1, "sandboxed");
        ZBRUserDefaults::standardUserDefaults()->synchronize();
        ASSERT_TRUE(SandboxFileExists());
        manager->GetInitConfigSuccess(Answer(c.value));
        EXPECT_FALSE(ZBRUserDefaults::GetSandboxMode());
        EXPECT_FALSE(SandboxFileExists());
        EXPECT_FALSE(ZBRUserDefaults::standardUserDefaults()->haveInt("sandboxed"));
    }
}

TEST_F(GameDataManagerSandboxTest, AnswerThatIsNotADictionaryLeavesSandboxModeOn) {
    KSGameDataManager* manager = KSGameDataManager::GetInstance();
    manager->GetInitConfigSuccess(Answer(ZBRString::createWithBool(true)));
    ZBRUserDefaults::standardUserDefaults()->setInt(1, "sandboxed");
    manager->GetInitConfigSuccess(nullptr);
    manager->GetInitConfigSuccess(ZBRString::createWithString("oops"));
    EXPECT_TRUE(ZBRUserDefaults::GetSandboxMode());
    EXPECT_TRUE(ZBRUserDefaults::standardUserDefaults()->haveInt("sandboxed"));
}

TEST_F(GameDataManagerSandboxTest, FacebookDataGoesToTheUtilitiesUnlessThePlayerIsDeleted) {
    KSGameDataManager* manager = KSGameDataManager::GetInstance();
    auto answerWith = [](const char* clientId, bool deleted) {
        engine::Dictionary* answer = Answer(ZBRString::createWithBool(false));
        engine::Dictionary* fbData = engine::Dictionary::create();
        fbData->setObject(ZBRString::createWithString("https://graph.example/{userId}/picture"),
                          "profilePicURl");
        fbData->setObject(ZBRString::createWithString(clientId), "clientToken");
        answer->setObject(fbData, "FBData");
        if (deleted) answer->setObject(ZBRString::createWithBool(true), "isDeletedUser");
        return answer;
    };

    manager->GetInitConfigSuccess(answerWith("client-1", false));
    EXPECT_EQ(zobrin::ZBRUtils::GetFBClientID(), "client-1");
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

TEST_F(GameDataManagerSandboxTest, KeepsTheContentServerAddressOfTheInitialConfiguration) {
    KSGameDataManager* manager = KSGameDataManager::GetInstance();
    engine::Dictionary* answer = Answer(nullptr);
    answer->setObject(ZBRString::createWithString("https://cdn.example/"), "cdnURL");
    manager->GetInitConfigSuccess(answer);
    EXPECT_EQ(manager->getCdnURL(), "https://cdn.example/");
    // An answer without the member keeps the address.
    manager->GetInitConfigSuccess(Answer(nullptr));
    EXPECT_EQ(manager->getCdnURL(), "https://cdn.example/");
    manager->setCdnURL("");
}

TEST(GameDataManagerSheets, SheetsAndMachineDataAreFoundByName) {
    KSGameDataManager* manager = KSGameDataManager::GetInstance();
    engine::Dictionary* sheets = engine::Dictionary::create();
    sheets->setObject(engine::Array::create(), "enableScreenAssets");
    sheets->setObject(ZBRString::createWithString("not rows"), "odd");
    manager->setGameData(sheets);
    EXPECT_NE(manager->getSheetData("enableScreenAssets"), nullptr);
    EXPECT_EQ(manager->getSheetData("odd"), nullptr);
    EXPECT_EQ(manager->getSheetData("missing"), nullptr);
    engine::Dictionary* machine = engine::Dictionary::create();
    manager->setMachineData(machine);
    EXPECT_EQ(manager->getMachineData(), machine);
    manager->setGameData(nullptr);
    manager->setMachineData(nullptr);
    EXPECT_EQ(manager->getSheetData("enableScreenAssets"), nullptr);
}

}  // namespace
