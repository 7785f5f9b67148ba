// The older, configuration-driven animation player: loads an animation
// configuration file (offset actions, animation items, sequences), builds one
// KSAnimator per registered sequence and plays sequences on request over the
// delegate's layout. It retains the loaded tables and owns its animators; the
// delegate owns the sequencer and outlives it. Main thread only.
#pragma once

#include "engine/Dictionary.h"
#include "framework/display/AnimationCompletionDelegate.h"

#include <string>

namespace kestova {

class KSAnimator;

class KSAnimationSequencer {
public:
    explicit KSAnimationSequencer(AnimationCompletionDelegate* delegate);
    // Releases the tables and every animator (each removes its tweens).
    virtual ~KSAnimationSequencer();

    KSAnimationSequencer(const KSAnimationSequencer&) = delete;
    KSAnimationSequencer& operator=(const KSAnimationSequencer&) = delete;

    // The custom path is stored for the owner and not used further.
    virtual std::string getCustomPath() { return m_customPath; }
    virtual void setCustomPath(std::string path) { m_customPath = std::move(path); }
    // The configuration file's name.
    virtual std::string getFontConfigFile() { return m_configFile; }
    virtual void setFontConfigFile(std::string file) { m_configFile = std::move(file); }

    // Stores both names; an empty file name stops there. Otherwise drops the
    // loaded tables and builds new ones from the file; a file that cannot be
    // read, is not a JSON object or lacks one of the three arrays leaves none.
    void LoadAnimConfigFile(const std::string& fileName, const std::string& customPath);
    // True when all three tables exist; logs each missing one and otherwise
    // drops the others.
    bool ValidateLoadedData();
    void PurgeData();

    // Resolves the sequence's items and their entry and exit actions (ids the
    // tables lack are skipped) and stores a new animator under the sequence id.
    // An id the sequence table lacks does nothing.
    void RegisterSequence(const std::string& sequenceId, AnimCompleteHandler completeHandler);
    bool IsSequenceReady(const std::string& sequenceId) const;
    // Plays the registered sequence from its current item; an id without an
    // animator is logged and ignored.
    void PlayAnim(const std::string& sequenceId);
    void RemoveAllAnimations();

    // Null when no animator is registered under the id.
    KSAnimator* GetAnimator(const std::string& sequenceId) const;

private:
    AnimationCompletionDelegate* m_delegate;
    engine::Dictionary* m_actions = nullptr;
    engine::Dictionary* m_animData = nullptr;
    engine::Dictionary* m_sequences = nullptr;
    engine::Dictionary* m_animators;
    std::string m_customPath;
    std::string m_configFile;
};

}  // namespace kestova
