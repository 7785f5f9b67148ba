// The launcher of machines by category: it fires the game-enter event,
// creates the loader of the machine's category, lets it open the machine and
// keeps it as the current loader, which receives every event the running web
// game sends after the shared handling here. It also keeps the state that
// spans one machine's events (the round's meta-game result, the last bet, the
// last out-of-currency stamp, the leaderboard win). One instance, created on
// first use and never destroyed; it owns the current loader and destroys a
// loader it lets go of, never inside an event that loader may still be
// handling.
#pragma once

#include "casino/KSCasinoInterface.h"
#include "engine/Dictionary.h"
#include "engine/Object.h"
#include "game/data/KSMachineCategory.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace whitelabel {

// The interface of a machine category's loader. A loader that is also an
// engine object is released when let go of, any other is deleted.
class MachineEventDelegate {
public:
    // One event from the running web game.
    virtual void HandleMachineEvent(engine::Dictionary* event) = 0;
    // Opens the machine; the answer is its screen name.
    virtual std::string LoadMachine(const std::string& machineId, bool deferShow, bool portraitRequested,
                                    const std::string& source) = 0;
    virtual ~MachineEventDelegate() = default;
    virtual void ShowWebView() = 0;
    virtual void UnloadMachine() {}
    virtual void ResetMachine() {}
    // Whether the loader has opened its machine screen.
    virtual bool HasMachineScreen() const { return true; }
};

class MachineLoader : public engine::Object {
public:
    // The error-report tag of a machine that failed to load.
    static constexpr const char* kLoadingFailedTag = "Loading Failed for Machine %s";

    static MachineLoader* getInstance();
    // Lets the loader go with its current machine loader; the next
    // getInstance makes one as at library load, with only the first factories.
    static void Purge();

    virtual int64_t getLeaderboardWinAmount() { return m_leaderboardWinAmount; }
    virtual void setLeaderboardWinAmount(int64_t amount) { m_leaderboardWinAmount = amount; }
    // A new loader for the category from its registered factory, owned by the
    // caller; none for a category without one. Bingo's is registered from the
    // start; the framework's own loaders register as they arrive with their games.
    virtual MachineEventDelegate* GetMachineLoaderDelegateFor(kestova::KSMachineCategory category);
    using LoaderFactory = std::function<MachineEventDelegate*()>;
    // An empty factory removes the category's loader.
    void SetLoaderFactory(kestova::KSMachineCategory category, LoaderFactory factory);

    // The launch; without a loader for the category it ends after the game-enter event.
    void LoadMachine(kestova::KSMachineCategory category, const std::string& machineId, bool deferShow,
                     bool portraitRequested, const std::string& source);
    MachineEventDelegate* GetCurrentLoader() const { return m_current; }
    void ShowMachineView();
    // Unloads and destroys the current loader once it has a machine screen.
    void UnloadMachine();
    // Lets go of the current loader without unloading it.
    void ResetMachine();
    // Bingo only: loads the room in the background web view.
    void PreLoadMachine(kestova::KSMachineCategory category, const std::string& machineId);
    // The shared share of a web-game event, then the loader's (or the casino
    // utility's without a loader).
    void HandleMachineEvent(engine::Dictionary* event);

    kestova::KSCasinoMetaGameResult* GetMetaGameResult() const { return m_metaGameResult; }
    int64_t GetLastBet() const { return m_lastBet; }
    int64_t GetLastOutOfCurrencyTimeStamp() const { return m_lastOOCTimeStamp; }

private:
    MachineLoader();
    ~MachineLoader() override;

    // Destroys the loader now, or after the event under way.
    void Dispose(MachineEventDelegate* loader);
    void DestroyRetired();
    void HandleDisplayPrimaryCurrency(engine::Dictionary* event);
    // False for a negative amount, which is reported and goes no further.
    bool HandlePrimarySource(engine::Dictionary* event, const std::string& lounge);
    void HandleMachineSubEvent(engine::Dictionary* event);
    bool HandlePrimarySink(engine::Dictionary* event, const std::string& lounge);
    // False when the event repeats the last one within the window.
    bool HandleOutOfCurrency(engine::Dictionary* event);
    void AddLeaderboardWin(int64_t amount);

    static constexpr int kBingoCategory = 2;

    std::map<int, LoaderFactory> m_factories;
    MachineEventDelegate* m_current = nullptr;
    std::vector<MachineEventDelegate*> m_retired;
    int m_eventDepth = 0;
    kestova::KSCasinoMetaGameResult* m_metaGameResult;
    int64_t m_lastOOCTimeStamp = 0;
    int64_t m_lastBet = 0;
    int64_t m_leaderboardWinAmount = 0;
};

}  // namespace whitelabel
