// The scratch-card bonus game: the day strip, the strip of cards, the number
// of scratches left and the total won, which counts up as each card's scratch
// plays out. Each scratch draws its amount by a weighted pick over the reward
// table with the weights of the streak day; when the day's last scratch has
// played out the total goes to the host (the delegate, not owned) as a
// finished bonus game, in coins. The view owns its two strips (child widgets)
// and, as a widget view, its model. The report may come from within a card's
// tap or update: a host that takes the view down on it must do so deferred.
#pragma once

#include "framework/ui/widgets/KSWidgetView.h"
#include "rewards/dailybonus/ScratchCardHolderDelegate.h"

#include <cstdint>
#include <string>

namespace zobrin {

class DailyBonusScratcherWidgetModel;
class DailyBonusWidgetDelegate;
class KSNumberIncrementerLabel;
class RetentionCardHolder;
class ScratchCardHolder;
class ZBRBasicObject;
class ZBRBMFontLabel;

class DailyBonusScratcherWidgetView : public KSWidgetView, public ScratchCardHolderDelegate {
public:
    static constexpr float kCountUpFrames = 30;

    DailyBonusScratcherWidgetView(DailyBonusWidgetDelegate* delegate, const std::string& name);

    // Takes the day's number of scratches.
    void OnInitcompleted() override;
    void OnViewLoad() override {}
    void OnViewUnload() override {}
    void OnViewUpdate() override {}
    // The widget, then one step of the total's count-up.
    void Draw() override;
    ZBRDrawable* CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                    bool animated) override;

    // A card is being scratched: its amount, or 0 when no scratch is left.
    int64_t OnScratchInitiate() override;
    // A card's scratch has played out.
    void OnScratchComplete() override;

    // The weighted pick of one scratch's amount, multiplied by the model's
    // multiplier; 0 when the day's weights do not reach the draw.
    int64_t GenerateScratchAmount();
    // Every card fresh and the day's scratches again for another game; the
    // finished game's report is not repeated.
    void ResetScratcher();

    int32_t getScratchesLeft() const { return scratchesLeft; }
    int32_t getScratchesToFinish() const { return scratchesToFinish; }
    int64_t getTotal() const { return total; }
    int64_t getPreviousTotal() const { return previousTotal; }
    KSNumberIncrementerLabel* GetWinValueLabel() const { return winValueLabel; }
    ZBRBMFontLabel* GetScratchesLabel() const { return scratchesLabel; }
    ScratchCardHolder* GetScratchCardHolder() const { return scratchCardHolder; }
    RetentionCardHolder* GetRetentionCardHolder() const { return retentionCardHolder; }
    ZBRBasicObject* GetYouWonObject() const { return youWonObject; }

private:
    // The day's "count", 0 (logged) without a row for the day.
    int32_t DayScratchCount() const;
    void ShowScratchesLeft();
    // Origin and rotation point from the layout entry, the view's fonts, then added.
    void PlaceHolder(KSWidgetView* holder, const layoutData& entry);

    DailyBonusWidgetDelegate* delegate;
    DailyBonusScratcherWidgetModel* scratcherModel = nullptr;
    int32_t scratchesLeft = 0;
    int32_t scratchesToFinish = 0;
    int64_t total = 0;
    int64_t previousTotal = 0;
    int64_t lastCountFrom = 0;
    int64_t lastCountTo = 0;
    KSNumberIncrementerLabel* winValueLabel = nullptr;
    ZBRBMFontLabel* scratchesLabel = nullptr;
    ScratchCardHolder* scratchCardHolder = nullptr;
    RetentionCardHolder* retentionCardHolder = nullptr;
    ZBRBasicObject* youWonObject = nullptr;
};

}  // namespace zobrin
