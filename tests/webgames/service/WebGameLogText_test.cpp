// Log forms of web-game texts: token values shown as "***" wherever they sit,
// everything else as it was, and any text (JSON or not) taken without fault.
#include "webgames/service/WebGameLogText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(WebGameLogText, TokenValuesAreStarredAndTheRestIsKept) {
    struct Case {
        std::string text, logged;
    };
    const std::vector<Case> cases = {
        {R"({"event":"set_bingo_data","bingoData":{"accessToken":"EAAB12","cheat":false}})",
         R"({"event":"set_bingo_data","bingoData":{"accessToken":"***","cheat":false}})"},
        {R"({"token":"abc","status":"OK"})", R"({"token":"***","status":"OK"})"},
        {R"({ "token" : "a\"b\\" , "x":1})", R"({ "token" : "***" , "x":1})"},
        {R"({"token":12345,"n":[1,2]})", R"({"token":***,"n":[1,2]})"},
        {R"({"token":{"accessToken":"in"}})", R"({"token":{"accessToken":"***"}})"},
        // A value that merely reads "token", and keys that only contain it.
        {R"({"name":"token","myToken":"keep","tokens":"keep"})",
         R"({"name":"token","myToken":"keep","tokens":"keep"})"},
        {R"([{"token":"a"},{"token":"b"}])", R"([{"token":"***"},{"token":"***"}])"},
        {"plain text, no JSON", "plain text, no JSON"},
        {R"({"token":"unterminated)", R"({"token":"***")"},
        {R"({"token":)", R"({"token":)"},
        {R"({"token")", R"({"token")"},
        {R"(")", R"(")"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(fennics::MaskTokensForLog(c.text), c.logged) << c.text;
}

}  // namespace
