// One row of the leaderboard scroller: rank with trophy and tag for the top
// three, picture, display name, the period's win, the position's reward, and
// the marks of the player's own row. The player's tile is pinned: its
// pinned-edge object (the scroll shadow) shows only while it is held at the
// scroller's edge. The display list owns the objects; the pointers only
// reach them.
#pragma once

#include "framework/display/ZBRBasicObject.h"
#include "framework/display/layoutData.h"
#include "framework/ui/controls/KSIncrementerLabel.h"
#include "framework/ui/controls/KSTile.h"
#include "framework/ui/widgets/KSWidgetView.h"
#include "leaderboards/KSLeaderboardDataVO.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kestova {

class KSLeaderboardTileView : public zobrin::KSWidgetView, public zobrin::KSTile {
public:
    KSLeaderboardTileView(const std::string& id, const std::string& tileType);

    virtual zobrin::layoutData getLeaderboardTileHolderData() { return m_holderData; }
    virtual void setLeaderboardTileHolderData(const zobrin::layoutData& data) { m_holderData = data; }
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;
    // 0: the scroller uses the tile type's size.
    int32_t GetWidth() override { return 0; }
    int32_t GetHeight() override { return 0; }
    void OverDraw() override;

    void OnInitcompleted() override { ArrangeLayoutObjects(); }
    void OnViewLoad() override {}
    void OnViewUnload() override {}
    void OnViewUpdate() override;
    void Draw() override;

    void ArrangeLayoutObjects();
    // The win text: in full up to 11 digits, else millions ("M") or
    // billions ("B"), with thousands commas.
    static std::string FormatCurrency(long long amount);
    // The name the row shows: "You" for the player's own row.
    static std::string DisplayName(const KSLeaderboardDataVO& row, bool own);
    void InitTweenValues(int index, long long from, long long to);
    void StartRollupAnim();

    // Where the player's tile keeps its scroll shadow (owned by the display list).
    void SetPinnedEdgeObject(zobrin::ZBRBasicObject* object) { m_pinnedEdge = object; }
    zobrin::ZBRBasicObject* GetPinnedEdgeObject() const { return m_pinnedEdge; }
    int64_t GetRank() const { return m_rank; }
    zobrin::ZBRBasicObject* GetTag() const { return m_tag; }
    zobrin::ZBRBasicObject* GetTrophy() const { return m_trophy; }
    const std::vector<zobrin::KSDigitIncrementerLabel*>& GetCountingLabels() const { return m_counters; }
    const std::string& GetPicFolder() const { return m_picFolder; }

private:
    KSLeaderboardDataVO* Row() const;
    bool IsOwnRow() const;

    std::vector<zobrin::KSDigitIncrementerLabel*> m_counters;
    zobrin::layoutData m_holderData;
    int64_t m_rank = 0;
    zobrin::ZBRBasicObject* m_tag = nullptr;
    zobrin::ZBRBasicObject* m_trophy = nullptr;
    zobrin::ZBRBasicObject* m_pinnedEdge = nullptr;
    std::string m_picFolder;
};

}  // namespace kestova
