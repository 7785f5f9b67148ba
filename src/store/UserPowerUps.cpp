/*
 * Keeps the references to the list's two dictionaries paired, and gathers the ids to highlight
 * until the view is told to clear them.
 */
#include "store/UserPowerUps.h"

#include "engine/Dictionary.h"

namespace kestova {

UserPowerUpsModel::~UserPowerUpsModel() {
    engine::safeRelease(m_userPowerUps);
    engine::safeRelease(m_descriptions);
}

void UserPowerUpsModel::setUserPowerUps(engine::Dictionary* powerUps) {
    engine::assignRetained(m_userPowerUps, powerUps);
}

void UserPowerUpsModel::setPowerUpDescriptions(engine::Dictionary* descriptions) {
    engine::assignRetained(m_descriptions, descriptions);
}

void UserPowerUpsView::HighlightPowerUpItems(engine::Dictionary* items, bool animated) {
    auto* powerUps = items ? dynamic_cast<engine::Dictionary*>(items->objectForKey("powerup")) : nullptr;
    // Returning here also leaves the animation flag of the earlier call in place.
    if (!powerUps) return;
    // With "a" and "b" highlighted, keys "b" and "c" give "a", "b" and "c".
    for (const std::string& id : powerUps->keys()) m_highlighted.insert(id);
    m_highlightAnimated = animated;
}

}  // namespace kestova
