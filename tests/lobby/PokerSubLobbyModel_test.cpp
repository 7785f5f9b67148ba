// The video-poker sub-lobby's model: the preview widget showing the previewed
// machines or else the featured ones (with the top-featured layout even when
// there are none), and the newly-added and most-played widgets taking the
// lobby's lists or falling back to their sheets.
#include "lobby/PokerSubLobbyModel.h"

#include "lobby/KSIconContainerData.h"
#include "lobby/KSIconContainerVO.h"
#include "support/LobbyTestKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using kestova::KSIconContainerData;

// Helpers that write catalogue rows and events as JSON and reduce a widget's record to short
// names, so that a case can state its expected content as a plain list.
class PokerSubLobbyModelTest : public zbrtest::LobbyTest {
protected:
    std::string Row(const std::string& name, const std::string& extra = "") {
        // The extra text goes in as further JSON members after a comma, so Row("P2",
        // "\"machine_isNew\":true") ends in "machine_levelRequired":1,"machine_isNew":true}.
        return "{\"machine_identifier\":\"" + Id(name) + "\",\"machine_levelRequired\":1" +
               (extra.empty() ? "" : "," + extra) + "}";
    }
    // The short names of a record's list, or "sheet:<name>" when it has none.
    std::vector<std::string> Shows(KSIconContainerData* record) {
        // A record without a list is reported by its sheet's name, so one comparison covers both
        // the list and the fallback.
        engine::Dictionary* list = record->getMachineDictionary();
        if (!list) return {"sheet:" + record->machineSheet};
        std::vector<std::string> names;
        for (const auto& entry : *list) {
            auto* row = dynamic_cast<kestova::KSIconContainerVO*>(entry.object);
            // An entry of another type becomes "?" instead of being skipped, so it still spoils
            // the comparison. Cutting off the prefix turns a full id back into the short name
            // given to Row.
            names.push_back(row ? row->id.substr(prefix.size()) : "?");
        }
        return names;
    }
    std::string Featuring(const std::string& event, const std::string& remaining, const std::string& name) {
        // Builds one event without outer braces, so that several can be joined by commas; the
        // caller adds the braces.
        return "\"" + event + "\":{\"remainingTime\":\"" + remaining + "\",\"machines\":{\"poker\":[\"" +
               Id(name) + "\"]}}";
    }
};

// The preview wins only if it is running and names a known poker machine. In the other cases the
// top-featured layout is used, with or without machines to show.
TEST_F(PokerSubLobbyModelTest, ThePreviewWidgetShowsThePreviewOrElseTheFeaturedMachines) {
    struct Case {
        const char* name;
        bool previewRunning;
        bool featured;
        const char* layout;
        const char* analytics;
        std::vector<std::string> shows;
    } cases[] = {
        {"preview running", true, true, "PokerPreviewWidget_layout_widget", "sneak_preview", {"P1"}},
        {"preview over", false, true, "PokerTopFeaturedWidget_layout_widget", "top_featured", {"P2"}},
        {"nothing featured",
         false,
         false,
         "PokerTopFeaturedWidget_layout_widget",
         "top_featured",
         {"sheet:"}},
        // A running preview of no poker machine.
        {"preview of other machines",
         true,
         true,
         "PokerTopFeaturedWidget_layout_widget",
         "top_featured",
         {"P2"}},
    };
    Catalogue(R"([{"machine_identifier":"slot","machine_levelRequired":1}])", "",
              "[" + Row("P1") + "," + Row("P2") + "]");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case is picked out by its name, so renaming it in the table would silently turn it
        // into an ordinary preview. Its machine X is not in the catalogue, which has P1 and P2
        // only.
        const bool pokerPreview = std::string(c.name) != "preview of other machines";
        // The remaining time decides whether the preview runs: "100" for running, "0" for over.
        std::string events =
            "{" + Featuring("preview", c.previewRunning ? "100" : "0", pokerPreview ? "P1" : "X");
        // The featured event has "0" remaining in every case that includes it, yet P2 is still
        // expected: unlike the preview, it does not need time left.
        if (c.featured) events += "," + Featuring("featured", "0", "P2");
        Events(events + "}");
        // The model is built after the events are set, and anew for each case, so nothing chosen
        // for one case carries into the next.
        std::unique_ptr<kestova::PokerSubLobbyModel> model(new kestova::PokerSubLobbyModel());
        KSIconContainerData* preview = model->GetWidgetData("PreviewMachineWidget");
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->layoutName, c.layout);
        EXPECT_EQ(preview->analyticsName, c.analytics);
        EXPECT_EQ(Shows(preview), c.shows);
        // The ids, scroll delay, alignment and icon layout are the same in all cases; only layout,
        // analytics name and content follow the choice.
        EXPECT_EQ(preview->containerId, "PokerPreviewWidgetContainer");
        EXPECT_EQ(preview->controllerId, "PokerPreviewWidgetContoller");
        EXPECT_EQ(preview->autoScrollDelay, 120);
        EXPECT_TRUE(preview->centerAlign);
        EXPECT_EQ(preview->iconLayout, "PokerLobbySmallWidgetIconBig_layout_widget");
    }
}

