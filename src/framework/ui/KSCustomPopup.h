// A popup whose content is a named layout with feature widgets in it: the
// generic frame of one of four sizes (unless told not to), then the layout,
// whose "CustomWidget" entries become widget views made by name through the
// game delegate. Hosted widgets close the popup or disable its close button
// through the KSWidgetViewParent side; the popup tells those that are parent
// wrappers when it is revealed, covered, uncovered or about to close. While it
// is open the web-game views are hidden. The creator sets the public fields
// before the popup is queued; the hosted views belong to the display list.
#pragma once

#include "framework/ui/KSPopupScreen.h"
#include "framework/ui/widgets/KSWidgetViewParentWrapper.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zobrin {

class KSWidgetView;

class KSCustomPopup : public KSPopupScreen, public KSWidgetViewParent {
public:
    static constexpr const char* SmallPopup = "SmallBg";
    static constexpr const char* MediumPopup = "MediumBg";
    static constexpr const char* BigPopup = "BigBg";
    static constexpr const char* ExtraBigPopup = "ExtraBigBg";
    static constexpr const char* kFrameLayoutName = "KSGenericPopup";

    // Popup sounds are always on.
    explicit KSCustomPopup(bool applyTween);
    ~KSCustomPopup() override = default;

    // Asks every hosted wrapper (ClosingParent, then ShouldInitiateCloseAction
    // until one says no) and closes when all agreed and keepOpenOnClose is off.
    void CloseButtonClick(engine::Object* unused);
    // Closes at once, without asking the hosted widgets.
    void TriggerClose() override;
    // The close button of the size stops taking taps; the back button still closes.
    void DisableCloseButton() override;
    // Only while closing is enabled.
    void HandleBackButton() override;
    // Forwarded to every hosted parent wrapper, in layout order.
    void ScreenRevealed() override;
    void Minimised() override;
    void Maximised() override;
    // Builds the hosted views lazily and updates them.
    void Update(int64_t now) override;
    void LoadContent() override;
    void UnloadContent() override;
    using KSPopupScreen::CreateCustomObject;
    ZBRDrawable* CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                    bool animated) override;

    const std::string& GetBackgroundName() const { return backgroundName; }
    const std::vector<KSWidgetView*>& GetHostedViews() const { return hostedViews; }

    // 0 small, 1 medium, 2 big, 3 extra big.
    int32_t size = 1;
    std::string layoutName;
    // Put before a "CustomWidget" entry's name to form the widget's name.
    std::string widgetNamePrefix;
    // Close button active and back button honoured.
    bool closeEnabled = true;
    // The close button leaves the closing to the hosted widgets.
    bool keepOpenOnClose = false;
    // Lay out the generic frame before layoutName.
    bool loadFrameLayout = true;

private:
    std::string backgroundName;
    std::vector<KSWidgetView*> hostedViews;
};

}  // namespace zobrin
