// The ids of app requests whose gifts the game server has credited, kept in
// the settings store until a load of the player's requests no longer lists
// them, so no gift is collected twice across failed deletions and relaunches.
// Both gifting services share the record: a gift credited by one is never
// collected by the other. Main thread only.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace engine {
class Array;
class Object;
}  // namespace engine

namespace kestova {

class CollectedGiftRequests {
public:
    static constexpr const char* kSettingsKey = "GIFT_COLLECTED_REQUEST_IDS";

    static std::set<std::string> Load();
    // Written through at once: a relaunch must not find the gift collectible again.
    static void Save(const std::set<std::string>& ids);
    static void Add(const std::vector<std::string>& ids);

    // A collect names the requests it collects under this member of its
    // dictionary, so that the server credits each request once however often
    // it is asked (a lost reply leaves the gift claimable here).
    static constexpr const char* kRequestIdsMember = "requestIds";
    // The ids as an autoreleased array of texts, in the given order.
    static engine::Array* RequestIdList(const std::vector<std::string>& ids);
    // A collect reply {"status": "failed", "collectedRequestIds": [...]}: the
    // server credited nothing because those requests were credited before.
    // True with their ids; false for any other reply.
    static bool IsAlreadyCollected(engine::Object* reply, std::vector<std::string>* ids);

    // A collect goes through the server outbox; while its entry waits there
    // (also across a restart, and after a lost reply) the requests it names
    // are being collected: a second tap on them adds nothing.
    static constexpr const char* kCollectMethod = "Gifting.collectGifts";
    // The ids a collect's request text names (the "requestIds" of its
    // dictionary, the call's second parameter); none for any other text.
    static std::vector<std::string> NamedIn(const std::string& requestText);
    // The ids named by the collects waiting in the outbox, of either service.
    static std::set<std::string> BeingCollected();

    // After a load of the player's requests: each credited request the load
    // still lists is deleted again; when the load succeeded, the ids it no
    // longer lists are dropped (only a successful load can tell a request is
    // gone).
    static void Reconcile(const std::function<bool(const std::string&)>& isListed, bool loadSucceeded,
                          const std::function<void(const std::string&)>& deleteAgain);
};

}  // namespace kestova
