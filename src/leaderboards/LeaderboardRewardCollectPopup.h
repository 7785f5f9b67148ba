// A bare popup for collecting a leaderboard reward: its layout's buttons and
// animations, and a collect button that does nothing yet. Nothing opens it.
#pragma once

#include "framework/ui/KSPopupScreen.h"

namespace kestova {

class LeaderboardRewardCollectPopup : public zobrin::KSPopupScreen {
public:
    static constexpr const char* kLayoutName = "LeaderboardRewardScreen";

    LeaderboardRewardCollectPopup() : KSPopupScreen(false, true) {}
    // Only the layout: the popup base's load steps are not run.
    void LoadContent() override { LoadLayout(kLayoutName, 1); }
    void UnloadContent() override {}
    void ArrangeLayoutObjects() {}
    void Update(int64_t) override {}
    void CollectButtonClicked(engine::Object*) {}
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;
};

}  // namespace kestova
