// The share box: built from its layout with its own gifting link asked for at
// once, ticking and unticking, sharing at once or once the link arrives (the
// spinner up meanwhile), what a lost link leaves, results reported to the
// server and the owner, auto-share mode and the box hidden on Amazon in
// portrait.
#include "support/sharing/ActionSheetShareWidget.h"

#include "framework/core/EngineUtils.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/controls/KSButton.h"
#include "java/JavaSideControl.h"
#include "java/JavaValue.h"
#include "support/AnalyticsTestKit.h"
#include "support/ShareTestKit.h"
#include "support/sharing/ActionSheetConfigManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kestova::ActionSheetConfigManager;
using zobrin::ActionSheetShareWidget;

// Writes ticks and share results into one list, so a test can check their order against each other
// as well as their number.
class RecordingOwner : public zobrin::ActionSheetShareDelegate {
public:
    virtual ~RecordingOwner() = default;
    void ShareStatusChanged(bool enabled) override { calls.push_back(enabled ? "on" : "off"); }
    void ShareCancelled() override { calls.push_back("cancelled"); }
    void ShareSuccessful() override { calls.push_back("successful"); }
    std::vector<std::string> calls;
};

// The fixture keeps each widget it makes and destroys those still listed in TearDown, before the
// base fixture is taken down and while the owner they report to still exists.
class ActionSheetShareWidgetThreads : public zbrtest::ShareTest {
protected:
    void TearDown() override {
        for (ActionSheetShareWidget* widget : widgets) widget->Destroy();
        widgets.clear();
        ShareTest::TearDown();
    }
    // Without an owner of its own a box reports to the fixture's. The point 100, 50 is what the
    // origin and anchor checks are worked out from. The box asks for its link during this call, so
    // server rules and platform settings must be in place before it.
    ActionSheetShareWidget* Make(const char* id, bool autoShare = false, RecordingOwner* to = nullptr) {
        ActionSheetShareWidget* widget = ActionSheetShareWidget::CreateWidget(
            id, engine::Point{100, 50}, to ? to : &owner, "main_lobby", "LevelUpPopup", autoShare);
        widgets.push_back(widget);
        return widget;
    }
    void Destroy(ActionSheetShareWidget* widget) {
        // Taken off the list first, or TearDown would destroy it a second time. The widget must
        // come from Make and still be listed, since erasing the end iterator is undefined.
        widgets.erase(std::find(widgets.begin(), widgets.end(), widget));
        widget->Destroy();
    }
    // The box's button fires (the layout has no art to aim a touch at).
    static void TapBox(ActionSheetShareWidget* widget) { widget->GetShareButton()->ProcessButton(); }
    size_t Creates() { return ParamsOf(ActionSheetConfigManager::kCreateLinkMethod).size(); }
    // What the server has recorded as enabled. The value is null when nothing was ever enabled,
    // and its size is then 0.
    Json::Value Enabled() { return server.Kept("gifting_links")[kBlob]["enabled"]; }

    RecordingOwner owner;
    std::vector<ActionSheetShareWidget*> widgets;
};

