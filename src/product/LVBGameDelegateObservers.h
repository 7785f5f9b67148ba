// The framework notifications the product delegate reacts to. The object has
// no state of its own: each handler asks the hub for the installed product
// delegate anew, so a handler that runs after the delegate was replaced finds
// the current one (or none). The delegate owns one per game start (one
// reference) and replaces it on a reload; the destructor removes every
// observation.
#pragma once

#include "engine/Object.h"

namespace lvb {

class LVBGameDelegateObservers : public engine::Object {
public:
    static constexpr int kObservationCount = 12;
    // Every notification observed, in the order AddAllObservers starts them.
    static const char* const kNotifications[kObservationCount];

    LVBGameDelegateObservers() = default;
    ~LVBGameDelegateObservers() override;

    void AddAllObservers();
    void RemoveAllObserversInInstance();

    void QuestSetCompleted(engine::Object* questSet);
    void ObjectiveCompleted(engine::Object* object);
    void QuestCompleted(engine::Object* quest);
    void PromoReward(engine::Object* data);
    void PromoRewardExpired(engine::Object* data);
    void PromoRewardClaimed(engine::Object* data);
    void CloudAnimationCompleted(engine::Object* object);
    void RevealAnimationCompleted(engine::Object* object);
    void ShowPurchaseCancelledPopup(engine::Object* object);
    void HideFennicViewsViaNotification(engine::Object* object);
    void ShowFennicViewsViaNotification(engine::Object* object);
    // After 200 frames, the delegate's leaderboard reward check.
    void OnGenericRewardClose(engine::Object* object);
    void GenericRewardCloseDelayEnded();
};

}  // namespace lvb
