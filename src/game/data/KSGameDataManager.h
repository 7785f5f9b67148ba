// The game's configuration store: what the server configures (initial
// configuration, game configuration, game-data sheets). One manager, created
// on first use and kept for the process; it holds a reference to the machine
// configuration and to the sheets it was given. Main thread only.
#pragma once

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Object.h"

#include <string>

namespace kestova {

class KSGameDataManager : public engine::Object {
public:
    static KSGameDataManager* GetInstance();

    // Success callback of the initial configuration: applies its "sandboxMode"
    // flag to the settings store and, unless "isDeletedUser" is set, hands its
    // "FBData" to ZBRUtils::SetFBData. An answer that is not a dictionary is
    // logged and changes nothing.
    // Its "cdnURL" text is kept as the content-delivery base address.
    void GetInitConfigSuccess(engine::Object* answer);

    // The content-delivery base address; download addresses are it followed
    // directly by a path. Empty until the initial configuration arrived.
    std::string getCdnURL() const { return m_cdnURL; }
    void setCdnURL(const std::string& url) { m_cdnURL = url; }

    // The machine configuration: sections by name ("casinoAssets" and
    // "customAssets" are arrays of row dictionaries); null until set.
    engine::Dictionary* getMachineData() const { return m_machineData; }
    // Retains the new configuration and releases the old one.
    void setMachineData(engine::Dictionary* machineData);

    // A game-data sheet's array of row dictionaries, or null.
    engine::Array* getSheetData(const std::string& sheet) const;
    // The sheets by name; retains the new dictionary and releases the old one.
    void setGameData(engine::Dictionary* sheets);

private:
    KSGameDataManager() = default;

    std::string m_cdnURL;
    engine::Dictionary* m_machineData = nullptr;
    engine::Dictionary* m_gameData = nullptr;
};

}  // namespace kestova
