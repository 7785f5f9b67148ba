/*
 * Runs a general message widget whose buttons, labels and coin icon come from the layout and whose
 * texts and events come from its model. CreateCustomObject looks a button up in a table that ties
 * its type to a handler. Most handlers end in CloseParent, which asks the enclosing popup to
 * close. The bet-unlock type additionally reports its trigger, click and close to analytics and
 * raises events of its own.
 */
#include "casino/GenericInfoWidget.h"

#include "account/KSSocialLoginAdapter.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "casino/GenericInfoWidgetModel.h"
#include "casino/KSCasinoManager.h"
#include "engine/Log.h"
#include "framework/core/ZBRUtils.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "game/data/KSMachineVO.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameDelegate.h"

#include <string>

namespace zobrin {

namespace {

using Callback = void (GenericInfoWidget::*)(engine::Object*);

// Ties the type of a layout entry to the method its button calls.
struct ButtonKind {
    const char* type;
    Callback callback;
};

// A new kind of button needs a row here, as an unlisted type creates nothing. "ContinueBtn" and
// "TryAgainBtn" share a handler and so behave alike.
const ButtonKind kButtons[] = {
    {"FBConnectBtn", &GenericInfoWidget::OnFBConnectButtonClicked},
    {"ContinueBtn", &GenericInfoWidget::OnContinueButtonClicked},
    {"TryAgainBtn", &GenericInfoWidget::OnContinueButtonClicked},
    {"ContactUs", &GenericInfoWidget::OnContactUsButtonClicked},
    {"PlayBtn", &GenericInfoWidget::OnPlayButtonClicked},
    {"ReconnectBtn", &GenericInfoWidget::OnReconnectBtnClicked},
};

}  // namespace

GenericInfoWidget::GenericInfoWidget(const std::string& type) : KSWidgetView(kWidgetId), widgetType(type) {
    // Reported at construction, before a model or layout is involved.
    if (widgetType == kBetUnlock) TrackBetUnlock("trigger");
}

void GenericInfoWidget::OnViewUnload() {
    auto* infoModel = GetModel<GenericInfoWidgetModel>();
    // The event is optional: an empty name, or no model, raises nothing.
    if (infoModel && !infoModel->unloadEvent.empty())
        kestova::KSGame::GetInstance()->HandleEvent(infoModel->unloadEvent);
}

void GenericInfoWidget::ClosingParent() {
    // Other types close without analytics or an event.
    if (widgetType != kBetUnlock) return;
    TrackBetUnlock("close");
    kestova::KSGame::GetInstance()->HandleEvent("BETUNLOCK_CLOSEPOPUP");
}

ZBRDrawable* GenericInfoWidget::CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                                   bool animated) {
    auto* infoModel = GetModel<GenericInfoWidgetModel>();
    // In these layouts the entry's name gives the kind of object and its type says which one it
    // is. RoomInfoView reads the two fields the other way round.
    if (entry.name == "Button") {
        for (const ButtonKind& kind : kButtons) {
            if (entry.type != kind.type) continue;
            auto* button = CreateObjectFromLayout<KSButton>(frameName, entry, animated);
            // The cast turns a pointer to this class's method into the engine's general callback
            // type. That holds only while the target passed along is a GenericInfoWidget, as
            // `this` is.
            button->SetCallback(this, static_cast<engine::SEL_CallFuncO>(kind.callback));
            addDisplayChild(button);
            AddToInteractiveList(button);
            return button;
        }
        return nullptr;
    }
    if (entry.name == "Label") {
        // A label needs both the font settings and the model's texts; without either, the entry is
        // passed over.
        if (!GetPlatformFontAssetManager() || !infoModel) return nullptr;
        std::string text;
        if (entry.type == "Title") {
            text = infoModel->title;
        } else if (entry.type == "Message") {
            text = infoModel->message;
        } else if (entry.type == "BetValue") {
            // The bet value is a number in the model, so it is formatted here, while title and
            // message are used as they are.
            text = ZBRUtils::FormatWithCommas(infoModel->betValue);
        } else {
            // Leaves before a label is made, so an unknown type does not put an empty label on the
            // screen.
            return nullptr;
        }
        KSBMFontLabel* label = LoadLabelFromConfig<KSBMFontLabel>(text, frameName, entry);
        if (!label) return nullptr;
        label->SetOrigin(engine::Point{entry.x, entry.y});
        addDisplayChild(label);
        return label;
    }
    if (entry.name == "Icon" && entry.type == "Coin") {
        auto* coin = CreateObjectFromLayout<ZBRBasicObject>(frameName, entry, animated);
        addDisplayChild(coin);
        coin->SetVisible(true);
        return coin;
    }
    return nullptr;
}

void GenericInfoWidget::OnContinueButtonClicked(engine::Object*) {
    engine::log("On continue now button clicked");
    // The close is requested before the model's event goes out. The event is optional here too.
    CloseParent();
    auto* infoModel = GetModel<GenericInfoWidgetModel>();
    if (infoModel && !infoModel->continueEvent.empty())
        kestova::KSGame::GetInstance()->HandleEvent(infoModel->continueEvent);
}

void GenericInfoWidget::OnContactUsButtonClicked(engine::Object*) {
    engine::log("On contact now button clicked");
    CloseParent();
}

void GenericInfoWidget::OnFBConnectButtonClicked(engine::Object*) {
    kestova::KSSocialLoginAdapter::GetInstance()->ShowFacebookLogin("", "", nullptr);
    CloseParent();
}

void GenericInfoWidget::OnPlayButtonClicked(engine::Object*) {
    engine::log("On play now button clicked");
    // For a bet unlock the click is tracked and the event raised before the popup is asked to
    // close; other types just close.
    if (widgetType == kBetUnlock) {
        TrackBetUnlock("click");
        kestova::KSGame::GetInstance()->HandleEvent("BETUNLOCK_CLOSE_PLAYMAXBET");
    }
    CloseParent();
}

void GenericInfoWidget::OnReconnectBtnClicked(engine::Object*) {
    // A second tap before the reload has torn the screens down would start a second loading.
    if (reloadRequested) return;
    // Set before the loading starts, so a tap during that call is already turned away by the test
    // above.
    reloadRequested = true;
    kestova::KSGame::GetInstance()->InitiateLoading(true, false);
}

void GenericInfoWidget::CloseParent() {
    // A widget that sits in no popup has nothing to close, so the request is logged and dropped.
    if (!parent) {
        engine::log("[GenericInfoWidget] no popup to close");
        return;
    }
    parent->TriggerClose();
}

void GenericInfoWidget::TrackBetUnlock(const std::string& action) const {
    kestova::KSGameDelegate* delegate = kestova::KSGame::GetKSGameDelegate();
    // Without a delegate or an active machine the label is just "open_from_"; with machine "m12"
    // it is "open_from_m12".
    kestova::KSMachineVO* machine = delegate ? delegate->getActiveMachine() : nullptr;
    kestova::KSCasinoManager* casino = kestova::KSCasinoManager::GetInstance();
    // Currency and XP are read at the time of the call, so trigger, click and close each report
    // the balance of their own moment.
    kestova::KestovaAnalyticsManager::GetInstance()->TrackGUI(
        "max_bet_unlocked", action, "open_from_" + (machine ? machine->machine_identifier : std::string()),
        std::to_string(casino->GetPrimaryCurrency()), std::to_string(casino->GetXP()), "", 3, "", "");
}

}  // namespace zobrin
