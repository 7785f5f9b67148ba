// The hourly bonus widget's controller: it asks the game server for the bonus
// behind the loading spinner, retries a failed collect (twice over its whole
// life), and hands the collect tap, the finish and the watch-ad and survey
// buttons to its delegate (the game delegate, not owned). It hears the
// server's answer as the user-data manager's notification while it is in the
// widget registry, which owns and deletes it.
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
    // Failures in a controller's life that are sent again.
    static constexpr int32_t kRetriedFailures = 2;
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
    // The server's answer: a boolean text.
    void HourlyBonusCollect(engine::Object* result);
    void WatchAD();
    void TakeSurvey();
    void OnTimerFinish();
    HourlyBonusControllerDelegate* GetDelegate() const { return delegate; }
    // Runs the view's update now.
    void ControllerUpdate(int64_t time);

    int32_t GetFailedCollects() const { return failedCollects; }
    bool IsCollecting() const { return collecting; }

private:
    void SendCollect(int32_t currency);
    int64_t Amount() const;

    HourlyBonusControllerDelegate* delegate;
    engine::Point collectionOrigin;
    int32_t failedCollects = 0;
    // Between a collect call and its outcome; an answer outside one (a
    // second success notice, the status call of another owner) is not ours.
    bool collecting = false;
    bool observing = false;
};

}  // namespace zobrin
