// The generic popup from its configuration: the frame of the chosen size with
// its close button and widget holder, the container's labels, buttons,
// captioned buttons and reward backgrounds wired from the configuration, the
// close action, the close notification, a caller's close-button callback,
// pulsing buttons asked for early, the coin-flight start point, the web-game
// views hidden while open, the registered controller, a caller's own widget,
// and texts from the "popupTexts" sheet through the hub.
#include "framework/ui/KSGenericPopup.h"

#include "engine/AutoreleasePool.h"
#include "engine/Dictionary.h"
#include "engine/LogCapture.h"
#include "engine/String.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRString.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/KSGenericPopupContainer.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/ZBRScreenManager.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/controls/KSGenericButton.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "framework/ui/widgets/KSWidgetsManager.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"

#include "support/HubTestKit.h"
#include "support/NotificationCatcher.h"
#include "support/ScreenTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zobrin::KSGenericPopup;
using zobrin::KSGenericPopupButtonData;
using zobrin::KSGenericPopupConfiguration;
using zobrin::KSGenericPopupContainerView;
using Lines = std::vector<std::string>;

// The tests find PopupTitle, PopupBody, OkButton, GenericOk, CollectCoinFly and RewardBgGold in
// this layout. The tap points and the coin-flight numbers depend on where it places them.
constexpr const char* kWidgetLayout = "popups/GenericTest_layout_widget";
constexpr const char* kFontConfig = "popups/GenericPopupFontConfig.json";

// The target of the popup's callbacks: logs each with the value it got.
class Caller : public engine::Object {
public:
    // The log is borrowed, so it must outlive the caller.
    explicit Caller(Lines* log) : m_log(log) {}
    // Tells three arguments apart: a string logs its text, another object logs "object" and no
    // object logs "null". A button configured with "ok" therefore gives "tapped ok".
    void Tapped(engine::Object* value) {
        auto* text = dynamic_cast<engine::String*>(value);
        m_log->push_back("tapped " + (text ? text->getString() : std::string(value ? "object" : "null")));
    }
    void Other(engine::Object*) { m_log->push_back("other"); }
    void CloseAction() { m_log->push_back("close action"); }

private:
    Lines* m_log;
};

// A test changes config first and then calls Show(), because the popup takes its own copy of the
// configuration when it is constructed.
class KSGenericPopupTest : public zbrtest::ScreenTestScene {
protected:
    void SetUp() override {
        ScreenTestScene::SetUp();
        caller = new Caller(&log);
        config.widgetLayoutName = kWidgetLayout;
        config.fontConfigFileName = kFontConfig;
    }
    // The caller is released last, so the callback target still exists while the scene is taken
    // down.
    void TearDown() override {
        ScreenTestScene::TearDown();
        caller->release();
    }
    // Opens a popup from the current config as a normal, queued one. With settle false it returns
    // before any frame has run.
    KSGenericPopup* Show(bool settle = true) {
        popup = new KSGenericPopup(&config);
        // The queue takes over the creation reference, which is why the fixture never releases the
        // popup.
        zobrin::KSPopupManager::GetInstance()->AddPopup(popup, false);
        if (settle) Frames(32);  // laid out, tweened in and revealed
        return popup;
    }
    // Gives null when the widget is not a generic container. The popup must have been made
    // already, since it is dereferenced unchecked.
    KSGenericPopupContainerView* Container() const {
        return dynamic_cast<KSGenericPopupContainerView*>(popup->GetWidgetView());
    }
    // Press and release land on the same point with no frame in between, so a callback seen right
    // after a tap ran inside the touch handling.
    void Tap(int x, int y) {
        manager->HandleTouchAtX(x, y);
        manager->HandleTouchEndAtX(x, y);
    }
    // Builds the name-to-callback dictionary for config.buttons. Pass freshly made entries,
    // because this takes over their creation references.
    static engine::Dictionary* Buttons(
        std::initializer_list<std::pair<const char*, KSGenericPopupButtonData*>> entries) {
        engine::Dictionary* buttons = engine::Dictionary::create();
        for (const auto& entry : entries) {
            buttons->setObject(entry.second, entry.first);
            // The dictionary holds its own reference, so giving up the creation reference here
            // leaves it as the owner and nothing leaks.
            entry.second->release();
        }
        return buttons;
    }
    // Compares pointers without dereferencing the popup. It says nothing about whether a close has
    // begun; getExitingPopUp() tells that.
    bool Open() const { return manager->GetTopScreen() == popup; }

