// The room map screen driven frame by frame over fixture sheets: the tiles
// and page backgrounds a sheet gives, the first-visit pan with the tutorial
// and the later visits, the scroll position kept between visits, the quest
// and ready-to-play bubbles that come and go, the touches shared with the
// HUD, and the leaderboard rank-up.
#include "lobby/MapScreen.h"

#include "engine/Array.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/ui/KSGenericPopup.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/ZBRLoadingScreen.h"
#include "framework/ui/ZBRScreenManager.h"
#include "framework/ui/controls/KSTileScroller.h"
#include "framework/ui/widgets/KSWidgetModel.h"
#include "game/hub/KSGame.h"
#include "leaderboards/KSLeaderboardManager.h"
#include "leaderboards/LBAnimations.h"
#include "lobby/FeaturedRoomBubbleWidgetView.h"
#include "lobby/MapIconsView.h"
#include "lobby/MapTileView.h"
#include "lobby/MapView.h"
#include "marketing/KSPlatformEventManager.h"
#include "quests/QuestBubbleWidgetView.h"
#include "support/MapTestKit.h"
#include "support/TutorialTestKit.h"
#include "support/tutorials/KSTutorialManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using lvb::MapScreen;
using lvb::MapTileView;

// Five rooms, the first two open and the rest locked, feed every map here. A test writes the
// sheets and the revisiting flags first, since Show loads the screen from them, then steps frames
// and reads the map, its tiles, the HUD double and the product delegate. Leave ends a visit, after
// which the map must be fetched again with Show.
class MapScreenTest : public zbrtest::MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        kestova::KSPlatformEventManager::GetInstance()->ClearGameEvents();
        // The rank-up flag and the stored defaults belong to singletons that outlive a test, so a
        // value left by an earlier one would change the result here.
        kestova::LBAnimations::GetInstance()->setRankUpShownInSession(false);
        // With the key gone, getBool returns the default it is given. The tests pass true, so a
        // false answer proves that the tutorial has stored its value.
        zobrin::ZBRUserDefaults::standardUserDefaults()->RemoveObjectForKey(MapScreen::kTutorialKey);
        MapRooms({{"R1", ""}, {"R2", ""}, {"R3", ""}, {"R4", ""}, {"R5", ""}});
        for (const char* room : {"R1", "R2", "R3", "R4", "R5"}) IconFiles(room);
        // R3 is the first locked room in sheet order, which the quest bubble test relies on.
        RoomList(R"({"R1":{"enabled":true},"R2":{"enabled":true},"R3":{"enabled":false},)"
                 R"("R4":{"enabled":false},"R5":{"enabled":false}})");
    }
    void TearDown() override {
        kestova::LBAnimations::GetInstance()->setRankUpShownInSession(false);
        product->setShowSurfacing(false);
        MapTest::TearDown();
    }
    // Shows the map through the hub and runs the transition to its end.
    MapScreen* Show(const std::string& id) {
        kestova::KSGame::GetInstance()->LoadScreen(id, true);
        FinishTransition(400);
        // The product holds the map only while it is on the stack, so null means the screen never
        // came up. The check here doesn't stop the test, which is why callers assert on the
        // result.
        MapScreen* map = product->getRoomMapScreen();
        EXPECT_NE(map, nullptr) << id;
        return map;
    }
    // Frames until the first-visit pan has ended (at most 400).
    void FinishPan(MapScreen* map) {
        // Both the pan flag and the scroller's tween have to be over. The limit of 400 keeps a pan
        // that never ends from hanging the test, and callers check the flag afterwards. On a map
        // without a pan the loop may end at once.
        for (int i = 0; i < 400 && (map->GetPanning() || map->GetScroller()->getTweeningWidget()); ++i)
            Frames(1);
        Frames(1);
    }
    static std::vector<std::string> TileNames(MapScreen* map) {
        std::vector<std::string> names;
        // Names come in the order of the tile array, which starts with the last row of the sheet.
        for (engine::Object* object : *map->GetTiles())
            names.push_back(static_cast<MapTileView*>(object)->GetWidgetId());
        return names;
    }
    static std::vector<std::string> PageLayouts(MapScreen* map) {
        std::vector<std::string> layouts;
        // Tiles and backgrounds are children of the same pages, so the cast picks out the
        // backgrounds. Their first layout name tells which of the two pictures a page shows.
        for (zobrin::KSTilePage* page : map->GetScroller()->GetPageHolder()->GetPages())
            for (zobrin::ZBRDrawable* child : page->getChildren())
                if (auto* view = dynamic_cast<lvb::MapView*>(child))
                    layouts.push_back(view->GetModel<zobrin::KSWidgetModel>()->GetLayouts().at(0).layoutName);
        return layouts;
    }
    static bool HasEvent(const std::string& event) {
        const std::vector<std::string>& events =
            kestova::KSPlatformEventManager::GetInstance()->GetGameEvents();
        // Both maps report themselves as "BingoLobby", for example "Event|EnterScreen|BingoLobby",
        // so the event doesn't tell which map was entered. Events pile up until ClearGameEvents,
        // and a test with several visits has to clear them in between.
        return std::find(events.begin(), events.end(), "Event|" + event + "|BingoLobby") != events.end();
    }
    // The map leaves the screen stack (as it does for the next screen).
    static void Leave() {
        // The frame after the removal lets the screen's departure finish before the product is
        // looked at.
        zobrin::EngineUtils::GetInstance()->screenManager->RemoveAllScreens();
        Frames(1);
    }
    static void Drag(MapScreen* map, int x, int fromY, int toY) {
        map->HandleTouchAtX(x, fromY);
        // Moves go in steps of 5, so the distance must be a multiple of 5 or y steps past toY and
        // the loop doesn't stop there. From 100 to 110 the map gets moves at 100 and 105, then the
        // touch end at 110.
        for (int y = fromY; y != toY; y += toY > fromY ? 5 : -5) map->HandleTouchMoveAtX(x, y);
        map->HandleTouchEndAtX(x, toY);
    }
};

