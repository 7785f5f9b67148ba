// The desktop host's popup frame and tutorial sheets (art/make_popup_art.py): every object of the generic
// popup frame's four sizes, of the tutorials' own popup layout, of their start and end popups' widgets and of
// their pages that is drawn from a frame finds that frame in its screen's sheet at its layout size, in both
// the standard and the HD sheet; each sheet's image loads, the tutorials' empty popup sheet too.
#include "tools/host/HostArtCheck.h"

namespace {

using PopupArtTest = hostart::ArtTest;

TEST_F(PopupArtTest, EveryFrameTheLayoutsNameIsInItsSheetAtItsLayoutSize) {
    ExpectFramesInSheets({
        {"KSGenericPopup_layout_iPhone4.json", {"Holder"}},
        {"KSGenericPopup_layout_iPhone5.json", {"Holder"}},
        {"KSCustomizedPopup_Tutorial_layout_iPhone4.json", {}},
        {"KSCustomizedPopup_Tutorial_layout_iPhone5.json", {}},
        {"TutorialStartPopup_layout_widget.json", {"Label"}},
        {"TutorialEndPopup_layout_widget.json", {"Label"}},
        // The pages' masks are drawn without a frame.
        {"TutorialPage_0_0_layout_iPhone4.json", {"Mask", "Label"}},
        {"TutorialPage_0_0_layout_iPhone5.json", {"Mask", "Label"}},
        {"TutorialPage_0_1_layout_iPhone5.json", {"Mask", "Label"}},
        {"TutorialPage_2_0_layout_iPhone5.json", {"Mask", "Label"}},
        {"TutorialPage_2_1_layout_iPhone5.json", {"Mask", "Label"}},
    });
}

// A tutorial popup loads the frame's layout and then its own: the frame alone gives the medium back, its
// close button and its widget holder, each once.
TEST_F(PopupArtTest, TheTutorialPopupsFrameComesOnceFromTheGenericFrame) {
    for (const char* device : {"iPhone4", "iPhone5"}) {
        SCOPED_TRACE(device);
        std::multiset<std::string> names;
        for (const std::string base : {"KSGenericPopup", "KSCustomizedPopup_Tutorial"}) {
            auto* layout = dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(
                hostart::ReadFile(hostart::Assets() + "/" + base + "_layout_" + device + ".json")));
            ASSERT_NE(layout, nullptr);
            auto* objects = dynamic_cast<engine::Array*>(layout->objectForKey("objects"));
            ASSERT_NE(objects, nullptr);
            for (engine::Object* item : *objects)
                names.insert(hostart::Text(dynamic_cast<engine::Dictionary*>(item), "name"));
        }
        for (const char* name : {"MediumBg", "CloseBtnMediumBg", "WidgetHolderMediumBg"})
            EXPECT_EQ(names.count(name), 1u) << name;
    }
}

}  // namespace
