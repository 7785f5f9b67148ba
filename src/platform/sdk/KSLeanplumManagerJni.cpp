/*
 * Forwards analytics events, purchases, inbox actions and user attributes to static methods of one
 * Java class. Nearly every function is a single call whose descriptor has to match both the C++
 * argument types and the Java declaration. The event with parameters is the exception: it resolves
 * its method first and builds a Java map by hand. Nothing is cached or compared here, so each call
 * goes to Java even when the value has not changed.
 */
#include "platform/sdk/KSLeanplumManagerJni.h"

namespace {
const char kLeanplumClass[] = "com/zobrin/zbrjavalib/KSLeanplumManager";
}  // namespace

// The result is a Java object reference, not an engine object. LPLogCustomEventWithParamsJni wraps
// it in Adopt at once and leaves it to a JavaArg.
jni::jobject LPparseConfigDictionary(jni::Env* env, engine::Dictionary* dictionary) {
    return jnicall::NewJavaHashMap(env, dictionary);
}

ZBR_JNI_BEGIN

void LPInitializeJni(bool deployment, const char* appId, const char* developmentKey, const char* liveKey) {
    // Both keys are sent whatever the flag says; the choice between them is not made here.
    jnicall::CallStaticVoid(kLeanplumClass, "Initialize",
                            "(ZLjava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", deployment, appId,
                            developmentKey, liveKey);
}

void LPSetUserIdentifierJni(const char* userId) {
    jnicall::CallStaticVoid(kLeanplumClass, "SetUserIdentifier", "(Ljava/lang/String;)V", userId);
}

void LPLogCustomEventJni(const char* eventName) {
    jnicall::CallStaticVoid(kLeanplumClass, "LogCustomEvent", "(Ljava/lang/String;)V", eventName);
}

// Takes the longer route through ResolvedStaticMethod because the parameters go over as a HashMap,
// which must be built with the environment of the resolved call.
void LPLogCustomEventWithParamsJni(const char* eventName, engine::Dictionary* parameters) {
    jnicall::ResolvedStaticMethod method(kLeanplumClass, "LogCustomEventWithParams",
                                         "(Ljava/lang/String;Ljava/util/HashMap;)V");
    // Stops before any Java object is created, so an unresolved method costs no conversion and the
    // event is dropped without a report.
    if (!method.valid()) return;
    jnicall::JavaArg name(method.env(), eventName);
    jnicall::JavaArg map(method.env(), jnicall::Adopt{LPparseConfigDictionary(method.env(), parameters)});
    // The order in the braces must follow the descriptor, string first and map second. Both
    // JavaArg locals are still alive at this point and keep their values held during the call.
    method.CallVoid({name.value(), map.value()});
}

// "F" is Java's 32-bit float, the counterpart of the C++ float. Moving to double would need "D"
// here and a matching change in Java. A float holds about seven significant digits, so very large
// amounts are rounded.
void LPLogPurchaseJni(const char* item, float amount) {
    jnicall::CallStaticVoid(kLeanplumClass, "LogPurchase", "(Ljava/lang/String;F)V", item, amount);
}

int LPGetUnreadMessageCountJni() {
    return jnicall::CallStaticInt(kLeanplumClass, "GetUnreadMessageCount", "()I");
}

// The whole inbox comes back as one string, unlike the social requests, which are read field by
// field.
std::string LPGetInboxMessagesJni() {
    return jnicall::CallStaticString(kLeanplumClass, "GetInboxMessages", "()Ljava/lang/String;");
}

void LPReadMessageJni(const char* messageId) {
    jnicall::CallStaticVoid(kLeanplumClass, "ReadMessage", "(Ljava/lang/String;)V", messageId);
}

void RemoveInboxMessageJni(const char* messageId) {
    jnicall::CallStaticVoid(kLeanplumClass, "RemoveInboxMessage", "(Ljava/lang/String;)V", messageId);
}

void ForceContentUpdateJni() {
    jnicall::CallStaticVoid(kLeanplumClass, "ForceContentUpdate", "()V");
}

