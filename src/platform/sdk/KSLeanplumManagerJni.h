// Bridge to the Java class KSLeanplumManager (marketing automation): the
// SDK start, the user's identity and attributes, custom events and the app
// inbox. Calls only; the class has no entry points. Keeps no state; the SDK's
// user, attributes and inbox live on the Java side.
#pragma once

#include "engine/Dictionary.h"
#include "framework/core/JniCall.h"

#include <string>

// The event parameters as a new local reference to a java/util/HashMap (the
// caller deletes it): one entry per dictionary entry in its order, values read
// as texts (other objects give ""); null for no dictionary.
jni::jobject LPparseConfigDictionary(jni::Env* env, engine::Dictionary* dictionary);

ZBR_JNI_BEGIN

// Start, identity, events and inbox.
void LPInitializeJni(bool deployment, const char* appId, const char* developmentKey, const char* liveKey);
void LPSetUserIdentifierJni(const char* userId);
void LPLogCustomEventJni(const char* eventName);
// Null parameters reach Java as a null map.
void LPLogCustomEventWithParamsJni(const char* eventName, engine::Dictionary* parameters);
void LPLogPurchaseJni(const char* item, float amount);
int LPGetUnreadMessageCountJni();
std::string LPGetInboxMessagesJni();
void LPReadMessageJni(const char* messageId);
void RemoveInboxMessageJni(const char* messageId);
void ForceContentUpdateJni();

// User attributes.
void LPSetUserAttributesCoinAndXPJni(long long coins, long long xp, long long level);
void LPSetUserAttributeEnergyJni(long long energy);
void LPSetUserAttributePowerUpJni(long long powerUps);
void LPSetUserAttributesJni(bool first, bool second, int spendingTier);
void LPSetUserAttributePushPermissionRequestedJni(bool requested);
void LPSetUserAttributeLowOnCoinsJni(bool lowOnCoins);
void LPSetUserAttributeLowOnEnergyJni(bool lowOnEnergy);
void LPSetUserAttributeSpendJni(float totalSpend);
void LPSetUserFirstNameJni(const char* firstName);
void LPSetFacebookIDJni(const char* facebookId);
void LPSetUserEmailJni(const char* email);
void LPSetUserJoiningDateJni(long long joiningDate);
void LPSetUserLastLoginDateJni(long long lastLoginDate);
void LPSetUserGroupJni(const char* group);
void LPSetLastPurchaseAmountJni(float amount);
void LPSetLastCancelledPurchaseInfoJni(const char* info, float amount);
void LPSetTournamentPlayedStatusJni(bool played);
void LPSetUserAttributeNPSBoughtJni(bool bought);
void LPSetUserAttributeNPSActiveJni(bool active);
void LPSetUserAttributeLastGamePlayedJni(const char* game);
void LPSetUserAttributeHourlyBonusReadyJni(bool ready);
void LPSetUserAttributeIsPlayingLatestVersionJni(bool latest);
void LPSetUserAttributeLastSlotUnlockedJni(const char* machine);
void LPSetUserAttributeNextSlotToBeUnlockedJni(const char* machine);
void LPSetUserAttributeMostPlayedGameJni(const char* game);
void LPSetUserAttributeGameWithLastBigWinJni(const char* game);
void LPSetUserAttributeLastRoomUnlockedJni(const char* room);
void LPSetUserAttributeNextQuestRoomToBeUnlockedJni(const char* room);
void LPSetUserAttributeNextLvlRoomToBeUnlockedJni(const char* room);
void LPSetUserAttributeLeaderboardRankJni(long long rank);
void LPSetCustomBooleanUserAttributeJni(const char* name, bool value);
void LPSetCustomStringUserAttributeGameJni(const char* name, const char* value);

ZBR_JNI_END
