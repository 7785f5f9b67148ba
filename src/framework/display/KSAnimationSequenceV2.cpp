/*
 * Plays named animations from a JSON file on the drawables of a layout. An animation is a list of
 * groups: each group starts one holder per object, and the holder tweens that object's properties
 * while a timer on the sequencer waits for the longest of them. When the timer ends, the next
 * group starts, and after the last one either a follow-up animation or the end callback. Tweens
 * are registered under the object that added them, so stopping, pausing, skipping and speeding up
 * go to the sequencer and to its holders separately. A file must have been loaded before a play
 * has any effect.
 */
#include "framework/display/KSAnimationSequenceV2.h"

#include "audio/AudioEngine.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/String.h"
#include "framework/core/BoxedNumber.h"
#include "framework/core/ErrorReporter.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRString.h"
#include "framework/display/ActionVO.h"
#include "framework/display/TweenObject.h"
#include "framework/display/Tweener.h"
#include "framework/display/ZBRDrawable.h"
#include "framework/display/ZBRLayouter.h"

#include <algorithm>

namespace kestova {

using zobrin::Tweener;
using zobrin::ZBRDrawable;

namespace {

// Reserved within a group: an entry with this key is taken as a sound, so a layout object of that
// name cannot be animated.
constexpr char kSoundEffectKey[] = "SoundEffect";
// Appended to an animation's name to find its follow-up: "Intro" looks up "IntroCompleteAction".
constexpr char kCompleteActionSuffix[] = "CompleteAction";

void Report(const std::string& message) {
    engine::log("[KSAnimationSequenceV2] %s", message.c_str());
    zobrin::ErrorReporter::ReportFramework("Animation_Sequence_Error", message);
}

// The cast is unchecked, so the tween updates must pass a boxed double; null counts as 0.
float Value(engine::Object* boxed) {
    auto* number = static_cast<zobrin::BoxedNumber<double>*>(boxed);
    return number ? static_cast<float>(number->getValue()) : 0;
}

// 0 neither, 1 horizontal, 2 vertical, 3 both; anything else leaves the flips alone.
void ApplyFlips(ZBRDrawable* drawable, int flips) {
    if (flips < 0 || flips > 3) return;
    // Both flips are written each time, so a value of 2 also clears an earlier horizontal flip.
    drawable->SetFlipHorizontal((flips & 1) != 0);
    drawable->SetFlipVertical((flips & 2) != 0);
}

}  // namespace

// ---- AnimationHolder ----

KSAnimationSequenceV2::AnimationHolder::AnimationHolder(bool skipping, int speedFactor,
                                                        KSAnimationSequenceV2* owner, engine::SEL_CallFunc)
    : skipping(skipping), speedFactor(speedFactor), owner(owner) {}

// The tweens call back into this holder, so they have to be gone before it is.
KSAnimationSequenceV2::AnimationHolder::~AnimationHolder() {
    Tweener::RemoveTweensInAScreen(this);
    engine::safeRelease(m_activeAction);
}

void KSAnimationSequenceV2::AnimationHolder::setActiveAction(ActionVO* action) {
    engine::assignRetained(m_activeAction, action);
}

// Tells SpeedUp whether this action set the drawable's animation speed; with aniSpeed at 0 or
// below the drawable keeps its own.
bool KSAnimationSequenceV2::AnimationHolder::RunsFrameAnimation() const {
    return m_activeAction && (m_activeAction->an == 1 || m_activeAction->an == -1) &&
           m_activeAction->aniSpeed > 0;
}

void KSAnimationSequenceV2::AnimationHolder::SetAnimationParams(ZBRDrawable* object, ActionVO* action) {
    drawable = object;
    // The action arrives autoreleased, so the holder needs its own reference for as long as the
    // tweens run.
    setActiveAction(action);
    // An f of -1 keeps the frame being shown.
    if (object->GetMaxFrames() > 1 && action->f != -1) object->SetFrame(action->f);
    object->SetVisible(action->v);
    if (action->an == 1 || action->an == -1) {
        bool backward = action->an == -1;
        object->SetAnimated(true);
        object->SetAnimReverse(backward);
        object->SetAnimationLoopCount(action->aniLoop);
        // A reversed animation starts from its last frame whatever f says: with 8 frames, at 7.
        if (backward) object->SetFrame(object->GetMaxFrames() - 1);
        if (action->aniSpeed > 0) object->SetAnimSpeed(action->aniSpeed * static_cast<float>(speedFactor));
    }
    // Comes last because an action without changes ends the holder inside this call.
    Play();
}

// The action's amounts are changes, not targets: a drawable centred at x = 100 with x = -30 is
// tweened from 100 to 70. Each nonzero amount gets its own tween, and the holder ends when all of
// them have completed.
void KSAnimationSequenceV2::AnimationHolder::Play() {
    ActionVO* action = m_activeAction;
    if (!action || !drawable) return;
    engine::Color4F colour = drawable->GetColor();
    // Counted before any tween is added: at the tween limit a tween is played
    // out inside AddTween, and its completion must not see a count of 0 early.
    int expected = (action->x != 0) + (action->y != 0) + (action->r != 0) + (action->g != 0) +
                   (action->b != 0) + (action->a != 0) + (action->rt != 0) + (action->s != 0);
    // With nothing to tween the holder ends at once; visibility and frame settings have already
    // been applied, and the group's timer still waits for the action's frames.
    if (expected == 0) {
        TweenCompleteHandle();
        return;
    }
    pendingTweens = expected;
    auto add = [&](float amount, float current, engine::SEL_CallFuncO update) {
        // Must leave out the same zero amounts as the count above, or the holder would wait for a
        // completion that never comes.
        if (amount == 0) return;
        Tweener::AddTween(action->easeName, current, current + amount, action->frames, this,
                          engine::callfunc_selector(&AnimationHolder::TweenCompleteHandle), update, 0);
    };
    // Both retained across the adds: a tween played out at the limit may end
    // the holder and release its action.
    retain();
    action->retain();
    add(action->x, drawable->GetCenterX(), engine::callfuncO_selector(&AnimationHolder::TweenUpdateXHandle));
    add(action->y, drawable->GetCenterY(), engine::callfuncO_selector(&AnimationHolder::TweenUpdateYHandle));
    add(action->r, colour.r, engine::callfuncO_selector(&AnimationHolder::TweenUpdateRedHandle));
    add(action->g, colour.g, engine::callfuncO_selector(&AnimationHolder::TweenUpdateGreenHandle));
    add(action->b, colour.b, engine::callfuncO_selector(&AnimationHolder::TweenUpdateBlueHandle));
    add(action->a, colour.a, engine::callfuncO_selector(&AnimationHolder::TweenUpdateAlphaHandle));
    add(action->rt, drawable->GetRotation(),
        engine::callfuncO_selector(&AnimationHolder::TweenUpdateRotationHandle));
    add(action->s, drawable->GetScaleFromCenter(),
        engine::callfuncO_selector(&AnimationHolder::TweenUpdateScaleHandle));
    // Skipping and speeding up work on this holder's tweens, so they follow the adds.
    if (skipping) Skip();
    if (speedFactor != 1) SpeedUp(speedFactor);
    action->release();
    release();
}

void KSAnimationSequenceV2::AnimationHolder::Pause() {
    Tweener::PauseTweensInAScreen(this);
}

void KSAnimationSequenceV2::AnimationHolder::Resume() {
    Tweener::UnpauseTweensInAScreen(this);
}

void KSAnimationSequenceV2::AnimationHolder::Skip() {
    skipping = true;
    Tweener::SkipTweensInAScreen(this);
}

// The speed is worked out from the action's own value, so repeated calls do not build up: aniSpeed
// 0.5 with factor 2 gives 1 however often it is asked for. If the holder has already ended, the
// action is null and the drawable is left alone.
void KSAnimationSequenceV2::AnimationHolder::SpeedUp(int factor) {
    speedFactor = factor;
    Tweener::SpeedUpTweensInAScreen(this, factor);
    if (RunsFrameAnimation() && drawable)
        drawable->SetAnimSpeed(m_activeAction->aniSpeed * static_cast<float>(factor));
}

// Called once for each finished tween. With x and alpha changing, the first call lowers the count
// from 2 to 1 and returns; the second ends the holder.
void KSAnimationSequenceV2::AnimationHolder::TweenCompleteHandle() {
    --pendingTweens;
    if (pendingTweens > 0) return;
    // The holder stays in the owner's list until its last tween is done, so
    // the owner's destructor always finds (and stops) it.
    Tweener::RemoveTweensInAScreen(this);
    setActiveAction(nullptr);
    owner->RemoveHolder(this);  // the list's reference: this may be gone now
}

void KSAnimationSequenceV2::AnimationHolder::TweenUpdateXHandle(engine::Object* value) {
    drawable->SetCenterX(Value(value));
}

void KSAnimationSequenceV2::AnimationHolder::TweenUpdateYHandle(engine::Object* value) {
    drawable->SetCenterY(Value(value));
}

void KSAnimationSequenceV2::AnimationHolder::TweenUpdateRedHandle(engine::Object* value) {
    // Read afresh on each update, because the other channels may have tweens of their own; a
    // colour remembered from the start would undo their progress.
    engine::Color4F c = drawable->GetColor();
    drawable->SetColor(Value(value), c.g, c.b, c.a);
}

void KSAnimationSequenceV2::AnimationHolder::TweenUpdateGreenHandle(engine::Object* value) {
    engine::Color4F c = drawable->GetColor();
    drawable->SetColor(c.r, Value(value), c.b, c.a);
}

void KSAnimationSequenceV2::AnimationHolder::TweenUpdateBlueHandle(engine::Object* value) {
    engine::Color4F c = drawable->GetColor();
    drawable->SetColor(c.r, c.g, Value(value), c.a);
}

void KSAnimationSequenceV2::AnimationHolder::TweenUpdateAlphaHandle(engine::Object* value) {
    engine::Color4F c = drawable->GetColor();
    drawable->SetColor(c.r, c.g, c.b, Value(value));
}

void KSAnimationSequenceV2::AnimationHolder::TweenUpdateRotationHandle(engine::Object* value) {
    drawable->SetRotation(Value(value));
}

void KSAnimationSequenceV2::AnimationHolder::TweenUpdateScaleHandle(engine::Object* value) {
    drawable->SetScaleFromCenter(Value(value));
}

// ---- KSAnimationSequenceV2 ----

KSAnimationSequenceV2::KSAnimationSequenceV2(zobrin::ZBRLayouter* layouter)
    : layouter(layouter), holders(new engine::Array()), m_alive(std::make_shared<bool>(true)) {}

// Stops the sequencer's own timers first, as they call back into it. Holders do not call their
// owner from their destructor, so the list is not altered while it is being released.
KSAnimationSequenceV2::~KSAnimationSequenceV2() {
    *m_alive = false;
    Tweener::RemoveTweensInAScreen(this);
    // Each holder removes its own tweens as it goes.
    engine::safeRelease(holders);
    engine::safeRelease(groups);
    ReleaseFile();
}

// The action and init tables belong to the root dictionary, so they are cleared along with it and
// not released themselves. The running group list has its own reference and outlasts a reload.
void KSAnimationSequenceV2::ReleaseFile() {
    engine::safeRelease(rootData);
    actions = nullptr;
    initStates = nullptr;
}

// The old file is dropped before the new one is read, so after a failed load there is no file and
// plays do nothing.
bool KSAnimationSequenceV2::PreLoadAnimations(const std::string& fileName) {
    ReleaseFile();
    std::string text = engine::FileUtils::getInstance()->getStringFromFile(fileName);
    if (text.empty()) {
        Report("animation file " + fileName + " cannot be read");
        return false;
    }
    // The result belongs to this method: it either becomes the root data or is released when it is
    // not a dictionary.
    engine::Object* parsed = zobrin::ZBRJSONParser::ParseDataWithoutAutorelease(text);
    auto* root = dynamic_cast<engine::Dictionary*>(parsed);
    if (!root) {
        engine::safeRelease(parsed);
        Report("animation file " + fileName + " is not a JSON object");
        return false;
    }
    rootData = root;
    // A missing or mistyped table becomes null: without actions each id is reported as undefined,
    // and without init states that step does nothing.
    actions = dynamic_cast<engine::Dictionary*>(rootData->objectForKey("action"));
    initStates = dynamic_cast<engine::Dictionary*>(rootData->objectForKey("init"));
    return true;
}

// The target is only stored, so it must stay alive until the callback can no longer come, or be
// replaced by null.
void KSAnimationSequenceV2::SetAnimationEndCallback(engine::Object* target, engine::SEL_CallFuncO callback) {
    endCallbackTarget = target;
    endCallback = callback;
}

// Brings tweens that were just added in line with modes chosen earlier, so a group started while
// paused is paused as well. It has to run after the adds.
void KSAnimationSequenceV2::ApplyModes() {
    if (paused) Pause();
    if (skipping) Skip();
    if (speedFactor != 1) SpeedUp(speedFactor);
}

void KSAnimationSequenceV2::PlayAnimationAndInit(const std::string& name, int delay) {
    if (!rootData) return;
    animationName = name;
    if (delay == 0) {
        PlayAnimation();
        return;
    }
    // Used purely as a timer: there is no update callback, and a delay of 30 calls PlayAnimation
    // after 30 frames. The name is not passed along but read from animationName at that point.
    Tweener::AddTween(zobrin::kTweenEaseNone, 0, 1, delay, this,
                      engine::callfunc_selector(&KSAnimationSequenceV2::PlayAnimation), nullptr, 0);
    ApplyModes();
}

// Leaves the objects as they are, so the first group's changes start from wherever they stand now.
void KSAnimationSequenceV2::PlayAnimationWithoutInit(const std::string& name, int delay) {
    if (!rootData) return;
    animationName = name;
    if (delay == 0) {
        PlayAnimationNoInit();
        return;
    }
    Tweener::AddTween(zobrin::kTweenEaseNone, 0, 1, delay, this,
                      engine::callfunc_selector(&KSAnimationSequenceV2::PlayAnimationNoInit), nullptr, 0);
    ApplyModes();
}

void KSAnimationSequenceV2::PlayAnimation() {
    Play(true);
}

void KSAnimationSequenceV2::PlayAnimationNoInit() {
    Play(false);
}

void KSAnimationSequenceV2::Play(bool withInit) {
    if (!rootData) return;
    // A new play replaces the running one: the previous group timer or delay
    // would otherwise go on stepping through the new animation's groups.
    Tweener::RemoveTweensInAScreen(this);
    engine::Object* member = rootData->objectForKey(animationName);
    auto* list = dynamic_cast<engine::Array*>(member);
    // A name that is absent is not reported; like an empty list it leads straight to the end
    // callback.
    if (member && !list) Report("animation " + animationName + " is not a list of groups");
    engine::assignRetained(groups, list);
    remainingGroups = groups ? static_cast<int>(groups->count()) : 0;
    if (remainingGroups > 0) {
        // Init states go first because the group's tweens start from the drawables' values at that
        // moment.
        if (withInit) InitObjectStates();
        StartAnimationsForSequenceGroup(dynamic_cast<engine::Dictionary*>(groups->objectAtIndex(0)));
        return;
    }
    CallEnd();
}

// Passes the name of the animation that has just ended, which after a chain of follow-ups is the
// last one and not the one first asked for.
void KSAnimationSequenceV2::CallEnd() {
    if (!endCallbackTarget || !endCallback) return;
    // Last thing done: the callback may destroy this sequencer.
    (endCallbackTarget->*endCallback)(zobrin::ZBRString::createWithString(animationName));
}

ZBRDrawable* KSAnimationSequenceV2::FindObject(const std::string& name) const {
    return layouter ? layouter->GetLayoutObjectByName<ZBRDrawable>(name) : nullptr;
}

// Builds a new object on each call, so the frame count written into it by the group code does not
// reach other uses of the same id.
ActionVO* KSAnimationSequenceV2::BuildAction(const std::string& actionId) {
    auto* entry = actions ? dynamic_cast<engine::Dictionary*>(actions->objectForKey(actionId)) : nullptr;
    if (!entry) {
        Report("action " + actionId + " is not defined");
        return nullptr;
    }
    auto* action = new ActionVO();  // autoreleased by the value object
    action->InitWithDictionary(entry);
    return action;
}

void KSAnimationSequenceV2::InitObjectStates() {
    if (!initStates) return;
    for (const auto& entry : *initStates) {
        ZBRDrawable* drawable = FindObject(entry.key);
        auto* ids = dynamic_cast<engine::Array*>(entry.object);
        if (!drawable || !ids) continue;
        // Ids are applied in order and add up: two actions with x of 10 and 5 move the drawable by
        // 15.
        for (engine::Object* id : *ids) {
            if (auto* text = dynamic_cast<engine::String*>(id))
                PlayActionOnObject(drawable, text->getString());
        }
    }
}

// Applies an action in one step without tweens or frame count, adding its amounts to the
// drawable's present values.
void KSAnimationSequenceV2::PlayActionOnObject(ZBRDrawable* drawable, const std::string& actionId) {
    ActionVO* action = BuildAction(actionId);
    if (!action || !drawable) return;
    drawable->SetCenterX(drawable->GetCenterX() + action->x);
    drawable->SetCenterY(drawable->GetCenterY() + action->y);
    engine::Color4F c = drawable->GetColor();
    drawable->SetColor(c.r + action->r, c.g + action->g, c.b + action->b, c.a + action->a);
    drawable->SetVisible(action->v);
    // Here an an of 0 turns frame animation off, whereas a holder's action leaves it as it was.
    drawable->SetAnimated(action->an != 0);
    if (action->an == 1 || action->an == -1) {
        bool backward = action->an == -1;
        drawable->SetAnimReverse(backward);
        drawable->SetAnimationLoopCount(action->aniLoop);
        if (action->aniSpeed > 0) drawable->SetAnimSpeed(action->aniSpeed * static_cast<float>(speedFactor));
        if (backward) {
            drawable->SetFrame(drawable->GetMaxFrames() - 1);
        } else if (drawable->GetMaxFrames() > 1) {
            drawable->SetFrame(action->f);
        }
    }
    drawable->SetScaleFromCenter(drawable->GetScaleFromCenter() + action->s);
    drawable->SetRotation(drawable->GetRotation() + action->rt);
    ApplyFlips(drawable, action->fl);
}

void KSAnimationSequenceV2::StartAnimationsForSequenceGroup(engine::Dictionary* group) {
    int longest = 0;
    // A malformed group is reported but still gets a timer of one frame, so the groups after it
    // are played.
    if (!group) {
        Report("a group of animation " + animationName + " is not an object");
    } else {
        for (const auto& entry : *group) {
            if (entry.key == kSoundEffectKey) {
                auto* sound = dynamic_cast<engine::String*>(entry.object);
                // Sounds are left out while skipping or at any speed other than 1.
                if (!skipping && speedFactor == 1 && sound && sound->length() > 0)
                    engine::AudioEngine::getInstance().playEffect(sound->getString(), false);
                continue;
            }
            ZBRDrawable* drawable = FindObject(entry.key);
            if (!drawable) continue;
            auto* step = dynamic_cast<engine::Dictionary*>(entry.object);
            if (!step || step->count() == 0) {
                Report("object " + entry.key + " of animation " + animationName + " names no action");
                continue;
            }
            // Only the first entry of a step counts: its key is the action id and its string value
            // the length, so {"move": "20"} runs action "move" for 20 frames. A value that is not
            // a string gives 0.
            const engine::Dictionary::Entry& first = *step->begin();
            ActionVO* action = BuildAction(first.key);
            if (!action) continue;
            auto* length = dynamic_cast<engine::String*>(first.object);
            action->frames = length ? length->intValue() : 0;
            longest = std::max(longest, action->frames);
            auto* holder = new AnimationHolder(skipping, speedFactor, this, nullptr);
            // Listed before it starts, since a holder that ends at once removes itself from this
            // list. After the release below, the list's reference is the one that keeps it.
            holders->addObject(holder);
            holder->release();
            // The holder may end (and go) inside this call.
            holder->SetAnimationParams(drawable, action);
        }
    }
    // One frame longer than the longest action, so its tweens can finish before the next group
    // begins: lengths of 20 and 35 give 36.
    Tweener::AddTween(zobrin::kTweenEaseNone, 0, 1, longest + 1, this,
                      engine::callfunc_selector(&KSAnimationSequenceV2::TriggerNextSequeceGroup), nullptr, 0);
    ApplyModes();
}

void KSAnimationSequenceV2::TriggerNextSequeceGroup() {
    // A local copy of the shared flag, still readable when the sequencer and its member have been
    // destroyed further down.
    std::shared_ptr<bool> alive = m_alive;
    --remainingGroups;
    if (remainingGroups > 0 && groups) {
        // With 3 groups, the first timer leaves 2 remaining and picks index 1, the second leaves 1
        // and picks index 2.
        size_t next = groups->count() - static_cast<size_t>(remainingGroups);
        StartAnimationsForSequenceGroup(dynamic_cast<engine::Dictionary*>(groups->objectAtIndex(next)));
    } else {
        // Without an end callback the sequence stops here, before any follow-up is looked up.
        if (!endCallbackTarget || !endCallback) return;
        auto* follow =
            rootData
                ? dynamic_cast<engine::String*>(rootData->objectForKey(animationName + kCompleteActionSuffix))
                : nullptr;
        // The callback is held back while there is a follow-up: if "Intro" leads to "Loop", it
        // comes when "Loop" ends. An animation with groups that names itself repeats without
        // calling it.
        if (!follow) {
            CallEnd();
            return;
        }
        std::string nextName = follow->getString();
        PlayAnimationAndInit(nextName, 0);
        // The follow-up may have ended at once, and its end callback may have
        // destroyed this sequencer.
        if (!*alive) return;
    }
    if (skipping) Skip();
    if (speedFactor != 1) SpeedUp(speedFactor);
}

// Usually drops the last reference, so the holder must not be used afterwards unless the caller
// has retained it.
void KSAnimationSequenceV2::RemoveHolder(AnimationHolder* holder) {
    holders->removeObject(holder);
}

void KSAnimationSequenceV2::Pause() {
    // Remembered for groups that start later; the calls below reach only the tweens that exist
    // now.
    paused = true;
    Tweener::PauseTweensInAScreen(this);
    for (engine::Object* holder : *holders) static_cast<AnimationHolder*>(holder)->Pause();
}

void KSAnimationSequenceV2::Resume() {
    paused = false;
    Tweener::UnpauseTweensInAScreen(this);
    for (engine::Object* holder : *holders) static_cast<AnimationHolder*>(holder)->Resume();
}

void KSAnimationSequenceV2::Skip() {
    // Stays set, so later groups are skipped too and their sounds stay silent.
    skipping = true;
    Tweener::SkipTweensInAScreen(this);
    for (engine::Object* holder : *holders) static_cast<AnimationHolder*>(holder)->Skip();
}

void KSAnimationSequenceV2::SpeedUp(int factor) {
    speedFactor = factor;
    Tweener::SpeedUpTweensInAScreen(this, factor);
    for (engine::Object* holder : *holders) static_cast<AnimationHolder*>(holder)->SpeedUp(factor);
}

}  // namespace kestova
