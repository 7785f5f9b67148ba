/*
 * Keeps one parsed JSON tree in a process-wide holder. A load reads a bundled file, parses it and
 * swaps the result in; the registered reset swaps in a fresh empty dictionary.
 */
#include "framework/core/ZBRSpeechManager.h"

#include "engine/Dictionary.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRProcessState.h"

namespace zobrin {

ZBRSpeechManager* ZBRSpeechManager::GetInstance() {
    static ZBRSpeechManager* instance = new ZBRSpeechManager();
    return instance;
}

void ZBRSpeechManager::Purge() {
    engine::Dictionary* empty = new engine::Dictionary();
    // The holder takes its own reference here, so the creating one is dropped right after; without
    // that release each reset would leak a dictionary.
    engine::assignRetained(GetInstance()->m_speechData, static_cast<engine::Object*>(empty));
    empty->release();
}

namespace {

const ZBRResetEntry kReset(ZBRResetLayer::kFrameworkCore, "ZBRSpeechManager", &ZBRSpeechManager::Purge);

}  // namespace

ZBRSpeechManager::ZBRSpeechManager() : m_speechData(new engine::Dictionary()) {}

ZBRSpeechManager::~ZBRSpeechManager() {
    engine::safeRelease(m_speechData);
}

bool ZBRSpeechManager::LoadSpeechDataFromJSON(const std::string& name) {
    std::string text =
        ZBRFileSaverAdapter::GetFileFileContent(ZBRFileSaverAdapter::GetFilePathInBundle(name, "json"));
    if (text.empty()) return false;
    engine::Object* parsed = ZBRJSONParser::ParseData(text);
    if (parsed) {
        engine::assignRetained(m_speechData, parsed);
    } else {
        // The file had text but no usable JSON, so readers of the data must expect null.
        engine::safeRelease(m_speechData);
    }
    return true;
}

}  // namespace zobrin
