// The popup features raise without a popup class of their own: a frame of
// one of four sizes from the layout "KSGenericPopup", an optional close button
// and backdrop, and one widget inside the frame, either the generic container
// (labels and buttons wired from the configuration) or a view and model the
// caller supplies. While it is open the web-game views are hidden.
// Ownership: the popup keeps its own copy of the configuration record and a
// reference to each of its dictionaries, so the caller may let go of them
// once the popup is made; the widget view (and through it its model) belongs
// to the popup's display list from loading on; the container controller is
// registered with the widget registry, which deletes it at unloading.
#pragma once

#include "engine/Dictionary.h"
#include "engine/Object.h"
#include "framework/ui/KSPopupScreen.h"

#include <cstdint>
#include <string>
#include <utility>

namespace zobrin {

class KSGenericPopupContainerController;
class KSWidgetModel;
class KSWidgetView;

struct KSGenericPopupConfiguration {
    // Background object of each size; also the ending of the size's close
    // button ("CloseBtn" + name) and widget holder ("WidgetHolder" + name).
    static constexpr const char* SmallPopup = "SmallBg";
    static constexpr const char* MediumPopup = "MediumBg";
    static constexpr const char* BigPopup = "BigBg";
    static constexpr const char* ExtraBigPopup = "ExtraBigBg";

    bool showCloseButton = true;
    // 0 small, 1 medium, 2 big, 3 extra big.
    int32_t size = 1;
    bool showBlackBackground = true;
    // When set, posting this notification closes the popup.
    std::string closeNotificationName;
    // A second layout loaded into the popup after the frame.
    std::string popupLayoutName;
    // The container model's layout ("..._layout_widget").
    std::string widgetLayoutName;
    // The container view's font configuration ("...FontConfig.json").
    std::string fontConfigFileName;
    // Button name to KSGenericPopupButtonData.
    engine::Dictionary* buttons = nullptr;
    // Generic-button name to KSGenericPopupGenericButtonData.
    engine::Dictionary* genericButtons = nullptr;
    // Label name to the engine string it shows.
    engine::Dictionary* labelTexts = nullptr;
    // Show the two views below instead of building the container.
    bool useCustomWidget = false;
    // A KSGenericPopupContainerView subclass and a KSGenericPopupContainerModel subclass.
    KSWidgetView* customWidgetView = nullptr;
    KSWidgetModel* customWidgetModel = nullptr;
};

// What a button of the container (or the close button) calls when tapped.
// The target is not retained; the callback value is.
class KSGenericPopupButtonData : public engine::Object {
public:
    KSGenericPopupButtonData(engine::Object* target, engine::SEL_CallFuncO callback,
                             engine::Object* callbackValue = nullptr);
    ~KSGenericPopupButtonData() override;

    engine::Object* target;
    engine::SEL_CallFuncO callback;
    engine::Object* callbackValue;
};

// A captioned button of the container: its target, callback and caption.
class KSGenericPopupGenericButtonData : public engine::Object {
public:
    KSGenericPopupGenericButtonData(engine::Object* buttonTarget, engine::SEL_CallFuncO buttonCallback,
                                    std::string caption)
        : target(buttonTarget), callback(buttonCallback), labelText(std::move(caption)) {}

    engine::Object* target;
    engine::SEL_CallFuncO callback;
    std::string labelText;
};

class KSGenericPopup : public KSPopupScreen {
public:
    static constexpr const char* kLayoutName = "KSGenericPopup";
    static constexpr const char* kControllerName = "SettingsController";
    static constexpr const char* kContainerWidgetId = "SettingsWidgetView";

    // Tweened, with sounds. A null configuration is the default one.
    explicit KSGenericPopup(const KSGenericPopupConfiguration* configuration);
    ~KSGenericPopup() override;

    // Run when the popup closes through ClosePopUp (close or back button);
    // a null target removes it.
    void SetCloseAction(engine::Object* target, engine::SEL_CallFunc action);
    // The named container button pulses; asked before the container is laid
    // out, the name waits (a later request replaces it).
    void EnablePulsatingAnimationInButtons(const std::string& buttonName);
    virtual std::string getIsBtnPulsating() { return m_pendingPulsatingButton; }
    virtual void setIsBtnPulsating(const std::string& buttonName) { m_pendingPulsatingButton = buttonName; }

    // The close action, then the popup screen's closing.
    void ClosePopUp() override;
    // Observer of the close notification: closes without the close action.
    void CloseViaNotification(engine::Object* unused);
    // Observer target of the frame's close button.
    void CloseButtonPressed(engine::Object* unused);

    void LoadContent() override;
    void UnloadContent() override;
    // Refreshes the container every frame (its first refresh lays it out).
    void Update(int64_t now) override;
    using KSPopupScreen::CreateCustomObject;
    ZBRDrawable* CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                    bool animated) override;

    const KSGenericPopupConfiguration& GetConfiguration() const { return m_configuration; }
    const std::string& GetBackgroundName() const { return m_backgroundName; }
    KSWidgetView* GetWidgetView() const { return m_widgetView; }
    KSGenericPopupContainerController* GetContainerController() const { return m_containerController; }

private:
    KSGenericPopupConfiguration m_configuration;
    KSGenericPopupContainerController* m_containerController = nullptr;
    engine::Object* m_closeTarget = nullptr;
    engine::SEL_CallFunc m_closeAction = nullptr;
    std::string m_pendingPulsatingButton;
    std::string m_backgroundName;
    KSWidgetView* m_widgetView = nullptr;
    bool m_observingClose = false;
};

}  // namespace zobrin
