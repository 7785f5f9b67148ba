// The lobby widgets' machine lists: most played over the play statistics
// (order, ties, locked and unplayed machines, category queries), top
// featured and VIP, the slots preview and featured events with the preview
// status, featuring by event and category, two sheets merged by a count,
// newly added machines with their fallback, and favourites.
#include "lobby/KSWidgetDataManager.h"

#include "game/data/KSMachineManager.h"
#include "game/data/KSMachineVO.h"
#include "lobby/KSIconContainerVO.h"
#include "support/LobbyTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kestova::KSIconContainerVO;
using kestova::KSWidgetDataManager;

// "id:index:category:type" per entry, in insertion order; "none" for null.
// Takes over the caller's reference.
std::vector<std::string> Entries(engine::Dictionary* list, const std::string& prefix) {
    // Null gets a text of its own, because several lists return null when they find nothing while
    // the combined sheets return an empty list. The tests tell the two apart.
    if (!list) return {"none"};
    std::vector<std::string> out;
    for (const auto& entry : *list) {
        auto* row = dynamic_cast<KSIconContainerVO*>(entry.object);
        // A search from the end limited to position 0 matches only at the very start, so this asks
        // whether the id begins with the prefix. Ids without it, such as "J1" in the combined
        // sheets, stay as they are.
        std::string id = row->id.rfind(prefix, 0) == 0 ? row->id.substr(prefix.size()) : row->id;
        out.push_back(id + ":" + std::to_string(row->index) + ":" + std::to_string(row->category) + ":" +
                      std::to_string(row->type));
    }
    // The list must not be used after this call. A test that wants to look at its keys has to do
    // so first.
    list->release();
    return out;
}

class WidgetListsTest : public zbrtest::LobbyTest {
protected:
    std::string Row(const std::string& name, const std::string& extra = "") {
        // The extra fields come after the defaults. A row given "machine_levelRequired":50
        // therefore holds that key twice, and the later value is the one that counts, which is how
        // the tests make a locked machine.
        return "{\"machine_identifier\":\"" + Id(name) + "\",\"machine_levelRequired\":1" +
               (extra.empty() ? "" : "," + extra) + "}";
    }
    std::string Rows(const std::vector<std::string>& rows) {
        std::string out = "[";
        // The text starts as "[", so a length above 1 means a row is already there and a comma is
        // due.
        for (const std::string& row : rows) out += (out.size() > 1 ? "," : "") + row;
        return out + "]";
    }
    std::string Count(const std::string& name, int count) {
        // The count is written as text, "5" and not 5, so the statistics have to be read from
        // strings.
        return "\"" + Id(name) + "\":\"" + std::to_string(count) + "\"";
    }
    std::vector<std::string> Of(engine::Dictionary* list) { return Entries(list, prefix); }
    // Gives the catalogue's own machine, so a test can see a flag that a list call has changed on
    // it.
    kestova::KSMachineVO* Slot(const std::string& name) {
        return kestova::KSMachineManager::GetInstance()->GetMachineData(Id(name),
                                                                        kestova::KSMachineCategorySlots);
    }
};

TEST_F(WidgetListsTest, MostPlayedOrdersByCountWithLaterTiesFirstAndSkipsLockedAndUnplayed) {
    Catalogue(Rows({Row("A"), Row("B"), Row("L", "\"machine_levelRequired\":50"), Row("Z")}),
              Rows({Row("R")}), Rows({Row("P")}));
    // Three of these must not appear: L is locked despite the highest count, Z was never played,
    // and "gone" is not in the catalogue. The bingo room R ties with slot B at 9, and since bingo
    // is counted after the slots, R goes first.
    PlayerData("{\"slotsStats\":{\"slotmachine_spins\":{" + Count("A", 5) + "," + Count("B", 9) + "," +
               Count("L", 99) + "," + Count("Z", 0) + "," + Count("gone", 50) +
               "}},\"bingoStats\":{\"bingoroom_cards_count\":{" + Count("R", 9) +
               "}},\"pokerStats\":{\"pokerroom_deals\":{" + Count("P", 1) + "}}}");
    struct Case {
        // The type is copied into every entry unchanged. Category -2 asks for all categories, and
        // some numbers, such as 7, stand for a group of them.
        int count, type, category;
        // Indexes start at 0 and run across the categories. With a count of 3, R, B and A fill the
        // list and P, played once, is cut off; with 10 it comes last.
        std::vector<std::string> expected;
    } cases[] = {
        {3, 0, -2, {"R:0:2:0", "B:1:0:0", "A:2:0:0"}},
        {10, 1, -2, {"R:0:2:1", "B:1:0:1", "A:2:0:1", "P:3:1:1"}},
        {2, 0, 0, {"B:0:0:0", "A:1:0:0"}},
        {5, 0, 7, {"R:0:2:0"}},  // bingo and keno
        {5, 0, 1, {"P:0:1:0"}},
        {5, 0, 9, {"none"}},  // blackjack and roulette: nothing played
    };
    for (const Case& c : cases)
        EXPECT_EQ(Of(KSWidgetDataManager::GetMachinesForMostPlayedWidget(c.count, c.type, c.category)),
                  c.expected)
            << c.count << " " << c.category;
}