TEST_F(PokerSubLobbyModelTest, TheSideWidgetsTakeTheLobbyListsOrFallBackToTheirSheets) {
    struct Case {
        const char* name;
        bool machines;
        std::vector<std::string> added;
        std::vector<std::string> played;
    } cases[] = {
        // First: the catalogue keeps its machines for the rest of the test.
        {"no poker machines", false, {"sheet:pokerLobbyNewlyAdded"}, {"sheet:pokerLobbyMostPlayed"}},
        {"new and played machines", true, {"P2"}, {"P3", "P1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.machines) {
            // Only P2 is marked new, so it alone is expected in the newly-added widget.
            Catalogue(R"([{"machine_identifier":"slot","machine_levelRequired":1}])", "",
                      "[" + Row("P1") + "," + Row("P2", "\"machine_isNew\":true") + "," + Row("P3") + "," +
                          Row("P4") + "]");
            // The deals are P3 with 9, P1 with 3 and P4 with 1. Sorted downwards and cut to two,
            // they give P3, P1; P2 has no deals at all.
            PlayerData("{\"pokerStats\":{\"pokerroom_deals\":{\"" + Id("P1") + "\":\"3\",\"" + Id("P3") +
                       "\":\"9\",\"" + Id("P4") + "\":\"1\"}}}");
        } else {
            Catalogue(R"([{"machine_identifier":"slot","machine_levelRequired":1}])");
            PlayerData("{}");
        }
        std::unique_ptr<kestova::PokerSubLobbyModel> model(new kestova::PokerSubLobbyModel());
        KSIconContainerData* added = model->GetWidgetData("NewlyAddedMachineWidget");
        KSIconContainerData* played = model->GetWidgetData("MostPlayedMachineWidget");
        ASSERT_NE(added, nullptr);
        ASSERT_NE(played, nullptr);
        EXPECT_EQ(Shows(added), c.added);
        // At most two, the most played first.
        EXPECT_EQ(Shows(played), c.played);
        EXPECT_EQ(added->analyticsName, "newly_added");
        EXPECT_EQ(played->analyticsName, "most_played");
        EXPECT_EQ(added->layoutName, "PokerNewlyAddedWidget_layout_widget");
        EXPECT_EQ(played->layoutName, "PokerMostPlayedWidget_layout_widget");
        EXPECT_EQ(played->controllerId, "PokerMostPlayedWidgetContoller");
        // The poker list itself always comes from its sheet.
        KSIconContainerData* machines = model->GetWidgetData("LobbyMachineWidget");
        ASSERT_NE(machines, nullptr);
        // Expected in both cases, so having poker machines in the catalogue must not give this
        // widget a list of its own.
        EXPECT_EQ(Shows(machines), std::vector<std::string>{"sheet:pokerLobby"});
        EXPECT_EQ(machines->controllerId, "PokerWidgetScrollerContoller");
    }
}

}  // namespace
