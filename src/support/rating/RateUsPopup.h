// The rate-us popup: hosts the rate-us container, whose flow asks whether the
// player enjoys the game and closes the popup when it ends. The popup queue
// and then the screen stack own it; the container is its display child and
// its controller is registered under "RateUsController" while it is loaded.
#pragma once

#include "framework/ui/KSPopupScreen.h"
#include "support/rating/RateUsWidgetView.h"

namespace lvb {

class RateUsPopup : public zobrin::KSPopupScreen, public zobrin::RateUsWidgetViewDelegate {
public:
    static constexpr const char* kWidgetName = "RateUsWidget";
    static constexpr const char* kControllerName = "RateUsController";
    static constexpr const char* kChoiceLayout = "RateUsHavingFunPopup";
    static constexpr const char* kPromptLayout = "RatingAlertPopup";
    static constexpr const char* kFeedbackLayout = "RateUsFeedbackPopup";
    static constexpr const char* kBackgroundLayout = "MediumPopupBG";
    static constexpr const char* kStoreUrlKey = "rateFeedbackURL";

    RateUsPopup() : KSPopupScreen(true, true) {}
    ~RateUsPopup() override = default;

    void LoadContent() override;
    // The controller leaves the registry with the popup, so that nothing
    // refreshes a container that is gone.
    void UnloadContent() override;
    void NotifyRatingFlowComplete() override;

    zobrin::RateUsWidgetView* GetContainer() const { return m_container; }

private:
    zobrin::RateUsWidgetView* m_container = nullptr;
    zobrin::RateUsWidgetController* m_controller = nullptr;
};

}  // namespace lvb
