// The owner of a KSAnimationSequencer: a layouter whose named objects the
// sequences animate, told through a member function of its own when a
// sequence has played its last item. It owns the sequencer and its objects.
#pragma once

#include "framework/display/ZBRLayouter.h"

namespace kestova {

class AnimationCompletionDelegate : public zobrin::ZBRLayouter {
public:
    ~AnimationCompletionDelegate() override = default;
};

// A completion handler: a member function of the delegate without arguments.
using AnimCompleteHandler = void (AnimationCompletionDelegate::*)();

template <class T>
AnimCompleteHandler animcomplete_selector(void (T::*handler)()) {
    return static_cast<AnimCompleteHandler>(handler);
}

}  // namespace kestova
