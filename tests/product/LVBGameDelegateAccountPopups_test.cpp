// The product popup factory's account, connection and system entries: the
// custom popup each account id builds (size, layout, widget prefix, close
// button) and the parameters it keeps for its widgets, the account popups
// that refuse to open without theirs, the settings popup and its addresses,
// the app inbox's font, and the rate-us prompt by version.
#include "product/LVBGameDelegate.h"

#include "account/DeleteAccountWidgets.h"
#include "account/SignInWidgets.h"
#include "account/SwitchAccountsWidget.h"
#include "casino/GenericInfoWidget.h"
#include "casino/GenericInfoWidgetModel.h"
#include "engine/String.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/ui/KSCustomPopup.h"
#include "framework/ui/widgets/KSWidgetView.h"
#include "game/data/KSGameDataManager.h"
#include "platform/KSGenericUtils.h"
#include "support/appinbox/AppInboxPopup.h"
#include "support/appinbox/AppInboxWidgetView.h"
#include "support/rating/RateUsPopup.h"
#include "support/settings/KSSettingsPopup.h"

#include "java/JavaSideControl.h"
#include "support/AnalyticsTestKit.h"
#include "support/FactoryTestKit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The Java class whose version answer the rate-us test scripts; it has to match the class path the
// native side asks for, or the scripted version is not found.
constexpr const char* kUtilsClass = "com/zobrin/zbrjavalib/KSGenericUtils";

// Casts the parsed root to a dictionary. A root of another type, or text that does not parse to
// one, gives null and records a failure with the text, but the test runs on, since EXPECT does not
// stop it.
engine::Dictionary* Parse(const std::string& json) {
    auto* dictionary = dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(json));
    EXPECT_NE(dictionary, nullptr) << json;
    return dictionary;
}

class LVBGameDelegateAccountPopupsTest : public zbrtest::ProductFactoryTest {
protected:
    // Clears the error reports before asking the factory, so a report count read afterwards
    // belongs to this one request. Leaving the second argument out stands for a request that came
    // without a dictionary.
    zobrin::KSPopupScreen* Build(const std::string& id, engine::Dictionary* parameters = nullptr) {
        zbrtest::ClearErrorReports();
        return product->CreateWLPopupObject(id, parameters);
    }
    // Hands back the stored object itself, so tests can compare pointers and tell the request's
    // own dictionary from a copy with equal contents.
    engine::Object* StoredUnder(const std::string& popup) const {
        return product->getPopupParams()->objectForKey(popup);
    }
};

