// The star page: stars from the layout's "RateStar" entries (one to five),
// a tap lighting the stars up to the one tapped, and the count handed on
// once the pause after the tap is over.
#include "support/rating/RatingStarsView.h"

#include "framework/display/Tweener.h"
#include "framework/ui/controls/KSButton.h"
#include "support/RateUsTestKit.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Keeps each count it is given, so the test can see both that nothing has arrived yet and that the
// count arrives once.
class RecordingRater : public zobrin::RatingStarViewDelegate {
public:
    virtual ~RecordingRater() = default;
    void NotifyRatingStars(int32_t stars) override { counts.push_back(stars); }
    std::vector<int32_t> counts;
};

class RatingStarsViewTest : public zbrtest::RateUsTest {};

TEST_F(RatingStarsViewTest, ATapLightsTheStarsUpToItAndHandsTheCountOnAfterThePause) {
    // Six entries are offered although the page takes five stars at most. They all lie at the same
    // place, so the test presses the star buttons themselves rather than a point on the screen.
    std::string objects;
    for (const char* name : {"RateStar1", "RateStar2", "RateStar3", "RateStar4", "RateStar5", "RateStar6"})
        objects += std::string(objects.empty() ? "" : ",") + R"({"name": ")" + name +
                   R"(", "type": "Animation", "x": 100, "y": 100, "w": 40, "h": 40})";
    Package({{"RatingStars_layout_iPhone4.json",
              R"({"screenName": "RatingStars", "objects": [)" + objects + "]}"}});
    RecordingRater rater;
    auto* page = new zobrin::RatingStarsView("RatingStars", &rater);
    auto* model = new zobrin::RatingStarsModel();
    model->AddLayout("RatingStars", 1);
    page->initWithModel(model);
    for (int slot = 0; slot < zobrin::RatingStarsView::kStars; ++slot)
        ASSERT_NE(page->GetStar(slot), nullptr);

    // Slot 2 is the third star: slots 0 to 2 go to frame 1, the rest stay at frame 0, and the
    // chosen count is 3.
    Tap(page->GetStar(2));
    for (int slot = 0; slot < zobrin::RatingStarsView::kStars; ++slot)
        EXPECT_EQ(page->GetStar(slot)->GetFrame(), slot <= 2 ? 1 : 0) << slot;
    EXPECT_EQ(page->GetChosenStars(), 3);
    // After 29 updates nothing may have been handed on, and after 32 the count must be there. The
    // pause may therefore end anywhere from the 30th to the 32nd update without failing the test.
    for (int frame = 0; frame < 29; ++frame) zobrin::Tweener::UpdateTweens();
    EXPECT_TRUE(rater.counts.empty());
    for (int frame = 0; frame < 3; ++frame) zobrin::Tweener::UpdateTweens();
    EXPECT_EQ(rater.counts, std::vector<int32_t>{3});
    // The rater is a local object that the page points to, so the page is destroyed before the
    // rater goes out of scope.
    page->Destroy();
}

}  // namespace
