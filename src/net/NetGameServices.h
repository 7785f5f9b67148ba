// What the net layer reads from and tells the game (its configuration, the
// load spinner, a retry, a refresh of the player's data), installed by the game's hub so net includes nothing
// of the game. Not owned; until one is installed the defaults act as no data.
#pragma once

#include <atomic>
#include <string>

namespace engine {
class Array;
class Dictionary;
}  // namespace engine

namespace zobrin {

class NetGameServices {
public:
    virtual ~NetGameServices() = default;

    // The installed services, or the empty defaults; null uninstalls.
    static void Install(NetGameServices* services) { Slot().store(services); }
    static NetGameServices* Get() {
        static NetGameServices none;
        NetGameServices* services = Slot().load();
        return services ? services : &none;
    }

    // The machine configuration (sections by name), or null.
    virtual engine::Dictionary* GetMachineData() { return nullptr; }
    // The content-delivery base address; download addresses append a path to it.
    virtual std::string GetCdnURL() { return std::string(); }
    // A game-data sheet's array of row dictionaries, or null.
    virtual engine::Array* GetSheetData(const std::string& sheet) {
        (void)sheet;
        return nullptr;
    }
    // The product's load spinner under a tag.
    virtual void ShowLoadSpinner(const std::string& tag) { (void)tag; }
    virtual void HideLoadSpinner(const std::string& tag) { (void)tag; }
    // The player asked to retry the lost connection; the hub hears of it.
    virtual void HandleNetworkRetry() {}
    // Asks the server for the player's data again, so the screen shows its record.
    virtual void RefreshPlayerData() {}

private:
    static std::atomic<NetGameServices*>& Slot() {
        static std::atomic<NetGameServices*> slot{nullptr};
        return slot;
    }
};

}  // namespace zobrin
