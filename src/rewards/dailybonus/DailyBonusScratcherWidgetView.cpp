/*
 * Runs a scratch-card game from its layout to its final report. Layout entries create the labels
 * and the two strips, and the card strip gets this view as its delegate: OnScratchInitiate draws
 * an amount and adds it to the total, then OnScratchComplete reveals the total and starts the
 * count-up that Draw advances. Two counters start from the same day's count but fall at different
 * moments, scratchesLeft when a scratch begins and scratchesToFinish when it has played out, so
 * the game ends only once the last card is done. OnInitcompleted must come before any scratch,
 * because it caches the model and fills both counters.
 */
#include "rewards/dailybonus/DailyBonusScratcherWidgetView.h"

#include "audio/AudioEngine.h"
#include "engine/Log.h"
#include "framework/core/ZBRSaturating.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUtils.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/controls/KSIncrementerLabel.h"
#include "framework/ui/text/ZBRBMFontLabel.h"
#include "rewards/dailybonus/DailyBonusRandom.h"
#include "rewards/dailybonus/DailyBonusScratcherWidgetModel.h"
#include "rewards/dailybonus/DailyBonusWidgetDelegate.h"
#include "rewards/dailybonus/RetentionCardHolder.h"
#include "rewards/dailybonus/ScratchCardHolder.h"
#include "rewards/dailybonus/ScratcherCountVO.h"
#include "rewards/dailybonus/ScratcherRewardVO.h"

#include <string>

