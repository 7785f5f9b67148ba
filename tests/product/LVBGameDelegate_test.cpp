// The product delegate's factories for the system popups and the login-error
// notice: the connection-lost and network-lost names, the coming-soon
// fallback for names with "NA", the room info popup for "MachineInfo" ids, the
// daub-alert success popup, and the
// "ReconnectGenericInfoWidget" whose button reloads the game.
#include "product/LVBGameDelegate.h"

#include "bingo/roominfo/MachineInfoPopup.h"
#include "bingo/widgets/DaubAlertSuccessPopup.h"
#include "casino/GenericInfoWidget.h"
#include "casino/GenericInfoWidgetModel.h"
#include "framework/ui/ComingSoonPopup.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "game/hub/KSGameEvents.h"
#include "net/http/KSNetworkDisconnectPopup.h"
#include "webgames/screen/ConnectionLostPopup.h"

#include "support/SysPopupFixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The product delegate is created directly and its factories are called on it, while the inherited
// delegate records what the game asks of the hub. A test can therefore check both what the product
// builds and what its widgets or events set off elsewhere.
class LVBGameDelegateTest : public zbrtest::SysPopupTest {
protected:
    void SetUp() override {
        SysPopupTest::SetUp();
        // Files for the reconnect notice on top of the popup fixtures. The button's place, 200 by
        // 60, is where the reload test touches; moving it here means moving the touch there.
        zbrtest::Assets extra =
            zbrtest::WidgetLayout("ReconnectInfoWidget", {
                                                             {"Label", "Title", 200, 200, 300, 40},
                                                             {"Button", "ReconnectBtn", 200, 60},
                                                         });
        extra.emplace_back("SingleSignOnWidgetFontConfig.json",
                           "{\"labels\": {\"Label\": \"title\"}, \"fonts\": [{\"id\": \"title\", "
                           "\"fontName\": \"fonts/TestFont\", \"isLocal\": true, \"fontSize\": 1}]}");
        // Takes the finished list, so further files have to be added to it before this call.
        zbrtest::PackageSysPopupFixtures(folders, {"Button"}, extra);
        product = new lvb::LVBGameDelegate();
    }
    void TearDown() override {
        // Gives back the reference from SetUp() before the base fixture takes down what it set up.
        product->release();
        SysPopupTest::TearDown();
    }
    lvb::LVBGameDelegate* product = nullptr;
};

TEST_F(LVBGameDelegateTest, PopupNamesGiveTheSystemPopups) {
    // The second field is a tag for the expected class, with null for a name the product does not
    // build.
    struct Case {
        std::string name;
        const char* made;
    } cases[] = {
        {"ConnectionLostPopup", "lost"},
        {"ConnectionLostPopupNoReload", "lost"},
        {"BingoConnectionLostPopup", "lost"},
        {"NA", "soon"},
        {"LeaderboardNA", "soon"},
        {"NetworkDisconnect", "network"},
        {"DaubPurchaseSuccessPopup", "daub"},
        {"DailyBonus", nullptr},
    };
    for (const Case& c : cases) {
        // "LeaderboardNA" gets the coming-soon popup because "NA" may stand anywhere in the name,
        // whereas "DailyBonus" matches nothing and gives null.
        zobrin::KSPopupScreen* popup = product->CreatePopupObject(c.name, nullptr);
        if (!c.made) {
            EXPECT_EQ(popup, nullptr) << c.name;
            continue;
        }
        ASSERT_NE(popup, nullptr) << c.name;
        // Turned into std::string so that the texts are compared; == on two char pointers would
        // compare addresses.
        if (std::string(c.made) == "network")
            EXPECT_NE(dynamic_cast<zobrin::KSNetworkDisconnectPopup*>(popup), nullptr) << c.name;
        else if (std::string(c.made) == "daub")
            EXPECT_NE(dynamic_cast<whitelabel::DaubAlertSuccessPopup*>(popup), nullptr) << c.name;
        else if (std::string(c.made) == "lost")
            EXPECT_NE(dynamic_cast<zobrin::ConnectionLostPopup*>(popup), nullptr) << c.name;
        else
            EXPECT_NE(dynamic_cast<zobrin::ComingSoonPopup*>(popup), nullptr) << c.name;
        // The test releases each popup it was given, as CreatePopupObject() hands it over with a
        // reference to give back.
        popup->release();
    }
}

