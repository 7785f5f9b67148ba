// A small widget that plays one JSON animation sequence ("S1") over the plain
// objects of its own layout; the bonus game shows its result with it. It
// knows nothing of bingo: the layout and the animation file say what plays.
// It holds one reference to its sequence, given up when it unloads.
#pragma once

#include "engine/String.h"
#include "framework/ui/widgets/KSWidgetView.h"

#include <string>

namespace kestova {
class KSAnimationSequenceV2;
}

namespace lvb {

class AnimationWidget : public zobrin::KSWidgetView {
public:
    explicit AnimationWidget(std::string name);
    ~AnimationWidget() override;

    // Creates the sequence over this widget's objects and plays "S1" from the file's "init" states.
    void LoadAnimation(std::string animationFile);
    void AnimationOver(engine::Object* animationName);
    kestova::KSAnimationSequenceV2* GetSequence() const { return m_sequence; }

    void OnViewUnload() override;
    zobrin::ZBRDrawable* CreateCustomObject(engine::String*, const zobrin::layoutData&, bool) override {
        return nullptr;
    }
    void OnInitcompleted() override {}
    void OnViewLoad() override {}
    void OnViewUpdate() override {}

private:
    kestova::KSAnimationSequenceV2* m_sequence = nullptr;
};

}  // namespace lvb
