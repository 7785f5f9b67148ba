#include "game/data/KSGameDataManager.h"

#include "engine/Dictionary.h"
#include "engine/Log.h"
#include "engine/String.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/core/ZBRUtils.h"

namespace kestova {

namespace {

// Flags read true unless missing, empty, "0" or "false".
bool ReadFlag(engine::Dictionary* answer, const char* key) {
    engine::String* text = dynamic_cast<engine::String*>(answer->objectForKey(key));
    return text && text->boolValue();
}

// Empty when missing or not a text.
std::string ReadText(engine::Dictionary* answer, const char* key) {
    engine::String* text = dynamic_cast<engine::String*>(answer->objectForKey(key));
    return text ? text->getString() : std::string();
}

}  // namespace

KSGameDataManager* KSGameDataManager::GetInstance() {
    static KSGameDataManager* manager = new KSGameDataManager();  // lives for the process
    return manager;
}

KSGameDataManager::KSGameDataManager() : m_eventGameData(new engine::Dictionary()) {}

void KSGameDataManager::GetInitConfigSuccess(engine::Object* answer) {
    engine::Dictionary* config = dynamic_cast<engine::Dictionary*>(answer);
    if (!config) {
        // Leaving sandbox mode deletes its file, so an unreadable answer must not
        // count as "sandboxMode" false.
        engine::log("[KSGameDataManager] initial configuration answer is not a dictionary; ignored");
        return;
    }
    // The content server is the deployment's, whoever the player is.
    if (config->objectForKey("cdnURL")) m_cdnURL = ReadText(config, "cdnURL");
    if (config->objectForKey("supportUrlMobile")) m_supportUrlMobile = ReadText(config, "supportUrlMobile");

    if (ReadFlag(config, "sandboxMode"))
        zobrin::ZBRUserDefaults::EnableSandbox();
    else
        zobrin::ZBRUserDefaults::DisableSandbox();

    // The rest of a deleted player's answer is ignored.
    if (ReadFlag(config, "isDeletedUser")) return;

    if (engine::Dictionary* fbData = dynamic_cast<engine::Dictionary*>(config->objectForKey("FBData")))
        zobrin::ZBRUtils::SetFBData(ReadText(fbData, "profilePicURl"), ReadText(fbData, "clientToken"));
}

void KSGameDataManager::setMachineData(engine::Dictionary* machineData) {
    engine::assignRetained(m_machineData, machineData);
}

engine::Array* KSGameDataManager::getSheetData(const std::string& sheet) const {
    return m_gameData ? dynamic_cast<engine::Array*>(m_gameData->objectForKey(sheet)) : nullptr;
}

void KSGameDataManager::setGameData(engine::Dictionary* sheets) {
    engine::assignRetained(m_gameData, sheets);
}

}  // namespace kestova
