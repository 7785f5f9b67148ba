// The product's HUD: the strip built from its layout that shows coins,
// energy, power-ups, level, the XP meter, the inbox count and the profile
// picture, carries the HUD buttons and the cart button, counts numbers up when
// they grow, and repeats every change to the Java HUD drawn over web games.
// The casino manager holds the installed HUD; the screens that show it update
// and draw it. The layout's objects belong to the HUD's display list. Main
// thread only.
#pragma once

#include "casino/KSCasinoHUD.h"
#include "engine/Types.h"
#include "framework/display/ZBRLayouter.h"
#include "store/KSCartButtonController.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zobrin {
class KSButton;
class KSMeterObject;
class KSNumberIncrementerLabel;
class KSProfilePicLoader;
class PlatformFontAssetManager;
}  // namespace zobrin

namespace kestova {

class KSGameDelegate;

class KSGenericHud : public KSCasinoHUD {
public:
    static constexpr const char* kCurrencyPosType = "CurrencyPos";
    static constexpr const char* kNativeHUDLoaded = "NATIVE_HUD_LOADED";
    static constexpr const char* kFontConfigFile = "HUDFontConfig.json";
    // The load spinner shown while a negative balance is refreshed from the server.
    static constexpr const char* kRefreshSpinner = "HUDRefresh";
    // Frames of a count-up (3 seconds at 60 frames per second).
    static constexpr int kCountUpFrames = 180;
    static constexpr int64_t kDefaultThreshold = 999999;
    // The coin-collect sound; this product has none.
    static std::string coinCollectSound;

    // A HUD without a game delegate (no custom widgets, buttons go nowhere)
    // whose layout LoadContent loads.
    explicit KSGenericHud(const std::string& layoutName);
    // Loads the layout when it is named; the delegate is not retained.
    KSGenericHud(KSGameDelegate* delegate, const std::string& layoutName, bool profileMaskFlag,
                 int meterType);
    ~KSGenericHud() override;

    const std::string& GetLayoutName() const { return m_layoutName; }
    KSGameDelegate* GetDelegate() const { return m_delegate; }
    int GetMeterType() const { return m_meterType; }
    bool GetFlag() const { return m_profileMaskFlag; }
    // Loads the layout while the HUD has no layout objects (one sprite sheet).
    void LoadContent();

    // ---- KSCasinoHUD ----
    void SetPrimaryCurrencyInHUD(int64_t value) override;
    // The XP itself is not shown: the XP meter follows the level bar.
    void SetXPInHUD(int64_t value) override;
    void SetSecondaryCurrencyInHUD(int64_t value) override;
    void SetPowerupsCountInHUD(long count) override;
    void Update(int64_t time) override;
    void DisableAllButtons() override;
    void EnableAllButtons() override;
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;
    using KSCasinoHUD::CreateCustomObject;
    void CollectCoinsFrom(engine::Point point) override;

    // ---- Accessors (the setters only store) ----
    virtual int64_t getCurrencyFormatThreshold() { return m_currencyFormatThreshold; }
    virtual void setCurrencyFormatThreshold(int64_t value) { m_currencyFormatThreshold = value; }
    virtual int64_t getDefaultFormatThreshold() { return m_defaultFormatThreshold; }
    virtual void setDefaultFormatThreshold(int64_t value) { m_defaultFormatThreshold = value; }
    // Null when the layout has no cart-button widget.
    virtual KSCartButtonController* getCartButtonController() { return m_cartButtonController; }
    // The HUD removes (and deletes) the controller it holds when it goes.
    virtual void setCartButtonController(KSCartButtonController* controller) {
        m_cartButtonController = controller;
    }
    virtual bool getIsExitingMachine() { return m_isExitingMachine; }
    virtual void setIsExitingMachine(bool value) { m_isExitingMachine = value; }
    virtual bool getRollupStarted() { return m_rollupStarted; }
    virtual void setRollupStarted(bool value) { m_rollupStarted = value; }
    // While set, the plain currency and power-up setters and RefreshHUD do nothing.
    virtual bool getDisableUpdate() { return m_disableUpdate; }
    virtual void setDisableUpdate(bool value) { m_disableUpdate = value; }
    virtual std::string getProfileMaskImage() { return m_profileMaskImage; }
    virtual void setProfileMaskImage(const std::string& value) { m_profileMaskImage = value; }
    virtual bool getIsHUDEnabled() { return m_hudEnabled; }
    virtual void setIsHUDEnabled(bool value) { m_hudEnabled = value; }
    virtual bool getIsHUDHidden() { return m_hudHidden; }
    virtual void setIsHUDHidden(bool value) { m_hudHidden = value; }

