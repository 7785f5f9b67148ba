// The weekly board with a 100-row reply, staged as its tests stage it (the
// hub, the local game server, the board's layouts and fonts, a picture for
// every row on the device already):
// - BM_LeaderboardOpen: the reply handed to the manager as the network
//   thread's answer is, up to the board screen on the stack with its podium,
//   pay table and the 100 row tiles in its scroller. Aim: under 30 ms.
// - BM_LeaderboardScrollFrame: one frame of the open board while the finger
//   drags and flicks the rows up and down through the screen's touch entry
//   points (notifications, tweens, the stack's update with the scroller's
//   motion, the drawing). Aim: under 0.3 ms.
// The figures are the main thread's CPU time.
#include "engine/AutoreleasePool.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/display/Tweener.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/ZBRScreenManager.h"
#include "framework/ui/controls/KSTileScroller.h"
#include "game/hub/KSGame.h"
#include "leaderboards/KSLeaderboardManager.h"
#include "leaderboards/KSLeaderboardWidgetModel.h"
#include "leaderboards/KSLeaderboardWidgetView.h"
#include "leaderboards/LeaderboardScreen.h"
#include "net/http/KSDownloadManager.h"
#include "support/LeaderboardTestKit.h"
#include "support/TempAppFolders.h"
#include "support/TestImages.h"

#include "BestRunReporter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 100;
constexpr int64_t kEnd = 1798700400;

const std::vector<zbrtest::LayoutEntry> kScreen = {
    {"WeeklyTab", "Tab", 100, 440, 80, 40},
    {"weeklyHolder", "Holder", 200, 200, 400, 300},
    {"Paytable", "PayTableHolder", 350, 400, 100, 100},
    {"CloseBtn", "Button", 380, 460, 40, 40},
    {"RefreshBtn", "Button", 20, 460, 40, 40},
    {"InfoBtn", "Button", 60, 460, 40, 40},
};

// The board's test set-up without a test around it.
class BoardStage : public zbrtest::LeaderboardTest {
public:
    void TestBody() override {}
    bool Up() {
        SetUp();
        zbrtest::Assets extra = zbrtest::ScreenLayout(kestova::LeaderboardScreen::kLayoutName, kScreen);
        extra.push_back(
            {"LeaderboardPaytable_layout_widget.json", zbrtest::LayoutJson({{"Prize1", "Label", 0, 0}})});
        PackageLeaderboardAssets(extra);
        // Any address leads to the local server; every picture is on the
        // device already, as on a second opening of the week.
        ServePictures();
        zobrin::EngineUtils::GetInstance()->setIsHDDisplay(true);
        const std::string picture = zbrtest::MakeJPEG(120, 120);
        for (int i = 1; i <= kRows; ++i)
            zbrtest::TempAppFolders::WriteDocument(
                "LeaderboardPics/" + std::to_string(kEnd) + "/LB_" + std::to_string(100000 + i) + "-hd.jpeg",
                picture);
        screens = zobrin::EngineUtils::GetInstance()->screenManager;
        reply = dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(Reply()));
        if (!reply) return false;
        reply->retain();
        return true;
    }
    // The reply's text: 100 players with Facebook ids, the player among them.
    static std::string Reply() {
        std::string rows;
        for (int i = 1; i <= kRows; ++i) {
            const bool own = i == 57;
            rows += std::string(i > 1 ? "," : "") + R"({"user_id":")" +
                    (own ? std::string(kBlob) : "blob_" + std::to_string(i)) + R"(","fb_id":")" +
                    std::to_string(100000 + i) + R"(","first_name":"player)" + std::to_string(i) +
                    R"(","coins":")" + std::to_string(1000000 - i * 997) + R"("})";
        }
        return R"({"weekly":{"endTime":")" + std::to_string(kEnd) + R"(","userRank":"57","data":[)" + rows +
               R"(],"userData":{"user_id":")" + kBlob + R"(","coins":"943171"}}})";
    }
    void Down() {
        Close();
        engine::safeRelease(reply);
        zobrin::KSDownloadManager::Purge();
        TearDown();
    }
    // The reply as the manager's request gets it, then frames until the board is on the stack.
    kestova::LeaderboardScreen* Open() {
        Boards()->GetLeaderboardDataSuccess(reply);
        for (int i = 0; i < 10; ++i) {
            OneFrame();
            if (kestova::LeaderboardScreen* board = OnStack()) return board;
        }
        return nullptr;
    }
    void Close() {
        screens->RemoveAllScreens();
        for (int i = 0; i < 3; ++i) OneFrame();
        zobrin::KSPopupManager::GetInstance()->ResetForTesting();
        engine::AutoreleasePool::shared().drain();
    }
    kestova::LeaderboardScreen* OnStack() const {
        for (int i = 0; i < screens->GetScreenCount(); ++i)
            if (auto* board = dynamic_cast<kestova::LeaderboardScreen*>(screens->GetScreenAt(i)))
                return board;
        return nullptr;
    }
    static void OneFrame() {
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
        zobrin::Tweener::UpdateTweens();
        Frame();
    }
    static kestova::KSLeaderboardManager* Boards() { return kestova::KSGame::GetLeaderboardManager(); }

    zobrin::ZBRScreenManager* screens = nullptr;
    engine::Dictionary* reply = nullptr;
};