    KSGenericPopupConfiguration config;
    Caller* caller = nullptr;
    // Not owned. Once a closed popup has left the stack this pointer must not be dereferenced, so
    // later checks ask the manager instead.
    KSGenericPopup* popup = nullptr;
    // Screen points: the medium frame is 240 × 160 about (240, 160), its widget
    // holder starts at (120, 80); the close button sits at (350, 230).
    static constexpr int kCloseX = 350, kCloseY = 230;
    // The button's place in the widget layout is added to the holder's origin: 120 + 70 = 190 and
    // 80 + 30 = 110. Moving the holder or the button in the fixtures means changing these too.
    static constexpr int kOkX = 120 + 70, kOkY = 80 + 30;
};

TEST_F(KSGenericPopupTest, TheDefaultConfigurationShowsTheMediumFrameWithItsCloseButton) {
    engine::hosttest::LogCapture lines;
    Show();
    // The frame's name also ends its close button's name: "CloseBtn" + "MediumBg". That is how the
    // checks below tell one size's button from another's.
    EXPECT_EQ(popup->GetBackgroundName(), "MediumBg");
    EXPECT_NE(popup->GetLayoutObjectByName("MediumBg"), nullptr);
    EXPECT_EQ(popup->GetLayoutObjectByName("SmallBg"), nullptr) << "other sizes are ignored";
    EXPECT_NE(popup->GetLayoutObjectByName<zobrin::KSButton>("CloseBtnMediumBg"), nullptr);
    EXPECT_EQ(popup->GetLayoutObjectByName<zobrin::KSButton>("CloseBtnSmallBg"), nullptr);
    EXPECT_TRUE(popup->getShowBlackBG());
    // The widget is placed on the holder.
    EXPECT_EQ(popup->GetWidgetView()->GetOrigin().x, 120);
    EXPECT_EQ(popup->GetWidgetView()->GetOrigin().y, 80);
    EXPECT_EQ(popup->GetWidgetView()->GetWidgetId(), "SettingsWidgetView");
    EXPECT_TRUE(lines.contains("[KSCasinoManager] web-game views hidden"));
    // The controller is registered under its id for as long as the popup is loaded. The same
    // lookup gives null after the close below.
    EXPECT_EQ(zobrin::KSWidgetsManager::GetController("SettingsController"), popup->GetContainerController());

    // The container's objects: labels, buttons, a captioned button, a hidden reward background.
    KSGenericPopupContainerView* view = Container();
    ASSERT_NE(view, nullptr);
    EXPECT_NE(view->GetLayoutObjectByName<zobrin::KSBMFontLabel>("PopupTitle"), nullptr);
    EXPECT_NE(view->GetLayoutObjectByName<zobrin::KSButton>("OkButton"), nullptr);
    EXPECT_NE(view->GetLayoutObjectByName<zobrin::KSGenericButton>("GenericOk"), nullptr);
    zobrin::ZBRBasicObject* reward = view->GetLayoutObjectByName("RewardBgGold");
    ASSERT_NE(reward, nullptr);
    EXPECT_FALSE(reward->IsVisible());
    // An unknown name gives null, so callers have to check before using the result.
    EXPECT_EQ(view->GetLayoutObjectByName("Unknown"), nullptr);

    popup->ClosePopUp();
    // Six tween-out frames and one for the exit. By then the unloading has shown the web-game
    // views again and removed the controller.
    Frames(7);
    EXPECT_TRUE(lines.contains("[KSCasinoManager] web-game views shown"));
    EXPECT_EQ(zobrin::KSWidgetsManager::GetController("SettingsController"), nullptr);
    EXPECT_EQ(manager->GetScreenCount(), 0);
}

