// The power-ups tab: the player's power-up inventory placed from the holder
// and known to the product delegate while the tab is up, the button opening
// the power-up cart or closing the popup by the number of open power-ups
// views, layouts without a holder or a button, and the unload that counts
// the view out and makes the delegate forget the inventory.
#include "bingo/inventory/PowerupsView.h"

#include "store/InventoryPopupBase.h"

#include "framework/ui/KSPopupScreen.h"
#include "framework/ui/controls/KSButton.h"
#include "sales/KSSalesManager.h"
#include "support/InventoryTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using whitelabel::PowerupsModel;
using whitelabel::PowerupsView;

class ClosingPopup : public whitelabel::InventoryPopupBase {
public:
    void CloseBasePopup() override { ++closes; }
    int closes = 0;
};

class PowerupsViewTest : public zbrtest::InventoryTest {
protected:
    void SetUp() override {
        InventoryTest::SetUp();
        kestova::KSSalesManager::GetInstance()->ClearOffersAsked();
    }
    void TearDown() override {
        for (PowerupsView* view : views) view->Destroy();
        kestova::KSSalesManager::GetInstance()->ClearOffersAsked();
        InventoryTest::TearDown();
    }
    // The tab as the product's tab factory builds it (which counts it in).
    PowerupsView* Open() {
        auto* view = dynamic_cast<PowerupsView*>(product->CreateTabView("btnPowerUps"));
        if (view) views.push_back(view);
        return view;
    }
    // A view built from another layout, counted in as the factory does.
    PowerupsView* OpenWith(const std::string& layout) {
        auto* model = new PowerupsModel();
        model->AddLayout(layout, 1);
        auto* view = new PowerupsView("PowerupView");
        view->initWithModel(model);
        product->SetPowerupInQueue(true);
        views.push_back(view);
        return view;
    }
    void Close(PowerupsView* view) {
        views.erase(std::find(views.begin(), views.end(), view));
        view->Destroy();
    }
    // A tap on the button's centre (200, 100 in the view).
    static void TapButton(PowerupsView* view) {
        view->HandleTouchAtX(200, 100);
        view->HandleTouchEndAtX(200, 100);
    }
    static const std::vector<std::string>& Offers() {
        return kestova::KSSalesManager::GetInstance()->GetOffersAsked();
    }

    std::vector<PowerupsView*> views;
};

TEST_F(PowerupsViewTest, TheHolderPlacesThePowerUpInventoryAndTheDelegateKnowsItUntilUnload) {
    PowerupsView* view = Open();
    ASSERT_NE(view, nullptr);
    zobrin::KSWidgetView* inventory = view->GetWidget("MyPowerUpsView");
    ASSERT_NE(inventory, nullptr);
    // Holder at 400, 300, 200 wide, 100 high.
    EXPECT_EQ(inventory->GetOrigin().x, 350);
    EXPECT_EQ(inventory->GetOrigin().y, 275);
    EXPECT_EQ(product->GetUserPowerUpsView(), inventory);
    EXPECT_TRUE(HasChild(view, "BuyBtn"));
    EXPECT_FALSE(HasChild(view, "Title"));

    Close(view);
    EXPECT_EQ(product->GetUserPowerUpsView(), nullptr);
    // Counted out: a new single view is alone again.
    Open();
    EXPECT_FALSE(product->CheckIfPowerupinQueue());
}

TEST_F(PowerupsViewTest, TheButtonOpensTheCartForOneOpenViewAndClosesThePopupForMore) {
    struct Case {
        int open;
        bool closes;
    };
    const Case cases[] = {{1, false}, {2, true}, {3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.open);
        for (int i = 0; i < c.open; ++i) ASSERT_NE(Open(), nullptr);
        PowerupsView* top = views.back();
        ClosingPopup popup;
        top->SetBasePopup(&popup);
        kestova::KSSalesManager::GetInstance()->ClearOffersAsked();

        TapButton(top);
        EXPECT_EQ(popup.closes, c.closes ? 1 : 0);
        EXPECT_EQ(Offers(), c.closes ? std::vector<std::string>{}
                                     : std::vector<std::string>{"cart powerup purchaseCart 2"});

        top->SetBasePopup(nullptr);
        while (!views.empty()) Close(views.back());
        EXPECT_FALSE(product->CheckIfPowerupinQueue());
    }
}

TEST_F(PowerupsViewTest, ALayoutWithoutHolderOrButtonLacksThatPart) {
    PowerupsView* noHolder = OpenWith("PowerUpViewNoHolder_layout_widget");
    EXPECT_EQ(noHolder->GetWidget("MyPowerUpsView"), nullptr);
    EXPECT_EQ(product->GetUserPowerUpsView(), nullptr);
    TapButton(noHolder);
    EXPECT_EQ(Offers(), std::vector<std::string>{"cart powerup purchaseCart 2"});
    Close(noHolder);

    kestova::KSSalesManager::GetInstance()->ClearOffersAsked();
    PowerupsView* noButton = OpenWith("PowerUpViewNoButton_layout_widget");
    EXPECT_NE(product->GetUserPowerUpsView(), nullptr);
    EXPECT_FALSE(HasChild(noButton, "BuyBtn"));
    TapButton(noButton);
    EXPECT_TRUE(Offers().empty());
}

}  // namespace
