/*
 * Checks each reply in a fixed order: the initial configuration first stores its reload count,
 * then the reply's count is compared with the stored one, and last the session flag is read and
 * taken out of the reply. The counter lives in the engine utilities, so the hook keeps nothing
 * between calls.
 */
#include "game/hub/KSGameReplyHook.h"

#include "engine/Dictionary.h"
#include "engine/String.h"
#include "framework/core/DictionaryMembers.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRString.h"
#include "net/http/KSHTTPResponse.h"

namespace kestova {

KSGameReplyHook* KSGameReplyHook::GetInstance() {
    static KSGameReplyHook hook;
    return &hook;
}

void KSGameReplyHook::ServerAnswered(const std::string& address) {
    // Made without the autorelease pool: this runs on a worker.
    zobrin::ZBRString* text = new zobrin::ZBRString(address);
    text->setAsString();
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification("ZBR_CURRENT_IP_GENERATED",
                                                                                text, false);
    // Gives up the reference from new, once the notification has been posted.
    text->release();
}

void KSGameReplyHook::ReplyChecked(const std::string& method, zobrin::KSHTTPResponse* response,
                                   engine::Dictionary* reply) {
    zobrin::ZBRNotificationCenter* center = zobrin::ZBRNotificationCenter::sharedNotificationCenter();
    zobrin::EngineUtils* utils = zobrin::EngineUtils::GetInstance();
    const int reloadCount = zobrin::IntMember(reply, "reloadCount");
    if (method.find("Game.getInitConfig") != std::string::npos) {
        utils->setReloadCounter(reloadCount);
    } else if (method == "GameData.getGameData" || method == "machineConfig.getAllMachineConfig") {
        // The game-data manager keeps the raw reply as its cache.
        center->postNotification((method + "LocalSave").c_str(), response, true);
    }
    const int counter = utils->getReloadCounter();
    // With a stored 3, a reply carrying 4 posts the notice and one carrying 3 does not. A stored 0
    // means no count yet. An initial configuration has just stored its own count, so it never
    // triggers this itself.
    if (counter != 0 && counter != reloadCount)
        center->postNotification("REFRESH_GAME_DATA_BY_FORCE_RELOADING", true);
    if (engine::Object* isNewSession = reply->objectForKey("isNewSession")) {
        engine::String* flag = dynamic_cast<engine::String*>(isNewSession);
        if (flag && !flag->boolValue()) center->postNotification("REFRESH_GAME_NEW_ACTIVE_SESSION", true);
        // Removed whatever its type or value, so later readers of the reply do not find it; the
        // pointer must not be used after this.
        reply->removeObjectForKey("isNewSession");
    }
}

}  // namespace kestova
