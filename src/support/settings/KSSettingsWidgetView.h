// The settings popup's one widget: a vertical scroller of switch tiles built
// from "SettingsScrollerConfig.json" (music, effects and feature switches),
// the buttons for restore, support, terms, privacy, like-us, rate-us, account
// and close, and the player id and version labels. A switch takes effect at
// once (volume, hub flags, store) and is handed to the popup; music and
// effects reach the store when the popup closes through its close or account
// button. The popup owns the view through its display list; the view owns
// its model and, as a child widget, the scroller; the widgets manager owns
// the controllers.
#pragma once

#include "engine/Dictionary.h"
#include "framework/ui/widgets/KSWidgetController.h"
#include "framework/ui/widgets/KSWidgetModel.h"
#include "framework/ui/widgets/KSWidgetView.h"
#include "framework/ui/widgets/KSWidgetViewParentWrapper.h"
#include "support/settings/KSSettingsScrollerItemView.h"

#include <map>
#include <string>
#include <vector>

namespace zobrin {
class KSButton;
class KSTileScroller;
}  // namespace zobrin

namespace kestova {

// What the settings widget tells its popup.
class KSSettingsWidgetViewDelegate {
public:
    virtual void NotifySettingsClose() = 0;
    virtual void OpenPlayerSupport() = 0;
    virtual void RestorePurchase() = 0;
    virtual void VolumeUpdated(bool musicOn, bool effectsOn) = 0;
    virtual void FeatureUpdated(const std::string& featureName, bool on) = 0;
    virtual void LikeUsTapped() = 0;
    virtual void RateUsTapped() = 0;

protected:
    ~KSSettingsWidgetViewDelegate() = default;
};

class KSSettingsWidgetModel : public zobrin::KSWidgetModel {
public:
    static constexpr const char* SETTINGS_SCROLLER_CONFIG = "SettingsScrollerConfig.json";

    ~KSSettingsWidgetModel() override;
    // Reads the tile file; a missing or malformed file leaves no data (no tiles).
    void OnModelLoad() override;
    void OnModelUnload() override { setScrollerData(nullptr); }
    virtual engine::Dictionary* getScrollerData() { return scrollerData; }
    // Retains the new dictionary, releases the old one.
    virtual void setScrollerData(engine::Dictionary* data);

private:
    engine::Dictionary* scrollerData = nullptr;
};

class KSSettingsWidgetView : public zobrin::KSWidgetView,
                             public KSSettingsScrollerControllerDelegate,
                             public zobrin::KSWidgetViewParentWrapper {
public:
    static constexpr const char* MUSIC_VOLUME = "AudioMusic";
    static constexpr const char* SOUND_VOLUME = "AudioEffects";
    static constexpr const char* RATED_GAME_VERSION = "RatedGameVersion";

    KSSettingsWidgetView(const std::string& widgetId, const std::string& termsAddress,
                         const std::string& privacyAddress, bool restore);
    ~KSSettingsWidgetView() override;

    void OnInitcompleted() override;
    void OnViewLoad() override {}
    void OnViewUnload() override;
    void OnViewUpdate() override;
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;

    void OnMusicClicked() override;
    void OnSoundClicked() override;
    void OnFeatureClicked(const std::string& featureName, const std::string& analyticsId) override;

    void RestoreClicked(engine::Object* unused);
    void PlayerSupportClicked(engine::Object* unused);
    void ShowToSClicked(engine::Object* unused);
    void ShowPrivacyPolicyClicked(engine::Object* unused);
    void LikeUsClicked(engine::Object* unused);
    void RateUsClicked(engine::Object* unused);
    void CloseButtonPressed(engine::Object* unused);
    void ManageAccountClicked(engine::Object* unused);
    void GameCenterClicked(engine::Object*) {}

    // "1.2.3" is 10203; a version of one or two parts is its first number.
    static int GetVersionFromString(const std::string& version);

    bool GetMusicOn() const { return musicOn; }
    bool GetEffectsOn() const { return effectsOn; }
    zobrin::KSTileScroller* GetScroller() const { return scroller; }
    const std::vector<KSSettingsScrollerItemController*>& GetTileControllers() const {
        return tileControllers;
    }
    zobrin::KSButton* GetRestoreButton() const { return restoreButton; }
    // A button the layout built, by its entry name; null when none was built.
    zobrin::KSButton* GetButton(const std::string& name) const;

private:
    KSSettingsWidgetViewDelegate* Delegate() const;
    // The restore button, looked up by name when the view holds none.
    zobrin::KSButton* RestoreButton();
    void BuildScroller(const zobrin::layoutData& entry);
    zobrin::KSButton* AddButton(engine::String* frameName, const zobrin::layoutData& entry, bool animated,
                                engine::SEL_CallFuncO callback);

    bool restore;
    bool musicOn = true;
    bool effectsOn = true;
    std::string ratedGameVersion;
    std::string termsAddress;
    std::string privacyAddress;
    zobrin::KSTileScroller* scroller = nullptr;
    std::vector<KSSettingsScrollerItemController*> tileControllers;
    zobrin::KSButton* restoreButton = nullptr;
    // The buttons built, by entry name (the display list owns them).
    std::map<std::string, zobrin::KSButton*> buttons;
};

class KSSettingsWidgetController : public zobrin::KSWidgetController {
public:
    KSSettingsWidgetController(KSSettingsWidgetModel* model, KSSettingsWidgetView* view,
                               const std::string& name, KSSettingsWidgetViewDelegate* delegate)
        : KSWidgetController(model, view, name), m_delegate(delegate) {}
    ~KSSettingsWidgetController() override = default;
    void OnControllerAdded() override;
    void OnControllerRemoved() override {}
    KSSettingsWidgetViewDelegate* GetDelegate() const { return m_delegate; }

private:
    KSSettingsWidgetViewDelegate* m_delegate;
};

}  // namespace kestova
