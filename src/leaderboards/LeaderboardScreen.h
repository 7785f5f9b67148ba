// The popup that shows the leaderboards from a "Leaderboard.getLeaderBoard"
// reply: one widget per holder of its layout for the kind the holder names,
// tabs bound to those widgets, the pay table, and close, refresh and info
// buttons. It holds a reference to the reply while it exists; the tabs and
// widgets belong to its display list. With exit at once (shown again from a
// stored reply) closing only marks it exited; otherwise the popup queue is
// told.
#pragma once

#include "engine/Dictionary.h"
#include "framework/ui/KSPopupScreen.h"
#include "framework/ui/controls/KSButton.h"
#include "leaderboards/KSLeaderboardDataVO.h"

#include <string>
#include <vector>

namespace kestova {

class KSLeaderboardWidgetView;

class LeaderboardScreen : public zobrin::KSPopupScreen {
public:
    static constexpr const char* kLayoutName = "LeaderboardScreen";
    static constexpr const char* kRankUpCompletedNotification = "LEADERBOARD_RANK_UP_COMPLETED";

    LeaderboardScreen(engine::Dictionary* leaderboardData, bool exitAtOnce);
    ~LeaderboardScreen() override;

    virtual engine::Dictionary* getLeaderboardData() { return m_leaderboardData; }
    // Takes the new reference first, then gives up the old one.
    virtual void setLeaderboardData(engine::Dictionary* data);

    void LoadContent() override;
    void UnloadContent() override;
    void Update(int64_t milliseconds) override;
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;
    void ArrangeLayoutObjects();
    void TabButtonClicked(engine::Object* index);
    void CloseBtnClick(bool byRefresh);
    void CloseButtonTapped(engine::Object* sender);
    void RefreshBtnClick(engine::Object* sender = nullptr);
    void HallOfFameBtnClick(engine::Object* sender = nullptr);
    void InfoBtnClicked(engine::Object* sender = nullptr);
    void ClosePopUp() override;
    void CloseFromNotification(engine::Object* unused);

    bool GetExitAtOnce() const { return m_exitAtOnce; }
    const std::vector<zobrin::KSButton*>& GetTabs() const { return m_tabs; }
    const std::vector<KSLeaderboardWidgetView*>& GetWidgets() const { return m_widgets; }

private:
    void Track(const std::string& action);

    std::vector<zobrin::KSButton*> m_tabs;
    std::vector<KSLeaderboardWidgetView*> m_widgets;
    engine::Dictionary* m_leaderboardData = nullptr;
    bool m_exitAtOnce = false;
    bool m_observing = false;
};

}  // namespace kestova
