// The daily bonus screen: the full screen that plays the daily bonus's stages
// (wheel, VIP, retention, friend bonus) over its own layout and lets the
// player collect the total. So far it keeps what it was built with, works out
// its amounts and offers from the game-data sheets and the player's state at
// load, reveals itself and tells its delegate when it unloads; the stage
// widgets and their step machine arrive with the screen's stages. The screen
// stack owns the screen; the delegate is not owned.
#pragma once

#include "engine/Dictionary.h"
#include "framework/ui/KSInteractiveScreen.h"
#include "rewards/dailybonus/DailyBonusDelegate.h"
#include "rewards/dailybonus/KSCurrencyType.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace zobrin {
class DailyBonusConfigVO;
class KSButton;
class KSCustomAnimationEmitter;
class KSWidgetController;
class PlatformSoundManager;
class ZBRParticleEmitter;
}  // namespace zobrin

namespace kestova {

class KSAnimationSequenceV2;

class DailyBonusScreen : public zobrin::KSInteractiveScreen {
public:
    // The number of sprite sheets each of the screen's layouts loads, and the
    // names the screen loads and plays.
    class DailyBonusLayoutConfig {
    public:
        static const std::string kScreenLayout;
        static const std::string kWheelWidgetLayout;
        static const std::string kBaseWidgetLayout;
        static const std::string kRetentionWidgetLayout;
        static const std::string kVipWidgetLayout;
        static const std::string kFriendWidgetLayout;
        // The coin-fly animations of the three currencies; writable before a
        // screen is built (the product points all three at one animation).
        static std::string coinAnimationName;
        static std::string energyAnimationName;
        static std::string powerUpAnimationName;

        // Every layout of the screen at one sheet.
        DailyBonusLayoutConfig();
        // The defaults, then each given count.
        explicit DailyBonusLayoutConfig(const std::map<std::string, int>& counts);

        void ResetLayoutConfig();
        // 1 for a layout it does not hold.
        int GetAtlasCountForLayout(const std::string& layoutName) const;

    private:
        std::map<std::string, int> m_atlasCounts;
    };

    // The sound of the coin fly.
    struct DailyBonusSoundConfig {
        static const std::string kCoinAnimationSound;
    };
    // The wheel's payout sheet.
    static const std::string kWheelSheetName;

    // retentionDay 0 means no retention bonus; vipMultiplier 0 no VIP
    // multiplier; vipBonusPercent -1 no VIP percentage; an empty
    // backgroundImage no background texture.
    DailyBonusScreen(DailyBonusDelegate* delegate, const std::string& fontConfigFile, int retentionDay,
                     int64_t dailyBonusPickedCount, bool reRun, int vipMultiplier, bool skipLobbyOnClose,
                     const std::string& backgroundImage, float vipBonusPercent, bool useVipPercent);
    ~DailyBonusScreen() override;

    void LoadContent() override;
    void UnloadContent() override;

    // Retains the new value and releases the old one.
    virtual zobrin::DailyBonusConfigVO* getConfigVO() const { return configVO; }
    virtual void setConfigVO(zobrin::DailyBonusConfigVO* value);
    virtual engine::Dictionary* getServerResponse() const { return serverResponse; }
    virtual void setServerResponse(engine::Dictionary* value) {
        engine::assignRetained(serverResponse, value);
    }

    // The configuration row, the friend and retention amounts, the price
    // label and whether the second panel button shows a rewarded ad; run once
    // at load, before the stage widgets are built from them.
    void FetchWidgetValues();
    // The wheel multiplier of the player's level.
    int GetLevelMultiplier();

    // Replaces the atlas counts (reset first, then each given count).
    void SetLayoutConfigurations(const std::map<std::string, int>& counts);
    const DailyBonusLayoutConfig& GetLayoutConfig() const { return *layoutConfig; }

    DailyBonusDelegate* GetDelegate() const { return delegate; }
    const std::string& GetFontConfigFile() const { return fontConfigFile; }
    int GetRetentionDay() const { return retentionDay; }
    int64_t GetDailyBonusPickedCount() const { return dailyBonusPickedCount; }
    bool GetReRun() const { return reRun; }
    int GetVipMultiplier() const { return vipMultiplier; }
    bool GetSkipLobbyOnClose() const { return skipLobbyOnClose; }
    const std::string& GetBackgroundImage() const { return backgroundImage; }
    float GetVipBonusPercent() const { return vipBonusPercent; }
    bool GetUseVipPercent() const { return useVipPercent; }
    const std::string& GetBtnLabelText() const { return btnLabelText; }
    bool GetAdMode() const { return adMode; }
    int64_t GetRetentionBonus() const { return retentionBonus; }
    int64_t GetFriendsBonus() const { return friendsBonus; }
    int64_t GetPerFriendReward() const { return perFriendReward; }
    int GetFriendCount() const { return friendCount; }
    zobrin::PlatformSoundManager* GetSoundManager() const { return soundManager.get(); }

protected:
    DailyBonusDelegate* delegate;
    std::string fontConfigFile;
    int retentionDay;
    int64_t dailyBonusPickedCount;
    bool reRun;
    int vipMultiplier;
    bool skipLobbyOnClose;
    std::string backgroundImage;
    float vipBonusPercent;
    bool useVipPercent;
    zobrin::DailyBonusConfigVO* configVO = nullptr;  // retained
    engine::Dictionary* serverResponse = nullptr;    // retained
    std::string btnLabelText;
    bool adMode = false;
    int64_t retentionBonus = 0;
    int64_t friendsBonus = 0;
    int64_t perFriendReward = 0;
    int friendCount = 0;
    int64_t wheelAmount = 0;
    int64_t bonusTotal = 0;
    int64_t panelTotal = 0;
    zobrin::KSCurrencyType payoutCurrency = zobrin::KSCurrencyTypeNone;
    int state = 0;
    int frameCountdown = 0;
    float wheelSlideOffset = 0;
    float panelSlideOffset = 0;
    KSAnimationSequenceV2* animationSequence = nullptr;  // owned
    bool animationsLoaded = false;
    std::unique_ptr<DailyBonusLayoutConfig> layoutConfig;
    std::unique_ptr<zobrin::PlatformSoundManager> soundManager;
    zobrin::ZBRParticleEmitter* confettiEmitter = nullptr;
    zobrin::KSButton* closeButton = nullptr;
    zobrin::KSCustomAnimationEmitter* coinFlyEmitter = nullptr;
    // Registered with KSWidgetsManager, which deletes them when they are removed.
    zobrin::KSWidgetController* wheelController = nullptr;
    zobrin::KSWidgetController* panelController = nullptr;
    zobrin::KSWidgetController* retentionController = nullptr;
    zobrin::KSWidgetController* vipController = nullptr;
    zobrin::KSWidgetController* friendController = nullptr;
    bool serverCallPending = false;
    bool collectPressed = false;
};

}  // namespace kestova
