// The base of the casino HUD: the values it shows, a visible flag, a layout
// and a touch list, and the notices that all its buttons were enabled or
// disabled. The generic HUD derives from it and draws; the casino manager
// holds the installed one (one reference).
#pragma once

#include "engine/Array.h"
#include "engine/Object.h"
#include "engine/Types.h"
#include "framework/display/ZBRInteractionHandler.h"
#include "framework/display/ZBRLayouter.h"

#include <cstdint>
#include <string>

namespace kestova {

class KSCasinoHUD : public engine::Object, public zobrin::ZBRLayouter, public zobrin::ZBRInteractionHandler {
public:
    static constexpr const char* kDisabledAllButtons = "KSCasinoHUD::DisabledAllButtons";
    static constexpr const char* kEnabledAllButtons = "KSCasinoHUD::EnabledAllButtons";

    explicit KSCasinoHUD(int64_t primaryCurrency = 0, int64_t xp = 0, int64_t secondaryCurrency = 0,
                         long powerupsCount = 0);
    ~KSCasinoHUD() override = default;

    virtual void SetPrimaryCurrencyInHUD(int64_t amount) { m_primaryCurrency = amount; }
    virtual void SetXPInHUD(int64_t xp) { m_xp = xp; }
    virtual void SetLevelInHUD(int64_t level) { m_level = level; }
    virtual void SetSecondaryCurrencyInHUD(int64_t amount) { m_secondaryCurrency = amount; }
    virtual void SetPowerupsCountInHUD(long count) { m_powerupsCount = count; }
    virtual int64_t GetPrimaryCurrencyInHUD() { return m_primaryCurrency; }
    virtual int64_t GetSecondaryCurrencyInHUD() { return m_secondaryCurrency; }
    virtual long GetPowerupsCountInHUD() { return m_powerupsCount; }
    virtual void BackButtonFuntion() {}
    // Drawing after the screens; nothing in the base.
    virtual void PostDraw() {}
    virtual void Update(int64_t elapsed) { (void)elapsed; }
    // Every touchable of the touch list, then the matching notice.
    virtual void DisableAllButtons();
    virtual void EnableAllButtons();
    // The display objects up to the first one that is not a touchable.
    virtual void DisableAllButtonsExcept(engine::Array* except);
    virtual void EnableAllButtonsExcept(engine::Array* except);
    // The layouter's hook for custom entries: the six-number form with the
    // entry's first text and its geometry cut to whole numbers.
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;
    // Builds nothing in the base.
    virtual zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const std::string& text, int x,
                                                    int y, int width, int height);
    virtual void UpdateLevelProgressionToWebGameHUD() {}
    virtual void CollectCoinsFrom(engine::Point point) { (void)point; }

    bool getIsHudVisible() const { return m_visible; }
    // Hidden disables every button, visible enables them all.
    void setIsHudVisible(bool visible);
    void LayoutScreen(const std::string& layoutName, int sheetCount) { LoadLayout(layoutName, sheetCount); }

private:
    int64_t m_primaryCurrency;
    int64_t m_xp;
    int64_t m_secondaryCurrency;
    int64_t m_level = 0;
    long m_powerupsCount;
    bool m_visible = true;
};

}  // namespace kestova
