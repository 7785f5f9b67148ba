// The rate-us flow's rate-now page (rate now, or maybe later), told to its
// delegate (the rate-us container, not owned). The container builds it but
// never shows it in this product. The page owns its model.
#pragma once

#include "framework/ui/widgets/KSWidgetModel.h"
#include "framework/ui/widgets/KSWidgetView.h"

#include <string>

namespace zobrin {

class KSButton;

class RateUsPromptViewDelegate {
public:
    virtual void NotifyRatingPrompt(bool positive) = 0;

protected:
    ~RateUsPromptViewDelegate() = default;
};

class RateUsPromptModel : public KSWidgetModel {
public:
    void OnModelLoad() override {}
    void OnModelUnload() override {}
};

class RateUsPromptview : public KSWidgetView {
public:
    RateUsPromptview(const std::string& name, RateUsPromptViewDelegate* delegate,
                     const std::string& backgroundLayout);
    ~RateUsPromptview() override = default;

    ZBRDrawable* CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                    bool animated) override;
    void Destroy() override { KSWidgetView::Destroy(); }
    void OnInitcompleted() override {}
    void OnViewLoad() override {}
    void OnViewUnload() override {}
    void OnViewUpdate() override {}

    void RateNowBtnTap(engine::Object* unused);
    void RateLaterBtnTap(engine::Object* unused);

    KSButton* GetRateNowButton() const { return rateNowButton; }
    KSButton* GetMaybeLaterButton() const { return maybeLaterButton; }

private:
    KSButton* rateNowButton = nullptr;
    KSButton* maybeLaterButton = nullptr;
    RateUsPromptViewDelegate* delegate;
    std::string pageName;
};

}  // namespace zobrin
