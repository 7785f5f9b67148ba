// The launch URL's base part (order, defaults, orientation flags, the signed
// time stamp as the page checks it), the kept machine data's encoding, the
// signed machine-data pair, the bingo launch's machine data and profile,
// texts with quote marks or backslashes that stay inside their JSON strings,
// and an address stamped anew for a reload.
#include "webgames/service/FennicManager.h"

#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUtils.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "support/WebGamePageKit.h"
#include "support/WebViewTestKit.h"
#include "support/tutorials/KSTutorialManager.h"
#include "webgames/bridge/WebviewBaseScreen.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <sstream>
#include <string>

namespace {

using fennics::FennicManager;
using zbrtest::Page;

// The search key includes the leading ampersand, so a parameter that directly follows the question
// mark, as machineName does, counts as absent. The value is returned as it stands in the address,
// still encoded. Absence gives a fixed placeholder, so two addresses that both lack a parameter
// compare as equal.
std::string Query(const std::string& url, const std::string& name) {
    const std::string key = "&" + name + "=";
    size_t at = url.find(key);
    if (at == std::string::npos) return "<none>";
    at += key.size();
    const size_t end = url.find('&', at);
    // The last parameter has no ampersand after it; npos as the count then takes the rest of the
    // address.
    return url.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

// Gathers six bits for each character and emits a byte once eight are held. For "QUI=", Q (16) and
// U (20) give 1044 in 12 bits; shifted right by 4 that is 65, "A". I (8) then completes 66, "B".
// The first character outside the alphabet, such as "=" padding, ends the decoding, and the bits
// left over are dropped.
std::string Decode(const std::string& base64) {
    static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    int bits = 0;
    unsigned value = 0;
    for (char c : base64) {
        const size_t at = alphabet.find(c);
        if (at == std::string::npos) break;
        value = (value << 6) | static_cast<unsigned>(at);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((value >> bits) & 0xFF);
        }
    }
    return out;
}

// A parse failure is recorded with the text that caused it but does not stop the test, so the
// caller goes on with whatever root holds by then.
Json::Value ParseJson(const std::string& text) {
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::istringstream in(text);
    EXPECT_TRUE(Json::parseFromStream(builder, in, &root, &errors)) << text;
    return root;
}

// Its helpers fix most of the long argument lists, so a test passes just the values it is about.
// Each call to a helper builds a new launch with its own stamp; a test that compares parts of one
// address has to keep the string instead of building it again.
class BingoLaunchURLTest : public zbrtest::WebViewTest {
protected:
    void SetUp() override {
        WebViewTest::SetUp();
        // The clock moves up by 100000 for each test: the first runs at 4100100000, the second at
        // 4100200000. Tests in one process therefore start from different times, in rising order.
        kestova::KSGame::GetUserDataManager()->SetServerTime(4100000000LL + ++s_run * 100000);
    }
    void TearDown() override {
        // The tutorial flag sits in the game's shared manager, not in the fixture. Clearing it
        // here keeps it from reaching the next test even if a test ends while it is set.
        kestova::KSGame::GetTutorialManager()->setTutorialInProgress(false);
        WebViewTest::TearDown();
    }
    // The page's view of a URL it was asked to load.
    static webview::LaunchCheck PageLaunch(const std::string& url) {
        // The check is read from the page after Run has loaded the address, and returned by value,
        // so a caller can still use it after a later load.
        zbrtest::WebViewLoad load;
        load.launchURL = url;
        load.Run();
        return Page().launch();
    }
    // The three sound flags are true, false, true, which the volume parameter carries as music 1,
    // effect 0, vo 1. The height of 42 comes back as hudHeight.
    static std::string Base(const std::string& baseAddress = "", bool portrait = false, bool dual = false,
                            const std::string& gameName = "", int64_t coins = 1500) {
        return FennicManager::GenerateBaseKVHTMLURL("Lucky", coins, kUserId, 42, "iPad", true, false, true,
                                                    "LF", baseAddress, "CAS", "SLOT", portrait, dual,
                                                    gameName);
    }
    static std::string Bingo(const std::string& firstName = "Ann", const std::string& background = "BG",
                             const std::string& configPath = "cfg.json", const std::string& fallback = "",
                             bool wholeCoins = false) {
        engine::Dictionary* colour = engine::Dictionary::create();
        // The expected machine data lists the colour's members as A, R, G, B, the order in which
        // they are put in here; another order would break the exact text comparison.
        for (const char* channel : {"A", "R", "G", "B"})
            colour->setObject(zobrin::ZBRString::createWithInt(255), channel);
        // This base address already ends in "machineName=", so the name BINGO is added straight
        // after it.
        return FennicManager::GenerateNewEngineKVBingoHTMLURL(
            1500, kUserId, 0, "iPhone5", true, true, false, "LoadF", background, "LVB_HA", "energy", "coins",
            configPath, "https://assets/", "MF", "CF", firstName, "pic", false, colour,
            "https://bingo/index.html?machineName=", "BINGO", wholeCoins, 0, false, false, "", fallback);
    }
    static int s_run;
};

// It is incremented before use, so the first test counts as run 1.
int BingoLaunchURLTest::s_run = 0;

TEST_F(BingoLaunchURLTest, TheBasePartListsItsValuesInOrderSignedWithTheStampThePageChecks) {
    const std::string url = Base();
    const std::string stamp = Query(url, "timeStamp");
    // The hash, the volume and the stamp are taken from the address itself, so this comparison
    // fixes the order and the plain values but proves nothing about those three. The volume is
    // decoded below, and the page checks the signature and the stamp.
    EXPECT_EQ(url,
              "http://127.0.0.1:8080/KVHTML/index.html?machineName=Lucky&coins=1500&userID=ZB_7&layout=iPad"
              "&hashValue=" +
                  Query(url, "hashValue") + "&volume=" + Query(url, "volume") + "&timeStamp=" + stamp +
                  "&hudHeight=42&loadingAssetFolder=LF&casino=CAS&machineType=SLOT&platform=mobile");
    EXPECT_EQ(Decode(Query(url, "volume")), R"({"music":1,"effect":0,"vo":1})");
    const webview::LaunchCheck check = PageLaunch(url);
    EXPECT_EQ(check.machineName, "Lucky");
    EXPECT_TRUE(check.signatureValid);
    // The page's number, written out in decimal, must give the very digits in the address, so no
    // part of the stamp is lost on the way.
    EXPECT_EQ(std::to_string(check.timeStamp), stamp);

    // A negative balance is signed with its minus sign.
    const std::string negative = Base("", false, false, "", -20);
    EXPECT_EQ(Query(negative, "coins"), "-20");
    EXPECT_TRUE(PageLaunch(negative).signatureValid);
    // Each launch takes a later stamp.
    EXPECT_GT(std::stoll(Query(negative, "timeStamp")), std::stoll(stamp));
}

TEST_F(BingoLaunchURLTest, BaseAddressOrientationFlagsAndGameNameFollowThePlatform) {
    // The start is matched as a prefix and the tail as a suffix. Since each tail begins at
    // "&platform=mobile", it also shows that no other flag stands between or after: a launch with
    // dual orientation alone has no orientation parameter.
    struct Case {
        const char* base;
        bool portrait, dual;
        const char* gameName;
        const char* start;
        const char* tail;
    } cases[] = {
        {"", false, false, "", "http://127.0.0.1:8080/KVHTML/index.html?machineName=Lucky&",
         "&platform=mobile"},
        {"https://games/?machineName=", false, false, "", "https://games/?machineName=Lucky&",
         "&platform=mobile"},
        {"", true, true, "ML", "http://127.0.0.1:8080/",
         "&platform=mobile&orientation=Portrait&dualOrientation=true&gameName=ML"},
        {"", false, true, "", "http://", "&platform=mobile&dualOrientation=true"},
        {"", true, false, "", "http://", "&platform=mobile&orientation=Portrait"},
    };
    for (const Case& c : cases) {
        const std::string url = Base(c.base, c.portrait, c.dual, c.gameName);
        // rfind with position 0 can match at the very beginning only, which makes it a prefix
        // test.
        EXPECT_EQ(url.rfind(c.start, 0), 0u) << url;
        const std::string tail = c.tail;
        // Has to stop the test: with an address shorter than the tail, the unsigned subtraction
        // below would wrap round and substr would throw.
        ASSERT_GE(url.size(), tail.size());
        EXPECT_EQ(url.substr(url.size() - tail.size()), tail) << url;
    }
}

// The 11 characters of the text become 27, as eight of them (braces, quote marks, colon and space)
// take three each. The space must be %20 and not a plus sign, while letters, digits and "-._~"
// pass unchanged.
TEST_F(BingoLaunchURLTest, MachineDataKeptForARequestIsPercentEncodedBeforeBase64) {
    const std::string text = R"({"a":"b c"})";
    const std::string encoded = FennicManager::EncodeMachineData(text);
    EXPECT_EQ(Decode(encoded), "%7B%22a%22%3A%22b%20c%22%7D");
    EXPECT_EQ(Decode(FennicManager::EncodeMachineData("AZaz09-._~")), "AZaz09-._~");
}

// Both signatures are checked on one load: the machine data's must hold for the text with its
// escaped quote marks, and adding it must leave the base part's own signature valid.
TEST_F(BingoLaunchURLTest, SignedMachineDataCoversTheExactTextWithTheBasePartsStamp) {
    const std::string data = R"({"machineId":"m","name":"say \"hi\""})";
    const std::string url = FennicManager::AppendSignedMachineData(Base(), "Lucky", data, kUserId);
    const webview::LaunchCheck check = PageLaunch(url);
    EXPECT_EQ(check.machineData, data);
    EXPECT_TRUE(check.hasMachineSignature);
    EXPECT_TRUE(check.machineSignatureValid);
    EXPECT_TRUE(check.signatureValid);
}

