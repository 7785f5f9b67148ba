// The product's widget-view hook: every id of its table with the view,
// model, layouts, font configuration and registered controller it builds, in
// its order (containment rows included); the ids left to the casino factory;
// the popup-parameter rows with and without their stored parameters (what
// they read, what they remove, what they report missing); the unsubscribe
// link of the mobile defaults; the hourly bonus's watch-ad offer; the
// power-ups list; and the lobby view's screen fields.
#include "product/LVBGameDelegate.h"

#include "account/DeleteAccountWidgets.h"
#include "account/IDFAWidget.h"
#include "account/LogOutWidgetView.h"
#include "account/LogoutConfirmationWidget.h"
#include "account/OtherLoginWidgetView.h"
#include "account/RestorePasswordWidgetView.h"
#include "account/SignInWidgets.h"
#include "account/SwitchAccountsWidget.h"
#include "bingo/widgets/LoadingBGView.h"
#include "casino/GenericInfoWidget.h"
#include "casino/GenericInfoWidgetModel.h"
#include "engine/String.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/ui/LoadingSpinner.h"
#include "framework/ui/widgets/KSWidgetController.h"
#include "framework/ui/widgets/KSWidgetsManager.h"
#include "game/user/KSUserDataManager.h"
#include "game/user/WLUserData.h"
#include "gifting/KSGiftTabWidget.h"
#include "lobby/ComingSoonWidget.h"
#include "lobby/KSIconsContainer.h"
#include "lobby/LVBMainLobbyView.h"
#include "marketing/KSPlatformEventManager.h"
#include "marketing/ZBRAdsManager.h"
#include "rewards/hourly/HourlyBonusController.h"
#include "rewards/hourly/HourlyBonusModel.h"
#include "rewards/hourly/HourlyBonusView.h"
#include "rewards/welcome/WelcomePopupWidgetView.h"
#include "sales/KSSalesVO.h"
#include "sales/SaleCartButtonWidget.h"
#include "sales/SaleWidget.h"
#include "store/KSPowerUpsVO.h"
#include "store/UserPowerUps.h"
#include "support/AdNetworkKit.h"
#include "support/AnalyticsTestKit.h"
#include "support/FactoryTestKit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using zobrin::KSWidgetModel;
using zobrin::KSWidgetsManager;
using zobrin::KSWidgetView;
using Layouts = std::vector<std::pair<std::string, int>>;

// The tag that missing parameters are reported under. Tests count reports with this tag to tell a
// widget that requires its popup's parameters from one that can do without them.
constexpr const char* kMissing = "Popup Parameters Missing";

// A typical test puts a popup's parameters in the registry with Store(), builds the widget with
// Hook(), reads the view's model, and asks Stored() whether the build removed the parameters.
// Since building can use them up, the order of Hook() calls within a test matters.
class LVBGameDelegateWidgetsTest : public zbrtest::ProductFactoryTest {
protected:
    // Asks the product's own hook directly, so nullptr means that the product leaves the id to the
    // casino factory. CreateWidgetView() is the call that goes on to that factory.
    KSWidgetView* Hook(const std::string& id) { return Keep(product->CreateWLWidgetView(id)); }
    // Turns the layouts into pairs that compare with ==, in the model's order. A null model gives
    // an empty list, so views built without a model can be checked against {} like the others.
    static Layouts LayoutsOf(KSWidgetModel* model) {
        Layouts layouts;
        if (model)
            for (const zobrin::LayoutData& layout : model->GetLayouts())
                layouts.emplace_back(layout.layoutName, layout.atlasCount);
        return layouts;
    }
    // Builds what a popup stores for its widget. Values go in as engine::String, numbers and flags
    // too, so the tests also cover the conversion from text, such as "2" to 2. The sale is an
    // object under its own key and is left out when null.
    static engine::Dictionary* Parameters(std::vector<std::pair<const char*, std::string>> texts,
                                          engine::Object* sale = nullptr) {
        engine::Dictionary* parameters = engine::Dictionary::create();
        for (const auto& text : texts) parameters->setObject(engine::String::create(text.second), text.first);
        if (sale) parameters->setObject(sale, "salevo");
        return parameters;
    }
    // The type is the one field set, as the cart's layout and font paths are derived from it.
    static kestova::KSSalesVO* Sale(const std::string& type) {
        auto* sale = new kestova::KSSalesVO();  // the pool holds its first reference
        sale->type = type;
        return sale;
    }
};

