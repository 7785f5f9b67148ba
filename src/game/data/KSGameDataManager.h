// The game's configuration store: what the server configures (initial
// configuration, game configuration, game-data sheets). One manager for the
// process, created on first use (the hub's wiring asks for it, so the hub's
// manager and GetInstance are the same object) and never destroyed; it holds
// a reference to the machine configuration, the sheets and the event data it
// was given. Main thread only.
#pragma once

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Object.h"
#include "framework/core/KSBasicVO.h"

#include <map>
#include <string>

namespace kestova {

class KSGameDataManager : public engine::Object {
public:
    static KSGameDataManager* GetInstance();

    // Success callback of the initial configuration: applies its "sandboxMode"
    // flag to the settings store and, unless "isDeletedUser" is set, hands its
    // "FBData" to ZBRUtils::SetFBData. An answer that is not a dictionary is
    // logged and changes nothing.
    // Its "cdnURL" and "supportUrlMobile" texts are kept as the
    // content-delivery base address and the support address.
    void GetInitConfigSuccess(engine::Object* answer);

    // The content-delivery base address; download addresses are it followed
    // directly by a path. Empty until the initial configuration arrived.
    std::string getCdnURL() const { return m_cdnURL; }
    void setCdnURL(const std::string& url) { m_cdnURL = url; }
    // The initial configuration's "supportUrlMobile", the support page's
    // address; empty until the initial configuration arrived.
    std::string getSupportUrlMobile() const { return m_supportUrlMobile; }
    void setSupportUrlMobile(const std::string& url) { m_supportUrlMobile = url; }
    // The initial configuration's "gatewayUrl"; empty until then.
    std::string getGatewayURL() const { return m_gatewayURL; }
    void setGatewayURL(const std::string& url) { m_gatewayURL = url; }

    // The machine configuration: sections by name ("casinoAssets" and
    // "customAssets" are arrays of row dictionaries); null until set.
    engine::Dictionary* getMachineData() const { return m_machineData; }
    // Retains the new configuration and releases the old one.
    void setMachineData(engine::Dictionary* machineData);

    // A game-data sheet's array of row dictionaries, or null.
    engine::Array* getSheetData(const std::string& sheet) const;
    // The sheets by name; retains the new dictionary and releases the old one.
    void setGameData(engine::Dictionary* sheets);

    // One new T per row of the sheet, keyed by the text of the row's key
    // column (a later row replaces an earlier one); empty for a missing sheet.
    // The map holds one reference to each record, which its owner releases.
    template <class T>
    std::map<std::string, T*> GetVOMap(const std::string& sheet, const std::string& keyColumn) const {
        return KSBasicVO::GetVOMap<T>(getSheetData(sheet), keyColumn);
    }
    // The same as an autoreleased engine dictionary.
    template <class T>
    engine::Dictionary* GetVODictionary(const std::string& sheet, const std::string& keyColumn) const {
        return KSBasicVO::GetVODictionary<T>(getSheetData(sheet), keyColumn);
    }

    // The "TimeEventData.getEvents" answer; an empty dictionary at first.
    // The setter retains the new dictionary and releases the old one.
    virtual engine::Dictionary* getEventGameData() const { return m_eventGameData; }
    virtual void setEventGameData(engine::Dictionary* data) { engine::assignRetained(m_eventGameData, data); }

    // The game configuration's "isMaintenance"; the app clears it when it
    // returns to the foreground and reloads.
    bool getIsMaintenance() const { return m_maintenance; }
    void setIsMaintenance(bool maintenance) { m_maintenance = maintenance; }
    // Set when the initial configuration has arrived in the current loading;
    // the hub clears it whenever a loading starts.
    bool getIsInitConfigReceived() const { return m_initConfigReceived; }
    void setIsInitConfigReceived(bool received) { m_initConfigReceived = received; }

private:
    KSGameDataManager();

    std::string m_cdnURL;
    std::string m_gatewayURL;
    std::string m_supportUrlMobile;
    engine::Dictionary* m_machineData = nullptr;
    engine::Dictionary* m_gameData = nullptr;
    engine::Dictionary* m_eventGameData;
    bool m_maintenance = false;
    bool m_initConfigReceived = false;
};

}  // namespace kestova
