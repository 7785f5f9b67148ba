/*
 * Records what the level-up popups ask of the product and of the web game, and supplies the layout
 * and particle text they are built from. The delegate and the casino interface append to plain
 * lists in call order, which tests read afterwards.
 */
#include "support/LevelUpTestKit.h"

#include <sstream>

namespace zbrtest {

// The event is noted before it is passed on, so "LEVEL_UP" stands ahead of any event its handling
// raises here. Other names stop at the list.
void LevelUpRecordingDelegate::HandleEvent(const std::string& name) {
    events.push_back(name);
    if (name == "LEVEL_UP") whitelabel::WLGameDelegate::HandleEvent(name);
}

// The hand-over ends here: nothing goes on to a base class. Points a, b and c become points[0] to
// points[2].
void LevelUpRecordingDelegate::OnLevelUpBonusCollect(int64_t primary, int64_t secondary, int64_t tertiary,
                                                     int64_t level, engine::Point a, engine::Point b,
                                                     engine::Point c) {
    collects.push_back({primary, secondary, tertiary, level, {a, b, c}});
}

// Shares one journal with the two music calls, so their relative order can be checked.
void LevelUpCasino::SetVisibleHTMLViews(bool visible) {
    journal.push_back(visible ? "shown" : "hidden");
}

void LevelUpCasino::PauseHtmlBackgroundMusic() {
    journal.push_back("music paused");
}

void LevelUpCasino::ResumeHtmlBackgroundMusic() {
    journal.push_back("music resumed");
}

// Each "Currency_N" has its "LabelCurrency_N" at the same x, with y 270 against 250.
const std::vector<LayoutEntry>& CasinoLevelUpLayout() {
    static const std::vector<LayoutEntry> layout = {
        {"RayClockwise", "bo", 240, 160},
        {"RayAntiClockwise", "bo", 240, 160},
        {"Star", "bo", 240, 160},
        {"CoinBase", "bo", 240, 250},
        {"Currency_0", "Currency", 100, 250},
        {"Currency_1", "Currency", 200, 250},
        {"Currency_2", "Currency", 300, 250},
        {"Rewards", "bo", 240, 280},
        {"LabelCurrency_0", "Label", 100, 270},
        {"LabelCurrency_1", "Label", 200, 270},
        {"LabelCurrency_2", "Label", 300, 270},
        {"LevelUpText", "Label", 240, 160},
        {"TotalReward", "Label", 240, 290},
        {"GlareLeft", "Animation", 120, 100},
        {"GlareRight", "Animation", 360, 100},
        {"NewLevelReached", "LevelUpTitle", 240, 60},
    };
    return layout;
}

// The duration is printed with the stream's default six significant digits, so 0.25 stays "0.25".
// Particles live half a second, so the last ones outlast the emission by that much.
std::string ParticleEffect(double duration) {
    std::ostringstream out;
    out << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
        << "<key>duration</key><real>" << duration << "</real>"
        << "<key>maxParticles</key><real>4</real><key>particleLifespan</key><real>0.5</real>"
        << "<key>speed</key><real>10</real><key>startParticleSize</key><real>4</real>"
        << "<key>startColorAlpha</key><real>1</real><key>finishColorAlpha</key><real>1</real>"
        << "</dict></plist>";
    return out.str();
}

}  // namespace zbrtest
