// The rewarded video and the rewarded survey on the Java side: hands over the
// unit ids, requests, shows and asks readiness, and turns the SDK's reports
// into "video_bonus" analytics and the network names analytics and the
// platform events report. A process-wide singleton, created on first use
// (which registers its observers) and never destroyed. Main thread.
#pragma once

#include "engine/Object.h"

#include <string>

namespace kestova {

class GADRewardVideoAdapter : public engine::Object {
public:
    static GADRewardVideoAdapter* GetInstance();

    // The name given to the last show, reported with every stage after it.
    virtual std::string getAnalyticsName() const { return m_analyticsName; }
    virtual void setAnalyticsName(const std::string& name) { m_analyticsName = name; }
    // Whether the rewarded ads currently mean the survey.
    virtual bool getPollfishSurveyActive() const { return m_pollfishSurveyActive; }
    virtual void setPollfishSurveyActive(bool active) { m_pollfishSurveyActive = active; }

    void InitializeGADRewardedVideoWithAdUnitId(const std::string& adUnitId);
    void SetGADAdUnitID(const std::string& adUnitId);
    void RequestRewardedVideo();
    void ShowVideo(const std::string& analyticsName);
    // A video that is not ready is asked for again before answering.
    bool IsVideoReadyToPlay();
    // The short name of the network that served the loaded video.
    std::string GetAdNetWorkName();
    void ConfigureWithApplicationID(const std::string& applicationId);
    // Hands the two texts, the device's advertising id (the vendor id when
    // that is empty) and the flag to the survey SDK.
    void InitialisePollfishSurveyWithAdUnitID(const std::string& adUnitId, const std::string& second,
                                              bool flag);
    void RequestRewardedSurvey();
    // A survey that is not ready is asked for again before answering.
    bool IsSurveyReadyToPlay();
    void ShowSurvey(const std::string& analyticsName);
    // "pollfish" when the SDK names Pollfish, else "admob".
    std::string GetSurveyNetWorkName();
    void ShowDebugger();
    void RefreshRewardedVideo();

    // Refreshed when a video or a survey has loaded; empty before.
    const std::string& GetLoadedAdNetworkName() const { return m_adNetworkName; }
    const std::string& GetLoadedSurveyNetworkName() const { return m_surveyNetworkName; }

    void RewardBasedVideoAdReceivedCallback(engine::Object* object);
    void RewardBasedVideoAdOpenedCallback(engine::Object* object);
    void RewardBasedVideoAdClosedCallback(engine::Object* object);
    void RewardBasedVideoAdClosedWithRewardCallback(engine::Object* object);
    void RewardedSurveyReceivedCallback(engine::Object* object);

private:
    GADRewardVideoAdapter();
    void TrackStage(const std::string& stage);

    std::string m_analyticsName;
    bool m_pollfishSurveyActive = false;
    std::string m_adNetworkName;
    std::string m_surveyNetworkName;
};

}  // namespace kestova