TEST_F(WidgetListsTest, MostPlayedTakesTheLastInsertedOfEqualCounts) {
    Catalogue(Rows({Row("A"), Row("B"), Row("C")}));
    // All three counts are 4 and only two places are free, so the tie rule also decides who is
    // left out: C and B stay, and the earliest, A, goes.
    PlayerData("{\"slotsStats\":{\"slotmachine_spins\":{" + Count("A", 4) + "," + Count("B", 4) + "," +
               Count("C", 4) + "}}}");
    EXPECT_EQ(Of(KSWidgetDataManager::GetMachinesForMostPlayedWidget(2, 0, -2)),
              (std::vector<std::string>{"C:0:0:0", "B:1:0:0"}));
    // With no statistics at all the result is null, not an empty list.
    PlayerData("{}");
    EXPECT_EQ(Of(KSWidgetDataManager::GetMachinesForMostPlayedWidget(2, 0, -2)),
              std::vector<std::string>{"none"});
}

TEST_F(WidgetListsTest, TopFeaturedAndVIPNumberFromOneAcrossCategories) {
    // B1 is both featured and VIP and so belongs in both lists, while S2 is neither and takes up
    // no number.
    Catalogue(Rows({Row("S1", "\"machine_featured\":true"), Row("S2"), Row("S3", "\"machine_VIPTier\":2")}),
              Rows({Row("B1", "\"machine_featured\":true,\"machine_VIPTier\":1")}));
    // These lists count from 1, unlike most played, and go on counting from the slots into bingo
    // instead of starting again.
    EXPECT_EQ(Of(KSWidgetDataManager::GetMachinesForTopFeaturedWidget(1)),
              (std::vector<std::string>{"S1:1:0:1", "B1:2:2:1"}));
    EXPECT_EQ(Of(KSWidgetDataManager::GetMachinesForVIPLobby(0)),
              (std::vector<std::string>{"S3:1:0:0", "B1:2:2:0"}));
}

