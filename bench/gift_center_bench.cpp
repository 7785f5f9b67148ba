// A keystroke in the product gift center's Sent tab with 250, 1,000 and
// 4,000 Facebook friends: the popup built from the test fixtures' layouts,
// the search text growing and shrinking by one letter each step, every step
// rebuilding the friend list for the new text as the tab does. The figure is
// the main thread's CPU time per keystroke, its median beside its best and
// its growth with the friends. Aim: under 4 ms at 4,000 friends.
#include "engine/AutoreleasePool.h"
#include "framework/core/ZBRUtils.h"
#include "gifting/GiftSendRequestWidget.h"
#include "support/ProductGiftCenterKit.h"
#include "support/TempAppFolders.h"
#include "support/TestImages.h"

#include "SizedRunReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

// The gift center's test set-up without a test around it.
class GiftCenterStage : public zbrtest::ProductGiftCenterTest {
public:
    void TestBody() override {}
    lvb::GiftSendRequestWidget* Up(int64_t count) {
        SetUp();
        auto& friends = world.facebook.state().friends;
        friends.clear();
        for (int64_t i = 0; i < count; ++i)
            friends.push_back(
                {std::to_string(100000 + i), "Friend " + std::to_string(i) + (i % 3 ? " Lee" : " Ann")});
        Nb()->RefreshFriendData();
        // The pictures are on the device, as after the tab's first showing.
        for (const auto& user : friends)
            zbrtest::TempAppFolders::WriteDocument(
                "Assets/" + zobrin::ZBRUtils::AppendSuffix(user.id, "jpeg"), zbrtest::MakeJPEG(8, 8));
        Open("SentTabBtn");
        return Tab<lvb::GiftSendRequestWidget>();
    }
    void Down() { TearDown(); }
};

void BM_GiftCenterSearchKeystroke(benchmark::State& state) {
    GiftCenterStage stage;
    lvb::GiftSendRequestWidget* tab = stage.Up(state.range(0));
    if (!tab || !tab->GetSearchField()) {
        state.SkipWithError("the Sent tab was not built");
        stage.Down();
        return;
    }
    zobrin::ZBRTextFieldTTF* field = tab->GetSearchField();
    int step = 0;
    for (auto _ : state) {
        // "F", "Fr", "F", "Fr", ...: a letter typed, then taken back.
        if (step % 2 == 0) {
            tab->onTextFieldInsertText(field, "r", 1);
            field->setString("Fr");
        } else {
            tab->onTextFieldDeleteBackward(field, "r", 1);
            field->setString("F");
        }
        if (++step % 50 == 0) {
            state.PauseTiming();
            engine::AutoreleasePool::shared().drain();
            state.ResumeTiming();
        }
    }
    stage.Down();
}
BENCHMARK(BM_GiftCenterSearchKeystroke)
    ->Arg(250)
    ->Arg(1000)
    ->Arg(4000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
    zbrbench::SizedRunReporter reporter(
        {{"BM_GiftCenterSearchKeystroke", "one keystroke in the Sent tab's search, main-thread CPU", "ms",
          "friends", "under 4 ms at 4000 friends"}});
    const int result = zbrbench::RunSizedBenchmarks(argc, argv, reporter);
    engine::AutoreleasePool::shared().drain();
    return result;
}
