// The model of the general ad widget: the popup data's texts, countdown and
// rewards ("title", "subTitle", "preTimerText", "timer", "rewards",
// "rewardPriority"), and the countdown's start. The widget view owns it; it
// holds one reference to each dictionary.
#pragma once

#include "engine/Dictionary.h"
#include "framework/ui/widgets/KSWidgetModel.h"

#include <cstdint>
#include <string>

namespace kestova {

class KSGeneralAdWidgetModel : public zobrin::KSWidgetModel {
public:
    KSGeneralAdWidgetModel();
    ~KSGeneralAdWidgetModel() override;
    KSGeneralAdWidgetModel(const KSGeneralAdWidgetModel&) = delete;
    KSGeneralAdWidgetModel& operator=(const KSGeneralAdWidgetModel&) = delete;

    void OnModelLoad() override {}
    void OnModelUnload() override {}
    // Reads the popup data; without a countdown ("timer" missing or -1) the
    // timer does not run.
    void InitWithDictionary(engine::Dictionary* data);

    // Seconds left: 0 while the timer does not run, else never below 0.
    int64_t GetRemainingTime() const;
    bool getTimerRunning() const { return m_timerRunning; }
    void setTimerRunning(bool running) { m_timerRunning = running; }

    const std::string& getTitle() const { return m_title; }
    const std::string& getSubTitle() const { return m_subTitle; }
    const std::string& getPreTimerText() const { return m_preTimerText; }
    int64_t getTimer() const { return m_timer; }
    engine::Dictionary* getRewards() const { return m_rewards; }
    engine::Dictionary* getRewardPriority() const { return m_rewardPriority; }

private:
    void SetVOVariables(engine::Dictionary* data);

    bool m_timerRunning = true;
    int64_t m_creationTime = 0;
    std::string m_title;
    std::string m_subTitle;
    std::string m_preTimerText;
    int64_t m_timer = -1;
    engine::Dictionary* m_rewards = nullptr;
    engine::Dictionary* m_rewardPriority = nullptr;
};

}  // namespace kestova
