// The gift center's tab view: its texts and counts for guests and Facebook
// players, the invite buttons and the empty text, the claim-all and send-all
// buttons, claim all with its per-frame walk over the reward tiles and its
// currency flights, send all, the invitation, and the refreshes.
#include "gifting/KSGiftTabWidgetView.h"

#include "account/KSFacebookAdapter.h"
#include "engine/Array.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "gifting/KSGiftTabWidget.h"
#include "gifting/KSRewardTileModel.h"
#include "support/AnalyticsTestKit.h"
#include "support/GiftCenterTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace kestova;
using zbrtest::GiftCenterTest;
using zbrtest::GiftCenterWorld;

// A missing object counts as not shown, so a false result covers both a hidden control and one
// that was not made. Tests that need to tell them apart compare with nullptr.
bool Shown(zobrin::ZBRBasicObject* object) {
    return object && object->IsVisible();
}

// Any state but disabled counts as enabled, and a missing button counts as not enabled.
bool Enabled(zobrin::KSButton* button) {
    return button && button->getCurrentState() != zobrin::kButtonStateDisabled;
}

std::string TextOf(zobrin::KSBMFontLabel* label) {
    return label ? label->GetText() : std::string("<none>");
}

class KSGiftTabWidgetViewTest : public GiftCenterTest {
protected:
    void Guest() { world.facebook.state().loggedIn = false; }
    // Lists count rewards under the ids g0, g1 and so on, each worth 10 coins. The default content
    // makes tiles that a claim all takes up. ListRewards is called once with the finished object,
    // so a test gives the full number in one call.
    void Rewards(int count, const char* content = "G2PReward") {
        std::string list = "{";
        for (int i = 0; i < count; ++i)
            list += std::string(i ? "," : "") + "\"g" + std::to_string(i) + "\":" +
                    GiftCenterWorld::Reward("GiftingCenter", content,
                                            R"({"coins": "10", "message": "A reward"})");
        GiftCenterWorld::ListRewards(list + "}");
    }
};

TEST_F(KSGiftTabWidgetViewTest, AGuestSeesTheGuestTextsAndNoInviteButtons) {
    Guest();
    Start();
    for (bool claim : {true, false}) {
        KSGiftTabWidgetView* tab = Tab(Open(claim));
        EXPECT_FALSE(tab->GetIsFbLoggedIn());
        // The invite buttons are not made at all for a guest, which is why these lines expect
        // nullptr and not a hidden button.
        EXPECT_EQ(tab->GetButton("InviteBtn"), nullptr);
        EXPECT_EQ(tab->GetButton("InviteFriendsBtn"), nullptr);
        EXPECT_FALSE(Shown(tab->GetLabel("EmptyText")));
        if (claim)
            EXPECT_EQ(TextOf(tab->GetLabel("ClaimText")), tab->ClaimText());
        else
            EXPECT_EQ(TextOf(tab->GetLabel("SendText")), "Connect to send gifts");
    }
    // The loop opens the claim tab first, so widgets[0] is that one. A match of rfind at position
    // 0 means the text starts with these words; what follows depends on the gift and is left open.
    EXPECT_EQ(Tab(widgets[0])->ClaimText().rfind("Connect to claim ", 0), 0u) << Tab(widgets[0])->ClaimText();
}

TEST_F(KSGiftTabWidgetViewTest, ThePlaceholderTakesTheClaimsLeftPlusTheUnclaimedRewards) {
    // The default gift is drawn among the three types: each may go four times.
    world.Install(R"([{"type": "coins", "value": "100", "isDefault": "true", "cLimit": "1", "sLimit": "4"},
                      {"type": "energy", "value": "5", "cLimit": "1", "sLimit": "4"},
                      {"type": "powerup", "value": "1", "cLimit": "1", "sLimit": "4"}])");
    world.AddFriends(2);
    Start();
    Rewards(2);
    KSGiftTabWidgetView* claim = Tab(Open(true));
    // One claim left for each of three types makes 3, and the two unclaimed rewards bring it to 5.
    EXPECT_EQ(claim->ClaimText(), "Claim 5 gifts today (5 left)") << "every placeholder is replaced";
    EXPECT_EQ(TextOf(claim->GetLabel("ClaimText")), "Claim 5 gifts today (5 left)");
    KSGiftTabWidgetView* send = Tab(Open(false));
    // The send text counts the default gift alone: 4, not the 12 of the three types together. As
    // each type has the same limit, the result does not depend on which one is drawn.
    EXPECT_EQ(send->SendText(), "Send 4 gifts today");
}