TEST_F(ActionSheetShareWidgetThreads, ATickedBoxSharesItsOwnLinkAndReportsTheResult) {
    zobrin::EngineUtils* utils = zobrin::EngineUtils::GetInstance();
    const int savedHeight = utils->screenHeight;
    // The height is needed only while the box is built. It is put back before the checks, so they
    // read an anchor that was stored and not one worked out again.
    utils->screenHeight = 320;
    ActionSheetShareWidget* widget = Make("level_up");
    utils->screenHeight = savedHeight;
    EXPECT_EQ(widget->GetWidgetId(), "ActionShareWidget_level_up");
    EXPECT_EQ(widget->GetOrigin().x, 100);
    EXPECT_EQ(widget->GetOrigin().y, 50);
    // 320 - 50 = 270, doubled to 540 on an HD display. The origin above keeps the y of 50 it was
    // given.
    EXPECT_EQ(widget->GetAnchor().y, utils->getIsHDDisplay() ? 540 : 270) << "measured from the top";
    ASSERT_NE(widget->GetShareButton(), nullptr);
    ASSERT_NE(widget->GetTick(), nullptr);
    EXPECT_FALSE(widget->GetTick()->IsVisible());
    EXPECT_TRUE(ActionSheetConfigManager::GetInstance()->IsLinkRequestPending(widget))
        << "the link is asked for when the box is built";
    Deliver();
    EXPECT_EQ(Creates(), 1u);
    EXPECT_TRUE(widget->HasShareLink());
    EXPECT_EQ(widget->GetLinkID(), 1001);
    // The box holds the link itself. If it were stored in the configuration too, another share of
    // level_up would go out under this box's link.
    EXPECT_TRUE(ActionSheetConfigManager::GetInstance()->GetActionSheetConfig("level_up")->shortURL.empty());

    EXPECT_FALSE(widget->TriggerLinkShare()) << "an unticked box shares nothing";
    EXPECT_TRUE(SharesOpened().empty());
    // Two taps through the button tick and untick the box, and the owner hears of both. The direct
    // call to OnShareButtonClick further down ticks it again, which the share needs.
    TapBox(widget);
    EXPECT_TRUE(widget->IsShareEnabled());
    EXPECT_TRUE(widget->GetTick()->IsVisible());
    TapBox(widget);
    EXPECT_FALSE(widget->GetTick()->IsVisible());
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"on", "off"}));
    widget->OnShareButtonClick();

    // The link came with the earlier Deliver, so the share sheet opens within this call and no
    // spinner is shown.
    EXPECT_TRUE(widget->TriggerLinkShare());
    EXPECT_TRUE(product->spinnerTags.empty()) << "the link is here: no waiting";
    ASSERT_EQ(SharesOpened().size(), 1u);
    EXPECT_EQ(SharesOpened()[0],
              (std::vector<std::string>{"I reached a new level! https://zbr.example/g/1001", "Level up",
                                        "/share/levelup.png"}));
    AnswerShare("com.whatsapp");
    Deliver();
    EXPECT_EQ(owner.calls.back(), "successful");
    ASSERT_EQ(Enabled().size(), 1u);
    EXPECT_EQ(Enabled()[0]["giftLinkId"].asInt(), 1001);
    EXPECT_EQ(Enabled()[0]["medium"].asString(), "com.whatsapp");

    // The same box shares the same link again; a cancel reaches the owner only.
    EXPECT_TRUE(widget->TriggerLinkShare());
    // A cancel ends the share for the owner but leaves the server's record alone: still one link
    // made and one enabled, although two share sheets were opened.
    CancelShare();
    Deliver();
    EXPECT_EQ(owner.calls.back(), "cancelled");
    EXPECT_EQ(SharesOpened().size(), 2u);
    EXPECT_EQ(Creates(), 1u);
    EXPECT_EQ(Enabled().size(), 1u);
}

// The share is asked for before any Deliver, so the link request is still open. The widget then
// has to remember the share and start it when the link comes.
TEST_F(ActionSheetShareWidgetThreads, AShareAskedForBeforeTheLinkWaitsUnderTheSpinnerThenShares) {
    ActionSheetShareWidget* widget = Make("gift_center");
    widget->OnShareButtonClick();
    // True also means that the share is accepted and waiting; no share sheet is open yet.
    EXPECT_TRUE(widget->TriggerLinkShare());
    EXPECT_TRUE(widget->IsWaitingForLink());
    EXPECT_EQ(product->spinnerTags, std::vector<std::string>{"+ActionSheetShare"});
    Deliver();
    // Here the spinner covers only the wait for the link. It is already down when the share sheet
    // opens, before any result.
    EXPECT_EQ(product->spinnerTags, (std::vector<std::string>{"+ActionSheetShare", "-ActionSheetShare"}));
    EXPECT_FALSE(widget->IsWaitingForLink());
    ASSERT_EQ(SharesOpened().size(), 1u);
    EXPECT_EQ(SharesOpened()[0],
              (std::vector<std::string>{"Join me \"here\" https://zbr.example/g/1001", "Free coins"}));
    EXPECT_EQ(widget->GetSharesStarted(), 1);
}

// One way for the box's link to get lost, with the name shown in the test's name and the rule that
// makes the server act that way.
struct LostLink {
    const char* name;
    const char* rule;
};

