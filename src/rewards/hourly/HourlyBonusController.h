// The hourly bonus widget's controller: it asks the game server for the bonus
// (a claim the server outbox keeps until the server settles it) behind the
// loading spinner, which waits for the claim's first try only, and hands the
// collect tap, the finish and the watch-ad and survey buttons to its delegate
// (the game delegate, not owned). The reward is shown when the server paid
// it, also when that comes after a resend. It hears the outcomes as the
// user-data manager's notifications while it is in the widget registry,
// which owns and deletes it.
#pragma once

#include "engine/Object.h"
#include "engine/Types.h"
#include "framework/ui/widgets/KSWidgetController.h"
#include "rewards/hourly/HourlyBonusControllerDelegate.h"

#include <cstdint>
#include <string>

namespace zobrin {

class HourlyBonusController : public engine::Object, public KSWidgetController {
public:
    // The currency number sent with a collect, for every controller.
    static int32_t biHourlyRewardCurrency;
    static constexpr const char* kLoaderName = "ProgressSpinner";

    HourlyBonusController(KSWidgetModel* model, KSWidgetView* view, const std::string& name,
                          HourlyBonusControllerDelegate* delegate);
    ~HourlyBonusController() override;

    virtual engine::Point getCollectionOrigin() { return collectionOrigin; }
    virtual void setCollectionOrigin(engine::Point origin) { collectionOrigin = origin; }
    void OnControllerAdded() override;
    void OnControllerRemoved() override;

    // The collect tap: the loader, then the server's collect call.
    void OnCollectButtonClick();
    // The claim's outcome: a boolean text.
    void HourlyBonusCollect(engine::Object* result);
    // The claim's first try ended unsettled; it waits in the outbox.
    void HourlyBonusCollectWaiting(engine::Object* unused);
    void WatchAD();
    void TakeSurvey();
    void OnTimerFinish();
    HourlyBonusControllerDelegate* GetDelegate() const { return delegate; }
    // Runs the view's update now.
    void ControllerUpdate(int64_t time);

    int32_t GetFailedCollects() const { return failedCollects; }
    bool IsCollecting() const { return collecting; }
    bool IsClaimWaiting() const { return claimWaiting; }

private:
    void SendCollect(int32_t currency);
    int64_t Amount() const;
    void EndCollectWait();

    HourlyBonusControllerDelegate* delegate;
    engine::Point collectionOrigin;
    int32_t failedCollects = 0;
    // Between a collect call and its outcome; an answer outside one (a
    // second success notice, the status call of another owner) is not ours.
    bool collecting = false;
    // A claim of this controller's waits in the outbox: its outcome is shown.
    bool claimWaiting = false;
    bool observing = false;
};

}  // namespace zobrin
