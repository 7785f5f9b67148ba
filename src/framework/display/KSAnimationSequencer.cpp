#include "framework/display/KSAnimationSequencer.h"

#include "engine/Array.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "framework/core/ErrorReporter.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/display/AnimationConfigVO.h"
#include "framework/display/KSAnimator.h"

namespace kestova {

namespace {

// Null when the file has no such array: an empty table would pass for a loaded one.
template <class T>
engine::Dictionary* Table(engine::Dictionary* root, const char* key) {
    auto* array = dynamic_cast<engine::Array*>(root->objectForKey(key));
    if (!array) return nullptr;
    engine::Dictionary* table = KSBasicVO::GetVODictionary<T>(array, "id");
    table->retain();
    return table;
}

}  // namespace

KSAnimationSequencer::KSAnimationSequencer(AnimationCompletionDelegate* delegate)
    : m_delegate(delegate), m_animators(new engine::Dictionary()) {}

KSAnimationSequencer::~KSAnimationSequencer() {
    PurgeData();
    engine::safeRelease(m_animators);
}

void KSAnimationSequencer::LoadAnimConfigFile(const std::string& fileName, const std::string& customPath) {
    m_configFile = fileName;
    m_customPath = customPath;
    if (fileName.empty()) return;
    PurgeData();
    std::string text = engine::FileUtils::getInstance()->getStringFromFile(fileName);
    engine::Object* parsed = text.empty() ? nullptr : zobrin::ZBRJSONParser::ParseData(text);
    auto* root = dynamic_cast<engine::Dictionary*>(parsed);
    if (!root) {
        std::string message = "animation configuration " + fileName +
                              (text.empty() ? " cannot be read" : " is not a JSON object");
        engine::log("[KSAnimationSequencer] %s", message.c_str());
        zobrin::ErrorReporter::ReportFramework("Animation_Sequence_Error", message);
        return;
    }
    m_actions = Table<AnimActionVO>(root, "actions");
    m_animData = Table<AnimDataVO>(root, "animData");
    m_sequences = Table<AnimSequenceVO>(root, "sequence");
    ValidateLoadedData();
}

bool KSAnimationSequencer::ValidateLoadedData() {
    if (!m_actions) engine::log("Please check anim config file.... Cannot find actions array definition!");
    if (!m_animData) engine::log("Please check anim config file.... Cannot find anims array definition!");
    if (!m_sequences) engine::log("Please check anim config file.... Cannot find anims array definition!");
    if (m_actions && m_animData && m_sequences) return true;
    PurgeData();
    return false;
}

void KSAnimationSequencer::PurgeData() {
    engine::safeRelease(m_actions);
    engine::safeRelease(m_animData);
    engine::safeRelease(m_sequences);
}

void KSAnimationSequencer::RegisterSequence(const std::string& sequenceId,
                                            AnimCompleteHandler completeHandler) {
    auto* sequence =
        m_sequences ? dynamic_cast<AnimSequenceVO*>(m_sequences->objectForKey(sequenceId)) : nullptr;
    if (!sequence) return;
    // Registering again must not play every item twice.
    sequence->getItems()->removeAllObjects();
    for (const std::string& itemId : sequence->anims) {
        auto* item = dynamic_cast<AnimDataVO*>(m_animData->objectForKey(itemId));
        if (!item) continue;
        if (!item->getEntryAction()) {
            auto* action = dynamic_cast<AnimActionVO*>(m_actions->objectForKey(item->entryAction));
            if (action) item->setEntryAction(action);
        }
        if (!item->getExitAction()) {
            auto* action = dynamic_cast<AnimActionVO*>(m_actions->objectForKey(item->exitAction));
            if (action) item->setExitAction(action);
        }
        sequence->getItems()->addObject(item);
    }
    auto* animator = new KSAnimator(m_delegate, sequence, completeHandler);
    m_animators->setObject(animator, sequenceId);
    animator->release();
}

bool KSAnimationSequencer::IsSequenceReady(const std::string& sequenceId) const {
    return GetAnimator(sequenceId) != nullptr;
}

KSAnimator* KSAnimationSequencer::GetAnimator(const std::string& sequenceId) const {
    return static_cast<KSAnimator*>(m_animators->objectForKey(sequenceId));
}

void KSAnimationSequencer::PlayAnim(const std::string& sequenceId) {
    KSAnimator* animator = GetAnimator(sequenceId);
    if (!animator) {
        engine::log("[KSAnimationSequencer] no sequence %s registered", sequenceId.c_str());
        return;
    }
    animator->PlayAnimation();
}

void KSAnimationSequencer::RemoveAllAnimations() {
    m_animators->removeAllObjects();
}

}  // namespace kestova
