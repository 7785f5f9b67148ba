/*
 * Chains two saves of the user record through one shared observer. m_waiting is true exactly while
 * that observer is registered, so several requests made during one wait share a single follow-up
 * save.
 */
#include "rewards/popups/RewardSaveSequence.h"

#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRProcessState.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameEvents.h"
#include "game/user/KSUserDataManager.h"

namespace kestova {

RewardSaveSequence* RewardSaveSequence::Get() {
    // Never destroyed: an observer that outlives every popup.
    static RewardSaveSequence* sequence = new RewardSaveSequence();
    return sequence;
}

// Drops a follow-up save that is still waiting; it is not sent later.
void RewardSaveSequence::Purge() {
    RewardSaveSequence* sequence = Get();
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->removeObserver(
        sequence, KSGameEvents::SaveOffsetDataCallCompleted);
    sequence->m_waiting = false;
}

namespace {

const zobrin::ZBRResetEntry kReset(zobrin::ZBRResetLayer::kFeature, "RewardSaveSequence",
                                   &RewardSaveSequence::Purge);

}  // namespace

void RewardSaveSequence::SaveOffsetsThenModified() {
    KSUserDataManager* users = KSGame::GetUserDataManager();
    if (!users) return;
    // Must come before the progress test below, which is meant to see this save as well as an
    // earlier one.
    users->SaveOffsetUserData();
    RewardSaveSequence* sequence = Get();
    if (!users->getOffsetServerCallInProgress()) {
        // Nothing on its way (or a wait already set up, which sends it then).
        if (!sequence->m_waiting) users->SaveModifiedUserData();
        return;
    }
    if (sequence->m_waiting) return;
    sequence->m_waiting = true;
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->addObserver(
        sequence, engine::callfuncO_selector(&RewardSaveSequence::OffsetSaveAnswered),
        KSGameEvents::SaveOffsetDataCallCompleted, nullptr);
}

void RewardSaveSequence::OffsetSaveAnswered(engine::Object*) {
    // Unregistered before the next save, so a later offset answer does not trigger another one.
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->removeObserver(
        this, KSGameEvents::SaveOffsetDataCallCompleted);
    m_waiting = false;
    // The manager is looked up again, as it may have changed or gone since the request.
    if (KSUserDataManager* users = KSGame::GetUserDataManager()) users->SaveModifiedUserData();
}

}  // namespace kestova
