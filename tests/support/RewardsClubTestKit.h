// Test support for the rewards club: points the club's deployment settings at
// a local game server's club endpoint (production at 127.0.0.1, staging at
// localhost, both served by the same server) and reads what that server keeps
// of the club.
#pragma once

#include "support/LocalGameServer.h"

#include <json/json.h>

#include <string>

namespace zbrtest {

// The committed deployment settings with the two club addresses on the
// server; the JSON-RPC client's package name follows them.
void UseLocalRewardsClub(const LocalGameServer& server);
// The same with the club's request key replaced (empty: no key at all).
void UseLocalRewardsClubWithKey(const LocalGameServer& server, const std::string& key);
std::string ClubProductionURL(const LocalGameServer& server);
std::string ClubStagingURL(const LocalGameServer& server);
// The club's request key from the committed settings.
std::string ClubRequestKey();
// What the server keeps of the club ("members", "point_updates",
// "purchases", "refused"); an empty object when nothing yet.
Json::Value KeptClub(LocalGameServer& server);

}  // namespace zbrtest
