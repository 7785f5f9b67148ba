// Log forms of web-game texts: the values of "accessToken" and "token"
// members are shown as "***" so that no session or Facebook token reaches
// the log. Works on any text, JSON or not, and never fails.
#pragma once

#include <string>

namespace fennics {

// The text with every "accessToken" or "token" member's value (at any depth)
// replaced by "***"; a string value keeps its quotes.
std::string MaskTokensForLog(const std::string& text);

}  // namespace fennics
