// The framework gifting invite screen: the list sizes, the pre-selection
// within the remaining picks and the greying past them, ticking and
// unticking, the send-all swap, the search, the invite tab's own buttons,
// the empty messages, the cells' rows and scroll limit, the actions handed to
// the manager, the rebuilds on the manager's and Facebook's notifications,
// and the popup base's tab switch to this screen.
#include "gifting/framework/KSGiftingInviteScreen.h"

#include "account/KSFacebookAdapter.h"
#include "engine/String.h"
#include "framework/core/EngineUtils.h"
#include "framework/display/Tweener.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/ZBRScreenManager.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/controls/KSGLScroller.h"
#include "framework/ui/text/ZBRBMFontLabel.h"
#include "gifting/framework/KSGiftingManager.h"
#include "gifting/framework/KSGiftingPlayerCell.h"
#include "java/JavaSideControl.h"
#include "net/assets/KSProfilePicLoader.h"
#include "platform/sdk/KSFacebookEvents.h"
#include "support/AnalyticsTestKit.h"
#include "support/FrameworkGiftingKit.h"
#include "support/HubTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zbrtest::FrameworkGiftingWorld;
using zobrin::GiftingScreenSrc;
using zobrin::KSGiftingInviteScreen;
using zobrin::KSGiftingPlayerCell;

// Each test fills the friend lists, opens the screen for one tab with a set of defaults, acts on
// its cells, buttons or search field, and reads the result back from them. Everything goes through
// Open, which puts the defaults, the login state and the friends into the world before the manager
// and the screen are made. A pair of texts per tab sets how many picks are left and how many cells
// are listed, and most checks follow from those two numbers. A test that opens a second screen
// first closes the old one, runs ten frames and finishes the world.
struct Limits {
    // Picks the player has on a tab; a negative number lifts the limit. It is text because the
    // defaults carry their numbers in quotes.
    std::string limit = "10";
    // Cells the tab may list: "-1" lists every friend, "0" none.
    std::string listCount = "-1";
};

// Pastes the texts straight into the JSON without escaping, so a value must hold no quote or
// backslash. A tab left out keeps a limit of 10 and a full list: Defaults({"3", "-1"}) gives the
// send tab three picks and leaves the request and invite tabs at "10" and "-1".
std::string Defaults(const Limits& send, const Limits& request = {}, const Limits& invite = {}) {
    return R"({"giftSendLimit": ")" + send.limit + R"(", "sendTabListCount": ")" + send.listCount +
           R"(", "giftRequestLimit": ")" + request.limit + R"(", "requestTabListCount": ")" +
           request.listCount + R"(", "giftInviteLimit": ")" + invite.limit + R"(", "inviteTabListCount": ")" +
           invite.listCount +
           R"(", "sentGiftingCooldown": "86400", "requestGiftingCooldown": "86400",
               "sendTitle": "sendTitle", "sendMessage": "sendMessage", "requestTitle": "requestTitle",
               "requestMessage": "requestMessage", "inviteTitle": "inviteTitle", "inviteMessage": "Come play",
               "giftSendEmptyMsg": "Nobody to gift", "giftRequestEmptyMsg": "Nobody to ask",
               "giftInviteEmptyMsg": "Nobody to invite", "inviteTitleFB": "All invited",
               "inviteSubTitleFB": "Try the share sheet", "sendTitleNonFB": "Connect",
               "sendSubTitleNonFB": "to send"})";
}

