// The rate-us container: the one widget of the rate-us popup, which owns the
// flow's pages and switches between them. The choice page shows first; yes
// sends the player to the store's rating page (and remembers the version
// rated), no shows the feedback page, whose answers go to analytics before a
// thanks popup. Every step is reported with the placement that triggered the
// flow. The container owns its pages (and their models until they take
// them); its controller holds the flow delegate (the popup, not owned).
#pragma once

#include "engine/Array.h"
#include "framework/ui/widgets/KSWidgetController.h"
#include "framework/ui/widgets/KSWidgetModel.h"
#include "framework/ui/widgets/KSWidgetView.h"
#include "support/rating/RateUsPromptview.h"
#include "support/rating/RatingChoiceView.h"
#include "support/rating/RatingFeedbackView.h"

#include <cstdint>
#include <string>

namespace zobrin {

class RateUsWidgetViewDelegate {
public:
    // The flow has ended: the popup is to close.
    virtual void NotifyRatingFlowComplete() = 0;

protected:
    ~RateUsWidgetViewDelegate() = default;
};

class RateUsWidgetModel : public KSWidgetModel {
public:
    explicit RateUsWidgetModel(const std::string& storeUrl) : storeUrl(storeUrl) {}
    void OnModelLoad() override {}
    void OnModelUnload() override {}
    std::string GetStoreUrl() const { return storeUrl; }

private:
    std::string storeUrl;
};

class RateUsWidgetController : public KSWidgetController {
public:
    RateUsWidgetController(KSWidgetModel* model, KSWidgetView* view, const std::string& name,
                           RateUsWidgetViewDelegate* delegate)
        : KSWidgetController(model, view, name), flowDelegate(delegate) {}
    ~RateUsWidgetController() override = default;
    void OnControllerAdded() override;
    void OnControllerRemoved() override;
    RateUsWidgetViewDelegate* GetDelegate() const { return flowDelegate; }

private:
    RateUsWidgetViewDelegate* flowDelegate;
};

class RateUsWidgetView : public KSWidgetView,
                         public RatingChoiceViewDelegate,
                         public RateUsPromptViewDelegate,
                         public RatingFeedbackViewDelegate {
public:
    static constexpr const char* RATED_GAME_VERSION = "RatedGameVersion";
    static constexpr const char* kRateUsFlowAction = "RateUsFlow";
    static constexpr const char* kThanksPopup = "PurchaseCancelledFeedbackThanks";
    static constexpr const char* kChoicePage = "RatingChoice";
    static constexpr const char* kPromptPage = "RateUsPromptview";
    static constexpr const char* kFeedbackPage = "RatingFeedbackView";

    RateUsWidgetView(const std::string& name, const std::string& choiceLayout,
                     const std::string& promptLayout, const std::string& feedbackLayout,
                     const std::string& backgroundLayout);
    ~RateUsWidgetView() override;

    virtual std::string getTriggeredFrom() const { return triggeredFrom; }
    virtual void setTriggeredFrom(const std::string& name) { triggeredFrom = name; }
    ZBRDrawable* CreateCustomObject(engine::String*, const layoutData&, bool) override { return nullptr; }
    void Destroy() override { KSWidgetView::Destroy(); }
    void OnInitcompleted() override;
    void OnViewLoad() override {}
    void OnViewUnload() override {}
    void OnViewUpdate() override {}

    void NotifyRatingChoice(bool positive) override;
    void NotifyRatingPrompt(bool positive) override;
    void NotifyRatingFeedback(engine::Array* analyticsIds, engine::Array* slotNumbers) override;
    void NotifyCloseBtnPressed() override;

    RatingChoiceView* GetChoicePage() const { return choicePage; }
    RateUsPromptview* GetPromptPage() const { return promptPage; }
    RatingFeedbackView* GetFeedbackPage() const { return feedbackPage; }
    bool IsFeedbackShown() const { return feedbackShown; }

private:
    RateUsWidgetViewDelegate* FlowDelegate() const;
    std::string StoreUrl() const;
    void FlowComplete();
    void ShowFeedbackPage();
    void StoreRatedVersion();
    void TrackShown(const std::string& popup);
    void TrackAction(const std::string& popup, const std::string& label, const std::string& second = "",
                     const std::string& third = "");

    RatingChoiceView* choicePage = nullptr;
    RateUsPromptview* promptPage = nullptr;
    RatingFeedbackView* feedbackPage = nullptr;
    RatingChoiceModel* choiceModel;
    RatingFeedbackModel* feedbackModel;
    RateUsPromptModel* promptModel;
    std::string backgroundLayout;
    std::string triggeredFrom;
    bool feedbackShown = false;
    bool pagesBuilt = false;
};

}  // namespace zobrin
