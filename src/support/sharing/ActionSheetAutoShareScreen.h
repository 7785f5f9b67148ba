// The full-screen dimmed popup that shares a moment without asking: it holds
// an invisible share box in auto-share mode, shows the platform's loader from
// its turn in the popup queue until the share sheet opens, and closes on the
// share sheet's first result.
// A share that cannot happen (no link, or a box that hid itself) closes it
// too, with its loader. The popup queue and then the screen stack own it; it
// owns its share box.
#pragma once

#include "engine/Object.h"
#include "engine/Types.h"
#include "framework/ui/KSPopupScreen.h"
#include "support/sharing/ActionSheetConfigManager.h"
#include "support/sharing/ActionSheetShareDelegate.h"

#include <string>

namespace zobrin {
class ActionSheetShareWidget;
}

namespace kestova {

class ActionSheetAutoShareScreen : public zobrin::KSPopupScreen, private zobrin::ActionSheetShareDelegate {
public:
    static constexpr const char* kLoaderName = "ProgressSpinner";

    ActionSheetAutoShareScreen(const std::string& configId, const std::string& firstText,
                               const std::string& secondText, float alpha);
    ~ActionSheetAutoShareScreen() override;

    void LoadContent() override;
    void UnloadContent() override;
    void Draw() override;
    // The back key is ignored while the share runs.
    void HandleBackButton() override {}

    void AutoShareStarted(engine::Object* unused);
    void SharePostingCompleted(engine::Object* unused);
    // A link reply that left the box without a link ends the screen.
    void LinkGenerationOver(engine::Object* unused);

    zobrin::ActionSheetShareWidget* GetShareWidget() const { return m_widget; }
    float GetAlpha() const { return m_alpha; }
    bool IsLoaderShown() const { return m_loaderShown; }

private:
    void ShareStatusChanged(bool enabled) override;
    void ShareCancelled() override;
    void ShareSuccessful() override;
    void HideLoader();
    // Loader down and the popup closing, once.
    void Finish();

    engine::Point m_rectOrigin;
    engine::Point m_rectSize;
    float m_alpha;
    zobrin::ActionSheetShareWidget* m_widget = nullptr;
    bool m_widgetAdded = false;
    bool m_loaderShown = false;
    bool m_observing = false;
    bool m_finished = false;
    bool m_shareEnded = false;
};

}  // namespace kestova
