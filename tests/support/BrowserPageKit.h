// Test support for the web games in the headless browser: switches the web
// view stand-in to browser mode, trusting the local game server's own key
// only, and reads how the page took what the library sent: the scripts it
// could not evaluate, its launch reading and the signatures it checked.
#pragma once

#include "support/LocalGameServer.h"
#include "webview/WebGameScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zbrtest {

// The browser's settings for pages of this server: the hash of the key of
// the server's certificate (the one beside its CA) is the only one trusted,
// and the game bundle's requests go to the server.
webview::BrowserSettings BrowserSettingsFor(const LocalGameServer& server);
// Switches the page to the browser and starts it (once per test process);
// fails with the reason when there is no browser or it does not answer.
::testing::AssertionResult UseBrowserPage(const LocalGameServer& server);
// Back to the C++ page, the evaluation records forgotten.
void UseStandInPageAgain();

// "<kind>: <error>: <script>" for each script the library sent that the page
// did not evaluate cleanly, then every failure the page itself showed.
std::vector<std::string> ScriptFailures();
// The page read its launch address: signed, stamped, and machine data that
// is a JSON object (signed too when the address signs it).
::testing::AssertionResult LaunchRead(const webview::LaunchCheck& launch);
// Every signed text the page received had a signature it could check and a
// rising time stamp; none is counted when the list holds no signed text.
::testing::AssertionResult SignedAndFresh(const std::vector<webview::ReceivedText>& texts);

}  // namespace zbrtest
