// The launch URL's base part and its stamp made anew, the machine-data
// encodings and the bingo launch.
// Values go into the query as they are (the page reads them so); the JSON
// texts are written with the escaping writer, so a quote or backslash in a
// name stays inside its string and the signature covers the text sent.
#include "framework/core/ZBRBase64.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUtils.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "support/tutorials/KSTutorialManager.h"
#include "webgames/service/FennicManager.h"

#include <curl/curl.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace fennics {

namespace {

// Used when the caller gives no base address. It ends in the opening of the first parameter, so
// the machine name appended right after it becomes that parameter's value; a base address passed
// in must likewise end where the machine name belongs.
constexpr const char* kDefaultBaseAddress = "http://127.0.0.1:8080/KVHTML/index.html?machineName=";

std::string Base64(const std::string& text) {
    // The length is passed along with the pointer, so the encoder does not depend on a terminating
    // zero.
    return zobrin::ZBRUtils::base64_encode(reinterpret_cast<const unsigned char*>(text.data()),
                                           static_cast<unsigned int>(text.size()));
}

zobrin::ZBRString* Text(const std::string& value) {
    return zobrin::ZBRString::createWithString(value);
}

// The cast picks the long long overload's type by hand, because int64_t is plain long on some
// 64-bit platforms. The full 64-bit range is kept.
zobrin::ZBRString* Integer(int64_t value) {
    return zobrin::ZBRString::createWithLongLong(static_cast<long long>(value));
}

// A null value leaves the key out of the dictionary altogether, so the JSON has no member for it
// rather than an empty one.
void SetIfAny(engine::Dictionary* dictionary, engine::Object* value, const char* key) {
    if (value) dictionary->setObject(value, key);
}

// Where the value of a parameter of the address starts and ends. The
// parameters follow the "?", or, in an address without one (a slot's is its
// folder followed by "&coins=..."), the first "&"; the first of a name counts,
// as the page reads them.
struct ValueSpan {
    // Offsets into the address that was searched, with end one past the last character. They hold
    // only as long as that text is unchanged. A parameter that is present but empty has start
    // equal to end and still counts as found.
    size_t start = std::string::npos;
    size_t end = std::string::npos;
    bool Found() const { return start != std::string::npos; }
};

// Walks from separator to separator and compares only at the start of each parameter, so a name
// occurring inside a value or at the tail of a longer name does not match. For "coins" in
// "a/Foo&coins=500&userID=u1" the first separator is at 5, the value starts at 12 and ends at 15,
// which gives "500".
ValueSpan ParameterOf(const std::string& url, const std::string& name) {
    size_t separator = url.find('?');
    if (separator == std::string::npos) separator = url.find('&');
    // The equals sign belongs to the key, so a longer name that merely begins with the wanted one
    // is passed over.
    const std::string key = name + "=";
    while (separator != std::string::npos) {
        const size_t start = separator + 1;
        const size_t next = url.find('&', start);
        // After a trailing separator, start equals the length of the address; compare accepts that
        // position and simply finds no match.
        if (url.compare(start, key.size(), key) == 0) {
            ValueSpan span;
            span.start = start + key.size();
            // The last parameter has no separator behind it, so its value runs to the end of the
            // address.
            span.end = next == std::string::npos ? url.size() : next;
            return span;
        }
        separator = next;
    }
    return ValueSpan();
}

// A missing parameter and an empty one both come back as the empty string. Code that must tell
// them apart asks Found() on the span first, as RestampLaunchURL does.
std::string ValueOf(const std::string& url, const ValueSpan& span) {
    return span.Found() ? url.substr(span.start, span.end - span.start) : std::string();
}

// The time stamp the base part carries.
std::string TimeStampOf(const std::string& url) {
    return ValueOf(url, ParameterOf(url, "timeStamp"));
}

// The machine name the base part signed, where the page finds it: the
// "machineName" parameter, or, in an address without a "?", the last folder
// before the first "&".
std::string SignedMachineNameOf(const std::string& url) {
    if (url.find('?') != std::string::npos) return ValueOf(url, ParameterOf(url, "machineName"));
    // In "a/Foo&coins=500" the head is "a/Foo" and the name "Foo". Without an ampersand find
    // returns npos and the whole address is the head; without a slash the whole head is the name.
    const std::string head = url.substr(0, url.find('&'));
    const size_t slash = head.rfind('/');
    return slash == std::string::npos ? head : head.substr(slash + 1);
}

bool TutorialInProgress() {
    // The manager may be absent, which counts as no tutorial.
    kestova::KSTutorialManager* tutorials = kestova::KSGame::GetTutorialManager();
    return tutorials && tutorials->getTutorialInProgress();
}

}  // namespace