    // The display list while the HUD is visible.
    void Draw() override;
    // Shows the player record's values again (nothing while updates are disabled).
    virtual void RefreshHUD(bool animate);
    // A hook for HUDs with native animations; nothing here.
    virtual void PlayNativeAnim(const std::string& name);
    // The web view over a web game has loaded: the XP meter and the Facebook
    // buttons of the Java HUD are set again.
    virtual void NativeHUDLoaded();

    // ---- Numbers and texts ----
    void UpdateHudLabel(const std::string& name, int64_t value, bool animate);
    // Fixed text; the count-up leaves the label alone from now on.
    void UpdateHudLabel(const std::string& name, const std::string& text);
    // A negative value is not shown: the player record is refreshed from the server.
    void SetPrimaryCurrencyInHUD(const std::string& name, int64_t value, bool animate);
    void SetSecondaryCurrencyInHUD(const std::string& name, int64_t value, bool animate);
    void SetPowerupsCountInHUD(const std::string& name, long count, bool animate);
    void SetXPInHUD(const std::string& name, int64_t value, bool animate);
    // The fraction (0 to 1) the meter shows from the next Update; with an XP
    // multiplier the blast meter stands in for "XPMeter".
    void SetMetreProgression(const std::string& name, float fraction);
    // The fraction a meter is shown at; -1 when the layout has no such meter.
    float GetMetreProgression(const std::string& name) const;
    // The label of that name, or null.
    zobrin::KSNumberIncrementerLabel* GetHudLabel(const std::string& name) const;

    // ---- Views, buttons and the web-game HUD ----
    // A named element shown or hidden, also in the Java HUD over a web game
    // (even when the layout has no such element); the last state asked for
    // each name is kept.
    void SetViewVisiblity(const std::string& name, bool visible);
    // The last state asked for the name; false when it was never named.
    bool GetViewVisiblity(const std::string& name) const;
    void ShowWebGameHUD();
    void HideWebGameHUD();
    bool IsWebGameHUDShown() const { return m_webGameHUDShown; }
    // The target of a layout button: its name goes to the delegate while the HUD is visible.
    void ButtonCallBack(engine::Object* button);

    // "primary", "secondary" and "tertiary" to the layout positions of the
    // coin, energy and power-up counters; keys the layout lacks are absent.
    std::map<std::string, engine::Point> GetHUDCurrencyPos() const { return m_currencyPositions; }

    // ---- Profile picture and level-up ----
    void SetProfilePicture();
    void ReSetProfilePicture();
    void ShowLevelUpAnim();
    void PlaySoundCoinFly();
    // Observer of "KSUserDataManager::RefreshUserDataSucess" after a negative balance.
    void RefreshHUDAfterServerSave(engine::Object* notification = nullptr);

    // Whole refreshes run (those not skipped while updates are disabled).
    int GetRefreshCount() const { return m_refreshCount; }

private:
    void LoadHudLayout();
    void OnNativeHUDLoaded(engine::Object*) { NativeHUDLoaded(); }
    void ApplyFontSize(zobrin::KSNumberIncrementerLabel* label, const std::string& name);
    zobrin::KSProfilePicLoader* ProfileLoader() const;

    std::string m_layoutName;
    KSGameDelegate* m_delegate = nullptr;
    bool m_profileMaskFlag = false;
    int m_meterType = 0;
    std::unique_ptr<zobrin::PlatformFontAssetManager> m_fontManager;
    std::map<std::string, zobrin::KSNumberIncrementerLabel*> m_labels;
    std::map<std::string, zobrin::KSMeterObject*> m_meters;
    std::map<std::string, float> m_meterProgress;
    std::map<std::string, engine::Point> m_currencyPositions;
    int64_t m_currencyFormatThreshold = kDefaultThreshold;
    int64_t m_defaultFormatThreshold = kDefaultThreshold;
    KSCartButtonController* m_cartButtonController = nullptr;
    bool m_isExitingMachine = false;
    bool m_rollupStarted = false;
    bool m_disableUpdate = false;
    std::string m_profileMaskImage = "ProfileMask";
    bool m_hudEnabled = true;
    bool m_hudHidden = false;
    bool m_webGameHUDShown = false;
    bool m_observingRefresh = false;
    int m_refreshCount = 0;
    std::map<std::string, bool> m_viewVisible;
};

}  // namespace kestova