TEST_F(KSGiftTabWidgetViewTest, TheClaimCountNeedsOneGiftOrReward) {
    Start();
    KSGiftTabWidgetView* none = Tab(Open(false));
    EXPECT_EQ(none->GetClaimCount(), 0);
    // At a count of zero the label and the badge are not made, so there is nothing to hide.
    EXPECT_EQ(none->GetLabel("ClaimCountValue"), nullptr);
    EXPECT_EQ(none->GetBadge(), nullptr);

    world.AddSentGift("r1", "f1", "coins", "100");
    world.LoadRequests();
    Rewards(1);
    KSGiftTabWidgetView* two = Tab(Open(false));
    // One received gift and one reward add up to 2. The count stands on the send tab as well, so
    // the player sees there that something waits to be claimed.
    EXPECT_EQ(two->GetClaimCount(), 2);
    EXPECT_EQ(TextOf(two->GetLabel("ClaimCountValue")), "2");
    EXPECT_TRUE(Shown(two->GetBadge()));
}

TEST_F(KSGiftTabWidgetViewTest, AnEmptyListOffersTheFriendInvitation) {
    Start();
    // Every friend already got today's gift and the share went out.
    for (const char* type : {"coins", "energy", "powerup"})
        for (const char* id : {"f1", "f2"}) world.Gifting()->GetGiftBlobData("send", type)->UpdateData(id);
    KSGiftTabWidgetView* send = Tab(Open(false));
    world.Gifting()->GetGiftBlobData("send", "share")->UpdateData();
    // The tab is opened again so that its list is made with the share stamp in place.
    send = Tab(Open(false));
    ASSERT_TRUE(send->GetIsListEmpty());
    EXPECT_TRUE(Shown(send->GetLabel("EmptyText")));
    EXPECT_EQ(TextOf(send->GetLabel("EmptyText")), "Invite more friends to receive more gifts!");
    EXPECT_TRUE(Shown(send->GetButton("InviteFriendsBtn")));
    EXPECT_TRUE(Enabled(send->GetButton("InviteFriendsBtn")));
    // The two invite buttons take turns: InviteFriendsBtn goes with the empty text, and InviteBtn
    // with a list that has tiles, as the claim tab shows below.
    EXPECT_FALSE(Shown(send->GetButton("InviteBtn")));

    world.AddSentGift("r1", "f1", "coins", "100");
    world.LoadRequests();
    KSGiftTabWidgetView* claim = Tab(Open(true));
    ASSERT_FALSE(claim->GetIsListEmpty());
    EXPECT_FALSE(Shown(claim->GetLabel("EmptyText")));
    EXPECT_FALSE(Shown(claim->GetButton("InviteFriendsBtn")));
    EXPECT_TRUE(Shown(claim->GetButton("InviteBtn")));
}

TEST_F(KSGiftTabWidgetViewTest, AGiftThatCannotBeClaimedDisablesClaimAll) {
    world.Install(
        R"([{"type": "coins", "value": "100", "isDefault": "true", "cLimit": "0", "cExpiryTime": "604800"}])");
    world.AddFriends(2);
    Start();
    Rewards(1);
    // A claim limit of 0 does not matter while there is no gift, as rewards are not counted
    // against it.
    EXPECT_TRUE(Enabled(Tab(Open(true))->GetButton("ClaimAllBtn"))) << "the reward can be claimed";
    world.AddSentGift("r1", "f1", "coins", "100");
    world.LoadRequests();
    // The reward is still listed, yet the button goes off: one gift past its limit outweighs a
    // reward that could be claimed.
    EXPECT_FALSE(Enabled(Tab(Open(true))->GetButton("ClaimAllBtn"))) << "a gift past the claim limit";
}