// Makes a check that the view is a V and its model an M. The model is fetched as the base type and
// then cast, so its real class is tested. A missing model fails too, since dynamic_cast of null
// gives null.
template <class V, class M>
std::function<bool(KSWidgetView*)> Of() {
    return [](KSWidgetView* view) {
        return dynamic_cast<V*>(view) && dynamic_cast<M*>(view->GetModel<KSWidgetModel>());
    };
}

// For views that must come without any model: a right view with an unexpected model fails.
template <class V>
std::function<bool(KSWidgetView*)> WithoutModel() {
    return [](KSWidgetView* view) { return dynamic_cast<V*>(view) && !view->GetModel<KSWidgetModel>(); };
}

// One row of the table. The check is held as std::function so that rows with different view and
// model classes fit in one array.
struct WidgetCase {
    const char* id;
    std::function<bool(KSWidgetView*)> built;
    Layouts layouts;
    // The font configuration the view loaded; empty for none.
    const char* fonts;
    // Registered under this name with the view; empty for none.
    const char* controller;
};

TEST_F(LVBGameDelegateWidgetsTest, EveryIdOfTheTableBuildsItsViewModelLayoutsFontsAndController) {
    using zobrin::GenericInfoWidgetModel;
    const char* signOn = "SingleSignOnWidgetFontConfig.json";
    const char* deletion = "GenericDeleteAccountFontConfig.json";
    // The list runs in the order of the hook's own table. Several ids share a view class and
    // differ in layout, fonts or controller, so the class alone would not tell a mixed-up row.
    const WidgetCase cases[] = {
        {"SalesBtnWidget",
         Of<kestova::SaleCartButtonWidget, kestova::SaleCartButtonWidgetModel>(),
         {{"CartSaleWidget", 1}},
         "SaleCartButtonFontConfig.json",
         ""},
        {"UserPowerups",
         Of<kestova::UserPowerUpsView, kestova::UserPowerUpsModel>(),
         {{"ProfilePowerUpPopup_layout_widget", 1}},
         "InGameFontConfig.json",
         ""},
        {"MainLobby",
         Of<lvb::LVBMainLobbyView, lvb::LVBMainLobbyModel>(),
         {{"MainLobby", 2}},
         "MainLobbyIconWidgetFontConfig.json",
         ""},
        {"PlayerLoginBGWidget",
         Of<whitelabel::LoadingBGView, zobrin::KSGenericWidgetModel<std::vector<std::string>>>(),
         {},
         "",
         ""},
        {"LoadingBgWidget",
         Of<whitelabel::LoadingBGView, zobrin::KSGenericWidgetModel<std::vector<std::string>>>(),
         {},
         "",
         ""},
        {"ComingSoon", WithoutModel<lvb::ComingSoonWidget>(), {}, "", ""},
        {"LoadingSpinner", WithoutModel<zobrin::LoadingSpinner>(), {}, "", ""},
        {"KSGiftTabWidget", Of<kestova::KSGiftTabWidget, zobrin::KSGenericWidgetModel<bool>>(), {}, "", ""},
        {"MigrationBonus",
         Of<lvb::WelcomePopupWidgetView, zobrin::KSGenericWidgetModel<std::vector<std::string>>>(),
         {{"MigrationSuccessPopup", 1}},
         "HUDFontConfig.json",
         ""},
        {"HourlyBonusWidget",
         Of<zobrin::HourlyBonusView, zobrin::HourlyBonusModel>(),
         {{"HourlyBonusWidget_layout_widget", 1}},
         "",
         ""},
        {"IDFAWidget",
         Of<kestova::IDFAWidget, kestova::IDFAWidgetModel>(),
         {{"IDFAWidget_layout_widget", 1}},
         "IDFAFontConfig.json",
         ""},
        {"BaseSignInWidget",
         Of<kestova::BaseSignInWidgetView, GenericInfoWidgetModel>(),
         {{"BaseSignInWidget_layout_widget", 1}},
         signOn,
         "BaseSignInWidgetController"},
        {"EmailLoginWidget",
         Of<kestova::EmailLoginWidgetView, kestova::EmailLoginWidgetModel>(),
         {{"EmailLoginWidget_layout_widget", 1}},
         signOn,
         "EmailLoginWidgetController"},
        {"OtherLoginWidget",
         Of<kestova::OtherLoginWidgetView, GenericInfoWidgetModel>(),
         {{"OtherLoginWidget_layout_widget", 2}},
         signOn,
         ""},
        {"LogOutWidget",
         Of<kestova::LogOutWidgetView, GenericInfoWidgetModel>(),
         {{"LogOutWidget_layout_widget", 1}},
         signOn,
         "LogoutWidgetController"},
        {"DeleteConfirmationInfoWidget",
         Of<kestova::DeleteConfirmationWidget, zobrin::KSGenericWidgetModel<bool>>(),
         {{"DeleteConfirmationWidget_layout_widget", 1}},
         deletion,
         ""},
        {"GenericDeleteInfoWidget",
         Of<kestova::GenericDeleteInfoWidget, zobrin::KSGenericWidgetModel<bool>>(),
         {{"GenericDeleteInfoWidget_layout_widget", 1}},
         deletion,
         ""},
        {"DeleteMyAccountWidget",
         Of<kestova::DeleteMyAccountWidget, zobrin::KSGenericWidgetModel<bool>>(),
         {{"DeleteMyAccountWidget_layout_widget", 1}},
         deletion,
         ""},
        {"SwitchAccountsWidget",
         Of<kestova::SwitchAccountsWidgetView, kestova::SwitchAccountsWidgetModel>(),
         {{"SwitchAccountsWidget_layout_widget", 1}},
         "SwitchAccountsWidgetFontConfig.json",
         ""},
        {"VerifyEmailWidget",
         Of<kestova::EmailValidationWidgetView, kestova::EmailValidationModel>(),
         {{"VerifyEmailWidget_layout_widget", 1}},
         "EmailVerificationWidgetFontConfig.json",
         ""},
        {"EditEmailWidget",
         Of<kestova::EmailLoginWidgetView, kestova::EmailLoginWidgetModel>(),
         {{"EditEmailWidget_layout_widget", 1}},
         signOn,
         ""},
        {"RestorePasswordWidget",
         Of<kestova::RestorePasswordWidgetView, kestova::RestorePasswordWidgetModel>(),
         {{"RestorePasswordWidget_layout_widget", 1}},
         "EmailVerificationWidgetFontConfig.json",
         ""},
        {"ReconnectGenericInfoWidget",
         Of<zobrin::GenericInfoWidget, GenericInfoWidgetModel>(),
         {{"ReconnectInfoWidget_layout_widget", 1}},
         signOn,
         ""},
        {"LogoutConfirmationWidget",
         Of<kestova::LogoutConfirmationWidget, kestova::LogoutConfirmationModel>(),
         {{"LogoutConfirmationWidget_layout_widget", 1}},
         signOn,
         ""},
    };
    // Of the popups that store parameters, just this one gets them here. The account switch and
    // the e-mail verification build on an empty registry in this loop; their reports are counted
    // in a test of their own.
    Store("LogoutConfirmationPopup", Parameters({{"loginType", "email"}}));
    for (const WidgetCase& c : cases) {
        SCOPED_TRACE(c.id);
        KSWidgetView* view = Hook(c.id);
        // Stops the test at the first id the hook does not build, before the view is used.
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(c.built(view));
        EXPECT_EQ(LayoutsOf(view->GetModel<KSWidgetModel>()), c.layouts);
        EXPECT_EQ(view->GetFontConfigFileName(), c.fonts);
        // Rows with an empty controller name are skipped, so an empty name is not proof that
        // nothing was registered.
        if (*c.controller) {
            zobrin::KSWidgetController* controller = KSWidgetsManager::GetController(c.controller);
            ASSERT_NE(controller, nullptr);
            // Finding a controller under the name is not enough: it must hold the view just built,
            // not one from an earlier build.
            EXPECT_EQ(controller->GetView<KSWidgetView>(), view);
        }
    }
    // The e-mail models: the sign-in page's and the edit page's styles.
    auto* login = Hook("EmailLoginWidget")->GetModel<kestova::EmailLoginWidgetModel>();
    // The sign-in page and the edit page share a view and a model class, so the style values are
    // what tells them apart: size 7 and single sign-on here, size 10 without it on the edit page.
    EXPECT_EQ(login->fontName, "IBMPlexSans-SemiBold");
    EXPECT_EQ(login->fontSize, 7);
    EXPECT_EQ(login->placeHolderColor.g, 100);
    EXPECT_TRUE(login->isSingleSignOn);
    // Read through the type that carries the field style; the table above has already checked the
    // model's full class.
    auto* style = Hook("RestorePasswordWidget")->GetModel<kestova::KSEmailFieldStyleModel>();
    EXPECT_EQ(style->fontSize, 10);
    // Four channels in one check: with none above 255, the sum reaches 1020 only when each of them
    // is 255.
    EXPECT_EQ(style->colour.r + style->colour.g + style->colour.b + style->secondColour.b, 4 * 255);
    auto* edit = Hook("EditEmailWidget")->GetModel<kestova::EmailLoginWidgetModel>();
    EXPECT_EQ(edit->fontSize, 10);
    EXPECT_EQ(edit->fontColor.r + edit->fontColor.g + edit->fontColor.b + edit->placeHolderColor.b, 4 * 255);
    EXPECT_FALSE(edit->isSingleSignOn);
    EXPECT_EQ(Hook("ReconnectGenericInfoWidget")->GetModel<GenericInfoWidgetModel>()->title, "LOGIN ERROR");
    // The whole vector is compared, so the order of the background names counts as well as the
    // names.
    EXPECT_EQ(
        Hook("LoadingBgWidget")->GetModel<zobrin::KSGenericWidgetModel<std::vector<std::string>>>()->value,
        (std::vector<std::string>{"LoginLoadingBG", "LoginLoadingBG01", "LoginLoadingBG02",
                                  "LoginLoadingBG03"}));
    EXPECT_EQ(
        Hook("MigrationBonus")->GetModel<zobrin::KSGenericWidgetModel<std::vector<std::string>>>()->value,
        std::vector<std::string>{"MigrationReward"});
    // The view's widget id is not the id it was asked for: "MigrationBonus" gives a view that
    // calls itself "MigrationWidget".
    EXPECT_EQ(Hook("MigrationBonus")->GetWidgetId(), "MigrationWidget");
}

