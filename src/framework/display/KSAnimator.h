// Plays one registered sequence of KSAnimationSequencer: its items one after
// the other, each on one sprite of the delegate's layout, with an entry move,
// a frame animation with its sound, and an exit move, all driven by value
// tweens; then it calls the delegate's completion handler. It retains its
// sequence; the delegate and its sprites are not owned and must outlive it.
// Main thread only.
#pragma once

#include "engine/Object.h"
#include "framework/display/AnimationCompletionDelegate.h"

namespace zobrin {
class ZBRBasicObject;
}

namespace kestova {

class AnimActionVO;
class AnimDataVO;
class AnimSequenceVO;

class KSAnimator : public engine::Object {
public:
    KSAnimator(AnimationCompletionDelegate* delegate, AnimSequenceVO* sequence, AnimCompleteHandler handler);
    // Removes every tween whose target is the animator.
    ~KSAnimator() override;

    virtual AnimCompleteHandler getCompleteHandler() { return m_handler; }
    virtual void setCompleteHandler(AnimCompleteHandler handler) { m_handler = handler; }
    virtual AnimSequenceVO* getAnimationSequence() { return m_sequence; }
    // Retains the new sequence and releases the old one.
    virtual void setAnimationSequence(AnimSequenceVO* sequence);

    // Starts the current item (from its beginning when it was running);
    // without a sequence the completion handler is called at once.
    void PlayAnimation();

    // Tween callbacks.
    void OnEntryMoveEnded();
    void OnEntryWaitEnded();
    void OnExitWaitEnded();
    void OnExitMoveEnded();
    void OnFramePassEnded();
    void UpdateX(engine::Object* value);
    void UpdateY(engine::Object* value);
    void UpdateScale(engine::Object* value);
    void UpdateAlpha(engine::Object* value);
    void UpdateFrame(engine::Object* value);

    int getCurrentIndex() const { return m_index; }
    // The sprite of the current item; null once its last frame pass has hidden it.
    zobrin::ZBRBasicObject* getCurrentObject() const { return m_object; }
    // Entry or exit moves running.
    bool isOffsetMoving() const { return m_entryMoving || m_exitMoving; }
    bool isFrameAnimating() const { return m_frameAnimating; }

private:
    AnimDataVO* CurrentItem() const;
    bool Endless() const;
    // Adds the non-zero offset moves of the action; true when any was added.
    bool StartMoves(AnimActionVO* action, bool entry);
    void StartMain();
    void StartExit();
    void StartPass();
    void NextItem();

    AnimationCompletionDelegate* m_delegate;
    AnimSequenceVO* m_sequence = nullptr;
    AnimCompleteHandler m_handler;
    int m_index = 0;
    zobrin::ZBRBasicObject* m_object = nullptr;
    int m_passes = 0;
    // Kept apart so that entry moves ending first cannot swallow the end of
    // overlapping exit moves.
    bool m_entryMoving = false;
    bool m_exitMoving = false;
    bool m_frameAnimating = false;
    // The counted frame animation has played its last pass.
    bool m_passesDone = false;
};

}  // namespace kestova