// A page reloaded on its address starts from the address's stamp; the
// library has taken the last page's messages above it. Stamped anew, the
// address carries a stamp above them with its signatures made again under
// the name and player the page signs with; nothing else of it changes.
TEST_F(BingoLaunchURLTest, AnAddressStampedAnewForAReloadIsSignedForItsNewStampAndKeepsTheRest) {
    // The address with the values of its stamp and signatures left out.
    const auto withoutStampAndSignatures = [](std::string url) {
        // With their leading ampersand the names cannot match inside one another, so "&hashValue="
        // does not hit the machine data's signature.
        for (const std::string name : {"&timeStamp=", "&hashValue=", "&machineHashValue="}) {
            const size_t at = url.find(name);
            if (at == std::string::npos) continue;
            const size_t start = at + name.size();
            const size_t end = url.find('&', start);
            // Erases the value but leaves the name, so a parameter that was moved, added or
            // dropped still shows up in the comparison.
            url.erase(start, end == std::string::npos ? std::string::npos : end - start);
        }
        return url;
    };
    const std::string data = R"({"machineId":"m","name":"say \"hi\""})";
    // The addresses are all built here, before the loop raises the last event stamp. In the row
    // signed under "Other", the machine data's signature does not fit the name Lucky, so it must
    // be left as it was while the base part is signed anew.
    const struct {
        const char* what;
        std::string url;
        const char* signingName;
        bool machineResigned;  // its machine data's signature made again
    } cases[] = {
        {"the base part", Base(), "Lucky", false},
        {"a base address the machine name follows as a folder", Base("https://h.example/webgames/"), "Lucky",
         false},
        {"machine data signed in it", FennicManager::AppendSignedMachineData(Base(), "Lucky", data, kUserId),
         "Lucky", true},
        {"bingo's, machine data unsigned", Bingo(), "BINGO", false},
        {"machine data signed under another name",
         FennicManager::AppendSignedMachineData(Base(), "Other", data, kUserId), "Lucky", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int64_t stamp = std::stoll(Query(c.url, "timeStamp"));
        // The last page's messages were taken up to well above the address's stamp.
        FennicManager::SetEventLastTimeStamp(stamp + 1000);
        const std::string url = FennicManager::RestampLaunchURL(c.url);
        const std::string fresh = Query(url, "timeStamp");
        // The gap of 1000 tells a stamp taken above the last message from one that is merely above
        // the address's own: for an address stamped S, S+1 would fail and S+1001 passes.
        EXPECT_GT(std::stoll(fresh), stamp + 1000);
        EXPECT_EQ(withoutStampAndSignatures(url), withoutStampAndSignatures(c.url));
        // The signed text is the new stamp, a bar and the coins as written in the address, so for
        // 1500 coins it ends in "|1500".
        EXPECT_EQ(Query(url, "hashValue"),
                  webview::pageSignature(c.signingName, fresh + "|" + Query(url, "coins"), kUserId,
                                         zbrtest::SigningSecret()));
        if (c.machineResigned) {
            EXPECT_EQ(
                Query(url, "machineHashValue"),
                webview::pageSignature(c.signingName, fresh + "|" + data, kUserId, zbrtest::SigningSecret()));
        } else {
            // Covers two situations: an address without this signature gives the placeholder on
            // both sides, and one signed under another name must keep its old value.
            EXPECT_EQ(Query(url, "machineHashValue"), Query(c.url, "machineHashValue"));
        }
    }
    // What has no stamp, or a signature that does not check, comes back as it was.
    std::string altered = Base();
    // The count of 11 is the length of "&coins=1500". The signature was made for 1500, so with
    // 9500 it no longer checks and the address must come back untouched, old stamp included.
    altered.replace(altered.find("&coins=1500"), 11, "&coins=9500");
    for (const std::string& url :
         {std::string("https://partner.example/play?player=ZB_7&token=T"), altered, std::string()})
        EXPECT_EQ(FennicManager::RestampLaunchURL(url), url);
}