class KSGiftingInviteScreenTest : public zbrtest::FrameworkGiftingScreenTest<zbrtest::HubTest> {
protected:
    // The base is set up first and the screen's assets are packaged here, ahead of any Open, so a
    // test body only has to choose friends and defaults.
    void SetUp() override {
        HubTest::SetUp();
        InstallDelegate();
        FrameworkGiftingWorld::PackageScreenAssets(folders);
        zbrtest::RestartAnalytics();
    }
    // Undoes SetUp from the inside out. A test may still read a screen that has left the stack, so
    // what was kept alive is released only here, before the world and then the hub go.
    void TearDown() override {
        ReleaseKept();
        FrameworkGiftingWorld::Finish();
        HubTest::TearDown();
    }
    // The world with the defaults and friends, then the manager (counting
    // what is left) and the screen of the tab.
    KSGiftingInviteScreen* Open(GiftingScreenSrc type, const std::string& defaults, bool loggedIn = true) {
        world.Install(defaults);
        world.facebook.state().loggedIn = loggedIn;
        // Open may run several times in one test, so the list is emptied to hold just the friends
        // of this call. The send-all test relies on it when it goes from three friends to two.
        world.facebook.state().friends.clear();
        jni::hosttest::clearRecordedCalls();
        for (const auto& [id, name] : friends) world.AddFriend(id, name);
        // Added once: the world keeps them.
        for (const auto& [id, name] : nonPlaying) world.AddNonPlayingFriend(id, name);
        nonPlaying.clear();
        FrameworkGiftingWorld::InitWithFixtureLayouts();
        // Opened from no other screen, on the tab given by type. The tab-switch test shows the
        // other case, where the new screen remembers the one it came from.
        return Push(new KSGiftingInviteScreen(zobrin::GiftingScreenSrcNone, type, false, false));
    }
    // One flag per cell in list order, so comparing the whole vector checks the number of cells as
    // well as which ones are ticked.
    static std::vector<bool> Ticks(KSGiftingInviteScreen* screen) {
        std::vector<bool> ticks;
        for (KSGiftingPlayerCell* cell : screen->getCells()) ticks.push_back(cell->GetIsSelected());
        return ticks;
    }
    // False marks a grey cell. Read next to Ticks, it shows the rule that a ticked cell stays
    // enabled, while an unticked one turns grey once the picks are used up.
    static std::vector<bool> Enabled(KSGiftingInviteScreen* screen) {
        std::vector<bool> enabled;
        for (KSGiftingPlayerCell* cell : screen->getCells()) enabled.push_back(cell->getIsEnabled());
        return enabled;
    }
    // Reads the text from each cell's label, so a check covers both the order and what the cell
    // was given to show.
    static std::vector<std::string> Names(KSGiftingInviteScreen* screen) {
        std::vector<std::string> names;
        for (KSGiftingPlayerCell* cell : screen->getCells()) names.push_back(cell->getNameLabel()->GetText());
        return names;
    }
    // Must run before Open, which is what copies these pairs into the world.
    void FiveFriends() {
        friends = {{"101", "Ana"}, {"102", "Bea"}, {"103", "Cid"}, {"104", "Dan"}, {"105", "Eve"}};
    }
    FrameworkGiftingWorld world;
    // Id and name of each friend, in the order the cells are expected. Open adds them anew each
    // time.
    std::vector<std::pair<std::string, std::string>> friends;
    // Id and name of friends for the invite tab. Open empties this after handing them over, so a
    // later Open in the same test does not add them twice.
    std::vector<std::pair<std::string, std::string>> nonPlaying;
};

TEST_F(KSGiftingInviteScreenTest, TheListSizeCutsTheListAndMinusOneShowsEveryFriend) {
    FiveFriends();
    // The list size as the defaults spell it, then the cells expected from five friends. "9" asks
    // for more than there are and gives 5, not an error or empty cells.
    const std::pair<const char*, size_t> cases[] = {{"0", 0}, {"2", 2}, {"-1", 5}, {"9", 5}};
    for (const auto& [listCount, cells] : cases) {
        KSGiftingInviteScreen* screen = Open(zobrin::GiftingScreenSrcSend, Defaults({"10", listCount}));
        // The friend count stays at five in each case: the list size limits the cells, not the
        // friends the screen knows of.
        EXPECT_EQ(screen->getFriendCount(), 5) << listCount;
        EXPECT_EQ(screen->getCells().size(), cells) << listCount;
        // Close, let ten frames pass for the screen to leave, then finish the world, so that the
        // next case starts with its own defaults.
        screen->OnCloseBtnClick(nullptr);
        Frames(10);
        FrameworkGiftingWorld::Finish();
    }
}