// Each row asks for one id and checks both sides of the request: the fields of the popup that
// comes back, and what the product has stored by then. Several ids may share a layout, as the six
// FB connect ids do with SingleSignOnPopup.
TEST_F(LVBGameDelegateAccountPopupsTest, EachAccountIdBuildsItsCustomPopupAndKeepsItsParameters) {
    struct Case {
        const char* id;
        int size;
        const char* layout;
        const char* prefix;
        bool closeEnabled;
        const char* storedUnder;  // where a given dictionary is kept; null: nowhere
    } cases[] = {
        {"FBConnectAndRateUs", 3, "SingleSignOnPopup", "", true, "SingleSignOnPopup"},
        {"LobbyFBConnectAndRateUs", 3, "SingleSignOnPopup", "", true, "SingleSignOnPopup"},
        {"FBConnect", 3, "SingleSignOnPopup", "", true, "SingleSignOnPopup"},
        {"FBConnectPopup", 3, "SingleSignOnPopup", "", true, "SingleSignOnPopup"},
        {"FB_CONNECT", 3, "SingleSignOnPopup", "", true, "SingleSignOnPopup"},
        {"HUD_FB_CONNECT", 3, "SingleSignOnPopup", "", true, "SingleSignOnPopup"},
        {"IDFAPopup", 0, "IDFAPopup", "", false, nullptr},
        {"SingleSignOnPopup", 3, "SingleSignOnPopup", "", true, "SingleSignOnPopup"},
        {"SwitchAccountsPopup", 3, "SwitchAccountsPopup", "", false, "SwitchAccountsPopup"},
        {"VerifyEmailPopup", 1, "VerifyEmailPopup", "", true, "VerifyEmailPopup"},
        {"EditEmailPopup", 1, "EditEmailPopup", "", true, nullptr},
        {"RestorePasswordPopup", 3, "RestorePasswordPopup", "", true, nullptr},
        {"ReconnectInfoPopup", 1, "GenericInfoPopup", "Reconnect", false, nullptr},
        {"LogoutConfirmationPopup", 0, "LogoutConfirmationPopup", "", false, "LogoutConfirmationPopup"},
        {"GenericDeleteAccountPopup", 1, "GenericDeleteAccountPopup", "GenericDelete", true, nullptr},
        {"DeleteConfirmationPopup", 1, "GenericDeleteAccountPopup", "DeleteConfirmation", false, nullptr},
        {"DeleteMyAccountPopup", 1, "DeleteMyAccountPopup", "", true, nullptr},
    };
    for (const Case& c : cases) {
        // A new empty store for each row, so the counts of 1 or 0 below cannot include a
        // dictionary kept by the row before.
        product->setPopupParams(engine::Dictionary::create());
        engine::Dictionary* parameters = Parse(R"({"loginType": "email"})");
        // The cast gives null both when the factory refuses and when it builds some other popup
        // type. The assertion after it ends the whole test, because the checks that follow read
        // through the pointer.
        auto* popup = dynamic_cast<zobrin::KSCustomPopup*>(Build(c.id, parameters));
        ASSERT_NE(popup, nullptr) << c.id;
        EXPECT_TRUE(popup->getApplyTween()) << c.id;
        EXPECT_EQ(popup->size, c.size) << c.id;
        EXPECT_EQ(popup->layoutName, c.layout) << c.id;
        EXPECT_EQ(popup->widgetNamePrefix, c.prefix) << c.id;
        EXPECT_EQ(popup->closeEnabled, c.closeEnabled) << c.id;
        EXPECT_FALSE(popup->keepOpenOnClose) << c.id;
        EXPECT_TRUE(popup->loadFrameLayout) << c.id;
        // The request's own dictionary, under the one name its widgets read, or nowhere.
        engine::Dictionary* params = product->getPopupParams();
        // The name may differ from the id: a dictionary given with "HUD_FB_CONNECT" is expected
        // under "SingleSignOnPopup". "EditEmailPopup" has no name, so its dictionary must not
        // appear in the store.
        if (c.storedUnder) {
            EXPECT_EQ(StoredUnder(c.storedUnder), parameters) << c.id;
            // The lookup alone would miss a second entry, for example one under the requested id
            // next to the one under the shared name. A count of one rules that out.
            EXPECT_EQ(params->count(), 1u) << c.id;
        } else {
            EXPECT_EQ(params->count(), 0u) << c.id;
        }
        // Every row passes a dictionary, so the refusal report must stay away even for the two ids
        // that insist on having one.
        EXPECT_EQ(zbrtest::ErrorReportsTagged("AccountPopupWithoutParameters"), 0u) << c.id;
        popup->release();
    }
}

// Opening a popup without parameters must neither remove nor replace an entry that an earlier
// request left for the same widgets.
TEST_F(LVBGameDelegateAccountPopupsTest, WithoutADictionaryTheStoredParametersAreLeftAlone) {
    // A dictionary kept earlier for the popup stays as it was.
    for (const char* id :
         {"FBConnectAndRateUs", "FB_CONNECT", "FBConnect", "SingleSignOnPopup", "VerifyEmailPopup"}) {
        product->setPopupParams(engine::Dictionary::create());
        engine::Dictionary* earlier = Parse(R"({"ImmediateVerification": "true"})");
        // The name to look under: the verification popup has its own, and the four login ids in
        // the list share one.
        const std::string name =
            std::string(id) == "VerifyEmailPopup" ? "VerifyEmailPopup" : "SingleSignOnPopup";
        Store(name, earlier);
        zobrin::KSPopupScreen* popup = Build(id);
        ASSERT_NE(dynamic_cast<zobrin::KSCustomPopup*>(popup), nullptr) << id;
        // Pointer equality: the earlier dictionary must still be the very object that was put
        // there, and the count after it shows nothing was added beside it.
        EXPECT_EQ(StoredUnder(name), earlier) << id;
        EXPECT_EQ(product->getPopupParams()->count(), 1u) << id;
        popup->release();
    }
}

