// The leaderboard's introduction, shown once per player through the popup
// queue: a background that switches from its first picture to a second, a
// pulsating let's-go button that opens the board behind the placeholder, and
// a close button. The popup owns its sequencer; the layout objects belong to
// its display list.
#pragma once

#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/KSPopupScreen.h"
#include "framework/ui/controls/KSButton.h"

#include <string>

namespace kestova {

class KSAnimationSequenceV2;

class LBIntroPopup : public zobrin::KSPopupScreen {
public:
    static constexpr const char* kNoLayout = "NA";
    static constexpr const char* kAnimationStartNotification = "LBAnimationStart";

    LBIntroPopup(const std::string& firstLayout, const std::string& secondLayout);
    ~LBIntroPopup() override;

    void LoadContent() override;
    void UnloadContent() override;
    void ArrangeLayoutObjects();
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;

    void BgSwitchStart();
    void OnBgScaleTweenUpdate(engine::Object* value);
    void OnBgScaleTweenComplete();
    void ScaleDownComplete(engine::Object* name);
    void ScaleUpComplete(engine::Object* name);
    void OnCloseButtonClick(engine::Object* sender);
    void OnLetsGoButtonClick(engine::Object* sender);
    void PlayPopUpTweenInSound() override;
    void PlayPopUpTweenOutSound() override;

    const std::string& GetName() const { return m_firstLayout; }
    const std::string& GetLayout() const { return m_secondLayout; }
    zobrin::KSButton* GetCloseButton() const { return m_closeButton; }
    zobrin::KSButton* GetLetsGoButton() const { return m_letsGoButton; }
    zobrin::ZBRBasicObject* GetFirstBackground() const { return m_background; }
    zobrin::ZBRBasicObject* GetSecondBackground() const { return m_secondBackground; }
    KSAnimationSequenceV2* GetSequencer() const { return m_sequencer; }

private:
    void Track(const std::string& action);

    std::string m_firstLayout;
    std::string m_secondLayout;
    zobrin::KSButton* m_closeButton = nullptr;
    zobrin::KSButton* m_letsGoButton = nullptr;
    zobrin::ZBRBasicObject* m_background = nullptr;
    zobrin::ZBRBasicObject* m_secondBackground = nullptr;
    KSAnimationSequenceV2* m_sequencer = nullptr;
};

}  // namespace kestova