TEST_F(KSGiftingInviteScreenTest, ThePicksLeftAreTickedInListOrderAndTheRestGreyUntilOneIsUnticked) {
    FiveFriends();
    KSGiftingInviteScreen* screen = Open(zobrin::GiftingScreenSrcSend, Defaults({"3", "-1"}));
    // Nothing has been sent yet, so the picks left equal the limit of 3. The ticks below depend on
    // this number.
    ASSERT_EQ(world.Manager()->getGiftsLeftForUser(), 3);
    ASSERT_EQ(screen->getCells().size(), 5u);
    EXPECT_EQ(Names(screen), (std::vector<std::string>{"Ana", "Bea", "Cid", "Dan", "Eve"}));
    EXPECT_EQ(Ticks(screen), (std::vector<bool>{true, true, true, false, false}));
    EXPECT_EQ(Enabled(screen), (std::vector<bool>{true, true, true, false, false}));
    EXPECT_EQ(screen->getSelectedUserIDs(), (std::vector<std::string>{"101", "102", "103"}));
    // Three of five are ticked, so not everyone is chosen and the plain send button is the one in
    // use.
    EXPECT_EQ(screen->getActionBtn(), screen->getSendBtn());
    EXPECT_TRUE(screen->getSendBtn()->IsVisible());
    EXPECT_NE(screen->getSendBtn()->getCurrentState(), zobrin::kButtonStateDisabled);

    // Unticking one frees every cell until three are ticked again.
    screen->getCells()[1]->OnTickClicked();
    // Two ticked out of three picks leaves one free, so Dan and Eve come back. The parentheses
    // matter: they make five values of true, where braces would list the elements.
    EXPECT_EQ(Enabled(screen), (std::vector<bool>(5, true)));
    EXPECT_EQ(screen->getSelectedCount(), 2);
    EXPECT_EQ(screen->getSelectedUserIDs(), (std::vector<std::string>{"101", "103"}));
    screen->getCells()[4]->OnTickClicked();
    EXPECT_EQ(Ticks(screen), (std::vector<bool>{true, false, true, false, true}));
    // The third pick is used again, and now it is Bea, the one just unticked, who turns grey along
    // with Dan. Grey follows the tick, not the place in the list.
    EXPECT_EQ(Enabled(screen), (std::vector<bool>{true, false, true, false, true}));
    // The ids come in list order, so Eve, ticked last, is last because of her place.
    EXPECT_EQ(screen->getSelectedUserIDs(), (std::vector<std::string>{"101", "103", "105"}));

    // A grey cell ignores its touches.
    KSGiftingPlayerCell* grey = screen->getCells()[3];
    // The tick's centre is relative to its cell, so the two centres are added to get a point the
    // cell understands. False means that the cell did not take the touch.
    EXPECT_FALSE(grey->HandleTouchAtX(static_cast<int>(grey->GetCenterX() + grey->getTick()->GetCenterX()),
                                      static_cast<int>(grey->GetCenterY() + grey->getTick()->GetCenterY())));
    EXPECT_EQ(screen->getSelectedCount(), 3);

    // Nothing ticked: the action button is disabled.
    for (int i : {0, 2, 4}) screen->getCells()[i]->OnTickClicked();
    EXPECT_TRUE(screen->getSelectedUserIDs().empty());
    // The count has gone from three to none, and the button that stays in use cannot be pressed
    // with an empty selection.
    EXPECT_EQ(screen->getActionBtn()->getCurrentState(), zobrin::kButtonStateDisabled);
}

