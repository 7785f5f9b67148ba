/*
 * Builds the scratch card stage from a setup, steps it frame by frame and taps its cards through
 * the view's touch handling. The scene holds one stage at a time: Build destroys the former one,
 * and a null view means there is none. The recorder stays outside that cycle and keeps its reports
 * from one stage to the next.
 */
#include "support/DailyBonusScratcherKit.h"

#include "audio/AudioRecorder.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/controls/KSIncrementerLabel.h"
#include "rewards/dailybonus/DailyBonusScratcherWidgetModel.h"
#include "rewards/dailybonus/ScratchCardHolder.h"
#include "rewards/dailybonus/ScratchCardObject.h"

#include <algorithm>
#include <cmath>

namespace zbrtest {

int DrawFor(double fraction) {
    // Scales by 2^31, so 0.5 gives 1073741824. The fraction must stay below 1: 1.0 would give
    // 2147483648, one more than an int holds.
    return static_cast<int>(std::llround(fraction * 2147483648.0));
}

size_t EffectsPlayed(const std::string& path) {
    const auto calls = engine::hosttest::audioCalls();
    return static_cast<size_t>(std::count_if(
        calls.begin(), calls.end(),
        [&](const engine::hosttest::AudioCall& c) { return c.action == "playEffect" && c.path == path; }));
}

void DailyBonusScratcherScene::TearDown() {
    Destroy();
    DailyBonusWheelScene::TearDown();
}

void DailyBonusScratcherScene::Destroy() {
    // The controller was given the view's pointer, so it goes first. Clearing the pointer
    // afterwards lets Build and TearDown call this with no stage standing.
    controller.reset();
    if (view) view->Destroy();
    view = nullptr;
}

zobrin::DailyBonusScratcherWidgetView* DailyBonusScratcherScene::Build(const ScratcherSetup& setup) {
    Destroy();
    engine::Array* counts = setup.countRows ? setup.countRows : WheelSheet("scratcherCount");
    engine::Array* rewards = setup.rewardRows ? setup.rewardRows : WheelSheet("scratcherReward");
    auto* model = new zobrin::DailyBonusScratcherWidgetModel(counts, rewards, setup.day);
    model->setBonusMultiplier(setup.multiplier);
    model->AddLayout("DailyBonusScratcherWidget_layout_widget", 1);
    view = new zobrin::DailyBonusScratcherWidgetView(setup.withDelegate ? &recorder : nullptr,
                                                     "DailyBonusScratcherWidget");
    if (setup.withFonts) view->LoadFontConfig(kScratcherFonts, "");
    view->initWithModel(model);
    controller = std::make_unique<zobrin::DailyBonusScratcherWidgetController>(
        model, view, "DailyBonusScratcherWidgetController");
    return view;
}

void DailyBonusScratcherScene::Frames(int count) {
    for (int i = 0; i < count && view; ++i) {
        controller->RefreshUI();
        view->Draw();
    }
}

int DailyBonusScratcherScene::FramesUntilReports(size_t reports, int limit) {
    int frames = 0;
    // Counts the reports the recorder holds in total, not new ones: with one already there, asking
    // for 1 returns 0 frames at once. A result equal to the limit does not tell whether the last
    // report came, so check the recorder too.
    while (recorder.reports.size() < reports && frames < limit) {
        Frames(1);
        ++frames;
    }
    return frames;
}

zobrin::ScratchCardObject* DailyBonusScratcherScene::Card(size_t index) const {
    zobrin::ScratchCardHolder* holder = view ? view->GetScratchCardHolder() : nullptr;
    if (!holder || index >= holder->GetCards().size()) return nullptr;
    return holder->GetCards()[index];
}

void DailyBonusScratcherScene::TapCard(size_t index) {
    zobrin::ScratchCardObject* card = Card(index);
    ASSERT_NE(card, nullptr) << "no card " << index;
    ASSERT_NE(card->GetScratchAnim(), nullptr);
    const engine::Point holder = view->GetScratchCardHolder()->GetOrigin();
    const engine::Point origin = card->GetOrigin();
    // The touch is given in the view's outer coordinates, so the origins of view, holder and card
    // are added to the animation's centre: 10 + 20 + 100 + 40 taps at x = 170.
    const int x =
        static_cast<int>(view->GetOrigin().x + holder.x + origin.x + card->GetScratchAnim()->GetCenterX());
    const int y =
        static_cast<int>(view->GetOrigin().y + holder.y + origin.y + card->GetScratchAnim()->GetCenterY());
    view->HandleTouchAtX(x, y);
    if (view) view->HandleTouchEndAtX(x, y);
}

std::string DailyBonusScratcherScene::WinValueText() const {
    zobrin::KSNumberIncrementerLabel* label = view ? view->GetWinValueLabel() : nullptr;
    return label ? label->GetText() : "<no label>";
}

}  // namespace zbrtest