TEST_F(KSGenericPopupTest, LabelTextsAndButtonCallbacksComeFromTheConfiguration) {
    config.labelTexts = engine::Dictionary::create();
    config.labelTexts->setObject(engine::String::create("Well done"), "PopupTitle");
    // A text whose name matches nothing in the layout must be passed over without disturbing the
    // others. The "Missing" button below checks the same for callbacks.
    config.labelTexts->setObject(engine::String::create("ignored"), "NotInTheLayout");
    config.buttons = Buttons(
        {{"OkButton", new KSGenericPopupButtonData(caller, engine::callfuncO_selector(&Caller::Tapped),
                                                   engine::String::create("ok"))},
         {"Missing", new KSGenericPopupButtonData(caller, engine::callfuncO_selector(&Caller::Other))}});
    Show();
    EXPECT_EQ(Container()->GetLayoutObjectByName<zobrin::KSBMFontLabel>("PopupTitle")->GetText(),
              "Well done");
    Tap(kOkX, kOkY);
    // The configured value reaches the callback unchanged, and no frame has to pass after the tap.
    EXPECT_EQ(log, (Lines{"tapped ok"}));
    EXPECT_TRUE(Open()) << "a button does not close the popup";
}

TEST_F(KSGenericPopupTest, TheCloseButtonAndTheBackButtonRunTheCloseActionThenClose) {
    // Both routes run against the same configuration. The stack must be empty at the end of each
    // pass, or the next popup would wait in the queue instead of opening.
    for (bool viaBack : {false, true}) {
        log.clear();
        Show();
        // The close action is set on the open popup, not through the configuration.
        popup->SetCloseAction(caller, engine::callfunc_selector(&Caller::CloseAction));
        if (viaBack) {
            manager->HandleBackButton();
            // The back press is given a frame before the checks, while the touch is checked
            // straight after the release.
            Frame();
        } else {
            Tap(kCloseX, kCloseY);
        }
        EXPECT_EQ(log, (Lines{"close action"})) << (viaBack ? "back" : "close button");
        // Closing has begun but the popup is still loaded and tweening out, so it may still be
        // asked here.
        EXPECT_TRUE(popup->getExitingPopUp());
        // Seven frames cover the tween and the exit, and one is to spare.
        Frames(8);
        EXPECT_EQ(manager->GetScreenCount(), 0);
    }
}

TEST_F(KSGenericPopupTest, ACallersCloseButtonEntryOnlyCallsBackWhileTheBackButtonStillCloses) {
    // The entry is keyed "CloseBtn" whatever the size, although the object in the layout is named
    // "CloseBtnMediumBg".
    config.buttons = Buttons(
        {{"CloseBtn", new KSGenericPopupButtonData(caller, engine::callfuncO_selector(&Caller::Other))}});
    Show();
    popup->SetCloseAction(caller, engine::callfunc_selector(&Caller::CloseAction));
    Tap(kCloseX, kCloseY);
    EXPECT_EQ(log, (Lines{"other"}));
    // The caller's callback takes the place of the built-in close, so neither the close action nor
    // the exit follows from the tap.
    EXPECT_FALSE(popup->getExitingPopUp());
    // The back button does not go through the entry: it runs the close action and closes, and
    // "other" is not logged a second time.
    manager->HandleBackButton();
    Frame();
    EXPECT_EQ(log, (Lines{"other", "close action"}));
    EXPECT_TRUE(popup->getExitingPopUp());
}

TEST_F(KSGenericPopupTest, WithoutTheCloseButtonNoneIsMadeAndItsEntryIsIgnored) {
    config.showCloseButton = false;
    config.buttons = Buttons(
        {{"CloseBtn", new KSGenericPopupButtonData(caller, engine::callfuncO_selector(&Caller::Other))}});
    Show();
    EXPECT_EQ(popup->GetLayoutObjectByName("CloseBtnMediumBg"), nullptr);
    // Taps the spot where the button would sit, which shows that no invisible button is left there
    // to take the touch.
    Tap(kCloseX, kCloseY);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(Open());
}

TEST_F(KSGenericPopupTest, TheCloseNotificationClosesWithoutTheCloseAction) {
    // The name has to be set before Show(), since the popup works from the copy it took when
    // constructed.
    config.closeNotificationName = "GenericTestClose";
    Show();
    popup->SetCloseAction(caller, engine::callfunc_selector(&Caller::CloseAction));
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification("GenericTestClose", false);
    // Posted twice before a frame passes: a second request to close must be harmless while the
    // first is still being carried out.
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification("GenericTestClose", false);
    Frame();
    EXPECT_TRUE(popup->getExitingPopUp());
    // Unlike the close button and the back button, this route leaves the close action out.
    EXPECT_TRUE(log.empty());
    Frames(8);
    EXPECT_EQ(manager->GetScreenCount(), 0);
    // No longer observed once unloaded.
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification("GenericTestClose", false);
    // Nothing is asserted here; the post and the frame just have to pass with the popup gone.
    Frame();
}

