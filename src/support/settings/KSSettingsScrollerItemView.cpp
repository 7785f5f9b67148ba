/*
 * A tile keeps its switch state in the model and shows it as the button's frame. Loading fills the
 * state from the settings store, and a tap flips state and picture first and then sends the
 * feature name and analytics id through the controller. The controller sorts the tap by feature
 * name into sound, music or general feature. The tile does not write the store itself; that is
 * left to the receiver of the report.
 */
#include "support/settings/KSSettingsScrollerItemView.h"

#include "engine/String.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/text/KSBMFontLabel.h"

namespace kestova {

void KSSettingsScrollerItemModel::OnModelLoad() {
    // The store holds "on" and the model holds "off", hence the negation: a missing key reads
    // true, gives IsButtonOFF false and shows frame 0.
    IsButtonOFF = !zobrin::ZBRUserDefaults::standardUserDefaults()->getBool(FeatureName, true);
}

KSSettingsScrollerItemView::KSSettingsScrollerItemView(const std::string& widgetId,
                                                       const std::string& tileType)
    : KSWidgetView(widgetId), KSTile(tileType) {}

zobrin::ZBRDrawable* KSSettingsScrollerItemView::CreateCustomObject(engine::String* frameName,
                                                                    const zobrin::layoutData& entry,
                                                                    bool animated) {
    auto* item = GetModel<KSSettingsScrollerItemModel>();
    if (entry.name == "ItemBaseRect") {
        // The tile reports half its layout rectangle as its size: an entry 300 wide gives a
        // GetWidth of 150.
        tileWidth = entry.w / 2.0f;
        tileHeight = entry.h / 2.0f;
        InitWithLayoutData(entry);
    } else if (entry.name == "BtnOnOff") {
        if (button || !item) return nullptr;  // one button per tile
        button = zobrin::CreateObjectFromLayout<zobrin::KSButton>(frameName, entry, animated);
        button->SetCallback(this, engine::callfuncO_selector(&KSSettingsScrollerItemView::ProcessItemClick));
        // The feature name travels with the button and comes back as the value in
        // ProcessItemClick, so it must be set on the model before the layout is built.
        button->setCallbackValue(engine::String::create(item->getFeatureName()));
        button->SetAnimated(false);
        addDisplayChild(button);
        AddToInteractiveList(button);
    } else if (entry.name == "ItemText" && item) {
        LoadAndAddLabelFromConfig<zobrin::KSBMFontLabel>(item->getFeatureText(), frameName, entry);
    }
    return nullptr;
}

void KSSettingsScrollerItemView::OnViewLoad() {
    auto* item = GetModel<KSSettingsScrollerItemModel>();
    if (button && item) button->SetFrame(item->getIsButtonOFF() ? 1 : 0);
}

void KSSettingsScrollerItemView::ToggleButtonState() {
    auto* item = GetModel<KSSettingsScrollerItemModel>();
    if (!item) return;
    // The model changes before the frame is chosen, since the frame is read from the new state:
    // off becomes 1, on becomes 0.
    item->setIsButtonOFF(!item->getIsButtonOFF());
    if (button) button->SetFrame(item->getIsButtonOFF() ? 1 : 0);
}

void KSSettingsScrollerItemView::ProcessItemClick(engine::Object* value) {
    ToggleButtonState();
    auto* item = GetModel<KSSettingsScrollerItemModel>();
    auto* tile = GetController<KSSettingsScrollerItemController>();
    // By now the switch has already flipped, so without a controller the picture changes but
    // nothing is reported.
    if (!tile || !item) return;
    tile->OnScrollableItemClick(dynamic_cast<engine::String*>(value),
                                engine::String::create(item->getAnalyticsID()));
}

KSSettingsScrollerItemController::KSSettingsScrollerItemController(
    KSSettingsScrollerItemModel* model, KSSettingsScrollerItemView* view, const std::string& name,
    KSSettingsScrollerControllerDelegate* delegate)
    : KSWidgetController(model, view, name), m_delegate(delegate) {}

void KSSettingsScrollerItemController::OnScrollableItemClick(engine::String* name,
                                                             engine::String* analyticsId) {
    // A tap whose value was not a string arrives here as a null name and is dropped; a missing
    // analytics id is sent on as empty text.
    if (!m_delegate || !name) return;
    const std::string feature = name->getString();
    if (feature == "AudioEffects")
        m_delegate->OnSoundClicked();
    else if (feature == "AudioMusic")
        m_delegate->OnMusicClicked();
    else
        m_delegate->OnFeatureClicked(feature, analyticsId ? analyticsId->getString() : "");
}

}  // namespace kestova
