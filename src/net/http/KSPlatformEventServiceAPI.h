// The handler of one platform-event service call: it adds the device and app
// description lines to every request, sends it with the REST client, parses
// the answer as JSON and calls the registering object's success or failure
// callback with it on the main loop. The description lines are built at the
// first send and kept. The response handler is not owned and must outlive
// the requests; the handler itself is kept by its creator for the whole run.
#pragma once

#include "net/http/KSCommunicationManager.h"
#include "net/http/KSRESTClient.h"

#include <string>

namespace zobrin {

class KSPlatformEventServiceAPI : public KSCommunicationHandler, public KSRESTResponseDelegate {
public:
    KSPlatformEventServiceAPI(const std::string& url, KSResponseHandler* handler,
                              SEL_ResponseCallback success, SEL_ResponseCallback failure,
                              const std::string& authorization);

    // Builds the description lines from the device utilities and the window.
    void InitializeParameters();
    // Sends the body with the ten header lines, authorization first.
    void SendData(std::string body) override;
    void SucessRESTCallback() override;
    void FailedRESTCallback() override;

    bool IsInitialized() const { return m_initialized; }

private:
    void Answer(SEL_ResponseCallback callback);

    std::string m_url;
    std::string m_authorization;
    std::string m_versionName;
    std::string m_versionCode;
    std::string m_serviceVersion;
    std::string m_platform;
    std::string m_os;
    std::string m_osVersion;
    std::string m_device;
    float m_windowWidth = 0;
    float m_windowHeight = 0;
    std::string m_resolution;
    std::string m_appId;
    bool m_initialized = false;
};

}  // namespace zobrin
