// The one registry of process-wide state: every singleton and cache that
// outlives a single use registers, once, how it goes back to its state after
// library load, with the layer it belongs to. `ZBRProcessState::Reset()` runs
// them all; the shared test main calls it between tests, so no test needs a
// fresh process. The registry owns only the list of entries, never the state.
#pragma once

namespace zobrin {

// The floors of the library, lowest first. A higher floor may hold objects of
// a lower one (a feature's manager keeps the hub's record, the hub keeps the
// framework's screens and popups, a screen keeps tweens and timers), so resets
// run from the top floor down: what is let go of up there is still whole when
// it lets go. The framework's core, which every other floor's clean-up calls
// into (notifications, timers, settings, the clock), is reset last.
// Entries within one floor must not depend on each other's order.
enum class ZBRResetLayer {
    kFrameworkCore = 0,
    kFrameworkDisplay,
    kFrameworkUI,
    kNet,
    kPlatform,
    kGame,
    kFeature,
};

class ZBRProcessState {
public:
    using ResetFunction = void (*)();

    // Adds an entry; the name only tells the entry apart when the order is
    // read back. Entries are usually added by a ZBRResetEntry at library load.
    static void Register(ZBRResetLayer layer, const char* name, ResetFunction reset);
    // Runs every entry: the highest layer first; within a layer the entry
    // registered last runs first. Main thread, while no worker touches the state.
    static void Reset();
    // The registered names in the order Reset runs them ("" past the end).
    static int EntryCount();
    static const char* EntryName(int index);
};

// Registers its entry when constructed; one file-scope object per source file
// that holds process-wide state.
struct ZBRResetEntry {
    ZBRResetEntry(ZBRResetLayer layer, const char* name, ZBRProcessState::ResetFunction reset) {
        ZBRProcessState::Register(layer, name, reset);
    }
};

}  // namespace zobrin
