/*
 * Builds the stage's labels and badge from the layout and keeps their texts in step with the
 * model. Entries are offered to the shared stage code first, and the rest are matched here by type
 * and name. While liveLabels is set, each update writes the figures again; the currency icon is
 * refreshed on every update regardless. A stage with nothing to give is zeroed and shaded once
 * initialisation completes.
 */
#include "rewards/dailybonus/VipBonusWidgetView.h"

#include "framework/core/ZBRNumberConversion.h"
#include "framework/core/ZBRUtils.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "rewards/dailybonus/VipBonusWidgetModel.h"

namespace zobrin {

namespace {

// A percentage of 12.5 reads "+12%", since the model truncates it; a multiplier of 3 reads "3X".
std::string MultiplierText(const VipBonusWidgetModel* vip) {
    const std::string number = NumberToString(vip->GetVipBonusMultiplier());
    return vip->ShouldShowPercentageValue() ? "+" + number + "%" : number + "X";
}

}  // namespace

VipBonusWidgetView::VipBonusWidgetView(const std::string& name)
    : BonusStageWidgetView(name, "VipBonusWidget") {}

ZBRDrawable* VipBonusWidgetView::CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                                    bool animated) {
    bool handled = false;
    ZBRDrawable* built = CreateStageObject(frameName, entry, animated, handled);
    // The flag decides, not the pointer, because null can also be the answer for an entry that has
    // been dealt with.
    if (handled) return built;
    // The model is used without a check, so it must be attached before the layout is built.
    auto* vip = GetModel<VipBonusWidgetModel>();
    if (entry.type == "BG" && entry.name == "VipBadge") {
        // The test uses the truncated value: a percentage of 0.5 counts as 0 and gets no badge.
        if (vip->GetVipBonusMultiplier() != 0 && vip->ShouldShowPercentageValue()) {
            vipBadge = CreateObjectFromLayout<ZBRBasicObject>(frameName, entry, animated);
            addDisplayChild(vipBadge);
        }
        return nullptr;
    }
    if (entry.type != "Label") return nullptr;
    // Plain digits at first; the first refresh writes them with commas.
    if (entry.name == "VipBonusAmount") {
        vipAmountLabel = LoadAndAddLabelFromConfig<KSBMFontLabel>(NumberToString(vip->GetVipBonusAmount()),
                                                                  frameName, entry);
        return vipAmountLabel;
    }
    if (entry.name == "VipBonusMultiplier") {
        vipMultiplierLabel = LoadAndAddLabelFromConfig<KSBMFontLabel>(MultiplierText(vip), frameName, entry);
        return vipMultiplierLabel;
    }
    if (entry.name == "VipBonusTotalAmount") {
        vipTotalLabel = LoadAndAddLabelFromConfig<KSBMFontLabel>(
            NumberToString(vip->GetVipBonusTotalAmount()), frameName, entry);
        return vipTotalLabel;
    }
    return nullptr;
}

void VipBonusWidgetView::OnInitcompleted() {
    auto* vip = GetModel<VipBonusWidgetModel>();
    // A percentage of 0 does not disable the stage; OnViewUpdate hides just the multiplier label
    // for it.
    if (vip->GetVipBonusMultiplier() == 0 && !vip->ShouldShowPercentageValue()) DisableWidget();
}

void VipBonusWidgetView::OnViewUpdate() {
    auto* vip = GetModel<VipBonusWidgetModel>();
    if (liveLabels) {
        SetStageLabel(vipAmountLabel, ZBRUtils::FormatNumberWithComma(vip->GetVipBonusAmount()));
        if (vipMultiplierLabel) {
            if (vip->ShouldShowPercentageValue() && vip->GetVipBonusMultiplier() == 0)
                vipMultiplierLabel->SetVisible(false);
            else
                vipMultiplierLabel->SetText(MultiplierText(vip));
        }
        SetStageLabel(vipTotalLabel, ZBRUtils::FormatNumberWithComma(vip->GetVipBonusTotalAmount()));
    }
    ShowCurrencyIcon(vip->GetBonusPayoutCurrency());
}

void VipBonusWidgetView::DisableWidget() {
    for (KSBMFontLabel* label : {vipAmountLabel, vipMultiplierLabel, vipTotalLabel})
        SetStageLabel(label, "0");
    TintStage(kDisabledShade, {vipAmountLabel, vipMultiplierLabel, vipTotalLabel});
}

// Restores the shade only. The zeroes written by DisableWidget stay until the labels are written
// again, as OnViewUpdate does while liveLabels is set.
void VipBonusWidgetView::EnableWidget() {
    TintStage(kEnabledShade, {vipAmountLabel, vipMultiplierLabel, vipTotalLabel});
}

}  // namespace zobrin