class ActionSheetShareWidgetLostLinks : public ActionSheetShareWidgetThreads,
                                        public ::testing::WithParamInterface<LostLink> {};

TEST_P(ActionSheetShareWidgetLostLinks, AWaitingShareEndsWithTheSpinnerDownAndALaterOneDoesNotWait) {
    // The rule has to come before Make, because building the box already sends the request.
    ASSERT_TRUE(server.Script(GetParam().rule));
    ActionSheetShareWidget* widget = Make("gift_center");
    widget->OnShareButtonClick();
    // Accepted, as the request has not failed yet. The same call after Deliver is refused, because
    // there is neither a link nor a request that could bring one.
    EXPECT_TRUE(widget->TriggerLinkShare());
    Deliver();
    EXPECT_EQ(product->spinnerTags, (std::vector<std::string>{"+ActionSheetShare", "-ActionSheetShare"}));
    EXPECT_TRUE(SharesOpened().empty());
    EXPECT_FALSE(widget->CanStillShare());
    EXPECT_FALSE(widget->TriggerLinkShare()) << "no link and none coming";
    EXPECT_EQ(product->spinnerTags.size(), 2u) << "no spinner left up";
    // An owner waits for the share's end with its collect off: it hears of it once.
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"on", "cancelled"}));
}

// The cases range from a proper error reply to no usable reply at all. The box must end the same
// way for each, or the spinner would stay up for one of them.
INSTANTIATE_TEST_SUITE_P(
    Links, ActionSheetShareWidgetLostLinks,
    ::testing::Values(LostLink{"error", R"({"match": {"kvcall": "Gifting.createGiftingLink"}, "times": -1,
                                            "action": {"rpc_error": {"code": -32000, "message": "down"}}})"},
                      LostLink{"bad_hash", R"({"match": {"kvcall": "Gifting.createGiftingLink"}, "times": -1,
                                               "action": {"bad_hash": true}})"},
                      LostLink{"no_link", R"({"match": {"kvcall": "Gifting.createGiftingLink"}, "times": -1,
                                              "action": {"no_link": true}})"},
                      LostLink{"status_503",
                               R"({"match": {"kvcall": "Gifting.createGiftingLink"}, "times": -1,
                                                 "action": {"status": 503, "body": "busy"}})"},
                      LostLink{"malformed", R"({"match": {"kvcall": "Gifting.createGiftingLink"}, "times": -1,
                                                "action": {"malformed": true}})"},
                      LostLink{"dropped", R"({"match": {"kvcall": "Gifting.createGiftingLink"}, "times": -1,
                                              "action": {"drop_request": true}})"}),
    [](const ::testing::TestParamInfo<LostLink>& info) { return std::string(info.param.name); });

// The box can still be built and ticked with an unknown id. Being ticked is not enough to share:
// without a configuration no link was asked for, so the share is refused at once and no spinner
// goes up.
TEST_F(ActionSheetShareWidgetThreads, ABoxWithoutAConfigurationAsksNothingAndCannotShare) {
    ActionSheetShareWidget* widget = Make("not_in_the_sheet");
    widget->OnShareButtonClick();
    EXPECT_FALSE(widget->TriggerLinkShare());
    Deliver();
    EXPECT_EQ(Creates(), 0u);
    EXPECT_TRUE(product->spinnerTags.empty());
    EXPECT_TRUE(SharesOpened().empty());
}

// Neither box starts a share here. Each living box still takes the result as its own, tells its
// owner and enables its own link.
TEST_F(ActionSheetShareWidgetThreads, OneResultReachesTheServerAndTheOwnerOncePerLivingBox) {
    RecordingOwner other;
    Make("level_up");
    // Delivered before the second box is built, so the first has its link by the time the answer
    // comes.
    Deliver();
    Make("gift_center", false, &other);
    Deliver();
    EXPECT_EQ(Creates(), 2u) << "every box asks for a link of its own";
    // The channel is the share sheet's own text: it reaches the server as a text.
    const char* medium = R"(com.mail", "giftLinkId": 7, "x": ")";
    AnswerShare(medium);
    Deliver();
    EXPECT_EQ(owner.calls, std::vector<std::string>{"successful"});
    EXPECT_EQ(other.calls, std::vector<std::string>{"successful"});
    ASSERT_EQ(Enabled().size(), 2u);
    EXPECT_NE(Enabled()[0]["giftLinkId"].asInt(), Enabled()[1]["giftLinkId"].asInt());
    for (const Json::Value& enabled : Enabled()) {
        // The medium contains quotes. Pasted unescaped into the request, it would end the medium
        // early and add a giftLinkId of 7; read back whole, it shows that it was carried as one
        // string.
        EXPECT_EQ(enabled["medium"].asString(), medium);
        EXPECT_NE(enabled["giftLinkId"].asInt(), 7);
    }
}