// These two ids treat the dictionary as a precondition. Without it the factory returns null, files
// one report and leaves the store empty, so a refused request leaves no trace for a later widget
// to read.
TEST_F(LVBGameDelegateAccountPopupsTest, AccountPopupsWhoseWidgetsNeedParametersRefuseToOpenWithoutThem) {
    for (const char* id : {"SwitchAccountsPopup", "LogoutConfirmationPopup"}) {
        product->setPopupParams(engine::Dictionary::create());
        EXPECT_EQ(Build(id), nullptr) << id;
        // Exactly one report: Build emptied the list just before, so the count does not grow from
        // the first id to the second.
        EXPECT_EQ(zbrtest::ErrorReportsTagged("AccountPopupWithoutParameters"), 1u) << id;
        EXPECT_EQ(product->getPopupParams()->count(), 0u) << id;
        // An empty dictionary is still a dictionary: the widget reads its defaults.
        zobrin::KSPopupScreen* popup = Build(id, engine::Dictionary::create());
        ASSERT_NE(popup, nullptr) << id;
        // The second Build cleared the report of the refusal above, so zero here speaks of the
        // accepted request alone.
        EXPECT_EQ(zbrtest::ErrorReportsTagged("AccountPopupWithoutParameters"), 0u) << id;
        popup->release();
    }
}

// Follows the parameters over two calls: the popup is built first and keeps the dictionary, then
// the widget is created by name alone and fills its model from what was kept. Creating the widget
// first would leave it nothing to find.
TEST_F(LVBGameDelegateAccountPopupsTest, TheHostedWidgetsFindWhatThePopupKept) {
    zobrin::KSPopupScreen* popup =
        Build("SwitchAccountsPopup",
              Parse(R"({"newBlobId": "b-77", "loginType": "google", "Coin": "123456789012", "Energy": "40",
                  "XP": "900", "Level": "12", "LevelFactor": "0.25"})"));
    ASSERT_NE(popup, nullptr);
    zobrin::KSWidgetView* view = Keep(product->CreateWLWidgetView("SwitchAccountsWidget"));
    ASSERT_NE(view, nullptr);
    auto* other = view->GetModel<kestova::SwitchAccountsWidgetModel>();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->newBlobId, "b-77");
    EXPECT_EQ(other->loginType, "google");
    // The values arrive as text and are compared as numbers. This one is larger than a 32-bit
    // integer can hold (about 2.1 billion for a signed one), so a narrower conversion on the way
    // would show here.
    EXPECT_EQ(other->coins, 123456789012);
    EXPECT_EQ(other->energy, 40);
    EXPECT_EQ(other->xp, 900);
    EXPECT_EQ(other->level, 12);
    // A quarter has an exact binary form, so the comparison does not depend on rounding.
    EXPECT_DOUBLE_EQ(other->levelFactor, 0.25);
    // The widget found its parameters (the layouts are not in this app package).
    EXPECT_EQ(zbrtest::ErrorReportsTagged("Popup Parameters Missing"), 0u);
    popup->release();

    // An id that the table of account ids does not list. It still opens a popup, and the text
    // "true" in its dictionary ends up as a set flag in the login widget's model.
    popup = Build("NewFB_CONNECT", Parse(R"({"ImmediateVerification": "true"})"));
    ASSERT_NE(popup, nullptr);
    view = Keep(product->CreateWLWidgetView("EmailLoginWidget"));
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->GetModel<kestova::EmailLoginWidgetModel>()->isImmediateVerification);
    popup->release();
}

