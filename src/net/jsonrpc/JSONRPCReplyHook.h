// What the game does with game-server replies beyond their callbacks (its
// reload counter, session and server-address notices), installed into the
// JSON-RPC client by the game's hub, so that the net layer needs to know none
// of the game's methods or notices. Both operations run on the call's worker
// thread, for calls that were not blocked unless said otherwise; the hook is
// not owned and lives for the process.
#pragma once

#include <string>

namespace engine {
class Dictionary;
}

namespace zobrin {

class KSHTTPResponse;

class JSONRPCReplyHook {
public:
    virtual ~JSONRPCReplyHook() = default;

    // A body arrived from the server at `address` (blocked calls included),
    // before the call's callback is queued.
    virtual void ServerAnswered(const std::string& address) = 0;
    // A reply that is a JSON object, after the call's callback was queued:
    // the call's whole method string, the response record as received and
    // the reply's members (the hook may change them; they are dropped after).
    virtual void ReplyChecked(const std::string& method, KSHTTPResponse* response,
                              engine::Dictionary* reply) = 0;
};

}  // namespace zobrin
