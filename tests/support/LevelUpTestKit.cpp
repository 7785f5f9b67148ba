#include "support/LevelUpTestKit.h"

#include <sstream>

namespace zbrtest {

void LevelUpRecordingDelegate::HandleEvent(const std::string& name) {
    events.push_back(name);
    if (name == "LEVEL_UP") whitelabel::WLGameDelegate::HandleEvent(name);
}

void LevelUpRecordingDelegate::OnLevelUpBonusCollect(int64_t primary, int64_t secondary, int64_t tertiary,
                                                     int64_t level, engine::Point a, engine::Point b,
                                                     engine::Point c) {
    collects.push_back({primary, secondary, tertiary, level, {a, b, c}});
}

void LevelUpCasino::SetVisibleHTMLViews(bool visible) {
    journal.push_back(visible ? "shown" : "hidden");
}

void LevelUpCasino::PauseHtmlBackgroundMusic() {
    journal.push_back("music paused");
}

void LevelUpCasino::ResumeHtmlBackgroundMusic() {
    journal.push_back("music resumed");
}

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
