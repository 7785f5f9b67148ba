// The hub's bookkeeping on game-server replies, installed into the JSON-RPC
// client when the hub is set up: the server's address for the hub, the
// reload counter from the initial configuration, the raw game-data and
// machine-configuration replies for their caches, and the notices that the
// server reloaded or the session moved elsewhere. Runs on the calls' worker
// threads and only posts notifications (and sets the engine utilities'
// reload counter); one stateless instance for the process.
#pragma once

#include "net/jsonrpc/JSONRPCReplyHook.h"

namespace kestova {

class KSGameReplyHook : public zobrin::JSONRPCReplyHook {
public:
    static KSGameReplyHook* GetInstance();

    // Posts "ZBR_CURRENT_IP_GENERATED" with the address.
    void ServerAnswered(const std::string& address) override;
    // "Game.getInitConfig" (tagged or not) sets the reload counter to the
    // reply's "reloadCount"; an untagged "GameData.getGameData" or
    // "machineConfig.getAllMachineConfig" reply is posted under its method
    // string and "LocalSave"; a counter that is set and differs from the
    // reply's count posts "REFRESH_GAME_DATA_BY_FORCE_RELOADING"; "isNewSession"
    // false posts "REFRESH_GAME_NEW_ACTIVE_SESSION".
    void ReplyChecked(const std::string& method, zobrin::KSHTTPResponse* response,
                      engine::Dictionary* reply) override;
};

}  // namespace kestova