TEST_F(KSGenericPopupTest, OnlyTheLastPulseRequestedBeforeLoadingIsApplied) {
    // Show() is not used because the requests must come before AddPopup() loads the layout, while
    // there are no buttons yet to animate.
    popup = new KSGenericPopup(&config);
    popup->EnablePulsatingAnimationInButtons("CollectCoinFly");
    // A single pending name is kept, so this replaces "CollectCoinFly" and that button stays at
    // scale 1.
    popup->EnablePulsatingAnimationInButtons("OkButton");
    zobrin::KSPopupManager::GetInstance()->AddPopup(popup, false);
    Frames(10);
    // The getter gives the name still waiting to be applied, so empty means that the request has
    // been used up, not that nothing pulses.
    EXPECT_EQ(popup->getIsBtnPulsating(), "") << "applied once laid out";
    EXPECT_GT(Container()->GetLayoutObjectByName("OkButton")->GetScaleFromCenter(), 1.0f);
    EXPECT_FLOAT_EQ(Container()->GetLayoutObjectByName("CollectCoinFly")->GetScaleFromCenter(), 1.0f);
    // Once laid out a request applies at once; an unknown name does nothing.
    popup->EnablePulsatingAnimationInButtons("CollectCoinFly");
    popup->EnablePulsatingAnimationInButtons("Nobody");
    // Reached only if the unknown name was ignored; these frames let the new pulse grow past scale
    // 1.
    Frames(5);
    EXPECT_GT(Container()->GetLayoutObjectByName("CollectCoinFly")->GetScaleFromCenter(), 1.0f);
}

TEST_F(KSGenericPopupTest, ACoinFlightButtonPostsItsScreenPositionOnceWhileTheLayoutLoads) {
    // The catcher has to exist before Show(), because the position is posted during loading and
    // would otherwise be missed.
    zbrtest::NotificationCatcher coinFly("CoinFlyCoordinates");
    Show();
    // Exactly one post over the 32 frames, so the position is not sent again on later frames.
    ASSERT_EQ(coinFly.Count(), 1u);
    auto* point = dynamic_cast<engine::Dictionary*>(coinFly.ObjectAt(0));
    ASSERT_NE(point, nullptr);
    // Both coordinates travel as strings and are parsed back. They are screen positions with the
    // holder's origin added: 120 + 170 = 290 here and 80 + 30 = 110 below.
    EXPECT_FLOAT_EQ(dynamic_cast<engine::String*>(point->objectForKey("XValue"))->floatValue(), 120 + 170);
    EXPECT_FLOAT_EQ(dynamic_cast<engine::String*>(point->objectForKey("YValue"))->floatValue(), 80 + 30);
}

TEST_F(KSGenericPopupTest, CaptionedButtonsGetTheirCallbackAndACaptionOnlyWithAConfiguredFont) {
    for (bool withFont : {true, false}) {
        log.clear();
        // An empty file name stands for having no font configured.
        config.fontConfigFileName = withFont ? kFontConfig : "";
        config.genericButtons = engine::Dictionary::create();
        config.genericButtons->setObject(new zobrin::KSGenericPopupGenericButtonData(
                                             caller, engine::callfuncO_selector(&Caller::Other), "Collect"),
                                         "GenericOk");
        // Gives up the creation reference of the entry just stored; the dictionary's own reference
        // keeps it alive.
        config.genericButtons->objectForKey("GenericOk")->release();
        Show();
        auto* button = Container()->GetLayoutObjectByName<zobrin::KSGenericButton>("GenericOk");
        ASSERT_NE(button, nullptr);
        // The label object exists in both passes, so its text can be read without a null check.
        // Without a font it stays empty.
        EXPECT_EQ(button->GetButtonLabel()->GetText(), withFont ? "Collect" : "");
        // The button's place within the holder gives the screen point (240, 145).
        Tap(120 + 120, 80 + 65);
        EXPECT_EQ(log, (Lines{"other"})) << (withFont ? "with" : "without") << " a font";
        // The popup was not closed, so the screens are cleared by hand to let the second pass open
        // its popup at once.
        ResetScreens();
    }
}

