// Test support for the level-up popups: the product delegate recording each
// hand-over of the level's rewards (and passing "LEVEL_UP" on to the casino
// delegate), a casino interface recording what the popups ask of the web
// game, the casino level-up popup's layout and the text of a small particle
// definition.
#pragma once

#include "casino/WLCasinoInterface.h"
#include "engine/Types.h"
#include "support/HubTestKit.h"
#include "support/SysPopupFixtures.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zbrtest {

struct LevelUpCollect {
    int64_t primary, secondary, tertiary, level;
    engine::Point points[3];
};

class LevelUpRecordingDelegate : public RecordingDelegate {
public:
    void HandleEvent(const std::string& name) override;
    void OnLevelUpBonusCollect(int64_t primary, int64_t secondary, int64_t tertiary, int64_t level,
                               engine::Point a, engine::Point b, engine::Point c) override;
    std::vector<LevelUpCollect> collects;
};

// "hidden"/"shown" for the web views, "music paused"/"music resumed".
class LevelUpCasino : public whitelabel::WLCasinoInterface {
public:
    void SetVisibleHTMLViews(bool visible) override;
    void PauseHtmlBackgroundMusic() override;
    void ResumeHtmlBackgroundMusic() override;
    std::vector<std::string> journal;
};

// The casino level-up popup's layout with every object it builds.
const std::vector<LayoutEntry>& CasinoLevelUpLayout();

// A particle definition (plist) of four particles that emits for `duration` seconds.
std::string ParticleEffect(double duration);

}  // namespace zbrtest
