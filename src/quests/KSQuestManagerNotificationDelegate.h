// Told by the quest manager when an objective's count moves.
#pragma once

#include "engine/Object.h"

namespace kestova {

class KSQuestManagerNotificationDelegate {
public:
    virtual void KSQuestObjectiveCountUpdate(engine::Object* objective) = 0;

protected:
    ~KSQuestManagerNotificationDelegate() = default;
};

}  // namespace kestova
