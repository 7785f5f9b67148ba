// The hourly bonus widget's model: the bonus amount, whether the watch-ad
// option can be offered, the layout both sub-views load and the server second
// at which the next bonus is due. Owned by the view initialised with it.
#pragma once

#include "framework/ui/widgets/KSWidgetModel.h"

#include <cstdint>
#include <string>

namespace zobrin {

class HourlyBonusModel : public KSWidgetModel {
public:
    // The end time is the user-data manager's; the layout is added with its count.
    HourlyBonusModel(int64_t amount, bool isAdAvailable, const std::string& layoutName, int32_t layoutCount);
    void OnModelLoad() override {}
    void OnModelUnload() override {}

    // Re-reads the end time and takes the new amount and ad option.
    void RefreshHBModel(int64_t amount, bool isAdAvailable);

    int64_t getAmount() const { return amount; }
    bool getIsAdAvailable() const { return isAdAvailable; }
    void setAdAvailable(bool available) { isAdAvailable = available; }
    const std::string& getLayoutName() const { return layoutName; }
    int32_t getLayoutCount() const { return layoutCount; }
    int64_t getEndTime() const { return endTime; }
    void setEndTime(int64_t time) { endTime = time; }
    int64_t getLoadedTime() const { return loadedTime; }
    void setLoadTime(int64_t time) { loadedTime = time; }

    // The user-data manager's hourly bonus end time; 0 without a manager.
    static int64_t CurrentHBEndTime();
    // The user-data manager's server time; 0 without a manager.
    static int64_t CurrentServerTime();

private:
    int64_t amount;
    bool isAdAvailable;
    std::string layoutName;
    int32_t layoutCount;
    int64_t endTime = 0;
    int64_t loadedTime = 0;
};

}  // namespace zobrin