TEST_F(KSGenericPopupTest, WebGameViewsComeBackWhenThePopupUnloadsEvenWithAnotherPopupOpen) {
    auto* below = new zbrtest::RecordingPopup("Below", &log, false);
    // A normal popup goes up first, so the generic one can be added as an overlay and share the
    // stack with it.
    zobrin::KSPopupManager::GetInstance()->AddPopup(below, false);
    popup = new KSGenericPopup(&config);
    zobrin::KSPopupManager::GetInstance()->AddPopup(popup, true);
    Frames(32);
    // Capturing starts after the opening, so the line found below can only come from the close.
    engine::hosttest::LogCapture lines;
    popup->ClosePopUp();  // over another popup: leaves without a tween
    Frame();
    // The views return although "Below" is still open. They must therefore follow the popup's own
    // unloading and not the end of the whole run of popups.
    EXPECT_TRUE(lines.contains("[KSCasinoManager] web-game views shown"));
    EXPECT_EQ(manager->GetTopScreen(), below);
}

TEST_F(KSGenericPopupTest, ASizeOutOfRangeMakesNoFrameAndLeavesTheWidgetUnplaced) {
    // 0 selects the small frame, and the default is the medium one; 7 matches no frame.
    config.size = 7;
    Show();
    EXPECT_EQ(popup->GetBackgroundName(), "");
    // With no frame there is no close button and no holder either, so the widget keeps its origin
    // at 0 instead of moving to (120, 80).
    EXPECT_EQ(popup->GetLayoutObjectCount(), 0);
    EXPECT_EQ(popup->GetWidgetView()->GetOrigin().x, 0);
    // A bad size is not a reason to refuse the popup: it still opens.
    EXPECT_TRUE(Open());
}

TEST_F(KSGenericPopupTest, AnotherSizeAndADecorationLayout) {
    config.size = 0;
    // The decoration layout adds its objects to the frame's, so "Logo" is found in the popup
    // itself beside the background and the close button.
    config.popupLayoutName = "popups/Decoration";
    config.showBlackBackground = false;
    Show();
    EXPECT_NE(popup->GetLayoutObjectByName("SmallBg"), nullptr);
    EXPECT_NE(popup->GetLayoutObjectByName("CloseBtnSmallBg"), nullptr);
    EXPECT_NE(popup->GetLayoutObjectByName("Logo"), nullptr);
    EXPECT_FALSE(popup->getShowBlackBG());
}

// A feature's own widget: a container subclass with a container model.
class FeatureView : public KSGenericPopupContainerView {
public:
    // The log is borrowed from the fixture and must outlive the view.
    explicit FeatureView(Lines* log) : KSGenericPopupContainerView("FeatureView"), m_log(log) {}
    // Logs first and then passes on to the container, so a subclass can hook in without cutting
    // off the container's own handling.
    void OnInitcompleted() override {
        m_log->push_back("feature laid out");
        KSGenericPopupContainerView::OnInitcompleted();
    }

private:
    Lines* m_log;
};

TEST_F(KSGenericPopupTest, ACallersOwnWidgetIsShownInThePopup) {
    // The model is given the configuration's address before the custom fields are filled in, which
    // works because they are set before the popup is made.
    auto* model = new zobrin::KSGenericPopupContainerModel(&config);
    config.useCustomWidget = true;
    // The view and the model are handed over with the configuration, so the test releases neither
    // of them.
    config.customWidgetView = new FeatureView(&log);
    config.customWidgetModel = model;
    Show();
    EXPECT_EQ(popup->GetWidgetView(), config.customWidgetView);
    // The popup makes itself known to the hosted model.
    EXPECT_EQ(model->getPopup(), popup);
    EXPECT_EQ(log, (Lines{"feature laid out"}));
    // A custom view still loads the layout named in the configuration, so the usual objects are
    // there.
    EXPECT_NE(Container()->GetLayoutObjectByName("OkButton"), nullptr);
}

