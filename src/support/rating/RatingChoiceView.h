// The rate-us flow's first page: whether the player is having fun, yes or
// no, told to its delegate (the rate-us container, not owned). Its buttons and
// texts belong to its display list; the page owns its model.
#pragma once

#include "framework/ui/widgets/KSWidgetModel.h"
#include "framework/ui/widgets/KSWidgetView.h"

#include <string>

namespace zobrin {

class KSButton;
class ZBRBasicObject;

class RatingChoiceViewDelegate {
public:
    virtual void NotifyRatingChoice(bool positive) = 0;

protected:
    ~RatingChoiceViewDelegate() = default;
};

class RatingChoiceModel : public KSWidgetModel {
public:
    void OnModelLoad() override {}
    void OnModelUnload() override {}
};

class RatingChoiceView : public KSWidgetView {
public:
    RatingChoiceView(const std::string& name, RatingChoiceViewDelegate* delegate)
        : KSWidgetView(name), delegate(delegate), pageName(name) {}
    ~RatingChoiceView() override = default;

    ZBRDrawable* CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                    bool animated) override;
    void Destroy() override { KSWidgetView::Destroy(); }
    void OnInitcompleted() override {}
    void OnViewLoad() override {}
    void OnViewUnload() override {}
    void OnViewUpdate() override {}

    void YesButtonTap(engine::Object* unused);
    void NoButtonTap(engine::Object* unused);

    KSButton* GetYesButton() const { return yesButton; }
    KSButton* GetNoButton() const { return noButton; }
    KSButton* GetRateButton() const { return rateButton; }
    KSButton* GetLaterButton() const { return laterButton; }
    ZBRBasicObject* GetTitle() const { return title; }

private:
    KSButton* AddButton(engine::String* frameName, const layoutData& entry, bool animated,
                        engine::SEL_CallFuncO callback, bool shown);

    KSButton* yesButton = nullptr;
    KSButton* noButton = nullptr;
    KSButton* rateButton = nullptr;
    KSButton* laterButton = nullptr;
    RatingChoiceViewDelegate* delegate;
    ZBRBasicObject* title = nullptr;
    ZBRBasicObject* firstContent = nullptr;
    ZBRBasicObject* secondContent = nullptr;
    std::string pageName;
};

}  // namespace zobrin