// The widget is found by joining the popup's prefix with the layout's entry: "Reconnect" and
// "GenericInfoWidget" give "ReconnectGenericInfoWidget". The two delete popups share one layout
// and one entry, so the prefix alone decides whether "GenericDeleteInfoWidget" or
// "DeleteConfirmationInfoWidget" is asked for.
TEST_F(LVBGameDelegateAccountPopupsTest, TheGenericLayoutsReachTheirPopupsOwnWidgets) {
    struct Case {
        const char* id;
        const char* object;  // the "CustomWidget" entry of the popup's generic layout
        // Takes a widget that is already known not to be null and tells whether it is of the
        // expected class; the first row looks at the model's title as well.
        std::function<bool(zobrin::KSWidgetView*)> built;
    } cases[] = {
        {"ReconnectInfoPopup", "GenericInfoWidget",
         [](zobrin::KSWidgetView* view) {
             auto* model = view->GetModel<zobrin::GenericInfoWidgetModel>();
             // The order of the conditions matters: the model is tested before its title is read,
             // so a widget without this model fails the row and does not crash the run.
             return dynamic_cast<zobrin::GenericInfoWidget*>(view) && model && model->title == "LOGIN ERROR";
         }},
        {"GenericDeleteAccountPopup", "InfoWidget",
         [](zobrin::KSWidgetView* view) { return dynamic_cast<kestova::GenericDeleteInfoWidget*>(view); }},
        {"DeleteConfirmationPopup", "InfoWidget",
         [](zobrin::KSWidgetView* view) { return dynamic_cast<kestova::DeleteConfirmationWidget*>(view); }},
    };
    for (const Case& c : cases) {
        // No dictionary is given here, which also shows that these three popups open without one.
        auto* popup = dynamic_cast<zobrin::KSCustomPopup*>(Build(c.id));
        ASSERT_NE(popup, nullptr) << c.id;
        // Uses the prefix of the popup just built, not one written in the table, so a wrong prefix
        // would surface as a missing or wrong widget.
        zobrin::KSWidgetView* view = Keep(product->CreateWLWidgetView(popup->widgetNamePrefix + c.object));
        ASSERT_NE(view, nullptr) << c.id;
        EXPECT_TRUE(c.built(view)) << c.id << " hosts " << view->GetWidgetId();
        popup->release();
    }
}