// With a limit of -1 there is no number of picks to run out of, so all five start ticked and none
// turns grey.
TEST_F(KSGiftingInviteScreenTest, ANegativeLimitLetsEveryListedFriendBeTicked) {
    FiveFriends();
    KSGiftingInviteScreen* screen = Open(zobrin::GiftingScreenSrcSend, Defaults({"-1", "-1"}));
    EXPECT_EQ(Ticks(screen), (std::vector<bool>(5, true)));
    EXPECT_EQ(Enabled(screen), (std::vector<bool>(5, true)));
    EXPECT_EQ(screen->getSelectedCount(), 5);
}

TEST_F(KSGiftingInviteScreenTest, SendAllReplacesSendOnlyWhenMoreThanTwoAreAllTicked) {
    friends = {{"101", "Ana"}, {"102", "Bea"}, {"103", "Cid"}};
    KSGiftingInviteScreen* screen = Open(zobrin::GiftingScreenSrcSend, Defaults({"10", "-1"}));
    // Three friends, three ticked, ten picks: more than two and all of them, so the send-all
    // button takes over with mode 1. The two buttons are never shown together in the states
    // checked here.
    EXPECT_EQ(screen->getActionMode(), 1);
    EXPECT_EQ(screen->getActionBtn(), screen->getSendAllBtn());
    EXPECT_TRUE(screen->getSendAllBtn()->IsVisible());
    EXPECT_FALSE(screen->getSendBtn()->IsVisible());
    EXPECT_NE(screen->getSendAllBtn()->getCurrentState(), zobrin::kButtonStateDisabled);
    // Two of three are ticked now, which fails the "all" half of the rule. Ticking the same cell
    // again brings send-all back, so the choice is made anew on each tick.
    screen->getCells()[0]->OnTickClicked();
    EXPECT_EQ(screen->getActionBtn(), screen->getSendBtn()) << "one unticked";
    EXPECT_TRUE(screen->getSendBtn()->IsVisible());
    EXPECT_FALSE(screen->getSendAllBtn()->IsVisible());
    screen->getCells()[0]->OnTickClicked();
    EXPECT_EQ(screen->getActionBtn(), screen->getSendAllBtn());
    screen->OnCloseBtnClick(nullptr);
    Frames(10);
    FrameworkGiftingWorld::Finish();

    // Both friends are ticked, which meets the "all" half, but two is not more than two, so the
    // plain button stays.
    friends = {{"101", "Ana"}, {"102", "Bea"}};
    screen = Open(zobrin::GiftingScreenSrcSend, Defaults({"10", "-1"}));
    EXPECT_EQ(Ticks(screen), (std::vector<bool>{true, true}));
    EXPECT_EQ(screen->getActionBtn(), screen->getSendBtn()) << "two are not enough";
}

