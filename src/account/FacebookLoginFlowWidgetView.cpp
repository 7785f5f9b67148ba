/*
 * Follows the game loader's progress and turns it into what the player sees while the loading
 * runs. CreateCustomObject keeps pointers to the layout's objects, and a missing entry leaves its
 * pointer null, so later steps check before use. OnViewUpdate drives everything: it eases the
 * shown progress, hands it to the meter step, which may also request the picture or report
 * completion, and then refreshes texts and spinner. Two latches keep the picture request and the
 * completion report from repeating.
 */
#include "account/FacebookLoginFlowWidgetView.h"

#include "account/KSFacebookAdapter.h"
#include "account/KSSocialLoginAdapter.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/core/ZBRUtils.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/controls/KSMeterObject.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameLoader.h"
#include "game/user/KSUserDataManager.h"
#include "net/ServerPathCheck.h"
#include "net/assets/KSProfilePicLoader.h"

namespace kestova {

namespace {

using zobrin::ZBRFileSaverAdapter;

// The progression label's line width.
constexpr float kProgressionLineWidth = 200;
// The status texts are spread over this many percent.
constexpr int kStatusPercentSpan = 90;
constexpr const char* kOwner = "FacebookLoginFlowWidgetView";
// Degrees the spinner turns each update.
constexpr float kSpinnerStep = 4;

// The documents folder "Assets/<folder>" (made when missing) and the
// picture's place in it.
std::string PicturePath(const std::string& folder, const std::string& name) {
    // Parent before child: "Assets" has to exist before the folder inside it can be made.
    ZBRFileSaverAdapter::CreateFolderInPath(ZBRFileSaverAdapter::GetFilePathInDocuments("Assets"));
    ZBRFileSaverAdapter::CreateFolderInPath(ZBRFileSaverAdapter::GetFilePathInDocuments("Assets/" + folder));
    return ZBRFileSaverAdapter::GetFilePathInDocuments("Assets/" + folder + "/PI_" +
                                                       zobrin::ZBRUtils::AppendSuffix(name, "jpeg"));
}

}  // namespace

FacebookLoginFlowWidgetView::FacebookLoginFlowWidgetView() : KSWidgetView(kWidgetName) {
    // Loaded before any layout entry arrives, since labels take their style from it by name.
    LoadFontConfig(kFontConfigFile, "");
}

std::string FacebookLoginFlowWidgetView::TitleForLoginType(const std::string& loginType) {
    if (loginType == "facebook") return "CONNECTING TO FACEBOOK";
    if (loginType == "apple") return "CONNECTING TO APPLE";
    if (loginType == "google") return "CONNECTING TO GOOGLE";
    if (loginType == "email") return "CONNECTING TO EMAIL";
    // An unknown or unset login type gives an empty title.
    return std::string();
}

zobrin::ZBRDrawable* FacebookLoginFlowWidgetView::CreateCustomObject(engine::String* frameName,
                                                                     const zobrin::layoutData& entry,
                                                                     bool animated) {
    using zobrin::CreateObjectFromLayout;
    if (entry.type == "Animations" || (entry.type == "Image" && entry.name == "ProfileFrame")) {
        // A still frame or an animation of the sheet, centred on the entry.
        addDisplayChild(CreateObjectFromLayout<zobrin::ZBRBasicObject>(frameName, entry, animated));
    } else if (entry.type == "Image" && entry.name == "UsersImage") {
        m_pictureLoader = CreateObjectFromLayout<zobrin::KSProfilePicLoader>(frameName, entry, animated);
        addDisplayChild(m_pictureLoader);
    } else if (entry.type == "Meter") {
        m_meter = CreateObjectFromLayout<zobrin::KSMeterObject>(frameName, entry, animated);
        m_meter->setMeterType(zobrin::kMeterFillLeftToRight);
        // Starts empty, matching the shown progress of 0 before the first update.
        m_meter->SetMeterTo(0.0f);
        addDisplayChild(m_meter);
    } else if (entry.type == "LoadingCircle") {
        m_spinner = CreateObjectFromLayout<zobrin::ZBRBasicObject>(frameName, entry, animated);
        addDisplayChild(m_spinner);
    } else if (entry.type == "Label" && entry.name == "Title") {
        const std::string loginType =
            zobrin::ZBRUserDefaults::standardUserDefaults()->getString("LOGIN_TYPE", "");
        // Read once, as the layout is built: a later change of the setting does not alter a title
        // already shown.
        return LoadAndAddLabelFromConfig<zobrin::KSBMFontLabel>(TitleForLoginType(loginType), frameName,
                                                                entry);
    } else if (entry.type == "Text" && (entry.name == "progression" || entry.name == "userText")) {
        zobrin::KSBMFontLabel* label = LoadAndAddLabelFromConfig<zobrin::KSBMFontLabel>("", frameName, entry);
        // The label is null when the font configuration has no style for it; the member then stays
        // null and the updates skip that text.
        if (label) label->SetWidth(kProgressionLineWidth);
        (entry.name == "progression" ? m_progressionLabel : m_statusLabel) = label;
    }
    return nullptr;
}

void FacebookLoginFlowWidgetView::OnViewUpdate() {
    // Looked up on each update and not kept, so a loader that goes away between updates leaves no
    // stale pointer here.
    KSGameLoader* loader = KSGame::GetGameLoader();
    // Without a loading flow there is nothing to follow: the shown progress stays.
    const float progression = loader ? loader->GetProgression() : m_shownProgress;
    // With the loader at 1 from the start, the first update shows 1/30 (about 3 %), and passing
    // 0.99 takes about 136 updates. The speed therefore depends on how often this runs, and the
    // shown value trails the loader even when that is already done.
    m_shownProgress = m_shownProgress + (progression - m_shownProgress) / kEaseDivisor;
    ShowMeterObjectUpdates(m_shownProgress);
    // The cast truncates: a shown progress of 0.567 reads "56 %".
    if (m_progressionLabel)
        UpdateLoadingProgressionText("PLEASE WAIT... " +
                                     std::to_string(static_cast<int>(m_shownProgress * 100)) + " %");
    if (m_statusLabel) ShowUserInformationUpdates(StatusTextAt(m_shownProgress));
    // At 4 degrees an update, a full turn takes 90 updates.
    if (m_spinner) m_spinner->SetRotation(m_spinner->GetRotation() - kSpinnerStep);
}

std::string FacebookLoginFlowWidgetView::StatusTextAt(float shownProgress) const {
    auto* flowModel = GetModel<FacebookLoginFlowWidgetModel>();
    if (!flowModel) return std::string();
    const std::vector<std::string>& texts = flowModel->statusTexts;
    const int count = static_cast<int>(texts.size());
    // Fewer than two texts leave nothing to step through: the first one stays.
    const int step = count > 1 ? kStatusPercentSpan / (count - 1) : 0;
    int index = 0;
    if (shownProgress > 0 && step > 0) index = static_cast<int>(shownProgress * 100 / step);
    // Covers an empty list as well as an index past the end. Eleven texts give a step of 9, so a
    // shown progress of 1 asks for index 11, one beyond the last.
    if (index < 0 || index >= count) return std::string();
    return texts[index];
}

void FacebookLoginFlowWidgetView::ShowMeterObjectUpdates(float progress) {
    // Widening to double matters at the edge: the float nearest 0.6 lies slightly above the double
    // 0.6, so it already counts as past the mark.
    if (static_cast<double>(progress) > kPictureProgress && !m_pictureRequested && m_pictureLoader)
        RequestPicture();
    if (m_meter) m_meter->SetMeterTo(progress);
    if (progress > kCompleteProgress && !m_completionReported) {
        auto* flowController = GetController<FacebookLoginFlowController>();
        if (flowController && flowController->GetDelegate())
            flowController->GetDelegate()->FBLoadingFlowComplete();
        // Set even when no controller or delegate was there to tell, so one attached later hears
        // nothing. It is written after the call, so the delegate must keep this view alive until
        // FBLoadingFlowComplete has returned.
        m_completionReported = true;
    }
}

// With neither login active the latch stays false, and the next update past the picture mark asks
// again; a login that completes late can still get its picture. The caller has already checked
// that the picture loader exists.
void FacebookLoginFlowWidgetView::RequestPicture() {
    if (KSFacebookAdapter::GetInstance()->IsLoggedIn()) {
        const std::string id = KSFacebookAdapter::GetInstance()->GetUserID();
        std::string accessToken;
        const std::string url =
            zobrin::ZBRUtils::GetFacebookProfilePicURL(id, "square", 200, 200, accessToken);
        // The id becomes a file name: one that is no plain name gets no picture
        // (and is reported once, not again every update).
        if (zobrin::ServerPathCheck::AcceptName(id, "Facebook picture name", kOwner))
            m_pictureLoader->Init(url, PicturePath("FBPlayerIcons", id), true, "");
        m_pictureRequested = true;
    }
    // Asked last, so with both logins the Google picture is the one shown.
    if (KSSocialLoginAdapter::GetInstance()->GetGoogleSignInStatus()) {
        KSUserDataManager* users = KSGame::GetUserDataManager();
        // The "GP_" file name comes from the game's user id, not from a Google one; without a user
        // data manager it is just "GP_".
        const std::string name = "GP_" + (users ? users->GetBlobID() : std::string());
        const std::string url =
            zobrin::ZBRUserDefaults::standardUserDefaults()->getString("GOOGLE_PROFILEPIC_URL", "");
        if (zobrin::ServerPathCheck::AcceptName(name, "Google picture name", kOwner))
            m_pictureLoader->Init(url, PicturePath("GooglePlayerIcons", name), true, "");
        // Set whether or not the name was accepted, so a refused name is not tried again.
        m_pictureRequested = true;
    }
}

void FacebookLoginFlowWidgetView::UpdateLoadingProgressionText(const std::string& text) {
    if (m_progressionLabel) m_progressionLabel->SetText(text);
}

void FacebookLoginFlowWidgetView::ShowUserInformationUpdates(const std::string& text) {
    if (m_statusLabel) m_statusLabel->SetText(text);
}

}  // namespace kestova