TEST_F(LVBGameDelegateTest, RoomInfoIdsGiveTheRoomInfoPopupOfTheRoomAfterThePrefix) {
    // The room is what follows "MachineInfo:". With nothing after the colon it is empty, and
    // without a colon the whole name serves as the room id. Both still give the room info popup
    // and not null.
    const struct {
        const char* name;
        const char* room;
    } cases[] = {
        {"MachineInfo:Room7", "Room7"},
        // Before the coming-soon fallback, which a room id with "NA" would reach.
        {"MachineInfo:LVB_NA", "LVB_NA"},
        {"MachineInfo:", ""},
        {"MachineInfo", "MachineInfo"},
    };
    for (const auto& c : cases) {
        zobrin::KSPopupScreen* popup = product->CreatePopupObject(c.name, nullptr);
        // The cast gives null for a missing popup and for one of another class, so the assertion
        // below covers both.
        auto* info = dynamic_cast<whitelabel::MachineInfoPopup*>(popup);
        ASSERT_NE(info, nullptr) << c.name;
        EXPECT_EQ(info->GetRoomId(), c.room) << c.name;
        popup->release();
    }
}

TEST_F(LVBGameDelegateTest, TheReconnectNoticeReadsLoginErrorAndReloadsWithoutClosing) {
    zobrin::KSWidgetView* made = product->CreateWidgetView("ReconnectGenericInfoWidget");
    auto* view = dynamic_cast<zobrin::GenericInfoWidget*>(made);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetWidgetType(), "Reconnect");
    auto* model = view->GetModel<zobrin::GenericInfoWidgetModel>();
    EXPECT_EQ(model->fontConfigFile, "SingleSignOnWidgetFontConfig.json");
    ASSERT_EQ(model->GetLayouts().size(), 1u);
    EXPECT_EQ(model->GetLayouts()[0].layoutName, "ReconnectInfoWidget_layout_widget");
    // Read from the label in the built view, so the test shows that the model's title reaches the
    // screen and not just that the model holds it.
    auto* title = view->GetLayoutObjectByName<zobrin::KSBMFontLabel>("Label");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetText(), "LOGIN ERROR");

    // Stands in for the popup around the notice and counts the requests to close it.
    struct Parent : zobrin::KSWidgetViewParent {
        void TriggerClose() override { ++closes; }
        void DisableCloseButton() override {}
        int closes = 0;
    } parent;
    view->SetParent(&parent);
    // Start and end of the touch fall on the same point inside the button, which makes it a press.
    view->HandleTouchAtX(200, 60);
    view->HandleTouchEndAtX(200, 60);
    // The reload is counted on the hub's delegate, not on the product that built the widget. The
    // parent's count must stay at 0: the notice remains open while the game loads again.
    EXPECT_EQ(delegate->loadingsReinitiated, 1);
    EXPECT_EQ(parent.closes, 0);
    view->Destroy();
    // The product claims the reconnect id alone. The general id, though close to it and to the
    // name of the view class, gives nullptr.
    EXPECT_EQ(product->CreateWidgetView("GenericInfoWidget"), nullptr);
}

TEST_F(LVBGameDelegateTest, LosingTheConnectionAsksTheHubForTheNetworkLostPopup) {
    // The hub's delegate is the recording one: it names what the hub asked for.
    product->HandleEvent(kestova::KSGameEvents::NetworkEnabled);
    // Getting the network back must not ask for a popup. It is sent first, so the single request
    // counted below can come only from the loss.
    EXPECT_TRUE(delegate->popupsAsked.empty());
    product->HandleEvent(kestova::KSGameEvents::NetworkDisabled);
    // Asserted before the element is read, since indexing an empty list is undefined.
    ASSERT_EQ(delegate->popupsAsked.size(), 1u);
    EXPECT_EQ(delegate->popupsAsked[0], zobrin::KSNetworkDisconnectPopup::kPopupId);
}

}  // namespace