// Also sets the level, which the name does not mention. "J" is Java's 64-bit long, matching long
// long; as all three values share that type, a swapped pair would go unnoticed.
void LPSetUserAttributesCoinAndXPJni(long long coins, long long xp, long long level) {
    jnicall::CallStaticVoid(kLeanplumClass, "SetUserAttributesCoinAndXP", "(JJJ)V", coins, xp, level);
}

void LPSetUserAttributeEnergyJni(long long energy) {
    jnicall::CallStaticVoid(kLeanplumClass, "SetUserAttributeEnergy", "(J)V", energy);
}

void LPSetUserAttributePowerUpJni(long long powerUps) {
    jnicall::CallStaticVoid(kLeanplumClass, "SetUserAttributePowerUp", "(J)V", powerUps);
}

// Two booleans, then an int. The descriptor cannot tell the first flag from the second, so callers
// must keep their order.
void LPSetUserAttributesJni(bool first, bool second, int spendingTier) {
    jnicall::CallStaticVoid(kLeanplumClass, "SetUserAttributes", "(ZZI)V", first, second, spendingTier);
}

void LPSetUserAttributePushPermissionRequestedJni(bool requested) {
    jnicall::CallStaticVoid(kLeanplumClass, "SetIsPushPermissionRequested", "(Z)V", requested);
}

// Sends false as well as true, so the caller has to call again when the state ends, not only when
// it begins.
void LPSetUserAttributeLowOnCoinsJni(bool lowOnCoins) {
    jnicall::CallStaticVoid(kLeanplumClass, "SetUserAttributeLowOnCoins", "(Z)V", lowOnCoins);
}

void LPSetUserAttributeLowOnEnergyJni(bool lowOnEnergy) {
    jnicall::CallStaticVoid(kLeanplumClass, "SetUserAttributeLowOnEnergy", "(Z)V", lowOnEnergy);
}

void LPSetUserAttributeSpendJni(float totalSpend) {
    jnicall::CallStaticVoid(kLeanplumClass, "SetUserAttributeSpend", "(F)V", totalSpend);
}

void LPSetUserFirstNameJni(const char* firstName) {
    jnicall::CallStaticVoid(kLeanplumClass, "SetUserFirstName", "(Ljava/lang/String;)V", firstName);
}

void LPSetFacebookIDJni(const char* facebookId) {
    jnicall::CallStaticVoid(kLeanplumClass, "SetFacebookID", "(Ljava/lang/String;)V", facebookId);
}

void LPSetUserEmailJni(const char* email) {
    jnicall::CallStaticVoid(kLeanplumClass, "SetUserEmail", "(Ljava/lang/String;)V", email);
}

// The date is passed as a bare 64-bit number with no conversion, so the caller must already use
// the unit the Java side expects. The same holds for the last login date.
void LPSetUserJoiningDateJni(long long joiningDate) {
    jnicall::CallStaticVoid(kLeanplumClass, "SetUserJoiningDate", "(J)V", joiningDate);
}

void LPSetUserLastLoginDateJni(long long lastLoginDate) {
    jnicall::CallStaticVoid(kLeanplumClass, "SetUserLastLoginDate", "(J)V", lastLoginDate);
}

void LPSetUserGroupJni(const char* group) {
    jnicall::CallStaticVoid(kLeanplumClass, "SetUserGroup", "(Ljava/lang/String;)V", group);
}

void LPSetLastPurchaseAmountJni(float amount) {
    jnicall::CallStaticVoid(kLeanplumClass, "SetLastPurchaseAmount", "(F)V", amount);
}

// Text and amount travel in one call, so they cannot get out of step with each other.
void LPSetLastCancelledPurchaseInfoJni(const char* info, float amount) {
    jnicall::CallStaticVoid(kLeanplumClass, "SetLastCancelledPurchaseInfo", "(Ljava/lang/String;F)V", info,
                            amount);
}

void LPSetTournamentPlayedStatusJni(bool played) {
    jnicall::CallStaticVoid(kLeanplumClass, "SetTournamentPlayedStatus", "(Z)V", played);
}