// One sheet and what it must give. A row is a room name, optionally followed by its position in
// the tile, as in "R2 Pos_2"; without one the tile gets Pos_1.
struct SheetCase {
    const char* what;
    std::vector<std::string> rows;
    // Expected widget ids, made of the room and its position. An odd number of rows puts a "null"
    // placeholder in front to fill the last pair; it has Pos_1 beside R5's Pos_3, and Pos_3 beside
    // R2's Pos_1.
    std::vector<std::string> tiles;
    // One page more than there are pairs of tiles, the placeholder included: five rows make six
    // tiles, three pairs and 4 pages, and an empty sheet still has 1.
    size_t pages;
};

// Each sheet runs on a fixture of its own, so no tiles or flags carry over from one case to the
// next.
class MapScreenSheetTest : public MapScreenTest, public ::testing::WithParamInterface<SheetCase> {};

TEST_P(MapScreenSheetTest, TheSheetsRowsBecomeTilesLastRowFirstOnAlternatingPages) {
    const SheetCase& c = GetParam();
    MapSheets("[]", MapRows(c.rows));
    // Marks the map as already visited, so no pan or tutorial moves it while the tiles are read.
    product->setIsRevisitingLumbraLobby(true);
    MapScreen* map = Show("LumbraMap");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(TileNames(map), c.tiles);
    // The first page's background, and one more for each completed row of two: 1, 2, 1, ...
    const std::vector<std::string> pages = PageLayouts(map);
    ASSERT_EQ(pages.size(), c.pages);
    for (size_t i = 0; i < pages.size(); ++i) EXPECT_EQ(pages[i], i % 2 == 0 ? "LumbraMap_1" : "LumbraMap_2");
    // The placeholder shows nothing.
    if (!c.tiles.empty() && c.tiles.front().find("null") != std::string::npos) {
        auto* placeholder = static_cast<MapTileView*>(map->GetTiles()->objectAtIndex(0));
        EXPECT_TRUE(placeholder->IsIconReady());
        EXPECT_EQ(placeholder->GetRoomIcon(), nullptr);
        EXPECT_EQ(placeholder->GetInfoButton(), nullptr);
        EXPECT_EQ(placeholder->GetBubblePoint().name, "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, MapScreenSheetTest,
    ::testing::Values(SheetCase{"five rows",
                                {"R1", "R2 Pos_2", "R3", "R4", "R5 Pos_3"},
                                {"MapVO: nullPos_1", "MapVO: R5Pos_3", "MapVO: R4Pos_1", "MapVO: R3Pos_1",
                                 "MapVO: R2Pos_2", "MapVO: R1Pos_1"},
                                4},
                      SheetCase{"seven rows",
                                {"R1", "R2", "R3", "R4", "R5", "R1", "R2"},
                                {"MapVO: nullPos_3", "MapVO: R2Pos_1", "MapVO: R1Pos_1", "MapVO: R5Pos_1",
                                 "MapVO: R4Pos_1", "MapVO: R3Pos_1", "MapVO: R2Pos_1", "MapVO: R1Pos_1"},
                                5},
                      SheetCase{"four rows",
                                {"R1", "R2", "R3", "R4"},
                                {"MapVO: R4Pos_1", "MapVO: R3Pos_1", "MapVO: R2Pos_1", "MapVO: R1Pos_1"},
                                3},
                      SheetCase{"no rows", {}, {}, 1}),
    [](const ::testing::TestParamInfo<SheetCase>& info) {
        // Test names may hold only letters, digits and underscores, so "five rows" becomes
        // "five_rows". Two cases with the same text would clash.
        std::string name = info.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// Follows one player through two visits. The first holds back the HUD buttons, the "EnterScreen"
// event and the tutorial until the pan is over; the second skips the pan and the tutorial and goes
// back to the stored scroll position.
TEST_F(MapScreenTest, TheFirstVisitPansOverTheMapThenStartsTheTutorialOnce) {
    // The third argument is the Wistera sheet and the second the Lumbra one. Six rooms make the
    // map tall enough to pan.
    MapSheets("[]", "[]", MapRows({"R1", "R2", "R3", "R4", "R5", "R1"}));
    zbrtest::InstallPlainTutorials(2);
    kestova::KSTutorialManager* tutorials = kestova::KSGame::GetTutorialManager();
    // Starts from a known false, so that the flag can show whether the tutorial began.
    tutorials->setTutorialInProgress(false);
    MapScreen* map = Show("WisteraMap");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(product->getActiveLobbyNameForAnalytics(), "wis_lobby");
    EXPECT_EQ(zobrin::ZBRLoadingScreen::GetInstance()->GetDelegate(), nullptr) << "the cloud cover is let go";
    EXPECT_FALSE(hud->buttonsOn) << "the HUD waits for the pan";
    EXPECT_FALSE(HasEvent("EnterScreen"));
    // The pan is only looked for after two frames, not straight after the transition.
    Frames(2);
    EXPECT_TRUE(map->GetPanning());
    // The scroller takes no drag while it pans.
    const float during = map->GetScroller()->GetPosition();
    Drag(map, 240, 100, 200);
    EXPECT_FALSE(tutorials->getTutorialInProgress());

    FinishPan(map);
    EXPECT_FALSE(map->GetPanning());
    EXPECT_NE(map->GetScroller()->GetPosition(), during);
    // A progression of 1 is where the pan comes to rest, and the later visit is told apart from it
    // by the place scrolled to by hand.
    EXPECT_NEAR(map->GetScroller()->GetScrollProgression(), 1.0f, 0.01f);
    EXPECT_TRUE(hud->buttonsOn);
    EXPECT_TRUE(HasEvent("EnterScreen"));
    EXPECT_TRUE(product->getIsRevisitingWisteraLobby());
    // Tutorial 1 offers its tour through the map's own start popup, without an end popup.
    EXPECT_EQ(tutorials->getCompletionKey(), "TutorialCompleted01");
    EXPECT_TRUE(tutorials->getSkipEndPopup());
    EXPECT_TRUE(tutorials->getPulsateAnimation());
    zobrin::KSGenericPopup* start = tutorials->getTutorialPopup();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->GetConfiguration().widgetLayoutName, "TutorialWisteraStartPopup_layout_widget");
    EXPECT_EQ(start->GetConfiguration().fontConfigFileName, "TutorialFontConfig.json");
    EXPECT_EQ(start->GetConfiguration().size, 2);
    EXPECT_FALSE(start->GetConfiguration().showCloseButton);
    EXPECT_FALSE(start->GetConfiguration().showBlackBackground);
    // Skipping counts as having had the tutorial: it stores false under the key that SetUp
    // removed.
    tutorials->SkipTutorial();
    EXPECT_FALSE(zobrin::ZBRUserDefaults::standardUserDefaults()->getBool(MapScreen::kTutorialKey, true));

    // Scrolled back by hand, left and entered again: no pan, no tutorial, the same place.
    Drag(map, 240, 100, 60);
    // Waits until the movement after the drag has run out, so that the position read here is the
    // one stored on leaving.
    Frames(60);
    const float kept = map->GetScroller()->GetScrollProgression();
    Leave();
    EXPECT_EQ(product->getRoomMapScreen(), nullptr);
    // Each map has its own stored position. Leaving Wistera writes only its value, and Lumbra's
    // stays at 0.
    EXPECT_FLOAT_EQ(product->getWisteraLobbyScrollProgression(), kept);
    EXPECT_FLOAT_EQ(product->getLumbraLobbyScrollProgression(), 0);
    tutorials->setTutorialInProgress(false);
    // With the earlier events gone, a "ReturnToScreen" found below can only come from the second
    // visit.
    kestova::KSPlatformEventManager::GetInstance()->ClearGameEvents();
    product->setIsRevisitingMainLobby(true);

    map = Show("WisteraMap");
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(HasEvent("ReturnToScreen"));
    EXPECT_TRUE(hud->buttonsOn);
    Frames(5);
    EXPECT_FALSE(map->GetPanning());
    EXPECT_FALSE(tutorials->getTutorialInProgress());
    EXPECT_NEAR(map->GetScroller()->GetScrollProgression(), kept, 0.01f);
}

TEST_F(MapScreenTest, TheLumbraMapPansOnItsFirstVisitWithoutATutorial) {
    MapSheets("[]", MapRows({"R1", "R2", "R3", "R4", "R5", "R1"}));
    kestova::KSTutorialManager* tutorials = kestova::KSGame::GetTutorialManager();
    tutorials->setTutorialInProgress(false);
    MapScreen* map = Show("LumbraMap");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(product->getActiveLobbyNameForAnalytics(), "lum_lobby");
    Frames(2);
    EXPECT_TRUE(map->GetPanning());
    FinishPan(map);
    EXPECT_TRUE(product->getIsRevisitingLumbraLobby());
    EXPECT_FALSE(product->getIsRevisitingWisteraLobby());
    EXPECT_FALSE(tutorials->getTutorialInProgress());
    // The key is still unset, so a Lumbra visit doesn't use up the tutorial that belongs to the
    // Wistera map.
    EXPECT_TRUE(zobrin::ZBRUserDefaults::standardUserDefaults()->getBool(MapScreen::kTutorialKey, true));
    EXPECT_TRUE(HasEvent("EnterScreen"));
}

// A map of a few rooms fits the screen: its first visit has nothing to pan
// over, and still gives the map and the HUD their touches back and counts.
TEST_F(MapScreenTest, AFirstVisitToAMapWithNothingToPanOverGivesTouchesBack) {
    // Even with the placeholder these sheets give only one and two pairs of tiles, so there is no
    // distance to pan over.
    const std::vector<std::string> maps[] = {{"R1"}, {"R1", "R2", "R3"}};
    for (const std::vector<std::string>& rows : maps) {
        SCOPED_TRACE(rows.size());
        MapSheets("[]", MapRows(rows));
        // The visit in the round before set this flag, and without the reset the second sheet
        // would be tested as a later visit.
        product->setIsRevisitingLumbraLobby(false);
        MapScreen* map = Show("LumbraMap");
        ASSERT_NE(map, nullptr);
        FinishPan(map);
        Frames(5);
        EXPECT_FALSE(map->GetPanning());
        EXPECT_TRUE(hud->buttonsOn) << "the HUD waits for a pan that never runs";
        EXPECT_TRUE(HasEvent("EnterScreen"));
        EXPECT_TRUE(product->getIsRevisitingLumbraLobby());
        Leave();
        kestova::KSPlatformEventManager::GetInstance()->ClearGameEvents();
    }
}

TEST_F(MapScreenTest, TouchesBelowTheHudStripReachTheMapAndEveryTouchReachesTheHud) {
    MapSheets("[]", MapRows({"R1", "R2", "R3", "R4", "R5", "R1", "R2", "R3"}));
    product->setIsRevisitingLumbraLobby(true);
    MapScreen* map = Show("LumbraMap");
    ASSERT_NE(map, nullptr);
    Frames(2);
    // Drops what the HUD got during the transition, so the first entry is the start of the drag
    // below.
    hud->touches.clear();

    const float before = map->GetScroller()->GetPosition();
    // The touch starts at 310, inside the HUD strip. The HUD must get it from "down" to "up" while
    // the scroller stays put, and the 30 frames after it would reveal a late scroll.
    Drag(map, 240, 310, 280);
    Frames(30);
    EXPECT_FLOAT_EQ(map->GetScroller()->GetPosition(), before) << "a drag in the HUD strip moves nothing";
    ASSERT_FALSE(hud->touches.empty());
    EXPECT_EQ(hud->touches.front(), "down 240,310");
    EXPECT_EQ(hud->touches.back(), "up 240,280");

    Drag(map, 240, 100, 200);
    Frames(30);
    EXPECT_NE(map->GetScroller()->GetPosition(), before);
    EXPECT_EQ(hud->touches.back(), "up 240,200");
    EXPECT_GT(hud->updates, 0);
    EXPECT_GT(hud->draws, 0);
}

TEST_F(MapScreenTest, TheQuestBubbleHidesAfter150FramesAndComesBackWithTheNextDrag) {
    MapSheets(R"([{"machineID":"R3","unlockQuest":"Win 3 games","unlockLevel":"0"}])",
              MapRows({"R1", "R2", "R3", "R4"}));
    product->setIsRevisitingLumbraLobby(true);
    MapScreen* map = Show("LumbraMap");
    ASSERT_NE(map, nullptr);
    // Tiles are stored last row first, so the first locked tile in the array would be R4. The next
    // room to unlock follows the sheet's order instead, which gives R3.
    MapTileView* next = product->getNextUnlockMachineTile();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->GetMachineId(), "R3") << "the first locked room of the sheet";
    // The bubble is made by the map's frame update, not while the screen loads.
    Frames(1);
    EXPECT_TRUE(map->GetQuestBubbleShown());
    kestova::QuestBubbleWidgetView* first = next->GetQuestBubble();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->GetVisibility());

    // A drag before the bubble has gone changes nothing.
    Drag(map, 240, 100, 110);
    // The same pointer means that the drag made no new bubble.
    EXPECT_EQ(next->GetQuestBubble(), first);
    while (map->GetQuestBubbleFrames() <= MapScreen::kBubbleFrames) Frames(1);
    // The loop above stops at the first count past kBubbleFrames, when the bubble must already be
    // hidden. The tile keeps the hidden view until a drag replaces it.
    EXPECT_FALSE(first->GetVisibility());

    Drag(map, 240, 100, 110);
    ASSERT_NE(next->GetQuestBubble(), first);
    EXPECT_TRUE(next->GetQuestBubble()->GetVisibility());
    EXPECT_TRUE(next->GetQuestBubbleUp());
    // The count starts over with the new bubble, which therefore gets its full time on screen.
    EXPECT_LE(map->GetQuestBubbleFrames(), 1);
    // Only once per drag: a second drag while it is up makes no other bubble.
    kestova::QuestBubbleWidgetView* second = next->GetQuestBubble();
    Drag(map, 240, 110, 100);
    EXPECT_EQ(next->GetQuestBubble(), second);

    // Leaving the map clears the delegate's tile pointers.
    Leave();
    // The tiles go away with the map, so the product's pointers to them have to be null before
    // anyone uses them again.
    EXPECT_EQ(product->getNextUnlockMachineTile(), nullptr);
    EXPECT_EQ(product->getPreviouSFeaturedRoomTile(), nullptr);
}

TEST_F(MapScreenTest, TheNewlyFeaturedRoomGetsItsReadyBubbleOnceItIsOpen) {
    Sheets(R"({"machineInfo":[{"machineID":"R2","cardCost":"5"}],"lumbraMap":)" + MapRows({"R1", "R2"}) +
           R"(,"mobileDefaults":[{"prevFeaturedRoom":"R2"}]})");
    // Has to follow the sheets, since the room's name comes from "prevFeaturedRoom" in them.
    product->SetPreviousFeaturedRoom();
    // Exactly the card cost of R2. A balance equal to the cost is enough; the next test has 4 and
    // gets no bubble.
    hud->SetSecondaryCurrencyInHUD(5);
    product->setIsRevisitingLumbraLobby(true);
    MapScreen* map = Show("LumbraMap");
    ASSERT_NE(map, nullptr);
    MapTileView* featured = product->getPreviouSFeaturedRoomTile();
    ASSERT_NE(featured, nullptr);
    EXPECT_EQ(featured->GetMachineId(), "R2");
    Frames(1);
    EXPECT_TRUE(map->GetReadyBubbleShown());
    EXPECT_TRUE(product->GetRoomReadyBubbleShown());
    ASSERT_NE(featured->GetReadyBubble(), nullptr);
    EXPECT_EQ(featured->GetReadyBubble()->GetTextPrefix(), "subLobby");
    // The record remembers the room whose bubble was shown.
    EXPECT_EQ(record->GetPrevFeatured(), "R2");
    // One frame more than the limit, as the bubble hides only once the count has gone past it.
    Frames(MapScreen::kBubbleFrames + 1);
    EXPECT_FALSE(featured->GetReadyBubble()->GetVisibility());
}

TEST_F(MapScreenTest, ARoomThePlayerCannotAffordGetsNoReadyBubble) {
    Sheets(R"({"machineInfo":[{"machineID":"R2","cardCost":"5"}],"lumbraMap":)" + MapRows({"R1", "R2"}) +
           R"(,"mobileDefaults":[{"prevFeaturedRoom":"R2"}]})");
    product->SetPreviousFeaturedRoom();
    hud->SetSecondaryCurrencyInHUD(4);
    product->setIsRevisitingLumbraLobby(true);
    MapScreen* map = Show("LumbraMap");
    ASSERT_NE(map, nullptr);
    Frames(3);
    EXPECT_FALSE(map->GetReadyBubbleShown());
    // The tile is still known as the featured one; only its bubble is missing.
    EXPECT_EQ(product->getPreviouSFeaturedRoomTile()->GetReadyBubble(), nullptr);
}

TEST_F(MapScreenTest, TheRankUpIsQueuedOnlyWithTheLeaderboardSurfacingOn) {
    MapSheets("[]", MapRows({"R1", "R2"}));
    product->setIsRevisitingLumbraLobby(true);
    kestova::KSLeaderboardManager* board = kestova::KSGame::GetLeaderboardManager();
    ASSERT_NE(board, nullptr);
    // Asks for the animation before the map is shown. The request has to survive the frames
    // without surfacing, so that it can still be served later.
    board->setShowRankUpAnimation(true);
    zobrin::KSPopupManager* popups = zobrin::KSPopupManager::GetInstance();
    MapScreen* map = Show("LumbraMap");
    ASSERT_NE(map, nullptr);
    // The popup queue must be idle to begin with, or the busy state checked further down would
    // prove nothing.
    ASSERT_TRUE(popups->PollIdleStatus());
    Frames(3);
    EXPECT_TRUE(popups->PollIdleStatus());
    EXPECT_TRUE(board->getShowRankUpAnimation());
    EXPECT_FALSE(product->getLeaderboardIntroPending());

    // Turned on while the map is up: the map checks this on its frames, not only on entry.
    product->setShowSurfacing(true);
    // This one frame queues the rank-up, takes back the request, and marks it as shown both for
    // the session and in the player's record.
    Frames(1);
    EXPECT_FALSE(popups->PollIdleStatus()) << "the rank-up is up or queued";
    EXPECT_FALSE(board->getShowRankUpAnimation());
    EXPECT_TRUE(kestova::LBAnimations::GetInstance()->getRankUpShownInSession());
    EXPECT_TRUE(record->GetLeaderBoardSurfacingShown());
    EXPECT_FALSE(product->getLeaderboardIntroPending()) << "nothing more on the frame of the rank-up";
    // The intro waits for the frame after the rank-up, so the two never start together.
    Frames(1);
    EXPECT_TRUE(product->getLeaderboardIntroPending());
}

TEST_F(MapScreenTest, RefreshingTheMapRefreshesEveryRoomsLock) {
    // Built directly and never put on the stack, so it has no tiles, and a refresh has to cope
    // with that. The test owns this screen and releases it itself.
    auto* early = new MapScreen("Lumbra", "lumbraMap", false);
    early->RefreshMapIcons();  // nothing before the tiles exist
    early->release();

    MapSheets("[]", MapRows({"R1", "R3"}));
    product->setIsRevisitingLumbraLobby(true);
    MapScreen* map = Show("LumbraMap");
    ASSERT_NE(map, nullptr);
    // Two rows need no placeholder, so index 0 is the last row, R3.
    auto* r3 = static_cast<MapTileView*>(map->GetTiles()->objectAtIndex(0));
    ASSERT_EQ(r3->GetMachineId(), "R3");
    ASSERT_TRUE(r3->GetRoomIcon()->IsLocked());
    RoomList(R"({"R3":{"enabled":true}})");
    map->RefreshMapIcons();
    EXPECT_FALSE(r3->GetRoomIcon()->IsLocked());

    // The game start after a loading refreshes the map that is up.
    RoomList(R"({"R1":{"enabled":true}})");
    // The list just set no longer names R3, and a room missing from it is locked. The open room
    // therefore closes again, which shows that the refresh works in both directions.
    product->InitiliazeGame();
    EXPECT_TRUE(r3->GetRoomIcon()->IsLocked());
}

}  // namespace