size_t g_tiles = 0;
float g_lowest = 1;
float g_highest = 0;

void BM_LeaderboardOpen(benchmark::State& state) {
    BoardStage stage;
    if (!stage.Up()) {
        state.SkipWithError("the board did not open");
        stage.Down();
        return;
    }
    for (auto _ : state) {
        kestova::LeaderboardScreen* board = stage.Open();
        state.PauseTiming();
        if (!board || board->GetWidgets().empty() || !board->GetWidgets()[0]->GetScroller()) {
            state.SkipWithError("the board did not open");
            break;
        }
        auto* model = board->GetWidgets()[0]->GetModel<kestova::KSLeaderboardWidgetModel>();
        g_tiles = model ? model->GetData().size() : 0;
        stage.Close();
        state.ResumeTiming();
    }
    stage.Down();
}
BENCHMARK(BM_LeaderboardOpen)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_LeaderboardScrollFrame(benchmark::State& state) {
    BoardStage stage;
    kestova::LeaderboardScreen* board = stage.Up() ? stage.Open() : nullptr;
    // The tween in ends before the first measured frame.
    for (int i = 0; i < 40 && board; ++i) BoardStage::OneFrame();
    zobrin::KSTileScroller* scroller =
        board && !board->GetWidgets().empty() ? board->GetWidgets()[0]->GetScroller() : nullptr;
    if (!scroller) {
        state.SkipWithError("the board did not open");
        stage.Down();
        return;
    }
    // The scroller's touch area on the screen: x 300 to 500, y 305 to 425.
    // 20 frames of a drag of 5 points a frame, a flick, 20 frames of momentum;
    // down the rows and back up as they run out.
    int frame = 0;
    int y = 315;
    int direction = 1;
    for (auto _ : state) {
        const int step = frame % 40;
        if (step == 0) {
            board->HandleTouchAtX(400, y);
        } else if (step < 20) {
            y += 5 * direction;
            board->HandleTouchMoveAtX(400, y);
        } else if (step == 20) {
            board->HandleTouchEndAtX(400, y);
            const float progression = scroller->GetScrollProgression();
            if (progression > 0.95f) direction = -1;
            if (progression < 0.05f) direction = 1;
            y = direction > 0 ? 315 : 415;
        }
        BoardStage::OneFrame();
        ++frame;
        if (frame % 1000 == 0) {
            state.PauseTiming();
            engine::AutoreleasePool::shared().drain();
            state.ResumeTiming();
        }
        state.PauseTiming();
        const float progression = scroller->GetScrollProgression();
        g_lowest = std::min(g_lowest, progression);
        g_highest = std::max(g_highest, progression);
        state.ResumeTiming();
    }
    // The first, one-frame run that sizes the others scrolls nothing yet.
    if (frame >= 400 && g_highest - g_lowest < 0.5f) state.SkipWithError("the board did not scroll");
    stage.Down();
    engine::AutoreleasePool::shared().drain();
}
BENCHMARK(BM_LeaderboardScrollFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// After the usual table and the median lines, the median and the fastest
// repetition of each against its aim.
class AimReporter : public zbrbench::RepetitionReporter {
public:
    AimReporter() : RepetitionReporter(Time::kCpu) {}
    void Finalize() override {
        RepetitionReporter::Finalize();
        const Times open = TimesOf("BM_LeaderboardOpen");
        if (open.runs)
            printf(
                "the board opened from a %d-row reply, %zu tiles: median %.3f ms (best %.3f) main-thread CPU "
                "(aim: under 30 ms)\n",
                kRows, g_tiles, open.median, open.best);
        const Times scroll = TimesOf("BM_LeaderboardScrollFrame");
        if (scroll.runs)
            printf(
                "one board frame while scrolling %d rows (over %.0f%% of them): median %.4f ms (best %.4f) "
                "main-thread CPU (aim: under 0.3 ms)\n",
                kRows, (g_highest - g_lowest) * 100, scroll.median / 1000.0, scroll.best / 1000.0);
    }
};

}  // namespace

int main(int argc, char** argv) {
    AimReporter reporter;
    return zbrbench::RunBenchmarks(argc, argv, reporter);
}
