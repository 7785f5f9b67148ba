// The product delegate's side of the player record: the power-up save with
// its signature, the refresh after an accepted save and the HUD refresh
// 3.5 s later, and the power-up description cache.
#include "product/LVBGameDelegate.h"

#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRUtils.h"
#include "game/data/KSGameDataManager.h"
#include "store/KSPowerUpsVO.h"
#include "support/HudClockTestKit.h"
#include "support/JsonRpcTestKit.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <string>
#include <vector>

namespace {

// Tests on this fixture send a save through the delegate, let Deliver() carry it to the test
// server and its answer back, then move the clock with Advance(). That separates what follows the
// answer at once from what waits for time to pass. Requests are read back by method name with
// ParamsOf(), the server's stored state with server.Kept(), and the HUD's calls from
// hud->refreshes.
class LVBGameDelegateUserDataThreads : public zbrtest::HudClockTest {};

TEST_F(LVBGameDelegateUserDataThreads, AnAcceptedPowerUpSaveRefreshesTheRecordAndLaterTheHud) {
    // Loads are compared with a count taken before the save, so record loads made earlier do not
    // matter.
    const size_t loadsBefore = ParamsOf("User.getData").size();
    delegate->SavePowerUpToServer(R"({"powerUpOffset":{"p1":2}})");
    Deliver();

    std::vector<Json::Value> sent = ParamsOf("User.savePowerupDataWithHashing");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][0].asString(), "Lorvane_3000001");
    const std::string signedData = sent[0][1].asString();
    // The signed text opens with the saved JSON unchanged, followed by a separator. This must be
    // an assertion that stops the test: it guarantees a '|' in the text, so the rfind below cannot
    // return npos.
    const std::string expectedStart = std::string(R"({"powerUpOffset":{"p1":2}})") + "|";
    ASSERT_EQ(signedData.compare(0, expectedStart.size(), expectedStart), 0) << signedData;
    const size_t digestAt = signedData.rfind('|');
    // The digest is the part after the last '|'. It is made over everything before that separator,
    // plus '|' and the player's key: in a text J|T|D, D is the digest of J|T|key. The key itself
    // takes part in the digest but is not the text that is sent.
    EXPECT_EQ(
        signedData.substr(digestAt + 1),
        zobrin::ZBRUtils::digestString(signedData.substr(0, digestAt) + "|" + Users()->getFBSecretKey()));
    EXPECT_EQ(ParamsOf("User.getData").size(), loadsBefore + 1);

    // The record is loaded again straight after the answer, while the HUD has to wait: nothing
    // after 2, one refresh after 3. The further 5 show that the refresh does not repeat.
    Advance(2);
    EXPECT_TRUE(hud->refreshes.empty());
    Advance(1);
    EXPECT_EQ(hud->refreshes, std::vector<bool>{true});
    Advance(5);
    EXPECT_EQ(hud->refreshes.size(), 1u);
}

TEST_F(LVBGameDelegateUserDataThreads, ARefusedPowerUpSaveOnlyShowsTheServersRecordAgain) {
    struct Case {
        const char* name;
        const char* script;      // the server's scripted answer (JSON), empty for none
        const char* signedWith;  // the key the save is signed with, empty for the player's own
    };
    // The first case changes just the key and leaves the refusal to the test server's own check of
    // the signature. The second signs with the player's key and scripts the refusal, so both ways
    // to a refusal end in the same steps.
    const Case cases[] = {
        {"a save the server refuses as signed wrong", "", "not-the-request-key"},
        {"a refusal with a message", R"({"result": {"status": "failed", "message": "Not now."}})", ""},
    };
    // Kept as a copy, since the loop overwrites the stored key and has to put this one back.
    const std::string ownKey = Users()->getFBSecretKey();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hud->refreshes.clear();
        const size_t savesBefore = ParamsOf("User.savePowerupDataWithHashing").size();
        if (*c.script) ScriptNext("User.savePowerupDataWithHashing", zbrtest::ParseJsonText(c.script));
        // The key has to be in place before the save is signed, and it is restored after Deliver()
        // so that the next case starts from the player's own key.
        Users()->setFBSecretKey(*c.signedWith ? c.signedWith : ownKey);
        const size_t loadsBefore = ParamsOf("User.getData").size();
        delegate->SavePowerUpToServer(R"({"powerUpOffset":{"p1":2}})");
        Deliver();
        Users()->setFBSecretKey(ownKey);
        // Long enough to pass both the 2 s after which a failed save is sent again and the wait
        // before an accepted save refreshes the HUD. Without it the checks for no resend and no
        // refresh would prove nothing.
        Advance(10);
        EXPECT_EQ(ParamsOf("User.savePowerupDataWithHashing").size(), savesBefore + 1) << "not sent again";
        // The server kept nothing, and the game does not follow the save up
        // as if it had (no HUD refresh); the record is read again, so what
        // the device added shows as the server holds it.
        EXPECT_TRUE(server.Kept("powerup_save").isNull()) << server.Kept("powerup_save").toStyledString();
        EXPECT_EQ(ParamsOf("User.getData").size(), loadsBefore + 1);
        EXPECT_TRUE(hud->refreshes.empty());
    }
}

