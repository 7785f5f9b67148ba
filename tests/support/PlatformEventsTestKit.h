// Test support for the platform event manager: a fixture on the hub with the
// scripted ad network, the manager started afresh and a settable server
// clock that stands still between sets, and events tables written as the
// service's JSON reply.
#pragma once

#include "marketing/KSPlatformEventManager.h"
#include "support/HubTestKit.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zbrtest {

class PlatformEventsTest : public HubTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Replaces the events table with the reply's, as a successful fetch does.
    void ServeEvents(const std::string& replyJson);
    // The server clock, in seconds, with the device clock held still from
    // here on.
    void SetServerTime(int64_t seconds);
    // The records under the key, as the manager holds them.
    engine::Array* Records(const std::string& key);
    // The sales opened since the last call, as "sale <tag> <placement> <trigger>".
    std::vector<std::string> TakeOffers();
    void Frames(int count = 4);

    kestova::KSPlatformEventManager* events = nullptr;
    int64_t now = 1800000000;
};

}  // namespace zbrtest