TEST_F(WidgetListsTest, SlotsPreviewListsCatalogueSlotsSwitchesTheirPreviewOnAndSetsTheStatus) {
    Catalogue(Rows({Row("S1", "\"machine_featured\":true"), Row("S2")}));
    // S2 stands before S1, the reverse of the catalogue, and an unknown id sits between them. The
    // list keeps the event's order and gives the unknown one no number, so S1 gets 2.
    const std::string machines = "[{\"machine_identifier\":\"" + Id("S2") +
                                 "\"},{\"machine_identifier\":\"unknown\"},{\"machine_identifier\":\"" +
                                 Id("S1") + "\"}]";
    // Two different times, 100 and 50, show which event the countdown reads.
    Events("{\"slotsPreview\":{\"remainingTime\":\"100\",\"machines\":" + machines +
           "},\"preview\":{\"remainingTime\":\"50\"}}");
    EXPECT_EQ(Of(KSWidgetDataManager::GetMachinesForSlotsPreviewWidget(0)),
              (std::vector<std::string>{"S2:1:0:0", "S1:2:0:0"}));
    EXPECT_TRUE(KSWidgetDataManager::GetSlotsPreviewWidgetEnabledStatus());
    // Asking for the list is not a mere query: it also switches the preview on for the machines it
    // returns.
    EXPECT_TRUE(Slot("S2")->getIsPreviewEnabled());
    // Near 50 and not 100, so the time is that of "preview". The tolerance of 2 leaves room for
    // the clock moving on during the test.
    EXPECT_NEAR(KSWidgetDataManager::GetRemainingTimeForSlotsPreviewWidget(), 50, 2);
    KSWidgetDataManager::ResetPreviewStateForIcon(Id("S2"));
    EXPECT_FALSE(Slot("S2")->getIsPreviewEnabled());

    // The countdown follows "preview": once it is over the status goes off.
    Events("{\"slotsPreview\":{\"remainingTime\":\"100\",\"machines\":" + machines +
           "},\"preview\":{\"remainingTime\":\"0\"}}");
    // New events alone leave the status on. It goes off when the remaining time is read and found
    // to be over, so this check has to come before that read.
    EXPECT_TRUE(KSWidgetDataManager::GetSlotsPreviewWidgetEnabledStatus());
    EXPECT_LE(KSWidgetDataManager::GetRemainingTimeForSlotsPreviewWidget(), 0);
    EXPECT_FALSE(KSWidgetDataManager::GetSlotsPreviewWidgetEnabledStatus());

    // An expired preview gives none; so does one naming no catalogue slot.
    KSWidgetDataManager::GetMachinesForSlotsPreviewWidget(0)->release();
    // The list call just before this turned the status on again, so the false found below is the
    // work of the expired event.
    Events("{\"slotsPreview\":{\"remainingTime\":\"0\",\"machines\":" + machines + "}}");
    EXPECT_EQ(Of(KSWidgetDataManager::GetMachinesForSlotsPreviewWidget(0)), std::vector<std::string>{"none"});
    EXPECT_FALSE(KSWidgetDataManager::GetSlotsPreviewWidgetEnabledStatus());
    // Time is left here, but the only id is unknown, and a list with nobody in it is given back as
    // null.
    Events("{\"slotsPreview\":{\"remainingTime\":\"100\",\"machines\":[{\"machine_identifier\":\"x\"}]}}");
    EXPECT_EQ(Of(KSWidgetDataManager::GetMachinesForSlotsPreviewWidget(0)), std::vector<std::string>{"none"});

    // Featured slots: the event's machines, else the catalogue's featured slots.
    Events("{\"slotsFeatured\":{\"remainingTime\":\"0\",\"machines\":" + machines + "}}");
    // The event's time is 0 and its machines are listed all the same: unlike the preview, the
    // featured slots do not look at the time.
    EXPECT_EQ(Of(KSWidgetDataManager::GetMachinesForSlotsFeaturedWidget(1)),
              (std::vector<std::string>{"S2:1:0:1", "S1:2:0:1"}));
    EXPECT_FALSE(KSWidgetDataManager::GetSlotsPreviewWidgetEnabledStatus())
        << "featured slots leave the status";
    // Without the event the catalogue's own featured flag decides, so only S1 remains.
    Events("{}");
    EXPECT_EQ(Of(KSWidgetDataManager::GetMachinesForSlotsFeaturedWidget(1)),
              std::vector<std::string>{"S1:1:0:1"});
}

TEST_F(WidgetListsTest, FeaturingWalksItsSectionsInOrderWithOneCounterAndOnlyThePreviewExpires) {
    // One machine or more in each of slots, bingo, poker and keno, so that a single list can cross
    // four categories.
    Catalogue(Rows({Row("S1"), Row("S2")}), Rows({Row("B1")}), Rows({Row("P1")}), "", Rows({Row("K1")}));
    // The sections are written in another order than they are walked in: the result runs slots,
    // keno, poker, bingo. Inside a section the event's order holds, so S2 comes before S1. "nope"
    // and "r" are in no catalogue and take no number.
    const std::string sections = "{\"bingo\":[\"" + Id("B1") + "\"],\"poker\":[\"" + Id("P1") +
                                 "\",\"nope\"],\"slots\":[\"" + Id("S2") + "\",\"" + Id("S1") +
                                 "\"],\"keno\":[\"" + Id("K1") + "\"],\"roulette\":[\"r\"]}";
    // Both events have run out and hold the same machines, so any difference between their lists
    // comes from the event's name.
    Events("{\"featured\":{\"remainingTime\":\"0\",\"machines\":" + sections +
           "},\"preview\":{\"remainingTime\":\"0\","
           "\"machines\":" +
           sections + "},\"odd\":{\"machines\":[]}}");
    EXPECT_EQ(Of(KSWidgetDataManager::GetMachinesForFeaturing(0, "featured", -2)),
              (std::vector<std::string>{"S2:1:0:0", "S1:2:0:0", "K1:3:4:0", "P1:4:1:0", "B1:5:2:0"}));
    // The status goes on for this event too, and the machines get their preview flag in each
    // category, not only among the slots.
    EXPECT_TRUE(KSWidgetDataManager::GetSlotsPreviewWidgetEnabledStatus());
    EXPECT_TRUE(kestova::KSMachineManager::GetInstance()
                    ->GetMachineData(Id("B1"), kestova::KSMachineCategoryBingo)
                    ->getIsPreviewEnabled());
    // With a single category asked for, the counter starts at 1 for it: P1 was 4 in the full list.
    EXPECT_EQ(Of(KSWidgetDataManager::GetMachinesForFeaturing(1, "featured", 1)),
              std::vector<std::string>{"P1:1:1:1"});
    EXPECT_EQ(Of(KSWidgetDataManager::GetMachinesForFeaturing(0, "featured", 3)),
              std::vector<std::string>{"none"});
    // The same machines as above, but under "preview" the time of 0 counts: the result is null and
    // the status is switched off again.
    EXPECT_EQ(Of(KSWidgetDataManager::GetMachinesForFeaturing(0, "preview", -2)),
              std::vector<std::string>{"none"});
    EXPECT_FALSE(KSWidgetDataManager::GetSlotsPreviewWidgetEnabledStatus());
    // "machines" is an empty array here instead of an object with sections, and that too gives
    // null.
    EXPECT_EQ(Of(KSWidgetDataManager::GetMachinesForFeaturing(0, "odd", -2)),
              std::vector<std::string>{"none"});
    EXPECT_EQ(Of(KSWidgetDataManager::GetMachinesForFeaturing(0, "missing", -2)),
              std::vector<std::string>{"none"});
}

