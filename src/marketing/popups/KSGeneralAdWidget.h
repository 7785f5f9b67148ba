// The widget of the general ad popup: the title, subtitle, countdown and
// reward slots of its popup type's layout, and the continue and close
// buttons, which report to the action delegate and then close the popup.
// The player's answer is taken once: after the first of continue, close,
// back or time-out, every later one is ignored, so a reward is paid once.
// The popup's display list owns the widget; the widget owns its model; the
// delegates are not owned.
#pragma once

#include "engine/Dictionary.h"
#include "framework/ui/widgets/KSWidgetView.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zobrin {
class KSBMFontLabel;
class KSButton;
class ZBRBasicObject;
}  // namespace zobrin

namespace kestova {

class KSAdActionTriggeredDelegate;
class KSGeneralAdWidgetDelegate;

class KSGeneralAdWidget : public zobrin::KSWidgetView {
public:
    static constexpr const char* kWidgetName = "GeneralAdWidget";
    static constexpr const char* kFontConfig = "KSShowAdGeneral_Font_Config.json";
    // The popup type of the most recently built widget.
    static int adPopupType;

    // The layout of a popup type; empty above 3.
    static std::string LayoutForPopupType(int popupType);
    static KSGeneralAdWidget* CreateWidget(engine::Dictionary* popupData,
                                           KSGeneralAdWidgetDelegate* widgetDelegate,
                                           KSAdActionTriggeredDelegate* actionDelegate, int popupType);

    explicit KSGeneralAdWidget(const std::string& name);

    void OnInitcompleted() override;
    void OnViewLoad() override {}
    void OnViewUnload() override {}
    void OnViewUpdate() override;
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;

    void ContinueAction(engine::Object* sender = nullptr);
    void CloseButtonClicked(engine::Object* sender = nullptr);
    void TimedOut();
    void HandleBackButton() { CloseButtonClicked(); }
    int GetIndexForReward(const std::string& rewardKind) const;
    static std::string FormatTimeForDisplay(int64_t seconds);

    bool HasActed() const { return m_acted; }
    zobrin::KSBMFontLabel* GetTimerLabel() const { return m_timerLabel; }
    zobrin::KSButton* GetContinueButton() const { return m_continueButton; }
    zobrin::KSButton* GetCloseButton() const { return m_closeButton; }
    const std::vector<zobrin::KSBMFontLabel*>& GetRewardLabels() const { return m_rewardLabels; }
    const std::vector<zobrin::ZBRBasicObject*>& GetRewardIcons() const { return m_rewardIcons; }

private:
    // Disables both buttons and reports the press; false when already answered.
    bool TakeAnswer();
    void TrackPress(const std::string& action) const;
    void ButtonCentre(int* x, int* y) const;

    bool m_timedOut = false;
    // Once set, no button, back press or time-out acts again.
    bool m_acted = false;
    std::vector<zobrin::KSBMFontLabel*> m_rewardLabels;
    std::vector<zobrin::KSBMFontLabel*> m_secondRewardLabels;
    std::vector<zobrin::ZBRBasicObject*> m_rewardIcons;
    std::vector<zobrin::ZBRBasicObject*> m_singleRewardIcons;
    zobrin::KSBMFontLabel* m_timerLabel = nullptr;
    zobrin::KSButton* m_continueButton = nullptr;
    zobrin::KSButton* m_closeButton = nullptr;
    KSGeneralAdWidgetDelegate* m_widgetDelegate = nullptr;
    KSAdActionTriggeredDelegate* m_actionDelegate = nullptr;
    zobrin::ZBRBasicObject* m_singleRewardBackground = nullptr;
    zobrin::ZBRBasicObject* m_combinationRewardBackground = nullptr;
};

// The popups' "gui" analytics: event, action, coins, XP and energy, with the
// platform events' analytics name.
void TrackGeneralAdGUI(const std::string& event, const std::string& action);

}  // namespace kestova