TEST_F(BingoLaunchURLTest, TheBingoLaunchCarriesItsMachineDataUnsignedWithTheProfileAsThePageReadsIt) {
    const std::string url = Bingo();
    EXPECT_EQ(url.rfind("https://bingo/index.html?machineName=BINGO&coins=1500&userID=ZB_7&", 0), 0u) << url;
    EXPECT_EQ(Query(url, "casino"), "BINGO");
    EXPECT_EQ(Query(url, "machineType"), "BINGO");
    const webview::LaunchCheck check = PageLaunch(url);
    EXPECT_TRUE(check.signatureValid);
    // The address still carries the machine data, but without a signature of its own; the base
    // part's signature does not cover it.
    EXPECT_FALSE(check.hasMachineSignature);
    ASSERT_TRUE(check.machineDataIsObject) << check.machineData;
    // The profile's userId is expected from the user data manager, while the address's userID is
    // the argument given to the launch.
    const std::string userId = kestova::KSGame::GetUserDataManager()->GetUserId();
    EXPECT_EQ(
        check.machineData,
        R"({"machineLoadingBG":"BG","machine_identifier":"LVB_HA","primaryCurrency":"energy",)"
        R"("secondaryCurrency":"coins","bingoConfigServerPath":"cfg.json","assetURL":"https://assets/",)"
        R"("machineFolder":"MF","commonFolder":"CF","profile":{"firstName":"Ann","coins":1500.000000,)"
        R"("userId":")" +
            userId +
            R"(","cheat":0,"colorAfterDaub":{"A":255,"R":255,"G":255,"B":255}},"loadingAssetFolder":"LoadF",)"
            R"("freeCardCount":0})");
}

