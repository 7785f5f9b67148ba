// The attribution reports to the campaign service: where the install came
// from, once per app version. The form travels percent-encoded; a failed
// transfer is sent again after a wait that doubles up to a bound, and a report
// whose resends ran out goes again at the next launch or foreground.
#include "analytics/KestovaAnalyticsManager.h"
#include "engine/Log.h"
#include "engine/String.h"
#include "framework/core/ZBRDeploymentSettings.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/core/ZBRUtils.h"
#include "game/user/KSUserDataManager.h"
#include "net/http/ZBRHTTPClient.h"
#include "platform/KSGenericUtils.h"

#include <string>
#include <utility>
#include <vector>

namespace kestova {

namespace {

constexpr const char* kConfirmPath = "/confirmCampaign.php";
constexpr const char* kUpdatePath = "/updateAttribution.php";
constexpr const char* kTransferFailed = "ERROR";

zobrin::ZBRNotificationCenter* Notifications() {
    return zobrin::ZBRNotificationCenter::sharedNotificationCenter();
}

// The install referrer, else the launch link's tracking id, else the
// attribution SDK's fallback id.
std::string TrackingId() {
    KSGenericUtils* utils = KSGenericUtils::GetInstance();
    std::string id = utils->GetInstallRefferer();
    if (id.empty()) id = utils->GetAppLaunchParam("trackingId");
    if (id.empty())
        id = KestovaAnalyticsManager::GetInstance()->GetAdjustAtributionParameter(
            zobrin::kAttributionTrackingId);
    return id;
}

// The body is declared as standard form encoding, so every value is escaped:
// Base64's "+", "/" and "=" and a referrer's own "&" and "=" would otherwise
// change what the service reads.
std::string FormBody(const std::vector<std::pair<const char*, std::string>>& fields) {
    std::string body;
    for (const auto& field : fields) {
        if (!body.empty()) body += '&';
        body += field.first;
        body += '=';
        body += zobrin::ZBRUtils::urlEncode(field.second);
    }
    return body;
}

}  // namespace

void KSUserDataManager::SetSourceAndCampaign() {
    StartAttributionReport(AttributionReport::kConfirm);
}

void KSUserDataManager::UpdateSourceAndCampaign() {
    StartAttributionReport(AttributionReport::kUpdate);
}

void KSUserDataManager::StartAttributionReport(AttributionReport report) {
    // A fresh start (launch, reload or foreground) begins the resends over.
    m_attributionResend.handle.invalidate();
    m_attributionResend.handle.reset();
    m_attributionResends = 0;
    SendAttributionReport(report);
}

void KSUserDataManager::ResumeSourceAndCampaign() {
    // A report waiting for its resend goes on by itself; one in flight is not sent twice.
    if (m_attributionReport == AttributionReport::kNone || m_attributionResend.handle) return;
    StartAttributionReport(m_attributionReport);
}

void KSUserDataManager::ResendAttributionReport() {
    m_attributionResend.handle.reset();
    SendAttributionReport(m_attributionReport);
}

void KSUserDataManager::SendAttributionReport(AttributionReport report) {
    const bool update = report == AttributionReport::kUpdate;
    if (update ? m_sourceCampagineUpdate : m_sourceCampagine) return;  // its answer is still to come
    m_attributionReport = report;

    const std::string base = zobrin::ZBRDeploymentSettings::GetString(kCampaignServiceURLSetting);
    if (base.empty()) {
        engine::log("[KSUserDataManager] no campaign service address is set: no attribution report");
        return;
    }
    KSGenericUtils* utils = KSGenericUtils::GetInstance();
    const std::string data =
        KestovaAnalyticsManager::GetInstance()->GetAdjustAtributionParameter(zobrin::kAttributionData);
    const std::string body = FormBody({
        {"userID", GetUserIdWithPrefix()},
        {"appID", utils->GetFacebookAppID()},
        {"appPlatform", utils->GetPlatform()},
        {"appVersionNumber", utils->GetVersionName()},
        {"trackingID", TrackingId()},
        {"af_data", zobrin::ZBRUtils::base64_encode(reinterpret_cast<const unsigned char*>(data.data()),
                                                    static_cast<unsigned int>(data.size()))},
    });

    const char* notification = update ? kUpdateSourceAndCampaignResponse : kSetSourceAndCampaignResponse;
    Notifications()->addObserver(
        this,
        update ? engine::callfuncO_selector(&KSUserDataManager::UpdateSourceAndCampaignListener)
               : engine::callfuncO_selector(&KSUserDataManager::SetSourceAndCampaignListener),
        notification, nullptr);
    engine::log("[KSUserDataManager] attribution report to %s", update ? kUpdatePath : kConfirmPath);
    // The client comes with one reference, which the field keeps.
    zobrin::ZBRHTTPClient* request = zobrin::ZBRHTTPClient::SendDataToServer(
        base + (update ? kUpdatePath : kConfirmPath), zobrin::ZBRFileSaverAdapter::GetUserAgent(), body,
        notification);
    zobrin::ZBRHTTPClient*& field = update ? m_sourceCampagineUpdate : m_sourceCampagine;
    engine::safeRelease(field);
    field = request;
}

void KSUserDataManager::SetSourceAndCampaignListener(engine::Object* text) {
    AttributionAnswered(AttributionReport::kConfirm, text);
}

void KSUserDataManager::UpdateSourceAndCampaignListener(engine::Object* text) {
    AttributionAnswered(AttributionReport::kUpdate, text);
}

void KSUserDataManager::AttributionAnswered(AttributionReport report, engine::Object* text) {
    const bool update = report == AttributionReport::kUpdate;
    zobrin::ZBRHTTPClient*& field = update ? m_sourceCampagineUpdate : m_sourceCampagine;
    engine::safeRelease(field);
    Notifications()->removeObserver(
        this, update ? kUpdateSourceAndCampaignResponse : kSetSourceAndCampaignResponse);
    auto* answer = dynamic_cast<engine::String*>(text);
    if (answer && answer->getString() == kTransferFailed) {
        if (m_attributionReport != report) return;  // another report took its place
        if (!ScheduleBackedOffRetry(m_attributionResend, m_attributionResends,
                                    engine::callfunc_selector(&KSUserDataManager::ResendAttributionReport)))
            engine::log(
                "[KSUserDataManager] the attribution report is sent again at the next launch or foreground");
        return;
    }
    zobrin::ZBRUserDefaults::standardUserDefaults()->setString(
        KSGenericUtils::GetInstance()->GetVersionName(), kUserAcquisitionUpdatedAppVersion);
    if (m_attributionReport == report) {
        m_attributionReport = AttributionReport::kNone;
        m_attributionResends = 0;
    }
}

}  // namespace kestova
