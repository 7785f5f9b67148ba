// The loader of blackjack tables: it turns a catalogue row into the first or
// the second blackjack web game (the second when the table's bet sheet names a
// maximum chip), with the table's bets, rules and side-bet pay tables, shows a
// table's tutorial once per player, and while the game runs keeps the
// blackjack statistics, counts blackjacks and turns the bets of split hands
// and of every hand of a deal into XP with one piggy-bank animation per deal.
// The machine loader creates, drives and deletes it; the screen belongs to
// the screen stack once shown.
#pragma once

#include "casino/loaders/FNMachineParams.h"
#include "casino/loaders/MachineLoader.h"

#include <cstdint>
#include <string>

namespace kestova {
class BlackjackMachineVO;
}

namespace fennics {
class FennicBaseScreen;
}

namespace whitelabel {

class BlackjackMachineLoader : public MachineEventDelegate {
public:
    // The report of a launch whose id the catalogue does not know.
    static constexpr const char* kMachineNotFoundTag = "Blackjack Machine Not Found";

    // The table's own rows first; the casino interface sees every event after them.
    void HandleMachineEvent(engine::Dictionary* event) override;
    // Answers the table's identifier; empty, with no screen, for an unknown
    // id. A table runs in its catalogue orientation: `portraitRequested` has no effect.
    std::string LoadMachine(const std::string& machineId, bool deferShow, bool portraitRequested,
                            const std::string& source) override;
    ~BlackjackMachineLoader() override = default;
    void ShowWebView() override;
    void UnloadMachine() override;
    bool HasMachineScreen() const override { return m_screen != nullptr; }

    // Whether the player's "blackjackTutorialsShown" holds the identifier.
    bool IsBlackjackTutorialShown(const std::string& machineIdentifier);

    fennics::FennicBaseScreen* GetScreen() const { return m_screen; }
    // The tutorial flag of the launch.
    bool GetTutorialOn() const { return m_tutorialOn; }

    // The side bets of the sheet, one entry per side bet, each with its
    // "pays" sheet name replaced by that sheet's rows (autoreleased; empty for
    // an empty or unknown sheet).
    static engine::Dictionary* SideBetPayTables(const std::string& sheet);

protected:
    // The piggy-bank animation of a deal whose last bet is 0.
    virtual void PlayPiggyBank();

private:
    // The tutorial rule: on for a table with a tutorial not shown yet, which
    // then counts as shown (saved at once).
    bool TutorialRule(kestova::BlackjackMachineVO* machine);
    void RecordDeal(engine::Dictionary* event);
    void AddXPPerHand(engine::Dictionary* event);

    fennics::FennicBaseScreen* m_screen = nullptr;
    bool m_shown = false;
    bool m_tutorialOn = false;
};

}  // namespace whitelabel
