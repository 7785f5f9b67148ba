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

}  // namespace kestova
