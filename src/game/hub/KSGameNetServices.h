// The game's side of the net layer's services: the hub's game-data manager
// (machine configuration, CDN address, sheets), the product delegate's load
// spinner and the hub's events. Installed by the hub when it is set up; one
// stateless instance for the process. Main thread only.
#pragma once

#include "net/NetGameServices.h"

namespace kestova {

class KSGameNetServices : public zobrin::NetGameServices {
public:
    static KSGameNetServices* GetInstance();

    engine::Dictionary* GetMachineData() override;
    std::string GetCdnURL() override;
    engine::Array* GetSheetData(const std::string& sheet) override;
    // Nothing while no product delegate is installed.
    void ShowLoadSpinner(const std::string& tag) override;
    void HideLoadSpinner(const std::string& tag) override;
    // The hub's "KSGameEvents::NetworkRetry" event.
    void HandleNetworkRetry() override;
    // The user-data manager's refresh; nothing before it exists.
    void RefreshPlayerData() override;
};

}  // namespace kestova
