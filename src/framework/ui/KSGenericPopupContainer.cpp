/*
 * Turns the container layout's entries into labels, buttons and reward backgrounds, then fills
 * them from the popup's configuration. CreateCustomObject makes the objects as the layout
 * describes them. OnInitcompleted relies on those objects being there: it matches the
 * configuration's dictionary keys with layout object names to set texts, callbacks and captions. A
 * pulsation asked for earlier is collected from the popup last. Both the configuration and the
 * popup are reached through the model.
 */
#include "framework/ui/KSGenericPopupContainer.h"

#include "engine/Dictionary.h"
#include "engine/String.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRString.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/KSGenericPopup.h"
#include "framework/ui/KSPopupTextsManager.h"
#include "framework/ui/ZBRGameServices.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/controls/KSGenericButton.h"
#include "framework/ui/text/CustomFontVO.h"
#include "framework/ui/text/KSBMFontLabel.h"

namespace zobrin {

namespace {

constexpr const char* kCoinFlyNotification = "CoinFlyCoordinates";

// "KSGenericPopup_00/<name>": a frame of the popup's own sheet.
engine::String* PopupFrame(const std::string& name) {
    return engine::String::create(std::string(KSGenericPopup::kLayoutName) + "_00/" + name);
}

}  // namespace

// The model's own pointer wins, and the popup's copy serves when that pointer is null. The result
// is null when the model is of another class or has neither, so callers must test it.
const KSGenericPopupConfiguration* KSGenericPopupContainerView::Configuration() const {
    auto* containerModel = dynamic_cast<KSGenericPopupContainerModel*>(model);
    if (!containerModel) return nullptr;
    if (containerModel->configuration) return containerModel->configuration;
    KSGenericPopup* popup = containerModel->getPopup();
    return popup ? &popup->GetConfiguration() : nullptr;
}

ZBRDrawable* KSGenericPopupContainerView::CreateCustomObject(engine::String* frameName,
                                                             const layoutData& entry, bool animated) {
    if (entry.type == "Label") {
        // The entry's name is the popup-text key.
        KSPopupTextsManager* texts = ZBRGameServices::Get()->GetPopupTextsManager();
        // Without a texts manager the label starts empty; a labelTexts entry for the same name
        // replaces this text in OnInitcompleted.
        const std::string text = texts ? texts->GetPopupText(entry.name) : std::string();
        return LoadAndAddLabelFromConfig<KSBMFontLabel>(text, frameName, entry);
    }
    if (entry.type == "Button") {
        auto* button = CreateObjectFromLayout<KSButton>(frameName, entry, animated);
        addDisplayChild(button);
        AddToInteractiveList(button);
        // The position is posted while the button is being created, not when it is tapped, so an
        // observer has to be registered before the container is laid out. The layout position is
        // cut to whole units before conversion, and each coordinate is boxed because the
        // dictionary stores objects.
        if (entry.name.find("CoinFly") != std::string::npos) {
            // Where the free-coins flight starts, on the screen.
            auto* point = engine::Dictionary::create();
            point->setObject(ZBRString::createWithFloat(
                                 static_cast<float>(GetWorldCoordinateX(static_cast<int>(entry.x)))),
                             "XValue");
            point->setObject(ZBRString::createWithFloat(
                                 static_cast<float>(GetWorldCoordinateY(static_cast<int>(entry.y)))),
                             "YValue");
            ZBRNotificationCenter::sharedNotificationCenter()->postNotification(kCoinFlyNotification, point,
                                                                                false);
        }
        return button;
    }
    if (entry.type.find("Generic") != std::string::npos && entry.type.find("Btn") != std::string::npos) {
        // Removing the 7 letters of "Generic" leaves the frame name: a type "GenericGreenBtn"
        // would give "GreenBtn", and so the frame "KSGenericPopup_00/GreenBtn".
        std::string frame = entry.type;
        frame.erase(frame.find("Generic"), 7);
        auto* button = new KSGenericButton();
        button->InitFromLayout(PopupFrame(frame), entry, false);
        addDisplayChild(button);
        AddToInteractiveList(button);
        return button;
    }
    if (entry.type.find("RewardBg") != std::string::npos) {
        auto* background = new ZBRBasicObject();
        // Here the frame comes from the entry's name, not from its type as for the generic
        // buttons.
        background->InitFromLayout(PopupFrame(entry.name), entry, false);
        addDisplayChild(background);
        // Starts hidden, so it has to be made visible before the player sees it.
        background->SetVisible(false);
        return background;
    }
    return nullptr;
}

void KSGenericPopupContainerView::OnInitcompleted() {
    const KSGenericPopupConfiguration* configuration = Configuration();
    if (configuration && configuration->labelTexts) {
        for (const auto& entry : *configuration->labelTexts) {
            auto* text = dynamic_cast<engine::String*>(entry.object);
            // A key without a label of that name, or a value that is not a string, is passed over,
            // and the label keeps its first text.
            KSBMFontLabel* label = GetLayoutObjectByName<KSBMFontLabel>(entry.key);
            if (text && label) label->SetText(text->getString());
        }
    }
    if (configuration && configuration->buttons) {
        for (const auto& entry : *configuration->buttons) {
            auto* data = dynamic_cast<KSGenericPopupButtonData*>(entry.object);
            KSButton* button = GetLayoutObjectByName<KSButton>(entry.key);
            if (!data || !button) continue;
            button->SetCallback(data->target, data->callback);
            if (data->callbackValue) button->setCallbackValue(data->callbackValue);
        }
    }
    if (configuration && configuration->genericButtons) {
        for (const auto& entry : *configuration->genericButtons) {
            auto* data = dynamic_cast<KSGenericPopupGenericButtonData*>(entry.object);
            KSGenericButton* button = GetLayoutObjectByName<KSGenericButton>(entry.key);
            if (!data || !button) continue;
            button->SetCallback(data->target, data->callback);
            const std::string font =
                fontManager ? fontManager->GetFontNameForLabelName(entry.key) : std::string();
            CustomFontVO* record = GetCustomFontVOFromConfig(entry.key);
            // The caption needs both a font name and a size record; if either is missing the
            // callback stays set but no caption is loaded.
            if (!font.empty() && record) button->LoadBtnLabel(data->labelText, font, record->getFontSize());
        }
    }
    auto* containerModel = dynamic_cast<KSGenericPopupContainerModel*>(model);
    KSGenericPopup* popup = containerModel ? containerModel->getPopup() : nullptr;
    if (popup && !popup->getIsBtnPulsating().empty()) {
        EnablePulsatingAnimationInButtons(popup->getIsBtnPulsating());
        // Cleared after use so that a later initialisation does not apply the same request again.
        popup->setIsBtnPulsating("");
    }
}

void KSGenericPopupContainerView::EnablePulsatingAnimationInButtons(const std::string& buttonName) {
    // A name that matches no button is ignored.
    if (KSButton* button = GetLayoutObjectByName<KSButton>(buttonName)) button->EnablePulsatingAnimation();
}

}  // namespace zobrin
