// The game's view of whether the device is online. The hub calls
// UpdateNetworkStatus once per frame; at a slow fixed cadence it asks the
// platform and posts KSNetworkEvents when the answer changes, forgiving one
// failed check. All state is static; main loop only.
#pragma once

#include <cstdint>

namespace zobrin {

class KSNetworkEvents {
public:
    // Posted through the framework notification center, without an object.
    static const char* NetworkConnectionLost() { return "KSNetworkEventsNetworkConnectionLost"; }
    static const char* NetworkConnectionGain() { return "KSNetworkEventsNetworkConnectionGain"; }
};

class KSNetworkManager {
public:
    // Frames between checks while connected (one check is due once more than
    // this many have been counted), and while not connected.
    static constexpr int kConnectedCadence = 480;
    static constexpr int kDisconnectedCadence = 240;
    // Failed checks in a row that count as losing the connection.
    static constexpr int64_t kFailuresForLost = 2;

    // The per-frame entry: UpdateNetworkStatus(480).
    static void UpdateNetworkStatus();
    // Counts one frame; runs a check when one is due.
    static void UpdateNetworkStatus(int32_t frames);
    // One check now.
    static void updateStatus();
    static bool IsConnected() { return m_isConnectedToNetwork; }
    static void SetPopupStatus(bool) {}

    // Back to the state at start: connected, a check due at the next frame.
    static void Reset();

private:
    static bool m_isConnectedToNetwork;
    static int64_t m_counter;
    static int64_t m_retryCounter;
};

}  // namespace zobrin