// Covers text before the name, text after it and the bare name. The view reports the plain
// "LoadingSpinner" in all three cases, so code that looks for that id finds a spinner with a
// longer name too.
TEST_F(LVBGameDelegateWidgetsTest, ContainmentRowsMatchAnywhereInTheIdAndExactRowsOnlyTheWholeId) {
    // A spinner named after a machine is still the one named "LoadingSpinner".
    for (const char* id : {"LVB_HALoadingSpinner", "LoadingSpinnerX", "LoadingSpinner"}) {
        KSWidgetView* spinner = Hook(id);
        ASSERT_NE(dynamic_cast<zobrin::LoadingSpinner*>(spinner), nullptr) << id;
        EXPECT_EQ(spinner->GetWidgetId(), "LoadingSpinner") << id;
    }
    // These ids have extra text in front, and the second one behind as well, so neither a whole-id
    // nor a starts-with comparison would match them.
    EXPECT_NE(dynamic_cast<kestova::KSGiftTabWidget*>(Hook("SentKSGiftTabWidget")), nullptr);
    EXPECT_NE(dynamic_cast<lvb::WelcomePopupWidgetView*>(Hook("WelcomeMigrationBonus2")), nullptr);
    // The gift tab's model says true; the tab binds it on its first load.
    EXPECT_TRUE(Hook("KSGiftTabWidget")->GetModel<zobrin::KSGenericWidgetModel<bool>>()->value);

    // Near misses for the exact rows: another case, a suffix, just the beginning of a name, and
    // the empty id. A containment match on "MainLobby" would wrongly take "MainLobby2". The last
    // three ids have no row in the product's table.
    for (const char* id : {"salesbtnwidget", "MainLobby2", "HourlyBonusWidgetX", "ComingSoonPage", "IDFA", "",
                           "FlexibleWidget", "MostPlayedWidget", "CCPAWidget"})
        EXPECT_EQ(Hook(id), nullptr) << id;
    // Those the casino factory knows, it builds.
    EXPECT_NE(
        dynamic_cast<kestova::KSIconsContainerView*>(Keep(product->CreateWidgetView("MostPlayedWidget"))),
        nullptr);
}

