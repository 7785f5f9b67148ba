// Saves a reward popup's credit: the record's offsets, then its modified
// values once the offset save has been answered. The modified values carry
// the balances as totals; sent while the offsets are still on their way, the
// server may apply the total first and the offsets on top of it, counting the
// reward twice. A process-lived object, so that the second save still goes
// when the popup that asked for it has already closed. Main thread only.
#pragma once

#include "engine/Object.h"

namespace kestova {

class RewardSaveSequence : public engine::Object {
public:
    // SaveOffsetUserData, then SaveModifiedUserData: at once when no offset
    // save is out, else when its answer (success or failure) arrives.
    static void SaveOffsetsThenModified();

    void OffsetSaveAnswered(engine::Object* result);
    // Waits for nothing any more, as at library load.
    static void Purge();

private:
    static RewardSaveSequence* Get();
    bool m_waiting = false;
};

}  // namespace kestova
