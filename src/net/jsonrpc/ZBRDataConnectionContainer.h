// The in-flight registry of JSON-RPC calls: the method strings (tags included)
// whose calls have been sent and not yet answered on the main loop, so that a
// call is never sent twice at once. One registry per process, never destroyed;
// every access holds its mutex.
#pragma once

#include "engine/Dictionary.h"
#include "framework/core/Mutex.h"

#include <string>

namespace zobrin {

class ZBRDataConnectionContainer {
public:
    static ZBRDataConnectionContainer* sharedZBRDataConnections();

    static void SetCurrentZBRDataConnections(const std::string& method);
    static bool CheckCurrentZBRDataConnections(const std::string& method);
    // Does nothing for an empty method string.
    static void RemoveCurrentZBRDataConnections(const std::string& method);
    static unsigned int GetConnectionCount();

private:
    ZBRDataConnectionContainer();
    ~ZBRDataConnectionContainer() = delete;

    system_util::Mutex m_lock;
    engine::Dictionary* m_connections;  // method string -> engine string of it
};

}  // namespace zobrin