TEST_F(WidgetListsTest, CombiningTwoSheetsPutsCountedRowsBeforeEachFirstSheetRow) {
    // Writes one sheet as JSON. A negative number leaves the count field out altogether, which is
    // different from writing a 0.
    auto sheet = [](const std::vector<std::pair<std::string, int>>& rows, int type) {
        std::string out = "[";
        for (const auto& [id, small] : rows)
            out += std::string(out.size() > 1 ? "," : "") + "{\"id\":\"" + id +
                   "\",\"category\":0,\"type\":" + std::to_string(type) +
                   (small >= 0 ? ",\"smallCount\":" + std::to_string(small) : "") + "}";
        return out + "]";
    };
    Sheets("{\"first\":" + sheet({{"J1", 2}, {"J2", 1}}, 0) +
           ",\"second\":" + sheet({{"S1", -1}, {"S2", -1}, {"S3", -1}, {"S4", -1}, {"S5", -1}}, 1) +
           ",\"short\":" + sheet({{"J1", 5}, {"J2", -1}}, 0) + ",\"empty\":[]}");
    // The first case step by step: J1 has a count of 2, so S1 and S2 go before it; J2 has 1, so S3
    // goes before it; S4 and S5 are left and close the list. In "short", J1 asks for 5 and uses up
    // the second sheet, so J2 follows directly.
    struct Case {
        const char* first;
        const char* second;
        std::vector<std::string> expected;
    } cases[] = {
        {"first",
         "second",
         {"S1:1:0:1", "S2:2:0:1", "J1:3:0:0", "S3:4:0:1", "J2:5:0:0", "S4:6:0:1", "S5:7:0:1"}},
        {"empty", "second", {"S1:1:0:1", "S2:2:0:1", "S3:3:0:1", "S4:4:0:1", "S5:5:0:1"}},
        {"first", "empty", {"J1:1:0:0", "J2:2:0:0"}},
        {"short",
         "second",
         {"S1:1:0:1", "S2:2:0:1", "S3:3:0:1", "S4:4:0:1", "S5:5:0:1", "J1:6:0:0", "J2:7:0:0"}},
        {"missing", "missing", {}},
    };
    for (const Case& c : cases) {
        engine::Dictionary* list =
            KSWidgetDataManager::CombineMachinesByCount(c.first, "smallCount", c.second);
        // Even two unknown sheets give a list, though an empty one, where the other lists of this
        // class would give null.
        ASSERT_NE(list, nullptr);
        // An empty list has no first key to take, so the look-up is made only when there are
        // entries. It must come before Of, which releases the list.
        if (list->count() > 0) {
            EXPECT_NE(list->objectForKey(list->keys().front()), nullptr);
        }
        EXPECT_EQ(Of(list), c.expected) << c.first << "+" << c.second;
    }
    // Made a second time because the loop's lists are already released. This one does not pass
    // through Of, so the test releases it itself.
    engine::Dictionary* keyed = KSWidgetDataManager::CombineMachinesByCount("first", "smallCount", "second");
    // With the type as part of the key, an id found in both sheets under different types gives two
    // entries instead of one replacing the other.
    EXPECT_NE(keyed->objectForKey("J1_0"), nullptr) << "keys are id, \"_\" and type";
    keyed->release();
}

