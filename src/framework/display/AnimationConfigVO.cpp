/*
 * Reads animation records from their dictionaries and holds the references between them. Items
 * name their actions, and sequences their items, by id only; the objects are attached afterwards
 * through the setters and the item array.
 */
#include "framework/display/AnimationConfigVO.h"

namespace kestova {

void TweenOffsetVO::SetVOVariables() {
    SetVOVariable(&x, "x");
    SetVOVariable(&y, "y");
    SetVOVariable(&scale, "scale");
    SetVOVariable(&alpha, "alpha");
    SetVOVariable(&time, "time");
}

AnimActionVO::~AnimActionVO() {
    engine::safeRelease(offsetValues);
}

void AnimActionVO::SetVOVariables() {
    SetVOVariable(&id, "id");
    SetVOVariable(&action, "action");
    SetVOVariable(&offsetTime, "offsetTime");
    engine::Dictionary* offsets = nullptr;
    SetVOVariable(&offsets, "offsetValues");
    auto* values = new TweenOffsetVO();  // autoreleased by the value object
    if (offsets) values->InitWithDictionary(offsets);
    // Retained because the new object is autoreleased; a second read also releases the offsets of
    // the first.
    engine::assignRetained(offsetValues, values);
}

AnimDataVO::~AnimDataVO() {
    engine::safeRelease(m_entry);
    engine::safeRelease(m_exit);
}

void AnimDataVO::SetVOVariables() {
    SetVOVariable(&id, "id");
    SetVOVariable(&animName, "animName");
    SetVOVariable(&loopCount, "loopCount");
    SetVOVariable(&speed, "speed");
    SetVOVariable(&scale, "scale");
    // Only the ids change here: after another read the retained actions stay the old ones until
    // the setters replace them.
    SetVOVariable(&entryAction, "entryAction");
    SetVOVariable(&exitAction, "exitAction");
    SetVOVariable(&soundEffect, "soundEffect");
}

void AnimDataVO::setEntryAction(AnimActionVO* action) {
    engine::assignRetained(m_entry, action);
}

void AnimDataVO::setExitAction(AnimActionVO* action) {
    engine::assignRetained(m_exit, action);
}

AnimSequenceVO::AnimSequenceVO() : m_items(new engine::Array()) {}

AnimSequenceVO::~AnimSequenceVO() {
    engine::safeRelease(m_items);
}

void AnimSequenceVO::SetVOVariables() {
    SetVOVariable(&id, "id");
    anims.clear();
    SetVOVariable(&anims, "anims");
    // Items resolved from earlier ids may no longer match, so they must be added again after each
    // read.
    m_items->removeAllObjects();
}

}  // namespace kestova
