/*
 * Holds the popup's texts, rewards and countdown, read from one dictionary. The countdown is
 * worked out from the clock on each query, so it does not depend on how often the view updates.
 */
#include "marketing/popups/KSGeneralAdWidgetModel.h"

#include "framework/core/ZBRClock.h"
#include "marketing/KSPlatformEventValues.h"

#include <algorithm>

namespace kestova {

namespace {

// A dictionary entry, or a fresh empty dictionary (one reference, the caller's).
engine::Dictionary* DictionaryOrEmpty(engine::Dictionary* data, const char* key) {
    // A missing key or a value of another type gives an empty dictionary, so the members are not
    // null after loading.
    auto* found = data ? dynamic_cast<engine::Dictionary*>(data->objectForKey(key)) : nullptr;
    if (found) {
        found->retain();
        return found;
    }
    return new engine::Dictionary();
}

}  // namespace

// The countdown starts at construction, not when the data is read.
KSGeneralAdWidgetModel::KSGeneralAdWidgetModel() : m_creationTime(zobrin::ZBRClock::Now()) {}

KSGeneralAdWidgetModel::~KSGeneralAdWidgetModel() {
    engine::safeRelease(m_rewards);
    engine::safeRelease(m_rewardPriority);
}

void KSGeneralAdWidgetModel::InitWithDictionary(engine::Dictionary* data) {
    SetVOVariables(data);
    // A timer of -1 means no countdown.
    if (m_timer == -1) {
        m_timerRunning = false;
        m_timer = 0;
    }
}

void KSGeneralAdWidgetModel::SetVOVariables(engine::Dictionary* data) {
    m_title = TextValue(data, "title");
    m_subTitle = TextValue(data, "subTitle");
    m_preTimerText = TextValue(data, "preTimerText");
    // A missing "timer" keeps the value it had.
    if (data && data->objectForKey("timer")) m_timer = Int64Value(data, "timer");
    // Releases the previous dictionary, so the data can be read again without a leak.
    engine::safeRelease(m_rewards);
    m_rewards = DictionaryOrEmpty(data, "rewards");
    engine::safeRelease(m_rewardPriority);
    m_rewardPriority = DictionaryOrEmpty(data, "rewardPriority");
}

int64_t KSGeneralAdWidgetModel::GetRemainingTime() const {
    if (!m_timerRunning) return 0;
    // Created at 1000 with a timer of 15, it gives 5 at 1010 and 0 from 1015 on.
    return std::max<int64_t>(0, m_timer + m_creationTime - zobrin::ZBRClock::Now());
}

}  // namespace kestova
