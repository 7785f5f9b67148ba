// Test support for the web games: installs the web view's Java class with its
// page (host/webview), wired to the library's entry points and sharing the
// deployment's signing secret, and reads what reached the page.
#pragma once

#include "webview/WebGameScreen.h"

#include <string>
#include <vector>

namespace zbrtest {

// The committed deployment settings are loaded first; the page starts empty.
void InstallWebGamePage();
webview::WebGamePage& Page();
// The texts posted to the page, oldest first.
std::vector<webview::ReceivedText> PostedToPage();
// The events of those texts, in order.
std::vector<std::string> PostedEvents();
// Whether the page received a "post_message" of that name and text message.
bool PageReceivedPostMessage(const std::string& name, const std::string& message);
// The deployment's signing secret.
std::string SigningSecret();

}  // namespace zbrtest
