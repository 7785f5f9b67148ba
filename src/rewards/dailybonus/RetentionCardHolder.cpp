/*
 * Loading the view reads the strip's layout, and CreateCustomObject turns its entries into scratch
 * counts and the current day's cell animation. Counts are looked up only at that moment, so the
 * dictionary must be set and still alive when the view loads, and replacing it afterwards leaves
 * the labels unchanged.
 */
#include "rewards/dailybonus/RetentionCardHolder.h"

#include "engine/Log.h"
#include "framework/core/ZBRString.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/text/ZBRBMFontLabel.h"
#include "rewards/dailybonus/ScratcherCountVO.h"

namespace zobrin {

namespace {

constexpr const char kLayout[] = "ConsecutiveDayBonusWidget";
constexpr const char kCountEntry[] = "ScratchCount_";

}  // namespace

RetentionCardHolder::RetentionCardHolder(const std::string& name, engine::Dictionary* countDict,
                                         int32_t dayCount)
    : KSWidgetView(name), scratcherCountDict(countDict), retentionDayCount(dayCount) {}

void RetentionCardHolder::OnViewLoad() {
    LoadLayout(kLayout, 1);
}

ZBRDrawable* RetentionCardHolder::CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                                     bool animated) {
    if (entry.type == "Text" && ZBRString::containsString(entry.name, kCountEntry)) {
        // What remains of the name is the dictionary key: "ScratchCount_3" looks up "3".
        const std::string day = ZBRString::replaceString(entry.name, kCountEntry, "");
        // The cast gives null for a null entry as well as for an object of another class, so both
        // end as a logged 0 and the label is still created.
        auto* row = scratcherCountDict
                        ? dynamic_cast<ScratcherCountVO*>(scratcherCountDict->objectForKey(day))
                        : nullptr;
        if (!row) engine::log("[RetentionCardHolder] no scratch count for day %s: it shows 0", day.c_str());
        const int32_t count = row ? row->count : 0;
        auto* label = LoadAndAddLabelFromConfig<ZBRBMFontLabel>(
            ZBRString::createWithFormat("%d", count)->getString(), frameName, entry);
        if (label) label->SetOrigin(engine::Point{entry.x, entry.y});
        return label;
    }
    const std::string today = ZBRString::createWithFormat("DayCellAnim_%d", retentionDayCount)->getString();
    if (entry.type == "DayCellAnim" && ZBRString::containsString(entry.name, today)) {
        dayCellAnim = CreateObjectFromLayout<ZBRBasicObject>(frameName, entry, animated);
        addDisplayChild(dayCellAnim);
    }
    return nullptr;
}

}  // namespace zobrin