TEST_F(KSGiftTabWidgetViewTest, NothingToClaimOrSendDisablesTheAllButtons) {
    // Five claims are allowed but there is nothing to claim, and there are two friends but no
    // sends allowed. Each button is thus disabled for a different reason.
    world.Install(R"([{"type": "coins", "value": "100", "isDefault": "true", "cLimit": "5", "sLimit": "0",
                       "cExpiryTime": "604800"}])");
    world.AddFriends(2);
    Start();
    EXPECT_FALSE(Enabled(Tab(Open(true))->GetButton("ClaimAllBtn"))) << "no gift and no reward";
    EXPECT_FALSE(Enabled(Tab(Open(false))->GetButton("SendAllBtn"))) << "no send left";
    Rewards(1);
    EXPECT_TRUE(Enabled(Tab(Open(true))->GetButton("ClaimAllBtn")));
}

TEST_F(KSGiftTabWidgetViewTest, ClaimAllWithoutRewardTilesFliesOnlyOnTheServersAnswer) {
    world.AddSentGift("r1", "f1", "coins", "100");
    Start();
    KSGiftTabWidget* widget = Open(true);
    KSGiftTabWidgetView* tab = Tab(widget);
    tab->ClaimAll(nullptr);
    EXPECT_TRUE(world.Gifting()->IsCollecting()) << "the received gifts go to the server";
    // The walk over reward tiles is driven from here, once per frame. With no such tile it ends at
    // the first call and flies nothing.
    tab->OnViewUpdate();
    EXPECT_FALSE(tab->GetIsClaimAllPending()) << "nothing to walk";
    EXPECT_TRUE(product->flights.empty());
    auto* summary = engine::Dictionary::create();
    summary->setObject(engine::String::create("100"), "coins");
    // The refresh with the server's summary is what starts the flight, and it also ends the state
    // that the button began.
    widget->RefreshUIAfterClaimAll(summary);
    ASSERT_EQ(product->flights.size(), 1u);
    EXPECT_EQ(product->flights[0].rfind("{coins}@", 0), 0u) << product->flights[0];
    EXPECT_FALSE(tab->GetIsClaimAllFromButton());
    widget->RefreshUIAfterClaimAll(nullptr);
    ASSERT_EQ(product->flights.size(), 2u);
    // The flight's name shows its source: "{coins}@" comes from the summary's entries, a plain
    // "coins@" from the default gift.
    EXPECT_EQ(product->flights[1].rfind("coins@", 0), 0u) << "the default gift without a summary";
}

