/*
 * Builds the pay table's labels as the layout entries arrive, asking the model for the amount
 * whose position is written in the label's own name.
 */
#include "leaderboards/KSLeaderboardPayTableView.h"

#include "framework/core/ZBRNumberConversion.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUtils.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "leaderboards/KSLeaderboardPayTableModel.h"

namespace kestova {

zobrin::ZBRDrawable* KSLeaderboardPayTableView::CreateCustomObject(engine::String* frameName,
                                                                   const zobrin::layoutData& entry, bool) {
    if (entry.type != "Label") return nullptr;
    auto* label = LoadLabelFromConfig<zobrin::KSBMFontLabel>("", frameName, entry);
    if (!label) return nullptr;
    auto* model = GetModel<KSLeaderboardPayTableModel>();
    if (model && entry.name.find("Prize") != std::string::npos) {
        // Removing "Prize" leaves the position as text, so "Prize3" gives 3 and reads rewards[2].
        const int position =
            zobrin::StringToNumber<int>(zobrin::ZBRString::replaceString(entry.name, "Prize", ""));
        std::vector<long long> rewards = model->GetRewardData();
        // Positions count from 1. A label beyond the end of the list is still added, with the
        // empty text it was loaded with.
        if (position >= 1 && static_cast<size_t>(position) <= rewards.size())
            label->SetText(zobrin::ZBRUtils::FormatNumberWithComma(rewards[position - 1]));
    }
    addDisplayChild(label);
    return label;
}

}  // namespace kestova
