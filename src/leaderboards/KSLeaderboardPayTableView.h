// The pay table on the board screen: each "Prize<n>" label shows the n-th
// positive reward of the player's bucket with thousands commas.
#pragma once

#include "framework/ui/widgets/KSWidgetView.h"

#include <string>

namespace kestova {

class KSLeaderboardPayTableView : public zobrin::KSWidgetView {
public:
    explicit KSLeaderboardPayTableView(const std::string& name) : KSWidgetView(name) {}
    void OnInitcompleted() override {}
    void OnViewLoad() override {}
    void OnViewUnload() override {}
    void OnViewUpdate() override {}
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;
};

}  // namespace kestova
