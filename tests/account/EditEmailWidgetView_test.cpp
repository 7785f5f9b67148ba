// The stand-alone edit-e-mail view with a host of the test's own: the
// address typed through the input-method stand-in, its rule (spaces
// allowed), the hand-over and the popup's close, the error kept visible,
// and the camera moved for the field.
#include "account/EditEmailWidgetView.h"

#include "engine/IMEDispatcher.h"
#include "engine/TextControl.h"
#include "framework/core/EngineUtils.h"
#include "framework/display/Tweener.h"
#include "framework/ui/KSPopupScreen.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "support/AccountWidgetKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kestova::EditEmailWidgetView;

// The host: takes the address and counts the closes of its popup.
class EditHost : public zobrin::KSPopupScreen,
                 public zobrin::KSWidgetViewParent,
                 public kestova::EditEmailDelegate1 {
public:
    EditHost() : KSPopupScreen(false, false) {}
    void OnNewEmailEntered(const std::string& email) override { addresses.push_back(email); }
    void ClosePopUp() override { ++closes; }
    // Both ways of closing end in the one counter, so a close asked for through TriggerClose
    // counts like a direct one.
    void TriggerClose() override { ClosePopUp(); }
    void DisableCloseButton() override {}
    std::vector<std::string> addresses;
    int closes = 0;
};

class EditEmailTest : public zbrtest::AccountWidgetTest {
protected:
    // The popup plays two parts: the constructor takes it as the delegate that gets the address,
    // SetParent as the host that gets closed. They are set separately, so a test can drop the
    // parent and still receive the address.
    void SetUp() override {
        AccountWidgetTest::SetUp();
        engine::ResetKeyboard();
        popup = new EditHost();
        view = new EditEmailWidgetView(popup);
        auto* model =
            new kestova::EditEmailWidgetMdel("IBMPlexSans-SemiBold", 10, {255, 255, 255}, {255, 255, 255});
        model->AddLayout("EditEmailTest_layout_widget", 1);
        model->fontConfigFile = "AccountWidgetsFontConfig.json";
        view->initWithModel(model);
        view->SetParent(popup);
    }
    // The view goes first because it still refers to the popup. The camera belongs to the shared
    // EngineUtils instance, so it is put back to 0 for the tests that follow. The last check runs
    // with the view gone, when a field left attached to the keyboard would show up.
    void TearDown() override {
        view->Destroy();
        popup->release();
        zobrin::EngineUtils::GetInstance()->setCameraY(0);
        AccountWidgetTest::TearDown();
        EXPECT_FALSE(engine::IMEDispatcher::sharedDispatcher()->isAnyDelegateAttachedWithIME());
    }
    // The touch at (200, 200) lands on the field and makes it the active one, so the inserted text
    // reaches it; the touch at (20, 20) falls outside and ends the editing.
    void Type(const std::string& address) {
        view->HandleTouchAtX(200, 200);
        view->HandleTouchEndAtX(200, 200);
        engine::IMEDispatcher::sharedDispatcher()->dispatchInsertText(address.data(), address.size());
        view->HandleTouchAtX(20, 20);
        view->HandleTouchEndAtX(20, 20);
    }
    bool Invalid() const { return Shown(view->GetLayoutObjectByName("EmailInvalidText")); }

    EditHost* popup = nullptr;
    EditEmailWidgetView* view = nullptr;
};

TEST_F(EditEmailTest, ItAsksForTheNewAddressWithItsOwnTexts) {
    EXPECT_EQ(view->GetLayoutObjectByName<zobrin::KSBMFontLabel>("EmailEditText")->GetText(),
              "Enter the new email address you want to use your account");
    ASSERT_NE(view->GetEmailTextField(), nullptr);
    EXPECT_EQ(view->GetEmailTextField()->getPlaceHolder(), "Email Address*");
    EXPECT_EQ(view->GetEmailTextField()->getCharLimit(), -1);
    EXPECT_FALSE(Invalid());
}

TEST_F(EditEmailTest, AGoodAddressGoesToTheHostAndClosesThePopup) {
    // Spaces pass this view's rule (not the sign-in's or the reset's).
    Type("new mail@example.com");
    view->OnNextBtnClicked();
    EXPECT_EQ(popup->addresses, std::vector<std::string>{"new mail@example.com"});
    EXPECT_EQ(popup->closes, 1);
    EXPECT_FALSE(Invalid());
    EXPECT_TRUE(ParamsOf("Web.signup").empty());
}

TEST_F(EditEmailTest, ARefusedAddressShowsTheErrorUntilTheViewIsBuiltAgain) {
    // In turn: nothing at all, nothing before the @, one letter on each side of the dot, no dot,
    // nothing before the dot, nothing after it. The error text stays once shown, so it is the
    // empty address list and the zero closes after the loop that prove each of them was refused.
    for (const char* address : {"", "@example.com", "a@b.c", "a@example", "a@.com", "a@example."}) {
        SCOPED_TRACE(address);
        view->GetEmailTextField()->setString(address);
        view->OnNextBtnClicked();
        EXPECT_TRUE(Invalid());
    }
    EXPECT_TRUE(popup->addresses.empty());
    EXPECT_EQ(popup->closes, 0);
    view->GetEmailTextField()->setString("p@ex.com");
    view->OnNextBtnClicked();
    EXPECT_EQ(popup->closes, 1);
    EXPECT_TRUE(Invalid());
}

TEST_F(EditEmailTest, TheCameraMakesRoomForTheKeyboard) {
    view->HandleTouchAtX(200, 200);
    view->HandleTouchEndAtX(200, 200);
    EXPECT_EQ(view->GetActiveTextField(), view->GetEmailTextField());
    // Twelve steps are enough for the tween to reach its end value, so the exact target can be
    // compared.
    for (int i = 0; i < 12; ++i) zobrin::Tweener::UpdateTweens();
    EXPECT_FLOAT_EQ(zobrin::EngineUtils::GetInstance()->getCameraY(), -80);
    view->HandleTouchAtX(20, 20);
    view->HandleTouchEndAtX(20, 20);
    EXPECT_EQ(view->GetActiveTextField(), nullptr);
    for (int i = 0; i < 12; ++i) zobrin::Tweener::UpdateTweens();
    EXPECT_FLOAT_EQ(zobrin::EngineUtils::GetInstance()->getCameraY(), 0);
}

TEST_F(EditEmailTest, WithoutAHostingPopupNothingIsClosed) {
    // Only the close goes through the parent. The delegate from the constructor is still in place,
    // so the address arrives while the close count stays 0.
    view->SetParent(nullptr);
    view->GetEmailTextField()->setString("p@ex.com");
    view->OnNextBtnClicked();
    EXPECT_EQ(popup->addresses, std::vector<std::string>{"p@ex.com"});
    EXPECT_EQ(popup->closes, 0);
}

}  // namespace
