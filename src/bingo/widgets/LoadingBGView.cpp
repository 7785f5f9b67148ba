/*
 * Picks one background layout at random and loops its animation. OnInitcompleted draws the index
 * and loads the layout, OnViewLoad builds a sequencer for the same name, and AnimComplete restarts
 * each finished animation until the view unloads.
 */
#include "bingo/widgets/LoadingBGView.h"

#include "engine/String.h"
#include "framework/core/ZBRUtils.h"
#include "framework/display/KSAnimationSequenceV2.h"
#include "framework/ui/widgets/KSWidgetModel.h"

#include <vector>

namespace whitelabel {

namespace {

using LayoutNames = zobrin::KSGenericWidgetModel<std::vector<std::string>>;

// Appended to the layout name: "Beach" would read "BeachAnimConfig.json".
constexpr const char* kAnimationSuffix = "AnimConfig.json";
constexpr const char* kLoopAnimation = "S1";

}  // namespace

LoadingBGView::~LoadingBGView() {
    engine::safeRelease(animationSequencer);
}

std::string LoadingBGView::GetChosenLayoutName() const {
    auto* names = GetModel<LayoutNames>();
    // The index starts at 0 even before a draw, so the range check is what covers an empty list.
    if (!names || chosenLayout < 0 || static_cast<size_t>(chosenLayout) >= names->value.size()) return "";
    return names->value[static_cast<size_t>(chosenLayout)];
}

void LoadingBGView::OnInitcompleted() {
    auto* names = GetModel<LayoutNames>();
    const int count = names ? static_cast<int>(names->value.size()) : 0;
    if (count == 0) return;
    // Three names give the bounds 0 and 2, the first and last index. The return above keeps an
    // empty list from asking for an upper bound of -1.
    chosenLayout = zobrin::ZBRUtils::GetRandomInt(0, count - 1);
    LoadLayout(GetChosenLayoutName(), 1);
}

void LoadingBGView::OnViewLoad() {
    const std::string layout = GetChosenLayoutName();
    if (layout.empty()) return;
    engine::safeRelease(animationSequencer);
    animationSequencer = new kestova::KSAnimationSequenceV2(this);
    animationSequencer->PreLoadAnimations(layout + kAnimationSuffix);
    // Set before playing, so an animation that ends at once is reported too.
    animationSequencer->SetAnimationEndCallback(this,
                                                engine::callfuncO_selector(&LoadingBGView::AnimComplete));
    animationSequencer->PlayAnimationAndInit(kLoopAnimation, 0);
}

void LoadingBGView::OnViewUnload() {
    engine::safeRelease(animationSequencer);
}

void LoadingBGView::AnimComplete(engine::Object* animationName) {
    auto* name = dynamic_cast<engine::String*>(animationName);
    // A callback that arrives inside the play call below stops here; one that arrives after the
    // flag is cleared starts the next round.
    if (!animationSequencer || !name || replaying) return;
    replaying = true;
    animationSequencer->PlayAnimationWithoutInit(name->getString(), 0);
    replaying = false;
}

}  // namespace whitelabel
