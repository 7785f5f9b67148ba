// One leaderboard kind on the board screen: the podium of the first three
// rows, a vertical scroller of row tiles with the player's row pinned, and
// the countdown to the tournament's end. It also keeps the period's picture
// folder below "LeaderboardPics/" and drops the previous period's. The
// display list owns the podium objects and the scroller; the view owns the
// font manager its tiles share and the scroll shadow until the player's
// tile takes it.
#pragma once

#include "engine/Object.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "framework/ui/text/PlatformFontAssetManager.h"
#include "framework/ui/widgets/KSWidgetView.h"
#include "leaderboards/KSLeaderboardDataVO.h"

#include <cstdint>
#include <memory>
#include <string>

namespace zobrin {
class KSTileScroller;
}  // namespace zobrin

namespace kestova {

class KSLeaderboardWidgetView : public zobrin::KSWidgetView {
public:
    static constexpr const char* kPicFolderKey = "LEADERBOARD_PIC_FOLDER";
    static constexpr const char* kBadgeSheet = "LeaderboardBadgeAnim_00";

    explicit KSLeaderboardWidgetView(const std::string& id);
    ~KSLeaderboardWidgetView() override;

    void OnInitcompleted() override { ConfigureScroller(); }
    void OnViewLoad() override {}
    void OnViewUnload() override;
    void OnViewUpdate() override;
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;

    void ConfigureScroller();
    void StartAnimation(bool flag, int rank);
    void AnimCompleteHandle();

    // The podium name of a row: "You" for the player's own row.
    static std::string PodiumName(const KSLeaderboardDataVO& row, bool own);

    zobrin::KSTileScroller* GetScroller() const { return m_scroller; }
    zobrin::KSBMFontLabel* GetTimerLabel() const { return m_timerLabel; }
    const std::string& GetPicFolder() const { return m_picFolder; }
    int64_t GetRemainingTime() const { return m_remainingTime; }
    bool IsShadowHandedOver() const { return m_shadowHandedOver; }

private:
    void MaintainPictureFolder();
    KSLeaderboardDataVO* RowAt(int number) const;
    bool IsOwnRow(const KSLeaderboardDataVO* row) const;
    void SetPodiumPicture(zobrin::ZBRBasicObject* loader, const KSLeaderboardDataVO* row);

    zobrin::KSTileScroller* m_scroller = nullptr;
    int64_t m_remainingTime = 0;
    int m_countdown = 60;
    std::string m_picFolder;
    zobrin::KSBMFontLabel* m_timerLabel = nullptr;
    zobrin::ZBRBasicObject* m_shadow = nullptr;
    bool m_shadowHandedOver = false;
    std::unique_ptr<zobrin::PlatformFontAssetManager> m_tileFonts;
};

}  // namespace kestova