TEST_F(LVBGameDelegateWidgetsTest, TheSaleWidgetTakesTheSalePopupBeforeTheCartAndTheTitleLeavesTheCart) {
    // Both popups are stored at once with different values in each field, so the model shows which
    // of them was read.
    Store("SalePopup", Parameters({{"initiatedFrom", "lobby"}, {"type", "2"}}, Sale("flash")));
    Store("CartPopup", Parameters({{"initiatedFrom", "hud"}, {"type", "1"}}, Sale("energy")));
    // The sale popup wins while both are there. Its parameters are used up by this build and the
    // cart's stay, which is what lets the third build below reach the cart.
    auto* sale = Hook("SaleWidget")->GetModel<kestova::SaleWidgetModel>();
    EXPECT_EQ(sale->GetForm(), "sale");
    EXPECT_EQ(sale->GetPlacement(), "lobby");
    EXPECT_EQ(sale->GetTriggerType(), 2);
    EXPECT_EQ(sale->GetSale()->type, "flash");
    EXPECT_FALSE(Stored("SalePopup"));
    EXPECT_TRUE(Stored("CartPopup"));

    // The title is built from the cart's parameters without removing them. It also leaves their
    // placement and trigger alone: "hud" and 1 are stored, yet the model has an empty text and 0.
    auto* title = Hook("TitleWidget")->GetModel<kestova::SaleWidgetModel>();
    EXPECT_EQ(title->GetForm(), "title");
    EXPECT_EQ(title->GetPlacement(), "");
    EXPECT_EQ(title->GetTriggerType(), 0);
    EXPECT_TRUE(Stored("CartPopup"));

    // The same id as the first build, now served from the cart because the sale popup's parameters
    // are gone. It has to come after the title, as this build removes what the title needs.
    auto* cart = Hook("SaleWidget")->GetModel<kestova::SaleWidgetModel>();
    EXPECT_EQ(cart->GetPlacement(), "hud");
    EXPECT_EQ(cart->GetTriggerType(), 1);
    // The sale's type becomes the folder: "energy" gives sales/energy/ for the layout and for the
    // font configuration.
    EXPECT_EQ(LayoutsOf(cart), (Layouts{{"sales/energy/KSCartPopup_EnergySaleWidget_layout_widget", 1}}));
    EXPECT_EQ(cart->fontConfigFile, "sales/energy/SaleCartWidgetFontConfig.json");
    EXPECT_FALSE(Stored("CartPopup"));

    // Nothing stored: both are the casino factory's to build.
    EXPECT_EQ(Hook("SaleWidget"), nullptr);
    EXPECT_EQ(Hook("TitleWidget"), nullptr);
}