TEST_F(KSGiftingInviteScreenTest, TheSearchIsCaseBlindMatchesAnywhereAndSelectsAfresh) {
    friends = {{"101", "Ana Lima"}, {"102", "bob"}, {"103", "Juliana"}, {"104", "Carl"}};
    KSGiftingInviteScreen* screen = Open(zobrin::GiftingScreenSrcSend, Defaults({"10", "-1"}));
    ASSERT_NE(screen->getSearchField(), nullptr);
    EXPECT_TRUE(screen->getSearchEnabled());
    EXPECT_EQ(screen->getSearchField()->getPlaceHolder(), "Search Friends");
    // Ana is unticked before the search, so that finding her ticked afterwards proves that the
    // search builds the selection again instead of carrying it over.
    screen->getCells()[0]->OnTickClicked();

    zobrin::ZBRTextFieldTTF* field = screen->getSearchField();
    field->setString("A");
    // The screen is asked before the field changes: the field still holds "A" and "n" is on its
    // way, so the screen has to search for "An" itself. That finds "Ana Lima" at the start and
    // "Juliana" in the middle. Returning false lets the field go on with the edit.
    EXPECT_FALSE(screen->onTextFieldInsertText(field, "n", 1)) << "the field applies the edit";
    EXPECT_EQ(Names(screen), (std::vector<std::string>{"Ana Lima", "Juliana"}));
    EXPECT_EQ(Ticks(screen), (std::vector<bool>{true, true})) << "re-selected from scratch";
    // Juliana is third in the full friend list, index 2, but second among the matches, position 1.
    // The two numbers must stay apart, since only the first one leads back to the friend.
    EXPECT_EQ(screen->getCells()[1]->getFbArrIndex(), 2);
    EXPECT_EQ(screen->getCells()[1]->getPosition(), 1);

    field->setString("An");
    // Again the call comes before the edit: "An" less the "n" is "A", which also matches "Carl"
    // but not "bob".
    EXPECT_FALSE(screen->onTextFieldDeleteBackward(field, "n", 1));
    EXPECT_EQ(Names(screen), (std::vector<std::string>{"Ana Lima", "Juliana", "Carl"}));
    field->setString("A");
    screen->onTextFieldDeleteBackward(field, "A", 1);
    // Deleting the last letter leaves the field empty as soon as the call returns.
    EXPECT_EQ(field->getString(), "");
    EXPECT_EQ(screen->getCells().size(), 4u) << "an empty search lists everyone";

    field->setString("BO");
    // Leaving the keyboard searches for the field's text as it stands, with no pending letter to
    // add or take away.
    EXPECT_FALSE(screen->onTextFieldDetachWithIME(field));
    EXPECT_EQ(Names(screen), (std::vector<std::string>{"bob"}));
    // Clearing empties the field and lists everyone in one step, without another key or a detach.
    screen->OnSearchClearBtnAction(nullptr);
    EXPECT_EQ(field->getString(), "");
    EXPECT_EQ(screen->getCells().size(), 4u);
}

TEST_F(KSGiftingInviteScreenTest, TheSearchKeepsToTheListSize) {
    friends = {{"101", "Ana"}, {"102", "Anabel"}, {"103", "Joana"}};
    KSGiftingInviteScreen* screen = Open(zobrin::GiftingScreenSrcSend, Defaults({"10", "2"}));
    // All three names contain "an", yet the list size of 2 still holds while searching, so Joana
    // is not shown.
    screen->getSearchField()->setString("an");
    screen->onTextFieldDetachWithIME(screen->getSearchField());
    EXPECT_EQ(Names(screen), (std::vector<std::string>{"Ana", "Anabel"}));
}