TEST_F(LVBGameDelegateUserDataThreads, AServerErrorTakesNoStepAndTheSaveIsSentAgainUntilKept) {
    // The scripted error answers one request; the resend meets the server's normal handling and is
    // kept.
    ScriptNext("User.savePowerupDataWithHashing",
               zbrtest::ParseJsonText(R"({"rpc_error": {"code": -32000, "message": "Server error."}})"));
    const size_t loadsBefore = ParamsOf("User.getData").size();
    delegate->SavePowerUpToServer(R"({"powerUpOffset":{"p1":2}})");
    Deliver();
    EXPECT_TRUE(server.Kept("powerup_save").isNull());
    EXPECT_EQ(ParamsOf("User.getData").size(), loadsBefore)
        << "neither a confirmation's nor a refusal's step";
    // Deliver() follows each step of the clock, so a request queued too early would already be
    // counted at 1 s.
    Advance(1);
    Deliver();
    EXPECT_EQ(ParamsOf("User.savePowerupDataWithHashing").size(), 1u) << "not before 2 s";
    Advance(1);
    Deliver();
    const std::vector<Json::Value> sent = ParamsOf("User.savePowerupDataWithHashing");
    ASSERT_EQ(sent.size(), 2u);
    // Both parameters must match, including the signed text with its digest.
    EXPECT_EQ(sent[0], sent[1]) << "the same request";
    // One entry for the player: the failed attempt left nothing behind, and the resend is stored
    // once.
    ASSERT_EQ(server.Kept("powerup_save")[zbrtest::HudClockTest::kBlobId].size(), 1u);
    // One load over both attempts, which belongs to the accepted one.
    EXPECT_EQ(ParamsOf("User.getData").size(), loadsBefore + 1);
    Advance(4);
    EXPECT_EQ(hud->refreshes, std::vector<bool>{true}) << "the HUD shows the kept save";
}

class LVBGameDelegateUserDataTest : public zbrtest::HubTest {};

TEST_F(LVBGameDelegateUserDataTest, PowerUpDescriptionsAreReadOnceTheSheetIsThereAndThenKept) {
    lvb::LVBGameDelegate* product = InstallDelegate();
    kestova::KSGameDataManager* data = kestova::KSGameDataManager::GetInstance();
    // An empty result from before the sheet arrives must not be kept as the cache, or the call
    // after setGameData() would still find nothing.
    EXPECT_TRUE(product->GetKSPowerupVO().empty());

    data->setGameData(dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(
        R"({"powerups":[{"id":"a","analyticsID":"PA"},{"id":"b","analyticsID":"PB"},{"id":"a","analyticsID":"PA2"}]})")));
    std::map<std::string, kestova::KSPowerUpsVO*> descriptions = product->GetKSPowerupVO();
    // Three rows with two ids give two entries. The size is asserted first because operator[] on a
    // missing id would insert a null pointer, which the next line would follow.
    ASSERT_EQ(descriptions.size(), 2u);
    EXPECT_EQ(descriptions["a"]->analyticsID, "PA2");  // a later row wins

    // The new sheet has just the row "c". That "c" stays absent and "b" stays readable shows that
    // a filled cache is not built again when the game data changes.
    data->setGameData(dynamic_cast<engine::Dictionary*>(
        zobrin::ZBRJSONParser::ParseData(R"({"powerups":[{"id":"c","analyticsID":"PC"}]})")));
    descriptions = product->GetKSPowerupVO();
    EXPECT_EQ(descriptions.count("c"), 0u);
    EXPECT_EQ(descriptions["b"]->analyticsID, "PB");
}

}  // namespace
