/*
 * Shows the friend bonus, the number of friends and their product as three labels, and greys the
 * panel out when the product is zero. The labels take their first text from the model while the
 * layout is read, so the model must be attached and configured before that. Later updates rewrite
 * them only while liveLabels is set, whereas the currency icon follows the model on every update.
 */
#include "rewards/dailybonus/FriendBonusWidgetView.h"

#include "framework/core/ZBRNumberConversion.h"
#include "framework/core/ZBRUtils.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "rewards/dailybonus/FriendBonusWidgetModel.h"

namespace zobrin {

FriendBonusWidgetView::FriendBonusWidgetView(const std::string& name)
    : BonusStageWidgetView(name, "FriendBonusWidget") {}

// The base class sees each entry first. Its result is returned when it reports the entry as
// handled, even if that result is null, or when the entry is not a label; only the remaining
// labels are matched by name here.
ZBRDrawable* FriendBonusWidgetView::CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                                       bool animated) {
    bool handled = false;
    ZBRDrawable* built = CreateStageObject(frameName, entry, animated, handled);
    if (handled || entry.type != "Label") return built;
    auto* friends = GetModel<FriendBonusWidgetModel>();
    if (entry.name == "FriendBonusAmount") {
        friendBonusLabel = LoadAndAddLabelFromConfig<KSBMFontLabel>(
            ZBRUtils::FormatNumberWithComma(friends->GetFriendBonus()), frameName, entry);
        return friendBonusLabel;
    }
    if (entry.name == "FriendsNumber") {
        friendsNumberLabel = LoadAndAddLabelFromConfig<KSBMFontLabel>(
            NumberToString(friends->GetFriendsCount()), frameName, entry);
        return friendsNumberLabel;
    }
    if (entry.name == "FriendBonusTotalAmount") {
        friendTotalLabel = LoadAndAddLabelFromConfig<KSBMFontLabel>(
            ZBRUtils::FormatNumberWithComma(friends->GetFriendTotalBonus()), frameName, entry);
        return friendTotalLabel;
    }
    return nullptr;
}

void FriendBonusWidgetView::OnInitcompleted() {
    // Either factor can make the total zero: a bonus of 500 with 0 friends disables the panel just
    // as 0 per friend does.
    if (GetModel<FriendBonusWidgetModel>()->GetFriendTotalBonus() == 0) DisableWidget();
}

void FriendBonusWidgetView::WriteLabels() {
    auto* friends = GetModel<FriendBonusWidgetModel>();
    SetStageLabel(friendBonusLabel, ZBRUtils::FormatNumberWithComma(friends->GetFriendBonus()));
    SetStageLabel(friendsNumberLabel, NumberToString(friends->GetFriendsCount()));
    SetStageLabel(friendTotalLabel, ZBRUtils::FormatNumberWithComma(friends->GetFriendTotalBonus()));
}

// With liveLabels off, the texts stay as they were last written, including the zeroes from
// DisableWidget.
void FriendBonusWidgetView::OnViewUpdate() {
    if (liveLabels) WriteLabels();
    ShowCurrencyIcon(GetModel<FriendBonusWidgetModel>()->GetBonusPayoutCurrency());
}

// Writes 0 into all three labels, even where one factor is not zero, and then tints the panel. The
// model is left untouched.
void FriendBonusWidgetView::DisableWidget() {
    for (KSBMFontLabel* label : {friendBonusLabel, friendsNumberLabel, friendTotalLabel})
        SetStageLabel(label, "0");
    TintStage(kDisabledShade, {friendBonusLabel, friendsNumberLabel, friendTotalLabel});
}

// Restores the tint only. The numbers come back through WriteLabels, on an update with liveLabels
// set.
void FriendBonusWidgetView::EnableWidget() {
    TintStage(kEnabledShade, {friendBonusLabel, friendsNumberLabel, friendTotalLabel});
}

}  // namespace zobrin
