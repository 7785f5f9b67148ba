/*
 * Plays sequence "S1" over the widget's own objects. Each load releases the sequence held before,
 * builds a new one, preloads the file and registers the end callback before playback starts;
 * unloading and destruction release the sequence too.
 */
#include "bingo/bonusgame/AnimationWidget.h"

#include "framework/display/KSAnimationSequenceV2.h"

namespace lvb {

AnimationWidget::AnimationWidget(std::string name) : KSWidgetView(name) {}

AnimationWidget::~AnimationWidget() {
    engine::safeRelease(m_sequence);
}

void AnimationWidget::LoadAnimation(std::string animationFile) {
    engine::safeRelease(m_sequence);
    m_sequence = new kestova::KSAnimationSequenceV2(this);
    m_sequence->PreLoadAnimations(animationFile);
    m_sequence->SetAnimationEndCallback(this, engine::callfuncO_selector(&AnimationWidget::AnimationOver));
    m_sequence->PlayAnimationAndInit("S1", 0);
}

void AnimationWidget::AnimationOver(engine::Object*) {}

void AnimationWidget::OnViewUnload() {
    engine::safeRelease(m_sequence);
}

}  // namespace lvb
