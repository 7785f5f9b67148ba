// The progress widget of the loading after a login that keeps the game
// running: a meter, a "PLEASE WAIT... n %" label, a status text that steps
// through the model's texts, a turning spinner, a title naming the login kind
// and the player's profile picture, built from the layout "FbLoadingFlow".
// Every update eases the shown progress a thirtieth of the way towards the
// loading flow's; once it passes 0.99 the view tells its controller's delegate
// (the hosting popup) once. The layout's objects are the view's display
// children; the view owns its model and its font manager. The controller
// binds the two for the widget registry and owns neither. Main thread only.
#pragma once

#include "framework/ui/widgets/KSWidgetController.h"
#include "framework/ui/widgets/KSWidgetModel.h"
#include "framework/ui/widgets/KSWidgetView.h"

#include <string>
#include <vector>

namespace zobrin {
class KSBMFontLabel;
class KSMeterObject;
class KSProfilePicLoader;
class ZBRBasicObject;
}  // namespace zobrin

namespace kestova {

// Told once that the shown progress has passed the end.
class FacebookLoginFlowWidgetViewDelegate {
public:
    virtual void FBLoadingFlowComplete() = 0;

protected:
    ~FacebookLoginFlowWidgetViewDelegate() = default;
};

class FacebookLoginFlowWidgetModel : public zobrin::KSWidgetModel {
public:
    void OnModelLoad() override {}
    void OnModelUnload() override {}

    // Kept for the widget; nothing in the flow reads or writes it.
    void SetProfilePicUrl(const std::string& url) { m_profilePicUrl = url; }
    std::string GetProfilePicUrl() const { return m_profilePicUrl; }

    // The status texts, first to last as the progress grows.
    std::vector<std::string> statusTexts;

private:
    std::string m_profilePicUrl;
};

class FacebookLoginFlowWidgetView : public zobrin::KSWidgetView {
public:
    static constexpr const char* kWidgetName = "FacebookLoginWidget";
    static constexpr const char* kLayoutName = "FbLoadingFlow";
    static constexpr int kLayoutKind = 1;
    static constexpr const char* kFontConfigFile = "FacebookLoginFontConfig.json";
    // Each update closes this fraction of the gap to the flow's progress.
    static constexpr float kEaseDivisor = 30.0f;
    // The shown progress past which the picture is asked for (compared in
    // double precision) and past which the flow is complete.
    static constexpr double kPictureProgress = 0.6;
    static constexpr float kCompleteProgress = 0.99f;

    // Loads its own font configuration; the layout comes with the model.
    FacebookLoginFlowWidgetView();

    void OnInitcompleted() override {}
    void OnViewLoad() override {}
    void OnViewUnload() override {}
    // Eases the shown progress, then meter, picture, completion, texts, spinner.
    void OnViewUpdate() override;
    // "Animations", "Image" "ProfileFrame" and "UsersImage", "Meter",
    // "LoadingCircle", "Label" "Title" (the one object handed back) and "Text"
    // "progression" and "userText"; labels only where the font configuration
    // styles their name.
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;

    // The meter, the picture request and the completion for one progress.
    void ShowMeterObjectUpdates(float progress);
    void UpdateLoadingProgressionText(const std::string& text);
    void ShowUserInformationUpdates(const std::string& text);

    float GetShownProgress() const { return m_shownProgress; }
    bool GetPictureRequested() const { return m_pictureRequested; }
    bool GetCompletionReported() const { return m_completionReported; }
    zobrin::KSMeterObject* GetMeter() const { return m_meter; }
    zobrin::KSBMFontLabel* GetProgressionLabel() const { return m_progressionLabel; }
    zobrin::KSBMFontLabel* GetStatusLabel() const { return m_statusLabel; }
    zobrin::KSProfilePicLoader* GetPictureLoader() const { return m_pictureLoader; }
    zobrin::ZBRBasicObject* GetSpinner() const { return m_spinner; }
    // The title the settings' "LOGIN_TYPE" gives ("" for an unknown kind).
    static std::string TitleForLoginType(const std::string& loginType);
    // The status text at a shown progress: the model's texts in equal steps
    // over the first 90 % ("" past the last or for an empty one).
    std::string StatusTextAt(float shownProgress) const;

private:
    void RequestPicture();

    zobrin::KSMeterObject* m_meter = nullptr;
    zobrin::KSBMFontLabel* m_progressionLabel = nullptr;
    zobrin::KSBMFontLabel* m_statusLabel = nullptr;
    zobrin::KSProfilePicLoader* m_pictureLoader = nullptr;
    zobrin::ZBRBasicObject* m_spinner = nullptr;
    float m_shownProgress = 0;
    bool m_pictureRequested = false;
    bool m_completionReported = false;
};

class FacebookLoginFlowController : public zobrin::KSWidgetController {
public:
    static constexpr const char* kControllerName = "FacebookLoginFlowController";

    // The delegate is not owned.
    FacebookLoginFlowController(zobrin::KSWidgetModel* model, zobrin::KSWidgetView* view,
                                const std::string& controllerName,
                                FacebookLoginFlowWidgetViewDelegate* delegate)
        : KSWidgetController(model, view, controllerName), m_delegate(delegate) {}

    void OnControllerAdded() override {
        if (m_view) m_view->OnViewLoad();
    }
    void OnControllerRemoved() override {
        if (m_view) m_view->OnViewUnload();
    }
    FacebookLoginFlowWidgetViewDelegate* GetDelegate() const { return m_delegate; }

private:
    FacebookLoginFlowWidgetViewDelegate* m_delegate;
};

}  // namespace kestova