TEST_F(LVBGameDelegateWidgetsTest, ACartSaleGetsThePowerupLayoutOnlyForPowerupSales) {
    // The type picks the folder, but the file name has just two forms: "powerup" gets the Powerup
    // name and the rest get the Energy name, even inside their own folder, as with "coin". An
    // empty type must drop the folder altogether and not leave an empty path part.
    const std::pair<const char*, const char*> cases[] = {
        {"powerup", "sales/powerup/KSCartPopup_PowerupSaleWidget_layout_widget"},
        {"coin", "sales/coin/KSCartPopup_EnergySaleWidget_layout_widget"},
        {"daubAlert", "sales/daubAlert/KSCartPopup_EnergySaleWidget_layout_widget"},
        // A sale without files of its own: the bare names.
        {"", "KSCartPopup_EnergySaleWidget_layout_widget"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        // Stored anew on each pass, because building the cart's sale removes the parameters. They
        // hold the sale alone: a missing placement or trigger does not stop the build.
        Store("CartPopup", Parameters({}, Sale(c.first)));
        auto* model = Hook("SaleWidget")->GetModel<kestova::SaleWidgetModel>();
        EXPECT_EQ(LayoutsOf(model), (Layouts{{c.second, 1}}));
    }
}

TEST_F(LVBGameDelegateWidgetsTest, SignOnAndVerificationParametersAreReadOnceAndRemoved) {
    // The flag is given as "true" here and as "1" for the verification below; both must read as
    // on.
    Store("SingleSignOnPopup", Parameters({{"ImmediateVerification", "true"}}));
    EXPECT_TRUE(
        Hook("EmailLoginWidget")->GetModel<kestova::EmailLoginWidgetModel>()->isImmediateVerification);
    // Removal matters because the next sign-in page would otherwise inherit the flag from a popup
    // that is long closed.
    EXPECT_FALSE(Stored("SingleSignOnPopup"));
    // Without them immediate verification stays off, which is no fault.
    EXPECT_FALSE(
        Hook("EmailLoginWidget")->GetModel<kestova::EmailLoginWidgetModel>()->isImmediateVerification);

    // The timer comes from the user data, not from the popup's parameters. The model takes over
    // the value and the stored one stays at 345, so building the widget does not reset it.
    kestova::KSGame::GetUserDataManager()->setVerifyEmailTimer(345);
    Store("VerifyEmailPopup", Parameters({{"ImmediateVerification", "1"}}));
    auto* verify = Hook("VerifyEmailWidget")->GetModel<kestova::EmailValidationModel>();
    EXPECT_TRUE(verify->getImmediateVerification());
    EXPECT_EQ(verify->getTimer(), 345);
    EXPECT_EQ(kestova::KSGame::GetUserDataManager()->getVerifyEmailTimer(), 345);
    EXPECT_FALSE(Stored("VerifyEmailPopup"));
    // Counted at the end, so it also covers the second sign-in build, which found no parameters.
    EXPECT_EQ(zbrtest::ErrorReportsTagged(kMissing), 0u);
}

TEST_F(LVBGameDelegateWidgetsTest, SwitchAccountsTakesTheOtherAccountAndNeverTheSyncReward) {
    // Switched on first, so that finding it off at the end shows that building the widget turned
    // it off.
    zobrin::ZBRUserDefaults::standardUserDefaults()->setBool(true, "SSO_ENABLE_FB_SYNC_REWARD");
    // The coin value is above 4294967295, the largest unsigned 32-bit number, so a conversion
    // through a 32-bit integer would lose it. The negative energy checks that the sign survives.
    Store("SwitchAccountsPopup", Parameters({{"newBlobId", "blob-2"},
                                             {"loginType", "google"},
                                             {"Coin", "9000000000"},
                                             {"Energy", "-5"},
                                             {"XP", "77"},
                                             {"Level", "12"},
                                             {"LevelFactor", "0.25"}}));
    auto* model = Hook("SwitchAccountsWidget")->GetModel<kestova::SwitchAccountsWidgetModel>();
    EXPECT_EQ(model->newBlobId, "blob-2");
    EXPECT_EQ(model->loginType, "google");
    EXPECT_EQ(model->coins, 9000000000LL);
    EXPECT_EQ(model->energy, -5);
    EXPECT_EQ(model->xp, 77);
    EXPECT_EQ(model->level, 12);
    EXPECT_DOUBLE_EQ(model->levelFactor, 0.25);
    EXPECT_FALSE(Stored("SwitchAccountsPopup"));
    // The default passed here is true, so a key that was merely removed would read as true and
    // fail. The flag has to be stored as false.
    EXPECT_FALSE(zobrin::ZBRUserDefaults::standardUserDefaults()->getBool("SSO_ENABLE_FB_SYNC_REWARD", true));
}

// A widget asking the player's answer.
class AnswerTaker : public engine::Object, public kestova::LogoutConfirmationDelegate {
public:
    // Does nothing, as the test compares the delegate's pointer and never has it called.
    void LogOut() override {}
};

TEST_F(LVBGameDelegateWidgetsTest, TheLogoutConfirmationKeepsItsParametersForThePopup) {
    auto* asker = new AnswerTaker();
    engine::Dictionary* parameters = Parameters({{"loginType", "facebook"}});
    parameters->setObject(asker, "delegate");
    // Gives up the reference from new once the dictionary holds the object. The object then lives
    // as long as the stored parameters, and these must still be there when the pointer is compared
    // below.
    asker->release();
    Store("LogoutConfirmationPopup", parameters);
    auto* model = Hook("LogoutConfirmationWidget")->GetModel<kestova::LogoutConfirmationModel>();
    EXPECT_EQ(model->loginType, "facebook");
    // AnswerTaker has two bases, so the address of its delegate part can differ from that of the
    // object. The cast makes both sides of the comparison the same type.
    EXPECT_EQ(model->delegate, static_cast<kestova::LogoutConfirmationDelegate*>(asker));
    // Unlike the sale, sign-on, verification and account switch parameters, these stay stored
    // after the build.
    EXPECT_TRUE(Stored("LogoutConfirmationPopup"));

    // An object that takes no answers is no delegate.
    Store("LogoutConfirmationPopup", Parameters({{"loginType", "apple"}, {"delegate", "text"}}));
    // The parameters now hold a text under "delegate". It must be recognised as the wrong type and
    // leave the pointer null, since calling LogOut() through it would be undefined.
    EXPECT_EQ(Hook("LogoutConfirmationWidget")->GetModel<kestova::LogoutConfirmationModel>()->delegate,
              nullptr);
}

TEST_F(LVBGameDelegateWidgetsTest, WidgetsOfPopupsThatStoreParametersBuildWithoutThemAndReportIt) {
    // Also with no parameter registry at all.
    for (bool registry : {true, false}) {
        SCOPED_TRACE(registry ? "empty registry" : "no registry");
        // The registry is not put back, so the pass without one has to come last.
        if (!registry) product->setPopupParams(nullptr);
        // Each pass counts its reports from zero; otherwise the second would also see those of the
        // first.
        zbrtest::ClearErrorReports();
        // Without parameters the widget is still built, with a model at its defaults: empty texts,
        // no delegate, zero coins and the flag off.
        auto* logout = Hook("LogoutConfirmationWidget")->GetModel<kestova::LogoutConfirmationModel>();
        EXPECT_EQ(logout->loginType, "");
        EXPECT_EQ(logout->delegate, nullptr);
        auto* other = Hook("SwitchAccountsWidget")->GetModel<kestova::SwitchAccountsWidgetModel>();
        EXPECT_EQ(other->newBlobId, "");
        EXPECT_EQ(other->coins, 0);
        EXPECT_FALSE(
            Hook("VerifyEmailWidget")->GetModel<kestova::EmailValidationModel>()->getImmediateVerification());
        // One report for each of the three widgets built so far in this pass: logout confirmation,
        // account switch and e-mail verification.
        EXPECT_EQ(zbrtest::ErrorReportsTagged(kMissing), 3u);
        // These need no parameters, or leave it to the casino factory.
        EXPECT_NE(Hook("EmailLoginWidget"), nullptr);
        // For the sale and the title, absent parameters are the normal sign to step aside, so they
        // return nullptr and report nothing. The count of 3 below stays as it was.
        EXPECT_EQ(Hook("SaleWidget"), nullptr);
        EXPECT_EQ(Hook("TitleWidget"), nullptr);
        EXPECT_EQ(zbrtest::ErrorReportsTagged(kMissing), 3u);
    }
}

TEST_F(LVBGameDelegateWidgetsTest, TheUnsubscribeLinkFollowsTheFirstMobileDefaultsRowAndIsOffWithoutOne) {
    // The flag is a text in the sheet. The first case has "true" followed by "false" and expects
    // true, so a later row must not win, unlike in the power-up sheet. An empty list and a missing
    // sheet both mean off.
    const std::pair<const char*, bool> cases[] = {
        {R"({"mobileDefaults":[{"isUnsubscribeLinkEnabled":"true"},{"isUnsubscribeLinkEnabled":"false"}]})",
         true},
        {R"({"mobileDefaults":[{"isUnsubscribeLinkEnabled":"false"}]})", false},
        {R"({"mobileDefaults":[]})", false},
        {"{}", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        // The sheets are replaced before the page is built, and each case builds a new page, so no
        // flag carries over from the case before.
        ServeSheets(c.first);
        auto* page = dynamic_cast<kestova::DeleteMyAccountWidget*>(Hook("DeleteMyAccountWidget"));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->GetFlag(), c.second);
    }
}

// The two conditions of the offer, set independently of each other.
struct AdCase {
    bool videoReady;
    bool eventOn;
};

TEST_F(LVBGameDelegateWidgetsTest, TheHourlyBonusOffersAnAdOnlyWithAReadyVideoAndTheEventOn) {
    // All four combinations, so that neither condition can be dropped or turned into an "or"
    // unnoticed. The trace prints them as two digits: "10" is a ready video with the event off.
    const AdCase cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    for (const AdCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.videoReady) + std::to_string(c.eventOn));
        zbrtest::SetAdReady(jni::hosttest::AdKind::RewardedVideo, c.videoReady);
        // Set before the view is built, because the test reads the offer from the new model
        // without any later update.
        kestova::KSPlatformEventManager::GetInstance()->SetEventStatus("ClickToWatchAd", "HourlyBonus",
                                                                       c.eventOn);
        KSWidgetView* view = Hook("HourlyBonusWidget");
        EXPECT_EQ(view->GetWidgetId(), "HourlyBonusWidget");
        EXPECT_EQ(view->GetModel<zobrin::HourlyBonusModel>()->getIsAdAvailable(), c.videoReady && c.eventOn);
        // Attached to the view, not registered.
        auto* controller = view->GetController<zobrin::HourlyBonusController>();
        // The controller is reached through the view. The last check of the loop looks for the
        // same name in the manager and must find nothing, so code that needs this controller has
        // to go through the view.
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(controller->GetControllerName(), "HourlyBonusWidgetContainer");
        // The product delegate itself is the controller's delegate, compared as that base type.
        EXPECT_EQ(controller->GetDelegate(), static_cast<zobrin::HourlyBonusControllerDelegate*>(product));
        EXPECT_EQ(KSWidgetsManager::GetController("HourlyBonusWidgetContainer"), nullptr);
    }
}

