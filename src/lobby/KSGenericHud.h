// The product's HUD: built from its layout, it keeps where the layout puts
// the coin, energy and power-up counters, so that reward flights know where
// to land. The casino manager holds the installed HUD; the layout's objects
// belong to the HUD's display list. Main thread only.
#pragma once

#include "casino/KSCasinoHUD.h"
#include "engine/Types.h"
#include "framework/display/ZBRLayouter.h"
#include "store/KSCartButtonController.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kestova {

class KSGameDelegate;

class KSGenericHud : public KSCasinoHUD {
public:
    static constexpr const char* kCurrencyPosType = "CurrencyPos";

    explicit KSGenericHud(const std::string& layoutName) : m_layoutName(layoutName) {}
    // The HUD of a game delegate; the flag and the meter type are the HUD's
    // own (its widgets arrive with the lobby). The delegate is not retained.
    KSGenericHud(KSGameDelegate* delegate, const std::string& layoutName, bool flag, int meterType)
        : m_layoutName(layoutName), m_delegate(delegate), m_flag(flag), m_meterType(meterType) {}
    const std::string& GetLayoutName() const { return m_layoutName; }
    KSGameDelegate* GetDelegate() const { return m_delegate; }
    int GetMeterType() const { return m_meterType; }
    bool GetFlag() const { return m_flag; }

    // Builds the HUD from its layout (one sprite sheet).
    void LoadContent() { LoadLayout(m_layoutName, 1); }
    // The display list, after the screens.
    void PostDraw() override { Draw(); }

    // "primary", "secondary" and "tertiary" to the layout positions of the
    // coin, energy and power-up counters; keys the layout lacks are absent.
    std::map<std::string, engine::Point> GetHUDCurrencyPos() const { return m_currencyPos; }

    // Shows the player's currencies, XP and level again; the counters arrive
    // with the HUD's widgets, so there is nothing to show yet.
    virtual void RefreshHUD(bool flag) {
        (void)flag;
        if (!m_disableUpdate) ++m_refreshCount;
    }
    int GetRefreshCount() const { return m_refreshCount; }
    void setDisableUpdate(bool disabled) { m_disableUpdate = disabled; }
    bool getDisableUpdate() const { return m_disableUpdate; }
    // A balance in the named label (with force even when unchanged); the
    // label arrives with the HUD's widgets, so the value is only kept.
    void SetPrimaryCurrencyInHUD(const std::string& label, int64_t value, bool force) {
        (void)label;
        (void)force;
        KSCasinoHUD::SetPrimaryCurrencyInHUD(value);
    }
    void SetSecondaryCurrencyInHUD(const std::string& label, int64_t value, bool force) {
        (void)label;
        (void)force;
        KSCasinoHUD::SetSecondaryCurrencyInHUD(value);
    }
    using KSCasinoHUD::SetPrimaryCurrencyInHUD;
    using KSCasinoHUD::SetSecondaryCurrencyInHUD;
    // The HUD over a running web game, through the native HUD; hiding it
    // sets the hidden flag, showing it clears the flag.
    void ShowWebGameHUD();
    void HideWebGameHUD();
    bool IsWebGameHUDShown() const { return m_webGameHUDShown; }
    bool getIsHUDHidden() const { return m_hudHidden; }
    void setIsHUDHidden(bool hidden) { m_hudHidden = hidden; }
    // Every button, also those of the Java HUD over a web game; the enabled
    // flag follows the last of the two.
    void EnableAllButtons() override;
    void DisableAllButtons() override;
    bool getIsHUDEnabled() const { return m_hudEnabled; }
    void setIsHUDEnabled(bool enabled) { m_hudEnabled = enabled; }
    // A named element shown or hidden, also in the Java HUD over a web game;
    // the HUD keeps the last state asked for each name.
    void SetViewVisiblity(const std::string& name, bool visible);
    // The last state asked for the name; false when it was never named.
    bool GetViewVisiblity(const std::string& name) const;
    // Null once the HUD was left without one.
    KSCartButtonController* getCartButtonController() { return m_cartButtonController.get(); }
    // Replaces the HUD's cart-button controller (null leaves it without one).
    void setCartButtonController(std::unique_ptr<KSCartButtonController> controller) {
        m_cartButtonController = std::move(controller);
    }

    // A text in the named label and a progress (0 to 1) in the named meter;
    // the labels and meters arrive with the HUD's widgets, so the last value
    // of each is kept.
    void UpdateHudLabel(const std::string& label, const std::string& text) { m_labels[label] = text; }
    void SetMetreProgression(const std::string& meter, float progress) { m_meters[meter] = progress; }
    std::string GetHudLabel(const std::string& label) const {
        auto found = m_labels.find(label);
        return found == m_labels.end() ? std::string() : found->second;
    }
    float GetMetreProgression(const std::string& meter) const {
        auto found = m_meters.find(meter);
        return found == m_meters.end() ? -1.0f : found->second;
    }
    // Whether the player is leaving a machine (the back button says so).
    void setIsExitingMachine(bool exiting) { m_isExitingMachine = exiting; }
    bool getIsExitingMachine() const { return m_isExitingMachine; }
    // The coin flights started, by their start point.
    void CollectCoinsFrom(engine::Point point) override { m_coinFlights.push_back(point); }
    const std::vector<engine::Point>& GetCoinFlights() const { return m_coinFlights; }

    // "CurrencyPos" entries record their position and "Button" entries become
    // the HUD's buttons; the HUD builds nothing else yet.
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;

private:
    std::string m_layoutName;
    KSGameDelegate* m_delegate = nullptr;
    bool m_flag = false;
    int m_meterType = 0;
    bool m_disableUpdate = false;
    int m_refreshCount = 0;
    bool m_webGameHUDShown = false;
    bool m_hudHidden = false;
    bool m_hudEnabled = true;
    std::map<std::string, bool> m_viewVisible;
    std::unique_ptr<KSCartButtonController> m_cartButtonController =
        std::make_unique<KSCartButtonController>();
    std::map<std::string, engine::Point> m_currencyPos;
    std::map<std::string, std::string> m_labels;
    std::map<std::string, float> m_meters;
    bool m_isExitingMachine = false;
    std::vector<engine::Point> m_coinFlights;
};

}  // namespace kestova