// Builds the part that the launches in both launch sources start from. The signature covers
// machine name, time stamp and coins, joined by bars, with the user id as the second input: name
// BINGO, stamp 1000 and 500 coins sign "BINGO|1000|500". RestampLaunchURL rebuilds exactly this
// text from the finished address, so a change to the joined text, or to the names of the
// parameters it is read from, has to be made in both places.
std::string FennicManager::GenerateBaseKVHTMLURL(std::string machineName, int64_t coins, std::string userId,
                                                 int hudHeight, std::string layout, bool music, bool effects,
                                                 bool voiceOver, std::string loadingAssetFolder,
                                                 std::string baseAddress, std::string casino,
                                                 std::string machineType, bool portrait, bool dualOrientation,
                                                 std::string gameName) {
    // The three switches travel as one small JSON object in Base64, which keeps its quotes and
    // braces out of the query.
    engine::Dictionary* volume = engine::Dictionary::create();
    volume->setObject(zobrin::ZBRString::createWithInt(music ? 1 : 0), "music");
    volume->setObject(zobrin::ZBRString::createWithInt(effects ? 1 : 0), "effect");
    volume->setObject(zobrin::ZBRString::createWithInt(voiceOver ? 1 : 0), "vo");
    const std::string volumeText = Base64(zobrin::ZBRJSONParser::GetEscapedJsonString(volume));

    // The stamp is taken once and used for both the signature and the timeStamp parameter. Asking
    // for it twice could give two values, and the signature would then no longer match the
    // address.
    const std::string stamp = std::to_string(GetLaunchTimeStamp());
    const std::string hash = GetKSHashValue(machineName + "|" + stamp + "|" + std::to_string(coins), userId);

    std::string url = baseAddress.empty() ? kDefaultBaseAddress : baseAddress;
    // The name follows the base address with nothing in between, and SignedMachineNameOf relies on
    // finding it there.
    url += machineName;
    url += "&coins=" + std::to_string(coins);
    url += "&userID=" + userId;
    url += "&layout=" + layout;
    url += "&hashValue=" + hash;
    url += "&volume=" + volumeText;
    url += "&timeStamp=" + stamp;
    url += "&hudHeight=" + std::to_string(hudHeight);
    url += "&loadingAssetFolder=" + loadingAssetFolder;
    url += "&casino=" + casino;
    url += "&machineType=" + machineType;
    url += "&platform=mobile";
    // The last three parameters are left out when they do not apply, instead of being sent as
    // false or empty.
    if (portrait) url += "&orientation=Portrait";
    if (dualOrientation) url += "&dualOrientation=true";
    if (!gameName.empty()) url += "&gameName=" + gameName;
    return url;
}

// Gives an existing launch address a fresh time stamp and renews the signatures that depend on it,
// leaving every other character as it was. An address that lacks the stamp or the hash, or whose
// hash does not match its own contents, comes back unchanged, so a caller can detect that case by
// comparing the result with what it passed in.
std::string FennicManager::RestampLaunchURL(const std::string& url) {
    const ValueSpan stampAt = ParameterOf(url, "timeStamp");
    const ValueSpan hashAt = ParameterOf(url, "hashValue");
    if (!stampAt.Found() || !hashAt.Found()) return url;
    const std::string machineName = SignedMachineNameOf(url);
    const std::string userId = ValueOf(url, ParameterOf(url, "userID"));
    // Coins stay the text found in the address. It is the same text that was signed, so no number
    // conversion can alter it.
    const std::string coins = ValueOf(url, ParameterOf(url, "coins"));
    const std::string oldStamp = ValueOf(url, stampAt);
    // Only a signature that checks is made again: what this address did not
    // sign, a new stamp must not sign either.
    if (GetKSHashValue(machineName + "|" + oldStamp + "|" + coins, userId) != ValueOf(url, hashAt))
        return url;

    const std::string stamp = std::to_string(GetLaunchTimeStamp());
    // The changes are collected first and applied later, because each span was measured in the
    // unchanged address.
    std::vector<std::pair<ValueSpan, std::string>> changes = {
        {stampAt, stamp}, {hashAt, GetKSHashValue(machineName + "|" + stamp + "|" + coins, userId)}};
    const ValueSpan machineHashAt = ParameterOf(url, "machineHashValue");
    // An address may carry machine data without a signature of its own, as the one from
    // GenerateNewEngineKVBingoHTMLURL does. Then only the stamp and the base hash are replaced.
    if (machineHashAt.Found()) {
        // The address holds the data in Base64, while AppendSignedMachineData signed the plain
        // JSON, so it has to be decoded before the check.
        const std::string machineData = zobrin::base64_decode(ValueOf(url, ParameterOf(url, "machineData")));
        if (GetKSHashValue(machineName + "|" + oldStamp + "|" + machineData, userId) ==
            ValueOf(url, machineHashAt))
            changes.push_back(
                {machineHashAt, GetKSHashValue(machineName + "|" + stamp + "|" + machineData, userId)});
    }
    // From the end of the address back, so the places still ahead stay where they were.
    std::sort(changes.begin(), changes.end(),
              [](const auto& a, const auto& b) { return a.first.start > b.first.start; });
    std::string restamped = url;
    // Suppose the hash starts at 50 and the stamp at 90: the stamp is replaced first, and a new
    // hash of another length then shifts only text that is already finished. In the opposite order
    // the stamp's offsets could point to the wrong place.
    for (const auto& change : changes)
        restamped.replace(change.first.start, change.first.end - change.first.start, change.second);
    return restamped;
}