// The rows vary the two addresses and the packs flag separately, so a flag derived from the
// addresses would not pass: an empty configuration still goes with packs present, and one with an
// address goes with none.
TEST_F(LVBGameDelegateAccountPopupsTest, SettingsComeWithTheConfiguredAddressesAndReportToTheProduct) {
    struct Case {
        // Null stands for no configuration at all, as opposed to "{}", which is one without
        // entries. Both leave the two addresses empty and give two reports.
        const char* config;
        const char* terms;
        const char* privacy;
        bool packs;
        size_t reports;  // missing addresses reported
    } cases[] = {
        {R"({"ToSURL": "https://example.com/tos", "privacyPolicyURL": "https://example.com/privacy"})",
         "https://example.com/tos", "https://example.com/privacy", true, 0},
        {R"({"ToSURL": "https://example.com/tos"})", "https://example.com/tos", "", false, 1},
        {R"({})", "", "", true, 2},
        {nullptr, "", "", false, 2},
    };
    kestova::KSGameDataManager* data = kestova::KSGameDataManager::GetInstance();
    for (const Case& c : cases) {
        data->setGameConfig(c.config ? Parse(c.config) : nullptr);
        product->setConsumablePacksPresent(c.packs);
        auto* settings = dynamic_cast<kestova::KSSettingsPopup*>(Build("SettingsPopUp"));
        ASSERT_NE(settings, nullptr) << c.config;
        // The cast turns the product into its settings-delegate base, so the pointer compared is
        // the one the popup would hold for that interface, whatever the offset of the base within
        // the object.
        EXPECT_EQ(settings->GetDelegate(), static_cast<kestova::KSSettingsPopupDelegate*>(product));
        EXPECT_EQ(settings->GetTermsAddress(), c.terms);
        EXPECT_EQ(settings->GetPrivacyAddress(), c.privacy);
        EXPECT_EQ(settings->GetFlag(), c.packs);
        // One report for each missing address: a configuration with terms but no privacy address
        // gives 1, and one with neither gives 2. The popup opens all the same.
        EXPECT_EQ(zbrtest::ErrorReportsTagged("SettingsAddressMissing"), c.reports);
        settings->release();
    }
    // The data manager is a shared instance, so the last configuration is taken out before another
    // test can read it.
    data->setGameConfig(nullptr);
}

TEST_F(LVBGameDelegateAccountPopupsTest, TheAppInboxSetsItsWidgetsFontFirst) {
    // The font name is a static field that outlives any one popup. Emptying it first means the
    // value seen below was set by this request and not left over from earlier.
    kestova::AppInboxWidgetView::appInboxWidgetViewFontName = "";
    zobrin::KSPopupScreen* popup = Build("AppInbox");
    EXPECT_NE(dynamic_cast<kestova::AppInboxPopup*>(popup), nullptr);
    EXPECT_EQ(kestova::AppInboxWidgetView::appInboxWidgetViewFontName, "IBMPlexSansBold_70");
    if (popup) popup->release();
    // Exact: an id holding it is no inbox.
    EXPECT_EQ(Build("AppInboxPopup"), nullptr);
}

TEST_F(LVBGameDelegateAccountPopupsTest, RateUsShowsOnlyForAVersionAboveTheRatedOne) {
    // The app's version is cached until the next reset; this test's is a
    // two-part one, which counts as its first part alone (5).
    jni::hosttest::registerAnswer(kUtilsClass, "GetGameVersion", "()Ljava/lang/String;", jni::Value("5.2"));
    // An assertion and not an expectation, because every row below is worked out against 5.2. If
    // another version were already cached, the scripted answer would not be used and the table
    // would no longer apply.
    ASSERT_EQ(kestova::KSGenericUtils::GetInstance()->GetGameVersion(), "5.2");
    // The prompt opens when 5, the app's number, is greater than the rated one. "4.9" counts as 4
    // and opens it; "5.9" counts as 5 and does not, since equal is not above. With three parts the
    // last one has weight one: "0.0.4" gives 4 and "0.0.5" gives 5. Empty text and "beta" open the
    // prompt just as "0" does.
    struct Case {
        const char* rated;  // null: never rated
        bool shown;
    } cases[] = {
        {nullptr, true},
        {"0", true},
        {"4", true},
        {"4.9", true},
        {"5", false},
        {"5.2", false},
        {"5.9", false},
        {"6", false},
        // Three parts weigh far more than one: 40909 is above 5.
        {"4.9.9", false},
        {"0.0.4", true},
        {"0.0.5", false},
        {"", true},
        {"beta", true},
    };
    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    for (const Case& c : cases) {
        // A null row must leave no entry at all, which differs from an empty text; the check at
        // the end of the loop confirms it by getting the fallback "absent" back.
        if (c.rated)
            settings->setString(c.rated, "RatedGameVersion");
        else
            settings->setEngineObject(nullptr, "RatedGameVersion");
        const std::string label = c.rated ? c.rated : "(never rated)";
        // Both ids go through the same version rule, so each must give the same outcome for the
        // same rated version.
        for (const char* id : {"RateUs", "LobbyRateUsPopup"}) {
            zobrin::KSPopupScreen* popup = Build(id);
            if (c.shown) {
                EXPECT_NE(dynamic_cast<lvb::RateUsPopup*>(popup), nullptr) << id << " " << label;
            } else {
                EXPECT_EQ(popup, nullptr) << id << " " << label;
            }
            if (popup) popup->release();
        }
        // Only read, never written.
        EXPECT_EQ(settings->getString("RatedGameVersion", "absent"), c.rated ? c.rated : "absent") << label;
    }
}

}  // namespace