TEST_F(BingoLaunchURLTest, BingoMachineDataMembersFollowTheirInputs) {
    struct Case {
        const char* what;
        std::string url;
        const char* member;
        // The profile row also has a null here, but the loop picks it out by its member name
        // first, so there it does not mean absent.
        Json::Value expected;  // null: the member is absent
    };
    kestova::KSTutorialManager* tutorials = kestova::KSGame::GetTutorialManager();
    // The flag is on just while this one address is built. The machine data is written into the
    // address at that moment, so switching the flag off again leaves this address as it is and
    // keeps the rows below free of the tutorial member.
    tutorials->setTutorialInProgress(true);
    const std::string inTutorial = Bingo();
    tutorials->setTutorialInProgress(false);
    const Case cases[] = {
        {"no loading background", Bingo("Ann", ""), "machineLoadingBG", Json::Value()},
        {"no configuration path: the fallback", Bingo("Ann", "BG", "", "fb.json"), "bingoConfigServerPath",
         "fb.json"},
        {"neither path: empty", Bingo("Ann", "BG", "", ""), "bingoConfigServerPath", ""},
        {"whole coins", Bingo("Ann", "BG", "cfg.json", "", true), "profile", Json::Value()},
        {"no tutorial", Bingo(), "isTutorialEnabled", Json::Value()},
        {"a tutorial in progress", inTutorial, "isTutorialEnabled", "true"},
    };
    for (const Case& c : cases) {
        // In the address the machine data is base64 of the JSON text itself, without the
        // percent-encoding that kept data gets, so one decoding step is enough.
        const Json::Value data = ParseJson(Decode(Query(c.url, "machineData")));
        if (std::string(c.member) == "profile") {
            EXPECT_TRUE(data["profile"]["coins"].isIntegral()) << c.what;
            EXPECT_EQ(data["profile"]["coins"].asInt64(), 1500) << c.what;
        } else if (c.expected.isNull()) {
            EXPECT_FALSE(data.isMember(c.member)) << c.what;
        } else {
            EXPECT_EQ(data[c.member], c.expected) << c.what;
        }
    }
}

