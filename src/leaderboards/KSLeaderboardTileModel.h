// The model of one leaderboard row tile: the row it shows, which the
// leaderboard widget's model owns.
#pragma once

#include "framework/ui/widgets/KSWidgetModel.h"
#include "leaderboards/KSLeaderboardDataVO.h"

namespace kestova {

class KSLeaderboardTileModel : public zobrin::KSWidgetModel {
public:
    explicit KSLeaderboardTileModel(KSLeaderboardDataVO* row) : m_row(row) {}
    void OnModelLoad() override {}
    void OnModelUnload() override {}
    KSLeaderboardDataVO* GetTileData() const { return m_row; }

private:
    KSLeaderboardDataVO* m_row = nullptr;
};

}  // namespace kestova
