/*
 * Runs a popup from a copied configuration record, from construction to the removal of its
 * controller. LoadContent sets up the widget view, its model and the controller, and only then
 * loads the frame layout, because CreateCustomObject positions the view when it meets the widget
 * holder entry. Update drives the container through the controller's RefreshUI. Closing has two
 * routes: ClosePopUp runs the close action first, and CloseViaNotification goes straight to the
 * base class. The observer and the controller are each let go by UnloadContent, or by the
 * destructor if unloading did not happen.
 */
#include "framework/ui/KSGenericPopup.h"

#include "framework/core/ZBRNotificationCenter.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/KSGenericPopupContainer.h"
#include "framework/ui/ZBRGameServices.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/widgets/KSWidgetsManager.h"

namespace zobrin {

namespace {

// Any other size gives an empty name, and CreateCustomObject then rejects every entry, so it makes
// no frame or close button and places no widget.
std::string BackgroundForSize(int32_t size) {
    switch (size) {
        case 0:
            return KSGenericPopupConfiguration::SmallPopup;
        case 1:
            return KSGenericPopupConfiguration::MediumPopup;
        case 2:
            return KSGenericPopupConfiguration::BigPopup;
        case 3:
            return KSGenericPopupConfiguration::ExtraBigPopup;
        default:
            return std::string();
    }
}

void RetainIfSet(engine::Object* object) {
    if (object) object->retain();
}

void ReleaseIfSet(engine::Object* object) {
    if (object) object->release();
}

}  // namespace

KSGenericPopupButtonData::KSGenericPopupButtonData(engine::Object* buttonTarget,
                                                   engine::SEL_CallFuncO buttonCallback,
                                                   engine::Object* value)
    : target(buttonTarget), callback(buttonCallback), callbackValue(value) {
    RetainIfSet(callbackValue);
}

KSGenericPopupButtonData::~KSGenericPopupButtonData() {
    ReleaseIfSet(callbackValue);
}

// Copying the record copies its strings but only the pointers to its dictionaries and custom
// widget, hence the retains, which the destructor balances. A null configuration leaves the
// defaults, so size 1 gives "MediumBg".
KSGenericPopup::KSGenericPopup(const KSGenericPopupConfiguration* configuration) : KSPopupScreen(true, true) {
    if (configuration) m_configuration = *configuration;
    // Held for as long as the popup may read them.
    RetainIfSet(m_configuration.buttons);
    RetainIfSet(m_configuration.genericButtons);
    RetainIfSet(m_configuration.labelTexts);
    m_backgroundName = BackgroundForSize(m_configuration.size);
}

KSGenericPopup::~KSGenericPopup() {
    if (m_observingClose)
        ZBRNotificationCenter::sharedNotificationCenter()->removeObserver(
            this, m_configuration.closeNotificationName.c_str());
    if (m_containerController) KSWidgetsManager::RemoveController(m_containerController);
    // Never loaded: the hosted widget was given to the popup and nobody else has it.
    if (!m_widgetView && m_configuration.useCustomWidget) {
        // The model is deleted separately because it passes to the view only in LoadContent.
        if (m_configuration.customWidgetView) m_configuration.customWidgetView->Destroy();
        delete m_configuration.customWidgetModel;
    }
    ReleaseIfSet(m_configuration.buttons);
    ReleaseIfSet(m_configuration.genericButtons);
    ReleaseIfSet(m_configuration.labelTexts);
}

void KSGenericPopup::SetCloseAction(engine::Object* target, engine::SEL_CallFunc action) {
    m_closeTarget = target;
    m_closeAction = action;
}

void KSGenericPopup::EnablePulsatingAnimationInButtons(const std::string& buttonName) {
    // The cast gives null before loading. The name is then parked, and the container's
    // OnInitcompleted applies and clears it once its objects exist.
    auto* container = dynamic_cast<KSGenericPopupContainerView*>(m_widgetView);
    if (container && container->GetinitLoadCompletedStatus()) {
        container->EnablePulsatingAnimationInButtons(buttonName);
        return;
    }
    m_pendingPulsatingButton = buttonName;
}

void KSGenericPopup::ClosePopUp() {
    if (m_closeTarget && m_closeAction) (m_closeTarget->*m_closeAction)();
    KSPopupScreen::ClosePopUp();
}

void KSGenericPopup::CloseViaNotification(engine::Object*) {
    // Closed already (its button, the back button or an earlier post).
    if (getExitingPopUp() || getExited()) return;
    // The qualified call bypasses this class's ClosePopUp, and with it the close action.
    KSPopupScreen::ClosePopUp();
}

void KSGenericPopup::CloseButtonPressed(engine::Object*) {
    ClosePopUp();
}

void KSGenericPopup::LoadContent() {
    if (!m_configuration.closeNotificationName.empty()) {
        ZBRNotificationCenter::sharedNotificationCenter()->addObserver(
            this, engine::callfuncO_selector(&KSGenericPopup::CloseViaNotification),
            m_configuration.closeNotificationName.c_str(), nullptr);
        m_observingClose = true;
    }
    ZBRGameServices::Get()->SetVisibleHTMLViews(false);
    KSPopupScreen::LoadContent();

    KSWidgetModel* model = nullptr;
    if (m_configuration.useCustomWidget) {
        m_widgetView = m_configuration.customWidgetView;
        model = m_configuration.customWidgetModel;
    }
    // Either half may be absent: a custom view without a model gets the standard container model,
    // and a custom model without a view gets the standard view.
    if (!m_widgetView) m_widgetView = new KSGenericPopupContainerView(kContainerWidgetId);
    if (!model) model = new KSGenericPopupContainerModel(&m_configuration);
    if (auto* containerModel = dynamic_cast<KSGenericPopupContainerModel*>(model)) {
        containerModel->setPopup(this);
        // A hosted model may have been made with its creator's configuration,
        // which is gone by now; the popup's copy is the one to read.
        containerModel->configuration = &m_configuration;
    }
    // The layout goes into the model and the fonts into the view before the two are joined, so
    // both are in place when the container lays itself out on a later refresh.
    if (!m_configuration.widgetLayoutName.empty()) model->AddLayout(m_configuration.widgetLayoutName, 1);
    m_widgetView->LoadFontConfig(m_configuration.fontConfigFileName, "");
    // From here the view owns the model.
    m_widgetView->LazyInitWithModel(model);

    m_containerController = new KSGenericPopupContainerController(model, m_widgetView, kControllerName);
    // Created here if need be: a registry that does not exist would not delete the controller later.
    KSWidgetsManager::GetInstance();
    KSWidgetsManager::AddController(m_containerController, kControllerName);

    // m_widgetView has to be set by now, or CreateCustomObject would skip the "WidgetHolder" entry
    // and the view would not get its layout data.
    LoadLayout(kLayoutName, 1);
    if (!m_configuration.popupLayoutName.empty()) LoadLayout(m_configuration.popupLayoutName, 1);

    if (m_configuration.showCloseButton && m_configuration.buttons && !m_backgroundName.empty()) {
        // The dictionary key has no size ending but the layout object does: with size 2 the key
        // "CloseBtn" wires the object "CloseBtnBigBg".
        auto* data =
            dynamic_cast<KSGenericPopupButtonData*>(m_configuration.buttons->objectForKey("CloseBtn"));
        KSButton* close = GetLayoutObjectByName<KSButton>("CloseBtn" + m_backgroundName);
        if (data && close) {
            // From now on the entry's callback, not ClosePopUp, answers the close button.
            close->SetCallback(data->target, data->callback);
            // Replaces the margin of a full button size set in CreateCustomObject with a tenth of
            // it: 10 instead of 100 for a button 100 wide.
            close->SetTouchExtraOffsetX(close->GetWidth() / 10);
            close->SetTouchExtraOffsetY(close->GetHeight() / 10);
        }
    }
    setShowBlackBG(m_configuration.showBlackBackground);
    // CreateCustomObject only positions the view, so it joins the display and interactive lists
    // here, after the frame's objects.
    addDisplayChild(m_widgetView);
    AddToInteractiveList(m_widgetView);
}

void KSGenericPopup::UnloadContent() {
    if (m_observingClose) {
        ZBRNotificationCenter::sharedNotificationCenter()->removeObserver(
            this, m_configuration.closeNotificationName.c_str());
        m_observingClose = false;
    }
    ZBRGameServices::Get()->SetVisibleHTMLViews(true);
    KSPopupScreen::UnloadContent();
    if (m_containerController) {
        KSWidgetsManager::RemoveController(m_containerController);
        // Cleared so that neither Update nor the destructor touches a controller the registry has
        // deleted.
        m_containerController = nullptr;
    }
}

void KSGenericPopup::Update(int64_t now) {
    KSPopupScreen::Update(now);
    if (m_containerController) m_containerController->RefreshUI();
}

ZBRDrawable* KSGenericPopup::CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                                bool animated) {
    // One layout can hold the objects of several sizes, and only those ending in this size's name
    // pass: size 0 takes "SmallBg", "CloseBtnSmallBg" and "WidgetHolderSmallBg".
    if (m_backgroundName.empty()) return nullptr;
    if (entry.type == "BG") {
        if (entry.name != m_backgroundName) return nullptr;
        auto* background = CreateObjectFromLayout<ZBRBasicObject>(frameName, entry, animated);
        addDisplayChild(background);
        return background;
    }
    if (entry.name == "CloseBtn" + m_backgroundName) {
        if (!m_configuration.showCloseButton) return nullptr;
        auto* close = CreateObjectFromLayout<KSButton>(frameName, entry, animated);
        close->SetCallback(this, engine::callfuncO_selector(&KSGenericPopup::CloseButtonPressed));
        close->SetTouchExtraOffsetX(close->GetWidth());
        close->SetTouchExtraOffsetY(close->GetHeight());
        addDisplayChild(close);
        AddToInteractiveList(close);
        return close;
    }
    if (entry.name == "WidgetHolder" + m_backgroundName && m_widgetView) {
        m_widgetView->InitWithLayoutData(entry);
        return m_widgetView;
    }
    return nullptr;
}

}  // namespace zobrin
