// The product's HUD: built from its layout, it keeps where the layout puts
// the coin, energy and power-up counters, so that reward flights know where
// to land. The casino manager holds the installed HUD; the layout's objects
// belong to the HUD's display list. Main thread only.
#pragma once

#include "casino/KSCasinoHUD.h"
#include "engine/Types.h"
#include "framework/display/ZBRLayouter.h"

#include <map>
#include <string>

namespace kestova {

class KSGenericHud : public KSCasinoHUD, public zobrin::ZBRLayouter {
public:
    static constexpr const char* kCurrencyPosType = "CurrencyPos";

    explicit KSGenericHud(const std::string& layoutName) : m_layoutName(layoutName) {}

    // Builds the HUD from its layout (one sprite sheet).
    void LoadContent() { LoadLayout(m_layoutName, 1); }
    // The display list, after the screens.
    void PostDraw() override { Draw(); }

    // "primary", "secondary" and "tertiary" to the layout positions of the
    // coin, energy and power-up counters; keys the layout lacks are absent.
    std::map<std::string, engine::Point> GetHUDCurrencyPos() const { return m_currencyPos; }

    // Shows the player's currencies, XP and level again; the counters arrive
    // with the HUD's widgets, so there is nothing to show yet.
    virtual void RefreshHUD(bool flag) { (void)flag; }

    // "CurrencyPos" entries record their position; the HUD builds nothing else yet.
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;

private:
    std::string m_layoutName;
    std::map<std::string, engine::Point> m_currencyPos;
};

}  // namespace kestova
