/*
 * Looks texts up by key in a map of records filled from the sheet, and turns the written line
 * breaks in a record when its text is asked for.
 */
#include "framework/ui/KSPopupTextsManager.h"

#include "engine/Log.h"
#include "framework/core/KSBasicVO.h"
#include "framework/ui/KSPopupTextVO.h"
#include "framework/ui/ZBRGameServices.h"

namespace zobrin {

KSPopupTextsManager::~KSPopupTextsManager() {
    for (auto& entry : m_popupTexts)
        if (entry.second) entry.second->release();
}

std::string KSPopupTextsManager::GetPopupText(const std::string& key) {
    if (m_popupTexts.empty())
        m_popupTexts = kestova::KSBasicVO::GetVOMap<KSPopupTextVO>(
            ZBRGameServices::Get()->GetSheetData("popupTexts"), "textKey");
    auto it = m_popupTexts.find(key);
    if (it == m_popupTexts.end() || !it->second) {
        engine::log("KSPopupTextsManager: No text found for key - %s", key.c_str());
        return std::string();
    }
    // A reference, not a copy: the replacement changes the kept record, so later lookups find
    // nothing left to turn.
    std::string& text = it->second->textValue;
    // The sheet writes a line break as a backslash and an "n"; turned once per text.
    for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
        text.replace(at, 2, "\n");
    return text;
}

}  // namespace zobrin
