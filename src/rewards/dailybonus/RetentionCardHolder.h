// The scratcher's strip of consecutive login days: for each day its layout
// "ConsecutiveDayBonusWidget" shows, the number of scratches that day gives,
// and the cell animation of today's day only. A child widget of the
// scratcher view; the day table is the model's and is not retained here.
#pragma once

#include "engine/Dictionary.h"
#include "framework/ui/widgets/KSWidgetView.h"

#include <cstdint>
#include <string>

namespace zobrin {

class ZBRBasicObject;

class RetentionCardHolder : public KSWidgetView {
public:
    RetentionCardHolder(const std::string& name, engine::Dictionary* countDict, int32_t retentionDayCount);

    void OnInitcompleted() override {}
    // Loads the layout "ConsecutiveDayBonusWidget".
    void OnViewLoad() override;
    void OnViewUnload() override {}
    void OnViewUpdate() override {}
    void OnSetCenterUpdate() override {}
    virtual engine::Dictionary* getScratcherCountDict() { return scratcherCountDict; }
    virtual void setScratcherCountDict(engine::Dictionary* dict) { scratcherCountDict = dict; }
    ZBRDrawable* CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                    bool animated) override;

    int32_t GetRetentionDayCount() const { return retentionDayCount; }
    // Today's cell animation, or null when the layout has none for the day.
    ZBRBasicObject* GetDayCellAnim() const { return dayCellAnim; }

private:
    engine::Dictionary* scratcherCountDict;
    int32_t retentionDayCount;
    ZBRBasicObject* dayCellAnim = nullptr;
};

}  // namespace zobrin