// No TriggerLinkShare is called in this test: in auto-share mode the arrival of the link is what
// opens the share sheet.
TEST_F(ActionSheetShareWidgetThreads, AnAutoShareBoxStartsTickedWithItsTickHiddenAndSharesOnItsLink) {
    ActionSheetShareWidget* widget = Make("bingo_round_over", true);
    EXPECT_TRUE(widget->IsShareEnabled());
    EXPECT_FALSE(widget->GetTick()->IsVisible()) << "the tick is made before the mode is set";
    Deliver();
    ASSERT_EQ(SharesOpened().size(), 1u);
    EXPECT_EQ(SharesOpened()[0], (std::vector<std::string>{" https://zbr.example/g/1001", "Bingo!"}));

    ActionSheetShareWidget* second = Make("bingo_round_over", true);
    // The box started ticked, so the first click unticks it. The owner hears only "off", which
    // shows that the ticked start was not reported as a change.
    second->OnShareButtonClick();
    EXPECT_FALSE(second->IsShareEnabled());
    EXPECT_FALSE(second->GetTick()->IsVisible());
    EXPECT_EQ(owner.calls, std::vector<std::string>{"off"});
}

TEST_F(ActionSheetShareWidgetThreads, ABoxGoneBeforeItsLinkLeavesNothingBehind) {
    ActionSheetShareWidget* widget = Make("level_up");
    EXPECT_EQ(ActionSheetConfigManager::GetInstance()->GetLinkRequester(), widget);
    // Destroying the box must also withdraw it as the waiting client. Otherwise the reply
    // delivered below would be handed to a widget that is gone.
    Destroy(widget);
    EXPECT_EQ(ActionSheetConfigManager::GetInstance()->GetLinkRequester(), nullptr);
    Deliver();
    AnswerShare("com.mail");
    Deliver();
    EXPECT_TRUE(owner.calls.empty());
    // Both forms mean that nothing was enabled: no record for this player yet, or an empty list.
    EXPECT_TRUE(Enabled().isNull() || Enabled().empty());
}

TEST_F(ActionSheetShareWidgetThreads, OnAmazonInPortraitTheBoxHidesAndNeverAsks) {
    // The platform and both rotation settings must be set before Make, since the box decides while
    // it is built whether to hide. The settings are restored before the checks, and the box stays
    // hidden all the same.
    jni::hosttest::registerAnswer("com/zobrin/zbrjavalib/KSGenericUtils", "GetPlatform",
                                  "()Ljava/lang/String;", jni::Value("amazon"));
    zobrin::EngineUtils* utils = zobrin::EngineUtils::GetInstance();
    const bool autoRotate = utils->getAutoRotateMode();
    const bool portrait = utils->getGameInPortraitMode();
    utils->setAutoRotateMode(false);
    utils->setGameInPortraitMode(true);
    ActionSheetShareWidget* widget = Make("level_up");
    utils->setAutoRotateMode(autoRotate);
    utils->setGameInPortraitMode(portrait);
    EXPECT_FALSE(widget->GetShareButton()->IsVisible());
    EXPECT_FALSE(widget->IsShareEnabled());
    EXPECT_FALSE(widget->TriggerLinkShare());
    Deliver();
    EXPECT_EQ(Creates(), 0u);
    // Boxes normally react to a result even when they did not start the share, so an answer is
    // sent here to show that a hidden one does not.
    AnswerShare("com.mail");
    Deliver();
    EXPECT_TRUE(owner.calls.empty()) << "a hidden box watches no results";
}

}  // namespace