// Encodes data that is kept for the game to fetch, percent-escaping first and Base64 second:
// {"a":1} becomes %7B%22a%22%3A1%7D before the Base64 step. AppendSignedMachineData has no percent
// step, so the two forms are not interchangeable.
std::string FennicManager::EncodeMachineData(const std::string& machineData) {
    char* escaped = curl_easy_escape(nullptr, machineData.data(), static_cast<int>(machineData.size()));
    // The text is copied because the buffer belongs to curl and is released on the next line. If
    // escaping fails the pointer is null and the result is the encoding of an empty text.
    const std::string percent = escaped ? escaped : "";
    curl_free(escaped);
    return Base64(percent);
}

// The address must already hold the base part, since the stamp is read back from it so that both
// signatures share one stamp. The signature covers the plain JSON, not its Base64 form. The
// machine name must be the one the base part was built with, because RestampLaunchURL checks this
// hash against the name it finds in the address.
std::string FennicManager::AppendSignedMachineData(const std::string& url, const std::string& machineName,
                                                   const std::string& machineData,
                                                   const std::string& userId) {
    return url + "&machineData=" + Base64(machineData) + "&machineHashValue=" +
           GetKSHashValue(machineName + "|" + TimeStampOf(url) + "|" + machineData, userId);
}

std::string FennicManager::GenerateNewEngineKVBingoHTMLURL(
    int64_t coins, std::string userId, int hudHeight, std::string layout, bool music, bool effects,
    bool voiceOver, std::string loadingAssetFolder, std::string loadingBackground,
    std::string machineIdentifier, std::string primaryCurrencyName, std::string secondaryCurrencyName,
    std::string configPath, std::string assetURL, std::string machineFolder, std::string commonFolder,
    std::string firstName, std::string pictureURL, bool cheat, engine::Dictionary* colorAfterDaub,
    std::string baseAddress, std::string casino, bool wholeCoins, int freeCardCount, bool portrait,
    bool dualOrientation, std::string gameName, std::string fallbackConfigPath) {
    (void)pictureURL;  // the page takes no picture address
    // The machine name and the machine type are the same fixed word for bingo; the room or machine
    // itself is identified only inside the machine data.
    const std::string base = GenerateBaseKVHTMLURL("BINGO", coins, userId, hudHeight, layout, music, effects,
                                                   voiceOver, loadingAssetFolder, baseAddress, casino,
                                                   "BINGO", portrait, dualOrientation, gameName);

    engine::Dictionary* profile = engine::Dictionary::create();
    profile->setObject(Text(firstName), "firstName");
    // The page reads the fractional form: the launch passes whole coins off.
    profile->setObject(wholeCoins ? static_cast<engine::Object*>(Integer(coins))
                                  : zobrin::ZBRString::createWithFloat(static_cast<float>(coins)),
                       "coins");
    kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager();
    // This id comes from the player record, not from the userId argument that goes into the query.
    // Without a record it is an empty text.
    profile->setObject(Text(users ? users->GetUserId() : std::string()), "userId");
    profile->setObject(zobrin::ZBRString::createWithInt(cheat ? 1 : 0), "cheat");
    SetIfAny(profile, colorAfterDaub, "colorAfterDaub");

    engine::Dictionary* data = engine::Dictionary::create();
    if (!loadingBackground.empty()) data->setObject(Text(loadingBackground), "machineLoadingBG");
    data->setObject(Text(machineIdentifier), "machine_identifier");
    data->setObject(Text(primaryCurrencyName), "primaryCurrency");
    data->setObject(Text(secondaryCurrencyName), "secondaryCurrency");
    // The fallback path counts only when the main path is empty, and the key is written either
    // way.
    data->setObject(Text(configPath.empty() ? fallbackConfigPath : configPath), "bingoConfigServerPath");
    data->setObject(Text(assetURL), "assetURL");
    data->setObject(Text(machineFolder), "machineFolder");
    data->setObject(Text(commonFolder), "commonFolder");
    // The key exists only while a tutorial runs, and its value is the text "true"; outside a
    // tutorial it is missing rather than false.
    if (TutorialInProgress()) data->setObject(Text("true"), "isTutorialEnabled");
    data->setObject(profile, "profile");
    data->setObject(Text(loadingAssetFolder), "loadingAssetFolder");
    data->setObject(zobrin::ZBRString::createWithInt(freeCardCount), "freeCardCount");
    return base + "&machineData=" + Base64(zobrin::ZBRJSONParser::GetEscapedJsonString(data));
}

