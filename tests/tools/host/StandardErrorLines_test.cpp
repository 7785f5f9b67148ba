// The desktop host's standard error filter: a line the library leaves open
// (its line end written first, before the next line) is ended at a frame's
// end, and the late line end that follows is not passed on as a blank line.
#include "host/StandardErrorLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

void Append(void* context, const char* data, size_t size) {
    static_cast<std::string*>(context)->append(data, size);
}

TEST(StandardErrorLines, EveryLineIsEndedAtTheFramesEndAndNoBlankLineFollows) {
    const struct {
        const char* name;
        // Each entry is a write; "|" ends the open line, as a frame's end does.
        std::vector<const char*> steps;
        const char* out;
    } cases[] = {
        {"line end first, then a frame's end",
         {"\na.json was already loaded", "|"},
         "\na.json was already loaded\n"},
        {"the late line end after an ended line is dropped",
         {"\na was already loaded", "|", "\nb was already loaded", "|"},
         "\na was already loaded\nb was already loaded\n"},
        {"ordinary lines pass unchanged", {"one\n", "|", "two\n", "|"}, "one\ntwo\n"},
        {"a blank line of its own stays", {"one\n", "|", "\n", "two\n"}, "one\n\ntwo\n"},
        {"a write after an ended line that starts with text",
         {"\nframe not found x", "|", "plain\n"},
         "\nframe not found x\nplain\n"},
        {"a lone late line end", {"open", "|", "\n", "\n"}, "open\n\n"},
        {"nothing written, nothing ended", {"|", "|"}, ""},
        {"a line ended once only", {"open", "|", "|"}, "open\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string out;
        hostlines::LineEnder ender(&Append, &out);
        for (const char* step : c.steps) {
            if (std::string(step) == "|")
                ender.EndOpenLine();
            else
                ender.Pass(step, std::string(step).size());
        }
        EXPECT_EQ(out, c.out);
    }
}

}  // namespace
