// One row of the "mobileDefaults" game-data sheet: server-tuned bonus
// amounts and intervals, payer thresholds, switches and texts of the product.
// A value object over its row dictionary; the product reads the sheet's first
// row. Its dictionaries live in the row. Not the hub's KSMobileDefaultsVO.
#pragma once

#include "engine/Dictionary.h"
#include "framework/core/KSBasicVO.h"

#include <string>

namespace kestova {

class MobileDefaultsVO : public KSBasicVO {
public:
    // Every field from its key; a missing key gives 0, false, "" or an empty
    // dictionary (stored in the row).
    void SetVOVariables() override;
    // Writes nothing back: the record is read-only configuration.
    void SetVODictionary() override {}

    // The sheet's first row, or null when the sheet has none; it lives in the
    // pool's sheet records until the pool drains.
    static MobileDefaultsVO* GetFirstRow();

    long long dailyPickInterval = 0;
    long long hourlyPickInterval = 0;
    long long hourlyBonusCoins = 0;
    int streakValue = 0;
    engine::Dictionary* welcomeBonus = nullptr;  // held by the row dictionary
    int fbLoginBonus = 0;
    int dailyReturnMultiplier = 0;
    int inviteBonusMultiplier = 0;
    int likeBonus = 0;
    int dailyBonusReturnLimit = 0;
    float spender = 0;  // paid total above it: a spender
    float whaleSpender = 0;
    float betUnlockMonetizationFactor = 0;
    double xpMultiplier = 0;
    engine::Dictionary* initialPowerUp = nullptr;         // held by the row dictionary
    engine::Dictionary* tournamentInfoMessage = nullptr;  // held by the row dictionary
    bool promptFBLogin = false;
    std::string ooCoinPack;
    std::string appLinkURL;
    std::string appLinkImage;
    bool notifyNewContent = false;
    bool dynamicPaytable = false;
    int OLPushMultiplier = 0;
    bool enableZQ = false;
    bool iapFlowActive = false;
    int noOfFreeScratchers = 0;
    int noOfPaidScratchers = 0;
    int exitCartPopupAppearCount = 0;
    std::string oneTimePurchaseCoinPack;
    std::string exitCartNMCoinPack;
    int emailSignupBonus = 0;
    int AdMobReward = 0;
    int AdMobAdMinDaysToShow = 0;
    bool enableIR = false;
    std::string IRBaseURL;
    float whaleMonetizationFactor = 0;  // paid total at least this: a whale
    std::string fbPageURL;              // the like-us page
    std::string giftInboxText;          // the gift-collect widget's text
    long long ZQRewardCoins = 0;
    bool isKenoActive = false;
    int initialPopupDayCount = 0;
    long long forceUpdateReward = 0;
    bool machineUnlockFixEnabled = false;
    bool fbShareEnabled = false;
    int kvHTMLVersion = 0;
    std::string kvHTMLPath;
    std::string purchaseDisabledMessage;    // shown when purchases are disabled
    std::string forceReloadMessage;         // the force-reload popup's text
    int leaderboardwintype = 0;             // 1: leaderboard win type 1, otherwise 0
    std::string prevFeaturedRoom;           // the previously featured bingo room
    bool isUnsubscribeLinkEnabled = false;  // the widget factory's unsubscribe link
};

}  // namespace kestova
