// The desktop host's app inbox art (art/make_inbox_art.py): every object of the "AppInboxPopup" layout that
// is drawn from a frame finds that frame in its screen's sheet at its layout size, in both the standard and
// the HD sheet, and the sheet's image loads; the message pictures the host's inbox hands out have the size
// of the place they page through; the buttons show which way they page and what they do.
#include "tools/host/HostArtCheck.h"

#include "engine/Image.h"
#include "support/TestImages.h"

namespace {

using InboxArtTest = hostart::ArtTest;

TEST_F(InboxArtTest, EveryFrameTheLayoutsNameIsInItsSheetAtItsLayoutSize) {
    ExpectFramesInSheets({
        // The message pictures' place is a bare rectangle.
        {"AppInboxPopup_layout_iPhone4.json", {"Rect", "Label"}},
        {"AppInboxPopup_layout_iPhone5.json", {"Rect", "Label"}},
    });
}

TEST_F(InboxArtTest, TheButtonsShowTheirCaptionsWholeAndReadable) {
    hostart::ExpectCaptions({
        {"AppInboxPopup_00", "LeftArrowBtn"},
        {"AppInboxPopup_00", "RightArrowBtn"},
        {"AppInboxPopup_00", "HyperLink"},
        {"AppInboxPopup_00", "CloseBtn", {}, true},
    });
}

TEST_F(InboxArtTest, TheMessagePicturesFillTheirPlace) {
    auto* layout = dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(
        hostart::ReadFile(hostart::Assets() + "/AppInboxPopup_layout_iPhone5.json")));
    ASSERT_NE(layout, nullptr);
    auto* objects = dynamic_cast<engine::Array*>(layout->objectForKey("objects"));
    ASSERT_NE(objects, nullptr);
    std::string w, h;
    for (engine::Object* item : *objects) {
        auto* entry = dynamic_cast<engine::Dictionary*>(item);
        if (entry && hostart::Text(entry, "name") == "Holder") {
            w = hostart::Text(entry, "w");
            h = hostart::Text(entry, "h");
        }
    }
    ASSERT_FALSE(w.empty()) << "no picture place";
    for (const char* file : {"AppInboxMessage1.png", "AppInboxMessage2.png"}) {
        SCOPED_TRACE(file);
        engine::Image image;
        ASSERT_TRUE(zbrtest::ReadImageFile(hostart::Assets() + "/" + file, &image));
        // HD pixels, as the layout gives the place.
        EXPECT_EQ(std::to_string(image.getWidth()), w);
        EXPECT_EQ(std::to_string(image.getHeight()), h);
    }
}

}  // namespace