// Unescaped, the first name would close its string after Jo and add the members cheat and x. The
// third name holds a real tab character, as it is not a raw string, and JSON does not allow one
// bare inside a string.
TEST_F(BingoLaunchURLTest, AQuoteOrBackslashInTheFirstNameAddsNoMember) {
    for (const char* name : {R"(Jo","cheat":1,"x":")", R"(back\slash)", "tab\there"}) {
        const webview::LaunchCheck check = PageLaunch(Bingo(name));
        ASSERT_TRUE(check.machineDataIsObject) << name;
        const Json::Value data = ParseJson(check.machineData);
        EXPECT_EQ(data["profile"]["firstName"].asString(), name);
        EXPECT_EQ(data["profile"]["cheat"].asInt(), 0) << name;
        // The five are firstName, coins, userId, cheat and colorAfterDaub; an added x would make
        // six.
        EXPECT_EQ(data["profile"].size(), 5u) << name;
    }
}

// Unlike the newer launch, this builder signs its machine data. The second half calls the text
// builder alone, without an address.
TEST_F(BingoLaunchURLTest, TheOlderBingoBuildersSignTheirDataAndWriteTheBingoDataText) {
    const std::string url =
        FennicManager::GenerateKVBingoHTMLURL(10, kUserId, 0, "iPad", true, true, true, "LF", "BG",
                                              "Room \"1\"", "an", "mid", "MF", "CF", "lay", "", "BINGO");
    const webview::LaunchCheck check = PageLaunch(url);
    EXPECT_EQ(check.machineName, "BINGO");
    EXPECT_TRUE(check.machineSignatureValid);
    EXPECT_EQ(
        check.machineData,
        R"({"machineLoadingBG":"BG","roomName":"Room \"1\"","machineAnalyticsID":"an","machineId":"mid",)"
        R"("machineFolder":"MF","commonFolder":"CF","layout":"lay"})");

    engine::Dictionary* profile = engine::Dictionary::create();
    profile->setObject(zobrin::ZBRString::createWithString("a\"b"), "name");
    // Members whose argument is null are left out altogether, not written as null or empty. The
    // two currencies are numbers here, where the newer launch writes names.
    const std::string text = FennicManager::GetKVBingoData(
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 7, 8, nullptr, "https://b/", profile, nullptr);
    EXPECT_EQ(
        text,
        R"({"primaryCurrency":7,"secondaryCurrency":8,"baseURL":"https://b/","profile":{"name":"a\"b"}})");
}

}  // namespace
