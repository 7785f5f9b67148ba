// Plays designer-made JSON animations over the named objects of one layouter:
// reusable actions, an "init" state, and named animations made of sequence
// groups that run one after the other, driven by value tweens, with pause,
// skip, speed-up, chaining and an end callback. The sequencer owns the parsed
// file and its running holders; it does not own the layouter, whose owner
// destroys the sequencer first. Main thread only.
#pragma once

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Object.h"

#include <memory>
#include <string>

namespace zobrin {
class ZBRDrawable;
class ZBRLayouter;
}  // namespace zobrin

namespace kestova {

class ActionVO;

class KSAnimationSequenceV2 : public engine::Object {
public:
    // Runs one action on one layout object; the sequencer's holder list owns
    // it, and it ends itself when its last tween has finished.
    class AnimationHolder : public engine::Object {
    public:
        // The callback is kept for the constructor's shape; nothing calls it.
        AnimationHolder(bool skipping, int speedFactor, KSAnimationSequenceV2* owner,
                        engine::SEL_CallFunc callback);
        // Removes the holder's tweens and releases the action.
        ~AnimationHolder() override;

        virtual ActionVO* getActiveAction() { return m_activeAction; }
        // Retains the new action and releases the old one.
        virtual void setActiveAction(ActionVO* action);

        // Applies the action's frame, visibility and frame-animation settings,
        // then Play().
        void SetAnimationParams(zobrin::ZBRDrawable* drawable, ActionVO* action);
        // One tween per non-zero amount; with none the holder ends at once.
        void Play();
        void Pause();
        void Resume();
        void Skip();
        void SpeedUp(int factor);
        void TweenCompleteHandle();

        void TweenUpdateXHandle(engine::Object* value);
        void TweenUpdateYHandle(engine::Object* value);
        void TweenUpdateRedHandle(engine::Object* value);
        void TweenUpdateGreenHandle(engine::Object* value);
        void TweenUpdateBlueHandle(engine::Object* value);
        void TweenUpdateAlphaHandle(engine::Object* value);
        void TweenUpdateRotationHandle(engine::Object* value);
        void TweenUpdateScaleHandle(engine::Object* value);

        bool skipping;
        int speedFactor;
        int pendingTweens = 0;
        KSAnimationSequenceV2* owner;
        zobrin::ZBRDrawable* drawable = nullptr;

    private:
        bool RunsFrameAnimation() const;

        ActionVO* m_activeAction = nullptr;
    };

    explicit KSAnimationSequenceV2(zobrin::ZBRLayouter* layouter);
    // Removes its tweens and destroys every running holder, so no callback
    // reaches it afterwards.
    ~KSAnimationSequenceV2() override;

    // Drops any loaded file, then reads and parses this one. False, with a
    // report, when it cannot be read or is not a JSON object; nothing plays then.
    bool PreLoadAnimations(const std::string& fileName);
    // The callback receives an autoreleased ZBRString with the animation's name.
    void SetAnimationEndCallback(engine::Object* target, engine::SEL_CallFuncO callback);

    // Plays after `delay` frames (0: now), with or without the "init" states.
    void PlayAnimationAndInit(const std::string& name, int delay);
    void PlayAnimationWithoutInit(const std::string& name, int delay);
    // Play the stored animation name now.
    void PlayAnimation();
    void PlayAnimationNoInit();
    // Adds every "init" action to its object's current state.
    void InitObjectStates();

    // These stay in force for every later animation of this sequencer.
    void Pause();
    void Resume();
    void Skip();
    void SpeedUp(int factor);

    void StartAnimationsForSequenceGroup(engine::Dictionary* group);
    void TriggerNextSequeceGroup();
    void PlayActionOnObject(zobrin::ZBRDrawable* drawable, const std::string& actionId);

    const std::string& getAnimationName() const { return animationName; }
    bool isPaused() const { return paused; }
    bool isSkipping() const { return skipping; }
    int getSpeedFactor() const { return speedFactor; }
    int getRemainingGroups() const { return remainingGroups; }
    unsigned int getHolderCount() const { return holders->count(); }

private:
    friend class AnimationHolder;

    void Play(bool withInit);
    void ReleaseFile();
    // Null, with a report, when the file has no such action.
    ActionVO* BuildAction(const std::string& actionId);
    zobrin::ZBRDrawable* FindObject(const std::string& name) const;
    void RemoveHolder(AnimationHolder* holder);
    void ApplyModes();
    void CallEnd();

    zobrin::ZBRLayouter* layouter;
    engine::Dictionary* rootData = nullptr;
    engine::Dictionary* actions = nullptr;
    engine::Dictionary* initStates = nullptr;
    std::string animationName;
    // Retained, so a file dropped mid-play leaves the running groups intact.
    engine::Array* groups = nullptr;
    int remainingGroups = 0;
    engine::Array* holders;
    bool paused = false;
    bool skipping = false;
    int speedFactor = 1;
    engine::Object* endCallbackTarget = nullptr;
    engine::SEL_CallFuncO endCallback = nullptr;
    // Cleared by the destructor, so code running after a callback that
    // destroyed the sequencer can tell.
    std::shared_ptr<bool> m_alive;
};

}  // namespace kestova
