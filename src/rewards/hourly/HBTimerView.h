// The hourly bonus's count-down view ("WatchADView"): the time left to the
// next bonus, recomputed from its model's end time and the server time on
// every update, or, when a rewarded ad can be shown, a video button in its
// place. It tells its delegate (the hourly bonus view, not owned) when the
// end time has passed, when the video button is pressed and when time is
// left. The layout objects belong to its display list.
#pragma once

#include "framework/ui/widgets/KSWidgetView.h"
#include "rewards/hourly/HBTimerViewDelegate.h"

#include <cstdint>
#include <string>

namespace zobrin {

class HBTimerModel;
class KSButton;
class ZBRLabelBase;

class HBTimerView : public KSWidgetView {
public:
    static constexpr const char* kFontConfig = "HourlyBonusFontConfig.json";

    HBTimerView(const std::string& name, HBTimerViewDelegate* delegate);

    virtual bool getWatchAdWithTimerEnabledTimerView() { return watchAdWithTimerEnabledTimerView; }
    virtual void setWatchAdWithTimerEnabledTimerView(bool enabled) {
        watchAdWithTimerEnabledTimerView = enabled;
    }
    ZBRDrawable* CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                    bool animated) override;

    void OnInitcompleted() override {}
    void OnViewLoad() override;
    void OnViewUnload() override {}
    void OnViewUpdate() override {}
    void Draw() override;

    // Writes the time left into the label, when there is a label and time left.
    void SetTimer();
    // The seconds left; past the end time the delegate hears OnTimerFinish
    // (unless quiet) and the result is 0, otherwise it hears SwitchView.
    int64_t UpdateTime(bool quiet);
    // "hh:mm:ss" below a day, "N DAY" or "N DAYS" from one; the format name
    // changes nothing.
    static std::string FormatTimeForDisplay(int64_t seconds, const std::string& formatName);
    static std::string AppendTimeWithZero(int64_t value);
    // The video objects with an ad, the count-down objects without one.
    void SwitchTimerView(bool isAdAvailable);
    // The video button takes touches again after a watch-ad request.
    void HandleWatchAdButton();
    // The model's end time from the user-data manager.
    void RefreshHBTime();
    // The video button's press.
    void WatchAD();

    ZBRDrawable* GetTimerBase() const { return timerBase; }
    ZBRDrawable* GetClock() const { return clock; }
    ZBRDrawable* GetCloseObject() const { return closeObject; }
    ZBRDrawable* GetVideoIcon() const { return videoIcon; }
    KSButton* GetVideoButton() const { return videoButton; }
    ZBRLabelBase* GetTimerLabel() const { return timerLabel; }
    // The label's drawable side; null without a label.
    ZBRDrawable* GetTimerLabelDrawable() const;
    HBTimerModel* GetTimerModel() const;

private:
    void VideoButtonPressed(engine::Object*) { WatchAD(); }
    ZBRDrawable* CreateTimerWidget(const layoutData& entry);

    HBTimerViewDelegate* delegate;
    ZBRDrawable* timerBase = nullptr;
    ZBRDrawable* clock = nullptr;
    ZBRDrawable* closeObject = nullptr;
    ZBRDrawable* videoIcon = nullptr;
    ZBRLabelBase* timerLabel = nullptr;
    KSButton* videoButton = nullptr;
    bool watchAdWithTimerEnabledTimerView = false;
};

}  // namespace zobrin