TEST_F(KSGenericPopupTest, TheCallerMayLetGoOfItsConfigurationOnceThePopupIsMade) {
    // Made on the heap so that it can be deleted while the popup lives on.
    auto* record = new KSGenericPopupConfiguration();
    record->widgetLayoutName = kWidgetLayout;
    record->labelTexts = engine::Dictionary::create();
    record->labelTexts->setObject(engine::String::create("Kept"), "PopupTitle");
    popup = new KSGenericPopup(record);
    delete record;
    // Draining drops the pool's reference to the texts as well. From here the dictionary is alive
    // only if the popup's copy holds a reference of its own.
    engine::AutoreleasePool::shared().drain();
    zobrin::KSPopupManager::GetInstance()->AddPopup(popup, false);
    Frames(3);
    EXPECT_EQ(Container()->GetLayoutObjectByName<zobrin::KSBMFontLabel>("PopupTitle"), nullptr)
        << "no font configuration: no label";
    // With no label to read, the kept text is checked through the popup's own configuration.
    EXPECT_EQ(popup->GetConfiguration().labelTexts->count(), 1u);
}

TEST_F(KSGenericPopupTest, AHostedModelMadeWithTheCallersConfigurationReadsThePopupsCopy) {
    auto* record = new KSGenericPopupConfiguration(config);
    record->useCustomWidget = true;
    // At this point the model points at the caller's record, which is deleted before the popup
    // loads.
    auto* model = new zobrin::KSGenericPopupContainerModel(record);
    record->customWidgetView = new FeatureView(&log);
    record->customWidgetModel = model;
    popup = new KSGenericPopup(record);
    delete record;
    zobrin::KSPopupManager::GetInstance()->AddPopup(popup, false);
    Frames(32);
    // Compares addresses, not contents. The popup must redirect the model to its own copy while
    // being constructed, or loading would read the deleted record.
    EXPECT_EQ(model->configuration, &popup->GetConfiguration());
    EXPECT_EQ(log, (Lines{"feature laid out"}));
}

TEST_F(KSGenericPopupTest, APopupGivenUpBeforeItIsShownGivesUpItsHostedWidget) {
    config.useCustomWidget = true;
    config.customWidgetView = new FeatureView(&log);
    config.customWidgetModel = new zobrin::KSGenericPopupContainerModel(&config);
    // This popup is not given to the queue, so the creation reference stays with the test and
    // releasing it destroys the popup.
    auto* unshown = new KSGenericPopup(&config);
    // Under the leak checker the view and the model must not outlive it.
    unshown->release();
    engine::AutoreleasePool::shared().drain();
    // The hosted view was destroyed without ever being laid out.
    EXPECT_TRUE(log.empty());
}

// ---- Texts from the game data, through the hub ----

class KSGenericPopupHubTest : public zbrtest::HubTest {};

TEST_F(KSGenericPopupHubTest, LabelsShowTheirTextsFromThePopupTextsSheet) {
    // The UI fixtures in the package, beside the certificate bundle.
    zbrtest::PackageUIFixtures(folders);
    // Installs the delegate before the test uses the hub and fills in the game data.
    InstallDelegate();
    engine::Dictionary* sheets = engine::Dictionary::create();
    engine::Array* rows = engine::Array::create();
    // The first text holds a backslash and an "n" as two characters, as a sheet would store them.
    // The label must show a real line break instead.
    for (const auto& row :
         {std::make_pair("PopupTitle", "Daily\\nBonus"), std::make_pair("PopupBody", "Come back")}) {
        engine::Dictionary* entry = engine::Dictionary::create();
        entry->setObject(zobrin::ZBRString::createWithString(row.first), "textKey");
        entry->setObject(zobrin::ZBRString::createWithString(row.second), "textValue");
        rows->addObject(entry);
    }
    sheets->setObject(rows, "popupTexts");
    kestova::KSGameDataManager::GetInstance()->setGameData(sheets);

    // No label texts are configured, so the labels take theirs from the sheet, matched by object
    // name against "textKey".
    KSGenericPopupConfiguration config;
    config.widgetLayoutName = kWidgetLayout;
    config.fontConfigFileName = kFontConfig;
    auto* popup = new KSGenericPopup(&config);
    hub->LoadPopup(popup, false, false);
    Frame();
    auto* view = dynamic_cast<KSGenericPopupContainerView*>(popup->GetWidgetView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetLayoutObjectByName<zobrin::KSBMFontLabel>("PopupTitle")->GetText(), "Daily\nBonus");
    EXPECT_EQ(view->GetLayoutObjectByName<zobrin::KSBMFontLabel>("PopupBody")->GetText(), "Come back");
    // The data manager is a singleton, so its data is cleared to keep these texts out of later
    // tests.
    kestova::KSGameDataManager::GetInstance()->setGameData(nullptr);
}

}  // namespace
