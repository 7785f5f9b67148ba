/*
 * Creates the utility on first use; the constructor retains its autoreleased texture array, and
 * the destructor gives that one reference back.
 */
#include "casino/WLUtility.h"

namespace whitelabel {

WLUtility* WLUtility::_instance = nullptr;

WLUtility* WLUtility::GetInstance() {
    if (!_instance) _instance = new WLUtility();  // lives for the process
    return _instance;
}

WLUtility::WLUtility() : m_texturesForRetain(engine::Array::create()) {
    m_texturesForRetain->retain();
}

WLUtility::~WLUtility() {
    engine::safeRelease(m_texturesForRetain);
}

}  // namespace whitelabel
