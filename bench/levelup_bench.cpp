// Frames of the casino level-up popup while its confetti fly: the popup built
// from a generated layout with the shipped confetti and star-burst effects,
// run to the confetti step; then one frame is the hub's frame (notifications,
// tweens, the screen stack's update with the emitters, the drawing). Each
// popup gives 60 timed frames (its emitters at their fullest), then a fresh
// one is brought to the same step untimed. Aim: under 0.3 ms of main-thread
// CPU per frame.
#include "engine/AutoreleasePool.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/display/Tweener.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/ZBRScreenManager.h"
#include "rewards/levelup/KSCasinoLevelUpPopup.h"
#include "support/HubTestKit.h"
#include "support/LevelUpTestKit.h"
#include "support/SysPopupFixtures.h"

#include "BestRunReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr char kName[] = "BM_CasinoLevelUpConfettiFrame";
constexpr int kFramesPerPopup = 60;

std::string Source(const std::string& relative) {
    return (std::filesystem::path(__FILE__).parent_path() / ".." / relative).string();
}

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

const std::vector<zbrtest::LayoutEntry>& kLayout = zbrtest::CasinoLevelUpLayout();

class LevelUpStage : public zbrtest::HubTest {
public:
    void TestBody() override {}
    void Up() {
        SetUp();
        InstallDelegate();
        const std::string host = Source("tools/host/assets/");
        zbrtest::Assets assets = zbrtest::ScreenLayout(kestova::KSCasinoLevelUpPopup::kLayoutName, kLayout);
        assets.emplace_back("CasinoLevelupFontConfig.json", R"({"labels": {"LabelCurrency_0": "f",
            "LabelCurrency_1": "f", "LabelCurrency_2": "f", "LevelUpText": "f", "TotalReward": "f"},
            "fonts": [{"id": "f", "fontName": "fonts/TestFont", "isLocal": true, "fontSize": 1}]})");
        assets.emplace_back("CasinoLevelupSoundConfig.json", R"({"sounds": []})");
        for (const char* file : {"LevelUp_confettiList.json", "ConfettiLeft.plist", "ConfettiRight.plist",
                                 "ConfettiGold.plist", "RevealConfetti.png", "RevealSpark.png"})
            assets.emplace_back(file, Read(host + file));
        assets.emplace_back("Star_burst.plist", Read(host + "star.plist"));
        std::vector<std::string> frames;
        for (const auto& entry : kLayout) frames.push_back(entry.name);
        zbrtest::PackageSysPopupFixtures(folders, frames, assets);
        kestova::KSCasinoLevelUpPopup::ResetConfettiListForTesting();
    }
    void Down() {
        zobrin::KSPopupManager::GetInstance()->RemoveAllPopupsFromQueue();
        zobrin::EngineUtils::GetInstance()->screenManager->RemoveAllScreens();
        OneFrame();
        TearDown();
    }
    static void OneFrame() {
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
        zobrin::Tweener::UpdateTweens();
        Frame();
    }
    // A fresh popup brought to its confetti step; false when it never got there.
    bool FreshPopupAtConfetti() {
        zobrin::EngineUtils::GetInstance()->screenManager->RemoveAllScreens();
        OneFrame();
        auto* popup = new kestova::KSCasinoLevelUpPopup();
        popup->SetReward("SecondaryReward", 125000);
        popup->SetReward("TeritaryReward", 3);
        popup->retain();
        zobrin::KSPopupManager::GetInstance()->AddPopup(popup, false);
        for (int i = 0; i < 400 && popup->GetAnimationStep() < 4; ++i) OneFrame();
        const bool ready = popup->GetAnimationStep() == 4 && !popup->GetConfettiList().empty();
        popup->release();
        return ready;
    }
};

void BM_CasinoLevelUpConfettiFrame(benchmark::State& state) {
    LevelUpStage stage;
    stage.Up();
    if (!stage.FreshPopupAtConfetti()) {
        state.SkipWithError("the popup did not reach its confetti");
        stage.Down();
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        LevelUpStage::OneFrame();
        if (++frame % kFramesPerPopup == 0) {
            state.PauseTiming();
            engine::AutoreleasePool::shared().drain();
            stage.FreshPopupAtConfetti();
            state.ResumeTiming();
        }
    }
    stage.Down();
}
// CPU time is the main thread's: everything here runs on it.
BENCHMARK(BM_CasinoLevelUpConfettiFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The line under the table: the fastest repetition's main-thread CPU time per frame.
void PrintTimes(double median, double best) {
    printf(
        "one casino level-up frame with its confetti: median %.4f ms (best %.4f) main-thread CPU (aim: under "
        "0.3 ms)\n",
        median / 1000.0, best / 1000.0);
}

}  // namespace

int main(int argc, char** argv) {
    zbrbench::BestRunReporter reporter(kName, PrintTimes, zbrbench::BestRunReporter::Time::kCpu);
    return zbrbench::RunBenchmarks(argc, argv, reporter);
}
