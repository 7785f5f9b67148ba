#include "rewards/popups/LVBGenericRewardPopup.h"

namespace lvb {

LVBGenericRewardPopup::LVBGenericRewardPopup(engine::Dictionary* status, int type, int64_t amount, bool flag)
    : KSPopupScreen(true, true), m_status(status), m_type(type), m_amount(amount), m_flag(flag) {
    if (m_status) m_status->retain();
}

LVBGenericRewardPopup::~LVBGenericRewardPopup() {
    engine::safeRelease(m_status);
}

}  // namespace lvb
