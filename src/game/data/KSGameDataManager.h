// The game's configuration store: what the server configures (initial
// configuration, game configuration, game-data sheets). One manager, created
// on first use and kept for the process. Main thread only.
#pragma once

#include "engine/Object.h"

namespace kestova {

class KSGameDataManager : public engine::Object {
public:
    static KSGameDataManager* GetInstance();

    // Success callback of the initial configuration: applies its "sandboxMode"
    // flag to the settings store and, unless "isDeletedUser" is set, hands its
    // "FBData" to ZBRUtils::SetFBData. An answer that is not a dictionary is
    // logged and changes nothing.
    void GetInitConfigSuccess(engine::Object* answer);

private:
    KSGameDataManager() = default;
};

}  // namespace kestova