// The Java name drops "UserAttribute", as several of the setters below do; look for SetNPSBought
// on the Java side.
void LPSetUserAttributeNPSBoughtJni(bool bought) {
    jnicall::CallStaticVoid(kLeanplumClass, "SetNPSBought", "(Z)V", bought);
}

void LPSetUserAttributeNPSActiveJni(bool active) {
    jnicall::CallStaticVoid(kLeanplumClass, "SetNPSActive", "(Z)V", active);
}

void LPSetUserAttributeLastGamePlayedJni(const char* game) {
    jnicall::CallStaticVoid(kLeanplumClass, "SetLastGamePlayed", "(Ljava/lang/String;)V", game);
}

void LPSetUserAttributeHourlyBonusReadyJni(bool ready) {
    jnicall::CallStaticVoid(kLeanplumClass, "SetHourlyBonusReady", "(Z)V", ready);
}

void LPSetUserAttributeIsPlayingLatestVersionJni(bool latest) {
    jnicall::CallStaticVoid(kLeanplumClass, "SetIsPlayingLatestVersion", "(Z)V", latest);
}

// Sends only the machine last unlocked. The next one has a setter of its own, so a caller that
// wants both updated makes two calls.
void LPSetUserAttributeLastSlotUnlockedJni(const char* machine) {
    jnicall::CallStaticVoid(kLeanplumClass, "SetLastSlotUnlocked", "(Ljava/lang/String;)V", machine);
}

void LPSetUserAttributeNextSlotToBeUnlockedJni(const char* machine) {
    jnicall::CallStaticVoid(kLeanplumClass, "SetNextSlotToBeUnlocked", "(Ljava/lang/String;)V", machine);
}

void LPSetUserAttributeMostPlayedGameJni(const char* game) {
    jnicall::CallStaticVoid(kLeanplumClass, "SetMostPlayedGame", "(Ljava/lang/String;)V", game);
}

void LPSetUserAttributeGameWithLastBigWinJni(const char* game) {
    jnicall::CallStaticVoid(kLeanplumClass, "SetGameWithLastBigWin", "(Ljava/lang/String;)V", game);
}

void LPSetUserAttributeLastRoomUnlockedJni(const char* room) {
    jnicall::CallStaticVoid(kLeanplumClass, "SetLastRoomUnlocked", "(Ljava/lang/String;)V", room);
}

// Easily confused with the function below: this one reaches SetNextQuestRoomToBeUnlocked, the
// other SetNextLvlRoomToBeUnlocked, and both take a single string.
void LPSetUserAttributeNextQuestRoomToBeUnlockedJni(const char* room) {
    jnicall::CallStaticVoid(kLeanplumClass, "SetNextQuestRoomToBeUnlocked", "(Ljava/lang/String;)V", room);
}

void LPSetUserAttributeNextLvlRoomToBeUnlockedJni(const char* room) {
    jnicall::CallStaticVoid(kLeanplumClass, "SetNextLvlRoomToBeUnlocked", "(Ljava/lang/String;)V", room);
}

void LPSetUserAttributeLeaderboardRankJni(long long rank) {
    jnicall::CallStaticVoid(kLeanplumClass, "SetUserAttributeLeaderboardRank", "(J)V", rank);
}

// The caller chooses the attribute's name here, so a new boolean attribute needs no new bridge
// function. The name is not checked, and a misspelt one goes to Java as it is.
void LPSetCustomBooleanUserAttributeJni(const char* name, bool value) {
    jnicall::CallStaticVoid(kLeanplumClass, "SetCustomBoolAttribute", "(Ljava/lang/String;Z)V", name, value);
}

// Despite the "Game" in its name, it sets any string attribute. Name and value are both strings,
// so swapping them still resolves.
void LPSetCustomStringUserAttributeGameJni(const char* name, const char* value) {
    jnicall::CallStaticVoid(kLeanplumClass, "SetCustomStringAttribute",
                            "(Ljava/lang/String;Ljava/lang/String;)V", name, value);
}

ZBR_JNI_END
