/*
 * Sends a request body together with lines describing the device and app, then passes the parsed
 * JSON answer to a callback. SendData builds those lines on first use and gives a new REST client
 * this object as delegate. The client later calls the success or failure method, and both end in
 * Answer with their own callback.
 */
#include "net/http/KSPlatformEventServiceAPI.h"

#include "engine/Director.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNumberConversion.h"
#include "platform/KSGenericUtils.h"

namespace zobrin {

KSPlatformEventServiceAPI::KSPlatformEventServiceAPI(const std::string& url, KSResponseHandler* handler,
                                                     SEL_ResponseCallback success,
                                                     SEL_ResponseCallback failure,
                                                     const std::string& authorization)
    : KSCommunicationHandler(handler, success, failure), m_url(url), m_authorization(authorization) {}

void KSPlatformEventServiceAPI::InitializeParameters() {
    kestova::KSGenericUtils* utils = kestova::KSGenericUtils::GetInstance();
    m_versionName = "vName:" + utils->GetVersionName();
    m_versionCode = "vCode:" + utils->GetBundleVersion();
    m_serviceVersion = "sVersion:1";
    m_platform = "platform:" + utils->GetPlatform();
    m_os = "OS:" + utils->GetOS();
    m_osVersion = "vOS:" + utils->GetOSVersion();
    m_device = "mDevice:" + utils->GetDeviceModel();
    engine::Size window = engine::Director::getInstance().getWinSize();  // in points
    m_windowWidth = window.width;
    m_windowHeight = window.height;
    m_resolution = "oResolution:{\"w\":" + NumberToString(m_windowWidth) +
                   ",\"h\":" + NumberToString(m_windowHeight) + "}";
    m_appId = "appId:" + utils->GetFacebookAppID();
    m_initialized = true;
}

void KSPlatformEventServiceAPI::SendData(std::string body) {
    // Later sends reuse the first values, window size included.
    if (!m_initialized) InitializeParameters();
    // Given as a list, so that an empty authorization line cannot end it early.
    auto* client = new KSRESTClient(m_url, KSCommunicationManager::GetUserAgent(), body, this);
    client->SetHeader({m_authorization, m_versionName, m_versionCode, m_serviceVersion, m_platform, m_os,
                       m_osVersion, m_device, m_resolution, m_appId});
    // Headers must be set before this, as the worker reads them. The client drops its creator's
    // reference when it reports, so it is not released or touched here; a failed start also
    // arrives through the failure callback.
    client->Start();
}

void KSPlatformEventServiceAPI::SucessRESTCallback() {
    Answer(m_successCallback);
}

void KSPlatformEventServiceAPI::FailedRESTCallback() {
    Answer(m_failureCallback);
}

void KSPlatformEventServiceAPI::Answer(SEL_ResponseCallback callback) {
    engine::Object* parsed = ZBRJSONParser::ParseDataWithoutAutorelease(getResponseText());
    // JSON whose top level is not a dictionary reaches the callback as null, on success too.
    if (m_responseHandler && callback)
        (m_responseHandler->*callback)(dynamic_cast<engine::Dictionary*>(parsed));
    // The parse result is owned here, so a callback that keeps the dictionary must retain it.
    if (parsed) parsed->release();
}

}  // namespace zobrin
