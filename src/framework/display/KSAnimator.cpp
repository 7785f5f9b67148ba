#include "framework/display/KSAnimator.h"

#include "audio/AudioEngine.h"
#include "engine/Log.h"
#include "framework/core/BoxedNumber.h"
#include "framework/display/AnimationConfigVO.h"
#include "framework/display/TweenObject.h"
#include "framework/display/Tweener.h"
#include "framework/display/ZBRBasicObject.h"

namespace kestova {

using zobrin::Tweener;

namespace {

float Value(engine::Object* boxed) {
    auto* number = static_cast<zobrin::BoxedNumber<double>*>(boxed);
    return number ? static_cast<float>(number->getValue()) : 0;
}

// The delegate's completion handler may let go of this animator; it stays
// alive until the callback that led there has returned.
class KeepAlive {
public:
    explicit KeepAlive(engine::Object* object) : m_object(object) { m_object->retain(); }
    ~KeepAlive() { m_object->release(); }
    KeepAlive(const KeepAlive&) = delete;
    KeepAlive& operator=(const KeepAlive&) = delete;

private:
    engine::Object* m_object;
};

void PlaySound(const std::string& name) {
    if (!name.empty()) engine::AudioEngine::getInstance().playEffect(name, false);
}

}  // namespace

KSAnimator::KSAnimator(AnimationCompletionDelegate* delegate, AnimSequenceVO* sequence,
                       AnimCompleteHandler handler)
    : m_delegate(delegate), m_handler(handler) {
    setAnimationSequence(sequence);
}

KSAnimator::~KSAnimator() {
    Tweener::RemoveTweensInAScreen(this);
    engine::safeRelease(m_sequence);
}

void KSAnimator::setAnimationSequence(AnimSequenceVO* sequence) {
    engine::assignRetained(m_sequence, sequence);
}

AnimDataVO* KSAnimator::CurrentItem() const {
    if (!m_sequence || m_index < 0) return nullptr;
    return static_cast<AnimDataVO*>(m_sequence->getItems()->objectAtIndex(static_cast<size_t>(m_index)));
}

bool KSAnimator::Endless() const {
    AnimDataVO* item = CurrentItem();
    return item && item->loopCount < 0;
}

void KSAnimator::PlayAnimation() {
    KeepAlive keep(this);
    // A restart or the next item: nothing of the previous item's moves may
    // reach the new one.
    Tweener::RemoveTweensInAScreen(this);
    m_object = nullptr;
    m_passes = 0;
    m_entryMoving = m_exitMoving = false;
    m_frameAnimating = false;
    m_passesDone = false;
    if (!m_sequence) {
        if (m_delegate && m_handler) (m_delegate->*m_handler)();
        return;
    }
    AnimDataVO* item = CurrentItem();
    while (item) {
        m_object = m_delegate ? m_delegate->GetLayoutObjectByName(item->animName) : nullptr;
        if (m_object) break;
        engine::log("[KSAnimator] no object %s in the layout; item %s skipped", item->animName.c_str(),
                    item->id.c_str());
        ++m_index;
        item = CurrentItem();
    }
    if (!item) {
        m_index = 0;
        if (m_delegate && m_handler) (m_delegate->*m_handler)();
        return;
    }
    m_object->SetAnimSpeed(0);
    m_object->SetFrame(0);
    m_object->SetScaleFromCenter(item->scale);
    AnimActionVO* entry = item->getEntryAction();
    if (entry) {
        m_entryMoving = StartMoves(entry, true);
        if (entry->offsetTime > 0) {
            Tweener::AddTween(zobrin::kTweenEaseNone, 0, 1, static_cast<int>(entry->offsetTime), this,
                              engine::callfunc_selector(&KSAnimator::OnEntryWaitEnded), nullptr, 0);
            return;
        }
    }
    StartMain();
}

bool KSAnimator::StartMoves(AnimActionVO* action, bool entry) {
    TweenOffsetVO* offsets = action->offsetValues;
    if (!offsets || !m_object) return false;
    const int frames = static_cast<int>(offsets->time);
    engine::SEL_CallFunc done = entry ? engine::callfunc_selector(&KSAnimator::OnEntryMoveEnded)
                                      : engine::callfunc_selector(&KSAnimator::OnExitMoveEnded);
    struct Move {
        float offset;
        float current;
        engine::SEL_CallFuncO update;
    } moves[] = {
        {offsets->x, m_object->GetCenterX(), engine::callfuncO_selector(&KSAnimator::UpdateX)},
        {offsets->y, m_object->GetCenterY(), engine::callfuncO_selector(&KSAnimator::UpdateY)},
        {offsets->scale, m_object->GetScale(), engine::callfuncO_selector(&KSAnimator::UpdateScale)},
        {offsets->alpha, m_object->GetAlpha(), engine::callfuncO_selector(&KSAnimator::UpdateAlpha)},
    };
    bool added = false;
    for (const Move& move : moves) {
        if (move.offset == 0) continue;
        // Entry moves arrive at the current state; exit moves leave it.
        float from = entry ? move.current + move.offset : move.current;
        float to = entry ? move.current : move.current + move.offset;
        Tweener::AddTween(zobrin::kTweenEaseNone, from, to, frames, this, done, move.update, 0);
        added = true;
    }
    return added;
}

void KSAnimator::OnEntryWaitEnded() {
    KeepAlive keep(this);
    StartMain();
}

void KSAnimator::StartMain() {
    AnimDataVO* item = CurrentItem();
    if (!item || !m_object) return;
    m_object->SetVisible(true);
    m_frameAnimating = true;
    if (item->loopCount < 0) {
        m_object->SetAnimationLoopCount(-1);
        m_object->SetAnimSpeed(item->speed);
        m_object->SetAnimated(true);
        PlaySound(item->soundEffect);
    } else {
        StartPass();
    }
    StartExit();
}

void KSAnimator::StartPass() {
    AnimDataVO* item = CurrentItem();
    if (!item || !m_object) return;
    // A count of 0 plays one pass, like 1; it would otherwise divide by zero.
    const int passes = item->loopCount > 0 ? item->loopCount : 1;
    const int frames = static_cast<int>(item->speed / static_cast<float>(passes));
    const float last = static_cast<float>(m_object->GetMaxFrames() - 1);
    Tweener::AddTween(zobrin::kTweenEaseNone, 0, last, frames, this,
                      engine::callfunc_selector(&KSAnimator::OnFramePassEnded),
                      engine::callfuncO_selector(&KSAnimator::UpdateFrame), 0);
    PlaySound(item->soundEffect);
}

void KSAnimator::StartExit() {
    AnimDataVO* item = CurrentItem();
    if (!item) return;
    AnimActionVO* exit = item->getExitAction();
    if (exit) {
        if (exit->offsetTime > 0) {
            Tweener::AddTween(zobrin::kTweenEaseNone, 0, 1, static_cast<int>(exit->offsetTime), this,
                              engine::callfunc_selector(&KSAnimator::OnExitWaitEnded), nullptr, 0);
        } else {
            OnExitWaitEnded();
        }
        return;
    }
    // A counted item waits for its passes; an endless one for its entry move.
    if (item->loopCount < 0 && !m_entryMoving) NextItem();
}

void KSAnimator::OnExitWaitEnded() {
    KeepAlive keep(this);
    AnimDataVO* item = CurrentItem();
    if (!item) return;
    m_exitMoving = StartMoves(item->getExitAction(), false);
    // An exit that moves nothing has ended at once.
    if (!m_exitMoving && !(item->loopCount >= 0 && m_frameAnimating)) NextItem();
}

void KSAnimator::OnEntryMoveEnded() {
    // The first of the entry moves to end speaks for all of them.
    if (!m_entryMoving) return;
    KeepAlive keep(this);
    m_entryMoving = false;
    AnimDataVO* item = CurrentItem();
    if (!item) return;
    if (item->loopCount < 0) {
        if (!item->getExitAction()) NextItem();
        return;
    }
    // Passes that ended while the entry move still ran waited for it;
    // without this the sequence would never go on.
    if (m_passesDone && !m_exitMoving) NextItem();
}

void KSAnimator::OnExitMoveEnded() {
    if (!m_exitMoving) return;
    KeepAlive keep(this);
    m_exitMoving = false;
    // A counted frame animation still running starts the next item itself.
    if (!Endless() && m_frameAnimating) return;
    NextItem();
}

void KSAnimator::OnFramePassEnded() {
    KeepAlive keep(this);
    AnimDataVO* item = CurrentItem();
    if (!item) return;
    ++m_passes;
    if (m_passes < item->loopCount) {
        StartPass();
        return;
    }
    if (m_object) m_object->SetVisible(false);
    m_passes = 0;
    m_frameAnimating = false;
    m_passesDone = true;
    // Dropped here: exit moves still running leave the hidden object alone.
    m_object = nullptr;
    if (!m_entryMoving && !m_exitMoving) NextItem();
}

void KSAnimator::NextItem() {
    ++m_index;
    if (CurrentItem()) {
        PlayAnimation();
        return;
    }
    Tweener::RemoveTweensInAScreen(this);
    m_index = 0;
    m_object = nullptr;
    m_entryMoving = m_exitMoving = false;
    m_frameAnimating = false;
    // Last: the handler may let go of this animator.
    if (m_delegate && m_handler) (m_delegate->*m_handler)();
}

void KSAnimator::UpdateX(engine::Object* value) {
    if (m_object) m_object->SetCenter(Value(value), m_object->GetCenterY());
}

void KSAnimator::UpdateY(engine::Object* value) {
    if (m_object) m_object->SetCenter(m_object->GetCenterX(), Value(value));
}

void KSAnimator::UpdateScale(engine::Object* value) {
    if (m_object) m_object->SetScaleFromCenter(Value(value));
}

void KSAnimator::UpdateAlpha(engine::Object* value) {
    if (m_object) m_object->SetAlpha(Value(value));
}

void KSAnimator::UpdateFrame(engine::Object* value) {
    if (m_object) m_object->SetFrame(static_cast<int>(Value(value)));
}

}  // namespace kestova
