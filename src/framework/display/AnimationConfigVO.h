// The records of an animation configuration file read by KSAnimationSequencer:
// offset moves (TweenOffsetVO), offset actions (AnimActionVO, owning its
// offsets), animation items (AnimDataVO, retaining its resolved entry and exit
// actions) and sequences (AnimSequenceVO, retaining its resolved items). Value
// objects over their dictionaries; they are only read, never written back.
#pragma once

#include "engine/Array.h"
#include "framework/core/KSBasicVO.h"

#include <string>
#include <vector>

namespace kestova {

class TweenOffsetVO : public KSBasicVO {
public:
    void SetVOVariables() override;
    void SetVODictionary() override {}

    float x = 0;
    float y = 0;
    float scale = 0;
    float alpha = 0;
    // Length of the offset moves, frames.
    float time = 0;
};

class AnimActionVO : public KSBasicVO {
public:
    ~AnimActionVO() override;
    void SetVOVariables() override;
    void SetVODictionary() override {}

    std::string id;
    // Read and not used.
    std::string action;
    // Frames to wait before the item's main step (entry) or the exit moves.
    float offsetTime = 0;
    // Never null once read: an action without "offsetValues" moves nothing.
    TweenOffsetVO* offsetValues = nullptr;
};

class AnimDataVO : public KSBasicVO {
public:
    ~AnimDataVO() override;
    void SetVOVariables() override;
    void SetVODictionary() override {}

    AnimActionVO* getEntryAction() const { return m_entry; }
    AnimActionVO* getExitAction() const { return m_exit; }
    // Retain the new action and release the old one.
    void setEntryAction(AnimActionVO* action);
    void setExitAction(AnimActionVO* action);

    std::string id;
    // The layout object the item animates.
    std::string animName;
    // Frame-animation passes; below 0 the animation loops without end.
    int loopCount = 0;
    // Frames for all passes together.
    float speed = 0;
    float scale = 0;
    std::string entryAction;
    std::string exitAction;
    std::string soundEffect;

private:
    AnimActionVO* m_entry = nullptr;
    AnimActionVO* m_exit = nullptr;
};

class AnimSequenceVO : public KSBasicVO {
public:
    AnimSequenceVO();
    ~AnimSequenceVO() override;
    // Reads the ids and empties the resolved items.
    void SetVOVariables() override;
    void SetVODictionary() override {}

    std::string id;
    // Item ids in playing order.
    std::vector<std::string> anims;
    // The resolved AnimDataVOs, in playing order.
    engine::Array* getItems() const { return m_items; }

private:
    engine::Array* m_items;
};

}  // namespace kestova
