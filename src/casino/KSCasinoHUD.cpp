/*
 * Turns the HUD's buttons on and off as a group and tells the rest of the game about it through
 * the notification center. The visible flag goes through the same two methods, so showing or
 * hiding posts the notice too, while the variants with exceptions post none.
 */
#include "casino/KSCasinoHUD.h"

#include "framework/core/ZBRNotificationCenter.h"
#include "framework/display/ZBRTouchable.h"
#include "framework/display/layoutData.h"

#include <vector>

namespace kestova {

namespace {

// Elements up to the first that is not a touchable: that one ends the list.
std::vector<zobrin::ZBRTouchable*> TouchablesOf(engine::Array* objects) {
    // Order matters: from a touchable, a label and another touchable only the first is listed. A
    // null element ends the list as well.
    std::vector<zobrin::ZBRTouchable*> list;
    if (!objects) return list;
    for (engine::Object* object : *objects) {
        auto* touchable = dynamic_cast<zobrin::ZBRTouchable*>(object);
        if (!touchable) break;
        list.push_back(touchable);
    }
    return list;
}

}  // namespace

KSCasinoHUD::KSCasinoHUD(int64_t primaryCurrency, int64_t xp, int64_t secondaryCurrency, long powerupsCount)
    : m_primaryCurrency(primaryCurrency),
      m_xp(xp),
      m_secondaryCurrency(secondaryCurrency),
      m_powerupsCount(powerupsCount) {}

void KSCasinoHUD::DisableAllButtons() {
    DisableAllInteractions();
    // Posted after the change, so an observer finds the buttons already disabled.
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(kDisabledAllButtons);
}

void KSCasinoHUD::EnableAllButtons() {
    EnableAllInteractions();
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(kEnabledAllButtons);
}

void KSCasinoHUD::DisableAllButtonsExcept(engine::Array* except) {
    // The list built below holds bare pointers, so the array is kept alive until the call is over.
    if (except) except->retain();
    DisableAllInteractionsExcept(TouchablesOf(except));
    if (except) except->release();
}

void KSCasinoHUD::EnableAllButtonsExcept(engine::Array* except) {
    if (except) except->retain();
    EnableAllInteractionsExcept(TouchablesOf(except));
    if (except) except->release();
}

void KSCasinoHUD::setIsHudVisible(bool visible) {
    // Set before the virtual calls, so overrides and observers already read the new value.
    m_visible = visible;
    if (visible)
        EnableAllButtons();
    else
        DisableAllButtons();
}

zobrin::ZBRDrawable* KSCasinoHUD::CreateCustomObject(engine::String* frameName,
                                                     const zobrin::layoutData& entry, bool) {
    // Casting cuts toward zero, 10.9 to 10 and -10.9 to -10; derived HUDs can override just the
    // six-number form.
    return CreateCustomObject(frameName, entry.name, static_cast<int>(entry.x), static_cast<int>(entry.y),
                              static_cast<int>(entry.w), static_cast<int>(entry.h));
}

zobrin::ZBRDrawable* KSCasinoHUD::CreateCustomObject(engine::String*, const std::string&, int, int, int,
                                                     int) {
    return nullptr;
}

}  // namespace kestova
