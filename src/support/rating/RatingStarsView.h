// A star-rating page: five star buttons; a tap lights the stars up to the one
// tapped and, after a short pause, hands the star count to its delegate (not
// owned). Nothing in the game builds it yet. The page owns its model.
#pragma once

#include "framework/ui/widgets/KSWidgetModel.h"
#include "framework/ui/widgets/KSWidgetView.h"

#include <cstdint>
#include <string>

namespace zobrin {

class KSButton;

class RatingStarViewDelegate {
public:
    virtual void NotifyRatingStars(int32_t stars) = 0;

protected:
    ~RatingStarViewDelegate() = default;
};

class RatingStarsModel : public KSWidgetModel {
public:
    void OnModelLoad() override {}
    void OnModelUnload() override {}
};

class RatingStarsView : public KSWidgetView {
public:
    static constexpr int kStars = 5;

    RatingStarsView(const std::string& name, RatingStarViewDelegate* delegate)
        : KSWidgetView(name), delegate(delegate) {}
    ~RatingStarsView() override;

    ZBRDrawable* CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                    bool animated) override;
    void Destroy() override { KSWidgetView::Destroy(); }
    void OnInitcompleted() override {}
    void OnViewLoad() override {}
    void OnViewUnload() override {}
    void OnViewUpdate() override {}

    // The value is the star number (1 to 5) as a framework string.
    void OnRatingStarTap(engine::Object* star);
    void RatingActionCompleted();
    void RatingTweenStep(engine::Object*) {}

    KSButton* GetStar(int slot) const { return slot >= 0 && slot < kStars ? stars[slot] : nullptr; }
    int32_t GetChosenStars() const { return chosenStars; }

private:
    KSButton* stars[kStars] = {};
    RatingStarViewDelegate* delegate;
    int32_t chosenStars = 0;
};

}  // namespace zobrin
