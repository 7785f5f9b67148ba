// The packed text list: texts read back in order and whole, empty ones included, however many were added.
#include "framework/core/PackedTexts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(PackedTextsTest, TextsComeBackInOrderAndWhole) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {""},
        {"", "", ""},
        {"np100000000000000", "", "a", "\xc3\xa9t\xc3\xa9"},
        {std::string(1000, 'x'), "y", std::string(3, '\0')},
    };
    for (const std::vector<std::string>& texts : cases) {
        SCOPED_TRACE(texts.size());
        zobrin::PackedTexts packed;
        for (size_t i = 0; i < texts.size(); ++i) {
            // Half through the writer, as the Java bridge appends, half whole.
            if (i % 2 == 0)
                packed.AddWritten([&](std::string* bytes) { bytes->append(texts[i]); });
            else
                packed.Add(texts[i]);
        }
        EXPECT_EQ(packed.size(), texts.size());
        EXPECT_EQ(packed.empty(), texts.empty());
        EXPECT_EQ(packed.Texts(), texts);
        const std::vector<std::string_view> views = packed.Views();
        ASSERT_EQ(views.size(), texts.size());
        for (size_t i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(views[i], texts[i]) << i;
            EXPECT_EQ(packed[i], texts[i]) << i;
        }
    }
}

// Thousands of texts: the buffer grows many times, and what is read
// afterwards is still every text in its place.
TEST(PackedTextsTest, ManyTextsSurviveTheBufferGrowing) {
    zobrin::PackedTexts packed;
    packed.Reserve(5000);
    for (int i = 0; i < 5000; ++i) packed.Add("id" + std::to_string(i));
    ASSERT_EQ(packed.size(), 5000u);
    const std::vector<std::string_view> views = packed.Views();
    for (int i : {0, 1, 999, 4999}) EXPECT_EQ(views[static_cast<size_t>(i)], "id" + std::to_string(i));
}

}  // namespace