TEST_F(LVBGameDelegateWidgetsTest, ThePowerUpsListShowsThePlayersCountsWithTheSheetsDescriptions) {
    // The descriptions come from this sheet, so it has to be served before the list is built.
    ServeSheets(
        R"({"powerups":[{"id":"powerItem1","analyticsID":"p1"},{"id":"powerItem2","analyticsID":"p2"}]})");
    KSWidgetView* view = Hook("UserPowerups");
    auto* list = dynamic_cast<kestova::UserPowerUpsView*>(view);
    auto* model = view->GetModel<kestova::UserPowerUpsModel>();
    // The list also reports an id of its own, "MyPowerUpsView", and not the "UserPowerups" it was
    // asked for.
    EXPECT_EQ(list->GetWidgetId(), "MyPowerUpsView");
    EXPECT_EQ(list->GetFontConfiguration(), "InGameFontConfig.json");
    EXPECT_EQ(list->GetItemIconLayout(), "ProfilePowerUpItemIcon");
    EXPECT_EQ(list->GetDelegate(), nullptr);
    EXPECT_TRUE(list->GetDescriptionColoumnChange());
    EXPECT_FALSE(model->getTweening());
    ASSERT_NE(model->getUserPowerUps(), nullptr);
    // The same pointer, not equal contents: the model hands on the container that the player's
    // data holds, so the list does not work on a copy.
    EXPECT_EQ(model->getUserPowerUps(),
              kestova::KSGame::GetCustomeUserData<whitelabel::WLUserData>()->GetPowerUps());
    ASSERT_NE(model->getPowerUpDescriptions(), nullptr);
    // The descriptions are keyed by the sheet's id, and the cast checks that the entry is a full
    // description object. The second row is looked up, so reading just the first would fail.
    EXPECT_NE(
        dynamic_cast<kestova::KSPowerUpsVO*>(model->getPowerUpDescriptions()->objectForKey("powerItem2")),
        nullptr);
}

TEST_F(LVBGameDelegateWidgetsTest, TheLobbyViewBecomesTheDelegatesLobbyWithTheLobbysScreenFields) {
    // Starting values that differ from the expected ones; without them the checks below could pass
    // with nothing changed.
    product->setCurrentScreen("LumbraMap");
    product->setActiveScreenName("lum_lobby");
    KSWidgetView* view = Hook("MainLobby");
    EXPECT_EQ(view->GetModel<lvb::LVBMainLobbyModel>()->getMainLobbyBgMusic(), "gamebg.mp3");
    // Building the view has effects on the delegate: it keeps this very view as its lobby and
    // rewrites its screen fields. A lobby view built for another purpose would change them too.
    EXPECT_EQ(product->getMainLobbyView(), view);
    EXPECT_EQ(product->getCurrentScreen(), "LobbyScreen");
    // The previous screen becomes the lobby as well. The "LumbraMap" set above is not carried over
    // as the screen to return to.
    EXPECT_EQ(product->getPreviousScreen(), "LobbyScreen");
    EXPECT_EQ(product->getActiveScreenName(), "main_lobby");
}

}  // namespace