std::string FennicManager::GenerateKVBingoHTMLURL(
    int64_t coins, std::string userId, int hudHeight, std::string layout, bool music, bool effects,
    bool voiceOver, std::string loadingAssetFolder, std::string loadingBackground, std::string roomName,
    std::string analyticsId, std::string machineId, std::string machineFolder, std::string commonFolder,
    std::string layoutName, std::string baseAddress, std::string casino) {
    // Orientation, dual orientation and game name are switched off here, so none of these three
    // parameters appears in the address.
    const std::string base =
        GenerateBaseKVHTMLURL("BINGO", coins, userId, hudHeight, layout, music, effects, voiceOver,
                              loadingAssetFolder, baseAddress, casino, "BINGO", false, false, std::string());
    engine::Dictionary* data = engine::Dictionary::create();
    data->setObject(Text(loadingBackground), "machineLoadingBG");
    data->setObject(Text(roomName), "roomName");
    data->setObject(Text(analyticsId), "machineAnalyticsID");
    data->setObject(Text(machineId), "machineId");
    data->setObject(Text(machineFolder), "machineFolder");
    data->setObject(Text(commonFolder), "commonFolder");
    data->setObject(Text(layoutName), "layout");
    // The name given here must repeat the one passed to the base part above, and the user id is
    // the same for both signatures.
    return AppendSignedMachineData(base, "BINGO", zobrin::ZBRJSONParser::GetEscapedJsonString(data), userId);
}

// Returns the bare JSON text, neither encoded nor signed nor attached to an address. Objects that
// are null are left out, while the two currency amounts and the base URL are written in every
// case, even when zero or empty.
std::string FennicManager::GetKVBingoData(engine::Object* tournamentCategory, engine::Object* bingoRewards,
                                          engine::Object* powerups, engine::Object* bingoPatterns,
                                          engine::Object* collectibles, engine::Object* rewardProbability,
                                          int64_t primaryCurrency, int64_t secondaryCurrency,
                                          engine::Dictionary* spinWheel, std::string baseURL,
                                          engine::Dictionary* profile, engine::Dictionary* sfsDetails) {
    engine::Dictionary* data = engine::Dictionary::create();
    SetIfAny(data, tournamentCategory, "tournamentCategory");
    SetIfAny(data, bingoRewards, "bingoRewards");
    SetIfAny(data, powerups, "powerups");
    SetIfAny(data, bingoPatterns, "bingoPatterns");
    SetIfAny(data, collectibles, "collectibles");
    SetIfAny(data, rewardProbability, "bingoRewardProbablity");
    data->setObject(Integer(primaryCurrency), "primaryCurrency");
    data->setObject(Integer(secondaryCurrency), "secondaryCurrency");
    SetIfAny(data, spinWheel, "spinWheel");
    data->setObject(Text(baseURL), "baseURL");
    SetIfAny(data, profile, "profile");
    SetIfAny(data, sfsDetails, "sfsDetails");
    return zobrin::ZBRJSONParser::GetEscapedJsonString(data);
}

}  // namespace fennics
