// The model of the hourly bonus's count-down view: the end time it counts to,
// whether the watch-ad option shows, and when the view was loaded. Owned by
// the timer view initialised with it.
#pragma once

#include "framework/ui/widgets/KSWidgetModel.h"

#include <cstdint>

namespace zobrin {

class HBTimerModel : public KSWidgetModel {
public:
    HBTimerModel(int64_t endTime, bool isAdAvailable) : endTime(endTime), isAdAvailable(isAdAvailable) {}
    void OnModelLoad() override {}
    void OnModelUnload() override {}

    int64_t getEndTime() const { return endTime; }
    void setEndTime(int64_t time) { endTime = time; }
    bool getIsAdAvailable() const { return isAdAvailable; }
    void setAdAvailable(bool available) { isAdAvailable = available; }
    int64_t getLoadedTime() const { return loadedTime; }
    void setLoadTime(int64_t time) { loadedTime = time; }

private:
    int64_t endTime;
    bool isAdAvailable;
    int64_t loadedTime = 0;
};

}  // namespace zobrin