TEST_F(WidgetListsTest, NewlyAddedTakesUnlockedNewMachinesOrTheCategorysLastTwo) {
    // S2 is new but locked, so it must drop out without leaving a gap in the numbers. Poker and
    // keno have no new machines and therefore show the fallback, once with five machines to choose
    // from and once with just one.
    Catalogue(Rows({Row("S1", "\"machine_isNew\":true"),
                    Row("S2", "\"machine_isNew\":true,\"machine_levelRequired\":50"),
                    Row("S3", "\"machine_isNew\":true")}),
              "", Rows({Row("P1"), Row("P2"), Row("P3"), Row("P4"), Row("P5")}), "", Rows({Row("K1")}));
    // New machines are numbered from 0 in catalogue order.
    EXPECT_EQ(Of(KSWidgetDataManager::GetMachinesWithNewTag(0, 0)),
              (std::vector<std::string>{"S1:0:0:0", "S3:1:0:0"}));
    // The fallback does not count up: both machines carry index 1. Code that needs distinct
    // indexes cannot rely on this list.
    EXPECT_EQ(Of(KSWidgetDataManager::GetMachinesWithNewTag(0, 1)),
              (std::vector<std::string>{"P4:1:1:0", "P5:1:1:0"}));
    // A category with a single machine gives that one alone.
    EXPECT_EQ(Of(KSWidgetDataManager::GetMachinesWithNewTag(1, 4)), std::vector<std::string>{"K1:1:4:1"});
    // Across all categories the new slots are enough; the fallback machines of poker and keno are
    // not added to them.
    EXPECT_EQ(Of(KSWidgetDataManager::GetMachinesWithNewTag(0, -2)),
              (std::vector<std::string>{"S1:0:0:0", "S3:1:0:0"}));
}

TEST_F(WidgetListsTest, FavouritesAreRecentSlotsNewestFirstToppedUpWithMostPlayed) {
    Catalogue(Rows({Row("S2"), Row("S4"), Row("S7"), Row("S9"), Row("L", "\"machine_levelRequired\":50")}));
    // The last played ids run from oldest to newest, so they are read from the end: S2, then S7. L
    // is the oldest and locked, so it is passed over.
    PlayerData("{\"slotsStats\":{\"last_played\":[\"" + Id("L") + "\",\"" + Id("S7") + "\",\"" + Id("S2") +
               "\"],\"slotmachine_spins\":{" + Count("S9", 3) + "," + Count("S2", 9) + "," + Count("S4", 5) +
               "}}}");
    // The two recent slots leave room, so most played adds S4 with 5 spins and S9 with 3. S2 leads
    // that ranking with 9 but is already in the list and is not repeated.
    EXPECT_EQ(Of(KSWidgetDataManager::GetMachinesForFavoritesWidget(8, {0}, 0)),
              (std::vector<std::string>{"S2:0:0:0", "S7:1:0:0", "S4:2:0:0", "S9:3:0:0"}));
    // The types are dealt out in turn along the list: index 0 gets 0, index 1 gets 1, and index 2
    // starts over with 0. The count of 3 leaves S9 out.
    EXPECT_EQ(Of(KSWidgetDataManager::GetMachinesForFavoritesWidget(3, {0, 1}, -2)),
              (std::vector<std::string>{"S2:0:0:0", "S7:1:0:1", "S4:2:0:0"}));
    // A count of 0 does not empty the list. It only stops the topping up, so both recent slots
    // remain.
    EXPECT_EQ(Of(KSWidgetDataManager::GetMachinesForFavoritesWidget(0, {0}, 0)),
              (std::vector<std::string>{"S2:0:0:0", "S7:1:0:0"}));
    // With no recent slots the count decides alone: 0 adds nothing and gives null, while 8 fills
    // the list from most played, starting at index 0.
    PlayerData("{\"slotsStats\":{\"slotmachine_spins\":{" + Count("S4", 5) + "}}}");
    EXPECT_EQ(Of(KSWidgetDataManager::GetMachinesForFavoritesWidget(0, {0}, 0)),
              std::vector<std::string>{"none"});
    EXPECT_EQ(Of(KSWidgetDataManager::GetMachinesForFavoritesWidget(8, {1}, 0)),
              std::vector<std::string>{"S4:0:0:1"});
    PlayerData("{}");
    EXPECT_EQ(Of(KSWidgetDataManager::GetMachinesForFavoritesWidget(8, {0}, 0)),
              std::vector<std::string>{"none"});
}

}  // namespace