TEST_F(KSGiftTabWidgetViewTest, ClaimAllWalksTheRewardTilesOneAtATime) {
    Start();
    Rewards(2);
    KSGiftTabWidgetView* tab = Tab(Open(true));
    ASSERT_EQ(tab->GetClaimAllTileModels().size(), 2u);
    // Both models are fetched now, because the walk empties the list by its end.
    KSRewardTileModel* first = tab->GetClaimAllTileModels()[0];
    KSRewardTileModel* second = tab->GetClaimAllTileModels()[1];
    tab->ClaimAll(nullptr);
    // ClaimAll marks both models at once, but claims neither yet; OnViewUpdate then arms them one
    // by one.
    EXPECT_EQ(first->GetClaimState(), 1);
    EXPECT_EQ(second->GetClaimState(), 1);

    tab->OnViewUpdate();
    // An armed tile may already have its status set or may still be waiting for its time, so
    // either one is accepted.
    EXPECT_TRUE(first->GetAutoClaimStatus() || first->GetAutoClaimTime() > 0) << "the first is armed";
    EXPECT_TRUE(tab->GetIsClaimAllPending());
    EXPECT_TRUE(product->flights.empty()) << "no tile finished";

    first->PerformCollectAction(0, 0);  // its claim was answered
    EXPECT_TRUE(product->flights.empty()) << "a tile in a claim all flies nothing of its own";
    // The walk moves on only when the tile before has finished. This call finds the first one
    // done, refreshes the tab, which brings the single flight, and arms the second.
    tab->OnViewUpdate();
    EXPECT_TRUE(tab->GetIsClaimAllPending()) << "the second is armed now";
    ASSERT_EQ(product->flights.size(), 1u) << "the walk's first refresh flies the default gift";
    EXPECT_FALSE(tab->GetIsClaimAllFromButton());

    second->PerformCollectAction(0, 0);
    tab->OnViewUpdate();
    EXPECT_FALSE(tab->GetIsClaimAllPending());
    EXPECT_TRUE(tab->GetClaimAllTileModels().empty());
    // The second tile's end adds no flight: the whole claim all flies once, however many tiles it
    // walks.
    EXPECT_EQ(product->flights.size(), 1u);
}

TEST_F(KSGiftTabWidgetViewTest, SendAllSendsTheDefaultGiftToEveryFriend) {
    Start();
    KSGiftTabWidgetView* tab = Tab(Open(false));
    tab->SendAll(nullptr);
    auto dialogs = world.facebook.Dialogs();
    // Both friends go into one dialog, so the player confirms once and not per friend.
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].ids, (std::vector<std::string>{"f1", "f2"}));
    EXPECT_TRUE(world.Gifting()->IsSendAll());
}

TEST_F(KSGiftTabWidgetViewTest, TheInvitationTakesThePopupTextOrItsDefault) {
    Start();
    // Cleared after Start, so that records made while starting do not count and the invite click
    // is the only one left.
    zbrtest::ClearAnalyticsRecords();
    Tab(Open(false))->FbInvite(nullptr);
    EXPECT_EQ(KSFacebookAdapter::GetInstance()->GetInvitations().back(), "Come and play!");
    EXPECT_EQ(zbrtest::AnalyticsRecords().size(), 1u) << "the invite click is recorded";
}

TEST_F(KSGiftTabWidgetViewTest, WithoutAnInvitationTextTheDefaultGoesOut) {
    // The texts are read at the first lookup: the sheet loses the key before.
    KSGameDataManager::GetInstance()->getGameData()->setObject(engine::Array::create(), "popupTexts");
    Start();
    Tab(Open(false))->FbInvite(nullptr);
    // The sheet now holds an empty list of texts, so the lookup finds nothing and the built-in
    // wording is used.
    EXPECT_EQ(KSFacebookAdapter::GetInstance()->GetInvitations().back(), "Invite your friends!");
}

TEST_F(KSGiftTabWidgetViewTest, ARefreshBringsTextsAndCountsUpToDate) {
    Start();
    KSGiftTabWidgetView* send = Tab(Open(false));
    EXPECT_EQ(send->GetLabel("ClaimCountValue"), nullptr);
    KSGiftTabWidgetView* claim = Tab(Open(true));
    // The old text is kept as a copy, since the same label is changed in place by the refresh
    // below.
    const std::string before = TextOf(claim->GetLabel("ClaimText"));
    // Two claims are used up elsewhere.
    world.Gifting()->GetGiftBlobData("collect", "coins")->UpdateData();
    world.Gifting()->GetGiftBlobData("collect", "coins")->UpdateData();
    // The tab is refreshed and not reopened, so the new text has to come from the existing label
    // being filled again.
    claim->RefreshUI(true, false, nullptr);
    EXPECT_NE(TextOf(claim->GetLabel("ClaimText")), before);
    // Being different is not enough: the label must also match the text worked out from the
    // present counts.
    EXPECT_EQ(TextOf(claim->GetLabel("ClaimText")), claim->ClaimText());
}

}  // namespace
