// The loader of the video-poker machines: classic poker with its in-game
// "DoN" purchase packs, multi-strike, multi-strike trio, multi-play and the
// external "DoD" game. It reads the machine's poker data through the poker
// data service, opens the web-game screen and handles the poker events
// (buttons, round results, coin wins, the purchase and hand-count messages)
// before the casino interface gets them. The machine loader creates, drives
// and deletes it; the screen belongs to the screen stack once shown.
#pragma once

#include "casino/loaders/FNMachineParams.h"
#include "casino/loaders/MachineLoader.h"
#include "casino/poker/MPPDataManager.h"

#include <string>

namespace kestova {
class PokerMachineVO;
}

namespace fennics {
class FennicBaseScreen;
}

namespace whitelabel {

class PokerMachineLoader : public MachineEventDelegate {
public:
    // Error-report tags.
    static constexpr const char* kMachineNotFoundTag = "Poker Machine Not Found";
    static constexpr const char* kExternalConfigMissingTag = "External Games Config Missing";
    static constexpr const char* kPurchaseIgnoredTag = "DoN Purchase Ignored";
    // The placement the purchases of the packs are made under.
    static constexpr const char* kPurchasePlacement = "DoN";

    void HandleMachineEvent(engine::Dictionary* event) override;
    // Answers the machine's identifier; empty, with no screen, for an id the
    // catalogue does not know or an external game without its settings.
    std::string LoadMachine(const std::string& machineId, bool deferShow, bool portraitRequested,
                            const std::string& source) override;
    ~PokerMachineLoader() override;
    // Once; later calls do nothing.
    void ShowWebView() override;
    void UnloadMachine() override;
    bool HasMachineScreen() const override { return m_screen != nullptr; }

    fennics::FennicBaseScreen* GetScreen() const { return m_screen; }
    CurrentHTMLGameType GetGameType() const { return m_gameType; }

private:
    std::string LoadExternalGame(kestova::PokerMachineVO* machine, engine::Array* bets, bool deferShow,
                                 const std::string& source);
    // The launch address of the in-house route; fills the machine name.
    std::string InHouseAddress(kestova::PokerMachineVO* machine, fennics::FNMachineParams& params,
                               engine::Array* bets, int64_t defaultBet, int64_t maxBet);
    void TrackGameEnter(kestova::PokerMachineVO* machine, const std::string& source);
    void HandleRoundResult(engine::Dictionary* event);
    void HandleStrikes(engine::Array* strikes, bool trio, engine::Dictionary* result);
    void HandlePrimarySource(engine::Dictionary* event);
    void HandleSubEvent(engine::Dictionary* event);
    void InitiatePurchase(engine::Dictionary* event);
    bool Offers(const std::string& packId) const;

    fennics::FennicBaseScreen* m_screen = nullptr;
    bool m_shown = false;
    CurrentHTMLGameType m_gameType = kHTMLGameMultiStrike;
    // The packs this launch offered the classic game; retained.
    engine::Array* m_purchasePacks = nullptr;
};

}  // namespace whitelabel
