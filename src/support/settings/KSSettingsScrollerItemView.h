// One switch tile of the settings scroller: a label and an on/off button.
// A tap flips the button's picture and reports the tile to the settings
// widget through KSSettingsScrollerControllerDelegate, which does the real
// work (volumes, settings store, analytics). The settings widget makes the
// triple, the widgets manager owns the controller, the scroller the view,
// the view its model.
#pragma once

#include "framework/ui/controls/KSTile.h"
#include "framework/ui/widgets/KSWidgetController.h"
#include "framework/ui/widgets/KSWidgetModel.h"
#include "framework/ui/widgets/KSWidgetView.h"

#include <cstdint>
#include <string>

namespace zobrin {
class KSButton;
}  // namespace zobrin

namespace kestova {

// What the tiles report; the settings widget view implements it.
class KSSettingsScrollerControllerDelegate {
public:
    virtual void OnMusicClicked() = 0;
    virtual void OnSoundClicked() = 0;
    virtual void OnFeatureClicked(const std::string& featureName, const std::string& analyticsId) = 0;

protected:
    ~KSSettingsScrollerControllerDelegate() = default;
};

class KSSettingsScrollerItemModel : public zobrin::KSWidgetModel {
public:
    ~KSSettingsScrollerItemModel() override = default;
    // The switch shows off when the store holds false under the feature name (default on).
    void OnModelLoad() override;
    void OnModelUnload() override {}
    virtual std::string getFeatureName() { return FeatureName; }
    virtual void setFeatureName(const std::string& value) { FeatureName = value; }
    virtual std::string getFeatureText() { return FeatureText; }
    virtual void setFeatureText(const std::string& value) { FeatureText = value; }
    virtual std::string getAnalyticsID() { return AnalyticsID; }
    virtual void setAnalyticsID(const std::string& value) { AnalyticsID = value; }
    virtual bool getIsButtonOFF() { return IsButtonOFF; }
    virtual void setIsButtonOFF(bool value) { IsButtonOFF = value; }

private:
    std::string FeatureName;
    std::string FeatureText;
    std::string AnalyticsID;
    bool IsButtonOFF = false;
};

class KSSettingsScrollerItemView : public zobrin::KSWidgetView, public zobrin::KSTile {
public:
    KSSettingsScrollerItemView(const std::string& widgetId, const std::string& tileType);
    ~KSSettingsScrollerItemView() override = default;

    void Draw() override { KSWidgetView::Draw(); }
    void OnInitcompleted() override {}
    // The button shows frame 1 while the switch is off, else frame 0.
    void OnViewLoad() override;
    void OnViewUnload() override {}
    void OnViewUpdate() override {}
    int32_t GetWidth() override { return static_cast<int32_t>(tileWidth); }
    int32_t GetHeight() override { return static_cast<int32_t>(tileHeight); }
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;

    // The button's callback; the value is the feature name.
    void ProcessItemClick(engine::Object* value);
    void ToggleButtonState();

    zobrin::KSButton* GetButton() const { return button; }

private:
    float tileWidth = 0;
    float tileHeight = 0;
    zobrin::KSButton* button = nullptr;
};

class KSSettingsScrollerItemController : public zobrin::KSWidgetController {
public:
    static constexpr const char* kNamePrefix = "SettingsScrollerController";

    KSSettingsScrollerItemController(KSSettingsScrollerItemModel* model, KSSettingsScrollerItemView* view,
                                     const std::string& name, KSSettingsScrollerControllerDelegate* delegate);
    ~KSSettingsScrollerItemController() override = default;
    void OnControllerAdded() override {}
    void OnControllerRemoved() override {}

    void OnScrollableItemClick(engine::String* name, engine::String* analyticsId);

private:
    KSSettingsScrollerControllerDelegate* m_delegate;
};

}  // namespace kestova
