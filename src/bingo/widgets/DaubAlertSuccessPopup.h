// Confirms a daub-alert purchase: the layout "DaubAlert_SuccessPopup" with an
// OK button and a label counting down, live, the time the daub alert still
// runs. While it is open the web-game views are hidden, so it shows over a
// running bingo room as well. The popup queue and then the screen stack own
// it; it owns its font manager, and its button and label belong to its
// display list.
#pragma once

#include "framework/ui/KSPopupScreen.h"
#include "framework/ui/text/PlatformFontAssetManager.h"

#include <cstdint>
#include <memory>
#include <string>

namespace zobrin {
class KSBMFontLabel;
}

namespace whitelabel {

class DaubAlertSuccessPopup : public zobrin::KSPopupScreen {
public:
    static constexpr const char* kPopupId = "DaubPurchaseSuccessPopup";
    static constexpr const char* kLayoutName = "DaubAlert_SuccessPopup";
    static constexpr const char* kFontConfig = "DaubAlertSuccessFontConfig.json";

    DaubAlertSuccessPopup();
    ~DaubAlertSuccessPopup() override;

    void LoadContent() override;
    void UnloadContent() override;
    // The countdown, while the daub alert runs; after its end the label keeps its last text.
    void Update(int64_t now) override;
    using KSPopupScreen::CreateCustomObject;
    // "btnOk" (a "Button") and "Hours" (a "Label"); each is added here, so none is handed back.
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;

    void onOKBtnClick(engine::Object* sender);

    zobrin::KSBMFontLabel* GetTimeLabel() const { return timeLabel; }

private:
    std::unique_ptr<zobrin::PlatformFontAssetManager> fontManager;
    zobrin::KSBMFontLabel* timeLabel = nullptr;  // the display list's
};

}  // namespace whitelabel