TEST_F(KSGiftingInviteScreenTest, TheInviteTabListsNonPlayingFriendsWithoutTheSearchOrTheActionButton) {
    nonPlaying = {{"n1", "Nia"}, {"n2", "Ola"}, {"n3", "Pia"}};
    // Only the invite tab's pair is set: two picks over a full list. Three friends therefore give
    // two ticks.
    KSGiftingInviteScreen* screen = Open(zobrin::GiftingScreenSrcInvite, Defaults({}, {}, {"2", "-1"}));
    ASSERT_EQ(screen->getCells().size(), 3u);
    EXPECT_EQ(Names(screen), (std::vector<std::string>{"Nia", "Ola", "Pia"}));
    EXPECT_EQ(Ticks(screen), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(screen->getSelectedUserIDs(), (std::vector<std::string>{"n1", "n2"}));
    // The picture's address belongs to the friend with the same id as the cell, so a shift between
    // cells and friends would show here.
    EXPECT_EQ(screen->getCells()[1]->getProfilePicture()->GetURL(), "https://pictures.invalid/n2");
    EXPECT_FALSE(screen->getActionBtn()->IsVisible());
    EXPECT_FALSE(screen->getSearchEnabled());
    EXPECT_FALSE(screen->getSearchField()->IsVisible());
    EXPECT_FALSE(screen->getSearchPanel()->IsVisible());
    EXPECT_TRUE(screen->getMobileInvite()->IsVisible());
    EXPECT_TRUE(screen->getFbInviteBtn()->IsVisible());

    // The hidden search field does not take the keyboard.
    zobrin::ZBRTextFieldTTF* field = screen->getSearchField();
    screen->HandleTouchEndAtX(static_cast<int>(field->GetCenterX()), static_cast<int>(field->GetCenterY()));
    EXPECT_FALSE(field->IsEditing());

    // The text sent is the inviteMessage of the defaults. The list is checked for being empty
    // first, because back() on an empty vector is undefined.
    screen->FBInviteBtnAction(nullptr);
    const std::vector<std::string>& invitations = kestova::KSFacebookAdapter::GetInstance()->GetInvitations();
    ASSERT_FALSE(invitations.empty());
    EXPECT_EQ(invitations.back(), "Come play");
}

TEST_F(KSGiftingInviteScreenTest, WithoutAFacebookLoginTheSearchAndTheActionButtonAreHidden) {
    FiveFriends();
    // The friends are in the world as usual; only the last argument, the login, differs. What is
    // hidden below is therefore hidden by the login and not by an empty list.
    KSGiftingInviteScreen* screen = Open(zobrin::GiftingScreenSrcSend, Defaults({"10", "-1"}), false);
    EXPECT_FALSE(screen->getSearchEnabled());
    EXPECT_FALSE(screen->getActionBtn()->IsVisible());
    EXPECT_FALSE(screen->getSearchField()->IsVisible());
    EXPECT_FALSE(screen->getSendShade()->IsVisible());
    EXPECT_FALSE(screen->getMobileInvite()->IsVisible()) << "only the invite tab shows it";
    EXPECT_FALSE(screen->getFbInviteBtn()->IsVisible());
    EXPECT_EQ(screen->getTitleLbl()->GetText(), "Connect") << "the base's texts without a login";
}

TEST_F(KSGiftingInviteScreenTest, AnEmptyListShowsTheTabsEmptyMessage) {
    KSGiftingInviteScreen* screen = Open(zobrin::GiftingScreenSrcSend, Defaults({"10", "-1"}));
    EXPECT_TRUE(screen->getCells().empty());
    EXPECT_EQ(screen->getTitleLbl()->GetText(), "");
    // With no friends the send tab leaves its title blank and puts the giftSendEmptyMsg text in
    // the subtitle.
    EXPECT_EQ(screen->getSubTitleLbl()->GetText(), "Nobody to gift");
    screen->OnCloseBtnClick(nullptr);
    Frames(10);
    FrameworkGiftingWorld::Finish();

    screen = Open(zobrin::GiftingScreenSrcInvite, Defaults({"10", "-1"}));
    // The invite tab fills both lines, from inviteTitleFB and inviteSubTitleFB.
    EXPECT_EQ(screen->getTitleLbl()->GetText(), "All invited");
    EXPECT_EQ(screen->getSubTitleLbl()->GetText(), "Try the share sheet");
}

TEST_F(KSGiftingInviteScreenTest, CellsPairUpInRowsAndTheScrollLimitFollowsTheRows) {
    FiveFriends();
    KSGiftingInviteScreen* screen = Open(zobrin::GiftingScreenSrcSend, Defaults({"10", "-1"}));
    const zobrin::layoutData& slot = screen->getCellLayout();
    // With a slot of no height all rows would lie on one another and the differences below would
    // hold for the wrong reason.
    ASSERT_GT(slot.h, 0);
    const auto& cells = screen->getCells();
    ASSERT_EQ(cells.size(), 5u);
    EXPECT_FLOAT_EQ(cells[0]->GetCenterX(), slot.x - slot.w / 4);
    EXPECT_FLOAT_EQ(cells[1]->GetCenterX(), cells[0]->GetCenterX());
    EXPECT_FLOAT_EQ(cells[0]->GetCenterY(), slot.y - slot.h / 4);
    EXPECT_FLOAT_EQ(cells[1]->GetCenterY(), cells[0]->GetCenterY()) << "cells 0 and 1 share the first row";
    // A cell's row is its index divided by two, and each row lies half a slot lower, with y
    // falling down the list. Cell 2 is in row 1, so half a slot down; cell 4 is in row 2, so a
    // whole one.
    EXPECT_FLOAT_EQ(cells[2]->GetCenterY(), cells[0]->GetCenterY() - slot.h / 2);
    EXPECT_FLOAT_EQ(cells[4]->GetCenterY(), cells[0]->GetCenterY() - slot.h);
    EXPECT_EQ(cells[4]->getColumn(), 1);
    EXPECT_EQ(screen->getScroller()->NumberOfChildren(), 5);

    // The fixture: rows 40 high in a 120-high window.
    EXPECT_FLOAT_EQ(screen->getScrollRect().size.height, 120);
    const float rowHeight = slot.h / 2;
    // The division is of whole numbers, so five cells count as two rows: 40 * 2 - 120 is -40. The
    // content is shorter than the window, and the limit is held at 0 so that nothing scrolls.
    float limit = rowHeight * (5 / 2) - 120;
    if (limit < 0) limit = 0;
    EXPECT_FLOAT_EQ(screen->getScroller()->GetUpperLimit(), limit);
    // Ids "20" to "25" share a name but differ from each other and from 101 to 105, which brings
    // the list to eleven.
    for (int i = 0; i < 6; ++i) world.AddFriend("2" + std::to_string(i), "More");
    screen->UpdateUI();
    ASSERT_EQ(screen->getCells().size(), 11u);
    // 11 / 2 gives 5 rows, so 40 * 5 - 120 is 80. That is past 30, a quarter of the window, so
    // another 40 is added and the limit is 120.
    limit = rowHeight * 5 - 120 + rowHeight;  // past a quarter of the window: half a row more
    EXPECT_FLOAT_EQ(screen->getScroller()->GetUpperLimit(), limit);
}

TEST_F(KSGiftingInviteScreenTest, TheActionHandsTheTickedFriendsToTheManagerAndReportsTheirNumber) {
    struct Case {
        GiftingScreenSrc type;
        const char* action;
        const char* tracked;
    };
    FiveFriends();
    for (const Case& c : {Case{zobrin::GiftingScreenSrcSend, "send", "send"},
                          Case{zobrin::GiftingScreenSrcRequest, "request", "request"}}) {
        // Three picks for send and two for request, so the two rounds must report different
        // numbers and a count taken from the wrong tab would be noticed.
        KSGiftingInviteScreen* screen = Open(c.type, Defaults({"3", "-1"}, {"2", "-1"}));
        zbrtest::ClearAnalyticsRecords();
        // Copied before the press, so the comparison holds whatever the press does to the ticks.
        const std::vector<std::string> chosen = screen->getSelectedUserIDs();
        ASSERT_FALSE(chosen.empty());
        screen->getActionBtn()->ProcessButton();
        const auto dialogs = world.facebook.Dialogs();
        ASSERT_EQ(dialogs.size(), 1u) << c.action;
        EXPECT_EQ(dialogs[0].action, c.action);
        EXPECT_EQ(dialogs[0].ids, chosen);
        bool tracked = false;
        // One event has to carry both parts. For the send tab that is "giftcenter|send|send_all"
        // and "|3", for the request tab "giftcenter|request|send_all" and "|2". The label is
        // send_all although only some friends are ticked.
        for (const std::string& event : zbrtest::GuiEvents())
            tracked = tracked || (event.find(std::string("giftcenter|") + c.tracked + "|send_all") !=
                                      std::string::npos &&
                                  event.find("|" + std::to_string(chosen.size())) != std::string::npos);
        EXPECT_TRUE(tracked) << c.tracked;
        // The test never answers the dialog, so the loading popup is taken down by hand before the
        // screen is closed.
        world.Manager()->RemoveLoadingPopup(true);
        screen->OnCloseBtnClick(nullptr);
        Frames(10);
        FrameworkGiftingWorld::Finish();
    }
}

TEST_F(KSGiftingInviteScreenTest, TheManagersUpdateAndAnInvitationsEndRebuildTheListWithoutTheSearch) {
    FiveFriends();
    KSGiftingInviteScreen* screen = Open(zobrin::GiftingScreenSrcSend, Defaults({"10", "-1"}));
    screen->getSearchField()->setString("Ana");
    screen->onTextFieldDetachWithIME(screen->getSearchField());
    ASSERT_EQ(screen->getCells().size(), 1u);
    // The manager's notification drops the search as well as rebuilding the list; otherwise the
    // field would say "Ana" above five friends.
    FrameworkGiftingWorld::Post(zobrin::KSGiftingManager::GIFTING_DATA_UPDATED);
    EXPECT_EQ(screen->getCells().size(), 5u);
    EXPECT_EQ(screen->getSearchField()->getString(), "");

    // Success, failure and cancelling each end an invitation, and each must rebuild. The list is
    // narrowed to Bea alone before each one, so that going back to five proves that this
    // notification did it.
    for (const char* name : {kestova::KSFacebookEvents::FBInviteSuccessNotification(),
                             kestova::KSFacebookEvents::FBInviteFailedNotification(),
                             kestova::KSFacebookEvents::FBInviteCancelledNotification()}) {
        screen->getSearchField()->setString("Bea");
        screen->onTextFieldDetachWithIME(screen->getSearchField());
        ASSERT_EQ(screen->getCells().size(), 1u);
        FrameworkGiftingWorld::Post(name);
        EXPECT_EQ(screen->getCells().size(), 5u) << name;
    }

    // Gone from the stack, it hears nothing more.
    screen->OnCloseBtnClick(nullptr);
    Frames(10);
    // A check on the test itself: the screen has to be off the stack, or the empty list below
    // would mean nothing.
    ASSERT_NE(Top(), screen);
    FrameworkGiftingWorld::Post(zobrin::KSGiftingManager::GIFTING_DATA_UPDATED);
    // The cells went when the screen left, and the notification does not fill them again.
    EXPECT_TRUE(screen->getCells().empty());
}

TEST_F(KSGiftingInviteScreenTest, AnotherTabPushesItsScreenAndThisOneLeavesAtOnce) {
    FiveFriends();
    KSGiftingInviteScreen* screen = Open(zobrin::GiftingScreenSrcSend, Defaults({"10", "-1"}));
    // The tab's number travels as a string object. Clicking the tab already shown changes nothing.
    screen->OnTabClick(zobrin::ZBRString::createWithInt(zobrin::GiftingScreenSrcSend));
    EXPECT_EQ(Top(), screen) << "the shown tab";
    screen->OnTabClick(zobrin::ZBRString::createWithInt(zobrin::GiftingScreenSrcRequest));
    // No frame has run since the click, so the old screen left within the call.
    EXPECT_TRUE(screen->getExited()) << "no tween-out";
    // The cast gives null if another kind of screen is on top, which the next check turns into a
    // clear failure.
    auto* next = dynamic_cast<KSGiftingInviteScreen*>(Top());
    ASSERT_NE(next, nullptr) << "pushed before the old one left";
    EXPECT_NE(next, screen);
    EXPECT_EQ(next->getCurrentScreenType(), zobrin::GiftingScreenSrcRequest);
    EXPECT_EQ(next->getOpenedFrom(), zobrin::GiftingScreenSrcSend);
    EXPECT_TRUE(next->getOpenedFromTab());
    EXPECT_FALSE(next->getApplyTween());
    // A few frames later the new screen is still on top, so the old one's departure took only
    // itself off the stack.
    Frames(3);
    EXPECT_EQ(Top(), next);
    EXPECT_EQ(next->getCells().size(), 5u);
    // The tab being shown has its own button disabled.
    EXPECT_EQ(next->getRequestTab()->getCurrentState(), zobrin::kButtonStateDisabled);
}

}  // namespace
