// The get-free-coins popup: its three holders filled from the sheet's rows
// (the two account holders from the row without a type, the video holder
// from its own row), the web views hidden while it is up, and its widgets
// taken out of the registry when it closes.
#include "rewards/freecoins/GetFreeCoinsPopup.h"

#include "casino/KSCasinoManager.h"
#include "casino/WLCasinoInterface.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/ui/ZBRScreenManager.h"
#include "framework/ui/widgets/KSWidgetsManager.h"
#include "game/data/KSGameDataManager.h"
#include "rewards/freecoins/GetFreeCoinsWidgetController.h"
#include "rewards/freecoins/GetFreeCoinsWidgetModel.h"
#include "support/SysPopupFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zobrin::GetFreeCoinsWidgetController;

// Opens the popup on a fixture screen, reads its three holder controllers, closes it and checks
// what is left. ViewsCasino stands in for the casino interface and writes down each change of the
// web views' visibility, so the first and last entries tell what opening and closing did. SetUp
// packages the layouts, then sets the game data and the casino interface before a test creates the
// popup. The widgets register by key in the widgets manager, which is where the test looks for
// them after closing.
class ViewsCasino : public whitelabel::WLCasinoInterface {
public:
    void SetVisibleHTMLViews(bool visible) override { journal.push_back(visible ? "shown" : "hidden"); }
    std::vector<std::string> journal;
};

class GetFreeCoinsPopupTest : public zbrtest::SysPopupTest {
protected:
    void SetUp() override {
        SysPopupTest::SetUp();
        const std::vector<zbrtest::LayoutEntry> layout = {{"FBConnectHolder", "Holder", 100, 100, 120, 80},
                                                          {"EmailConnectHolder", "Holder", 200, 100, 120, 80},
                                                          {"WatchAdHolder", "Holder", 300, 100, 120, 80},
                                                          {"CloseBtn", "Button", 400, 40}};
        zbrtest::Assets assets = zbrtest::ScreenLayout("GetFreeCoinsPopup", layout);
        // The holders create widgets with a layout of their own, so that layout is packaged
        // together with the popup's.
        for (const auto& widget :
             zbrtest::ScreenLayout("GetFreeCoinsWidget", {{"Claimed", "Claimed", 40, 40}}))
            assets.push_back(widget);
        zbrtest::PackageSysPopupFixtures(folders, {"CloseBtn", "Claimed"}, assets);
        kestova::KSGameDataManager::GetInstance()->setGameData(
            dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(R"({"freeCoinsConfig": [
              {"rewardType": "COINS", "rewardValue": 300}, {"type": "AD_RWRD", "rewardValue": 0}]})")));
        kestova::KSCasinoManager::GetInstance()->SetCasinoInterface(&casino);
    }
    void TearDown() override {
        // The screens go while the casino interface is still set, so a popup that closes here can
        // still show the web views. The interface pointer is cleared afterwards because casino
        // dies with the fixture.
        manager->RemoveAllScreens();
        Steps(2);
        kestova::KSCasinoManager::GetInstance()->SetCasinoInterface(nullptr);
        kestova::KSGameDataManager::GetInstance()->setGameData(nullptr);
        GetFreeCoinsWidgetController::ks_popupcontainer = nullptr;
        SysPopupTest::TearDown();
    }
    ViewsCasino casino;
};

TEST_F(GetFreeCoinsPopupTest, FillsItsHoldersAndGivesTheWidgetsBackWhenItCloses) {
    auto* popup = new kestova::GetFreeCoinsPopup("free_coins_popup");
    // This extra reference keeps the popup readable after it has closed, for IsOpen and
    // getDataArray below. The release at the end of the test balances it.
    popup->retain();
    Show(popup);
    ASSERT_TRUE(IsOpen(popup));
    EXPECT_EQ(casino.journal.front(), "hidden");
    ASSERT_NE(popup->getDataArray(), nullptr);
    const zobrin::FreeCoinsWidgetType kinds[] = {
        zobrin::kFreeCoinsPopupFacebookHolder, zobrin::kFreeCoinsPopupEmailHolder, zobrin::kFreeCoinsWatchAd};
    for (int holder = 0; holder < 3; ++holder) {
        GetFreeCoinsWidgetController* controller = popup->GetHolderController(holder);
        ASSERT_NE(controller, nullptr) << holder;
        EXPECT_EQ(controller->GetWidgetType(), kinds[holder]);
        EXPECT_EQ(controller->GetSourceName(), "free_coins_popup");
        // The holder's corner: its centre less a quarter of its HD size.
        EXPECT_EQ(controller->GetView<zobrin::KSWidgetView>()->GetOrigin().x, 70 + 100 * holder);
        EXPECT_EQ(controller->GetView<zobrin::KSWidgetView>()->GetOrigin().y, 80);
    }
    // The video row carries 0, so 300 can come only from the row without a type.
    EXPECT_EQ(popup->GetHolderController(0)->GetModel<zobrin::GetFreeCoinsWidgetModel>()->rewardValue, 300);
    EXPECT_EQ(zobrin::KSWidgetsManager::GetController<GetFreeCoinsWidgetController>("AD_RWRD"),
              popup->GetHolderController(2));

    popup->CloseBtnTap();
    // Closing takes some frames, so the registry and the data array are checked after them.
    Steps(40);
    EXPECT_FALSE(IsOpen(popup));
    EXPECT_EQ(casino.journal.back(), "shown");
    EXPECT_EQ(popup->getDataArray(), nullptr);
    EXPECT_EQ(zobrin::KSWidgetsManager::GetController("AD_RWRD"), nullptr);
    EXPECT_EQ(zobrin::KSWidgetsManager::GetController(""), nullptr);
    popup->release();
}

}  // namespace