namespace zobrin {

namespace {

constexpr const char kWinSound[] = "KSDailyBonusWinAnim.mp3";
// rand() spans 0 to 2^31 - 1; divided by 2^31 the draw stays below 1. In
// single precision the top draws round up to 1 itself, which no running sum
// of weights that ends at 1 is above, so they would win nothing.
constexpr double kDrawSpan = 2147483648.0;

}  // namespace

DailyBonusScratcherWidgetView::DailyBonusScratcherWidgetView(DailyBonusWidgetDelegate* bonusDelegate,
                                                             const std::string& name)
    : KSWidgetView(name), delegate(bonusDelegate) {}

// The casts drop fractions. An entry with x 100 and w 40 gives an origin x of 90 and a rotation
// point x of 200.
void DailyBonusScratcherWidgetView::PlaceHolder(KSWidgetView* holder, const layoutData& entry) {
    holder->LoadFontConfig(GetFontConfigFileName(), GetFontConfigFileCustomPath());
    holder->SetOrigin(static_cast<int>(entry.x - entry.w / 4), static_cast<int>(entry.y - entry.h / 4));
    holder->SetRotationPoint(static_cast<int>(2 * entry.x), static_cast<int>(2 * entry.y));
    AddWidget(holder);
}

// Labels are returned to the caller, while the YouWon object and both strips are attached here and
// give null. The model is fetched afresh because scratcherModel stays null until OnInitcompleted.
ZBRDrawable* DailyBonusScratcherWidgetView::CreateCustomObject(engine::String* frameName,
                                                               const layoutData& entry, bool animated) {
    auto* stage = GetModel<DailyBonusScratcherWidgetModel>();
    if (entry.type == "Text" && entry.name == "WinValue") {
        winValueLabel = LoadAndAddLabelFromConfig<KSNumberIncrementerLabel>(
            ZBRString::createWithFormat("%lld", static_cast<long long>(total))->getString(), frameName,
            entry);
        if (winValueLabel) winValueLabel->SetVisible(false);
        return winValueLabel;
    }
    if (entry.type == "Text" && entry.name == "Scratches") {
        scratchesLabel = LoadAndAddLabelFromConfig<ZBRBMFontLabel>(
            ZBRString::createWithFormat("%d", scratchesLeft)->getString(), frameName, entry);
        return scratchesLabel;
    }
    if (entry.type == "YouWon" && entry.name == "YouWon") {
        youWonObject = CreateObjectFromLayout<ZBRBasicObject>(frameName, entry, animated);
        youWonObject->SetVisible(false);
        addDisplayChild(youWonObject);
        return nullptr;
    }
    if (entry.type == "Holder" && entry.name == "ConsecutiveDayBonusHolder") {
        retentionCardHolder =
            new RetentionCardHolder("RetentionCardHolder", stage ? stage->getScratcherCountDict() : nullptr,
                                    stage ? stage->getRetentionDayCount() : 0);
        PlaceHolder(retentionCardHolder, entry);
        return nullptr;
    }
    if (entry.type == "Holder" && entry.name == "ScratchCardHolder") {
        scratchCardHolder = new ScratchCardHolder("ScratchCardHolder",
                                                  stage ? stage->getScratcherRewardDict() : nullptr, this);
        PlaceHolder(scratchCardHolder, entry);
        AddToInteractiveList(scratchCardHolder);
        return nullptr;
    }
    return nullptr;
}

// The table is keyed by the day as text, so day 3 looks up "3". A missing model, table or row, or
// a row of another type, ends in the same logged 0.
int32_t DailyBonusScratcherWidgetView::DayScratchCount() const {
    const int32_t day = scratcherModel ? scratcherModel->getRetentionDayCount() : 0;
    engine::Dictionary* days = scratcherModel ? scratcherModel->getScratcherCountDict() : nullptr;
    auto* row = days ? dynamic_cast<ScratcherCountVO*>(days->objectForKey(std::to_string(day))) : nullptr;
    if (!row) {
        engine::log("[DailyBonusScratcherWidgetView] no scratch count for day %d: no scratches", day);
        return 0;
    }
    return row->count;
}

void DailyBonusScratcherWidgetView::ShowScratchesLeft() {
    if (scratchesLabel)
        scratchesLabel->SetText(ZBRString::createWithFormat("%d", scratchesLeft)->getString());
}

void DailyBonusScratcherWidgetView::OnInitcompleted() {
    scratcherModel = GetModel<DailyBonusScratcherWidgetModel>();
    scratchesLeft = DayScratchCount();
    // Filled only here, not in ResetScratcher, so one initialisation leads to at most one
    // game-over report.
    scratchesToFinish = scratchesLeft;
    ShowScratchesLeft();
}

// Walks the rewards in id order, adding up the day's weights, and takes the first whose running
// sum exceeds the draw. With weights 0.5, 0.3 and 0.2, a draw of 0.6 passes the first sum (0.5)
// and stops at the second (0.8), so reward 2 is paid, times the multiplier. The comparison is
// strict, so a leading reward of weight 0 cannot win on a draw of 0.
int64_t DailyBonusScratcherWidgetView::GenerateScratchAmount() {
    const double r = static_cast<double>(DailyBonusRandom::Rand()) / kDrawSpan;
    engine::log("Random Number : %f", r);
    if (!scratcherModel) return 0;
    engine::Dictionary* rewards = scratcherModel->getScratcherRewardDict();
    const unsigned int entries = rewards ? rewards->count() : 0;
    const int32_t day = scratcherModel->getRetentionDayCount();
    float cumulative = 0;
    // The table's size bounds the ids tried: with ids 1, 2 and 4 the loop asks for 1 to 3 and
    // never reaches 4.
    for (unsigned int i = 1; i - 1 < entries; ++i) {
        auto* reward = dynamic_cast<ScratcherRewardVO*>(rewards->objectForKey(std::to_string(i)));
        if (!reward) {
            // Ids must run 1..N; a gap has no chance of its own.
            engine::log("[DailyBonusScratcherWidgetView] no reward with the id %u", i);
            continue;
        }
        const float weight = reward->GetWeightForDay(day);
        engine::log("Total Wieght : %f + %f", cumulative, weight);
        cumulative += weight;
        if (r < cumulative)
            return reward->reward * static_cast<int64_t>(scratcherModel->getBonusMultiplier());
    }
    return 0;
}

int64_t DailyBonusScratcherWidgetView::OnScratchInitiate() {
    if (scratchesLeft <= 0) {
        scratchesLeft = 0;
        return 0;
    }
    const int64_t amount = GenerateScratchAmount();
    // Saved before the addition, as the count-up's starting value. Total and scratchesLeft must
    // both be up to date before OnScratchComplete, which may run just below and shows or reports
    // them.
    previousTotal = total;
    total = zobrin::SaturatingAdd(total, amount);
    scratchesLeft -= 1;
    // A card that wins nothing shows nothing and plays no animation, so it
    // never reports its end: it is over now, or the game could never end.
    if (amount == 0) OnScratchComplete();
    return amount;
}

void DailyBonusScratcherWidgetView::OnScratchComplete() {
    if (retentionCardHolder) retentionCardHolder->SetVisibility(false);
    if (youWonObject) youWonObject->SetVisible(true);
    // lastCountFrom starts at 0, so a first win counted from 0 would fail the next test and never
    // count up. Starting at 1, a first win of 100 runs from 1 to 100.
    if (previousTotal == 0) previousTotal = 1;
    // A scratch that wins nothing leaves the total at lastCountTo, so no second count-up starts:
    // after reaching 100, a zero scratch still has 100 on both sides.
    if (previousTotal != lastCountFrom && total != lastCountTo) {
        if (winValueLabel) {
            winValueLabel->StartUpdate();
            winValueLabel->incrementer->InitValues(previousTotal, total, kCountUpFrames);
        }
        lastCountFrom = previousTotal;
        lastCountTo = total;
    }
    if (winValueLabel) winValueLabel->SetVisible(true);
    // Shown before the report: the host may take the view down on it.
    ShowScratchesLeft();
    // Stops late completions from reporting again once the game is over. With three scratches the
    // counter goes 3, 2, 1, 0, and only the step to 0 plays the sound and reports.
    if (scratchesToFinish <= 0) return;
    if (--scratchesToFinish > 0) return;
    engine::AudioEngine::getInstance().playEffect(kWinSound, false);
    if (delegate) delegate->BonusGameOver(total, KSCurrencyTypePrimary, false);
}

// The label's text is rewritten from the incrementer on each draw, so text set elsewhere lasts
// only until the next one.
void DailyBonusScratcherWidgetView::Draw() {
    KSWidgetView::Draw();
    if (!winValueLabel) return;
    winValueLabel->Update();
    winValueLabel->SetText(ZBRUtils::FormatNumberWithComma(winValueLabel->incrementer->Value()));
}

// After a finished game scratchesToFinish is still 0, so completions in the new round update the
// labels but return before the sound and the report.
void DailyBonusScratcherWidgetView::ResetScratcher() {
    scratchesLeft = DayScratchCount();
    total = 0;
    ShowScratchesLeft();
    if (youWonObject) youWonObject->SetVisible(false);
    if (winValueLabel) winValueLabel->SetVisible(false);
    if (retentionCardHolder) retentionCardHolder->SetVisibility(true);
    if (scratchCardHolder) scratchCardHolder->ResetCard();
}

}  // namespace zobrin
