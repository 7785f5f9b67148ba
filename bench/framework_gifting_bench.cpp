// The framework gifting manager's friend lists with 250, 1,000, 4,000 and
// 5,000 Facebook friends (and as many invitable ones) against 1,000 entries
// in each list they are checked against: the gift-eligible, requestable and
// invitable lists, read from the Java stand-in as on the device (the
// stand-in's own work, making the Java side's answers and recording every
// call, is inside the figure). Aim: under 5 ms of main-thread CPU each at
// 5,000 friends; each printed as the median beside the best, with its growth.
#include "engine/AutoreleasePool.h"
#include "framework/core/ZBRString.h"
#include "gifting/framework/KSGiftingManager.h"
#include "support/FrameworkGiftingKit.h"
#include "support/HubTestKit.h"

#include "SizedRunReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

// The length of each of the four lists filled in Up; main also puts it into the printed titles.
constexpr int kEntries = 1000;

class GiftingStage : public zbrtest::HubTest {
public:
    void TestBody() override {}
    void Up(int64_t friends) {
        SetUp();
        InstallDelegate();
        world.Install();
        world.facebook.state().loggedIn = false;
        for (int64_t i = 0; i < friends; ++i) {
            // Ids have 15 digits and lie 7919 apart, so none repeats: i = 2 gives 100000000015838.
            // The invitable friend made beside it has the same id behind "np".
            const std::string id = std::to_string(100000000000000LL + i * 7919LL);
            world.AddFriend(id, "Friend " + std::to_string(i));
            world.AddNonPlayingFriend("np" + id, "Other " + std::to_string(i));
        }
        zobrin::KSGiftingManager* manager = zobrin::KSGiftingManager::GetInstance();
        engine::Array* sent = manager->GetUserList("sent");
        engine::Array* requested = manager->GetUserList("request");
        for (int i = 0; i < kEntries; ++i) {
            // Entry i carries the id of friend 5i, so one friend in five is matched as far as the
            // friends reach: 50 entries match at 250 friends (the last is friend 245), 200 at
            // 1,000, 800 at 4,000 and all 1,000 at 5,000.
            const std::string id = std::to_string(100000000000000LL + i * 5 * 7919LL);
            const std::string entry = id + "_" + std::to_string(zbrtest::FrameworkGiftingWorld::kNow);
            sent->addObject(zobrin::ZBRString::createWithString(entry));
            requested->addObject(zobrin::ZBRString::createWithString(entry));
            // The added digit makes a 16-digit id that equals no friend's, so this list has
            // entries to check against but no friend in it. The deleted invites below do name
            // invitable friends, again every fifth.
            manager->getDeletedRequestUserList()->addObject(zobrin::ZBRString::createWithString(id + "9"));
            manager->getDeletedInviteUserList()->addObject(zobrin::ZBRString::createWithString("np" + id));
        }
    }
    void Down() {
        zbrtest::FrameworkGiftingWorld::Finish();
        TearDown();
    }
    zbrtest::FrameworkGiftingWorld world;
};

// The list getter is a template argument, so the three benchmarks share one loop and differ only
// in the member function called.
template <engine::Array* (zobrin::KSGiftingManager::*List)()>
void BM_List(benchmark::State& state) {
    GiftingStage stage;
    stage.Up(state.range(0));
    zobrin::KSGiftingManager* manager = zobrin::KSGiftingManager::GetInstance();
    size_t listed = 0;
    for (auto _ : state) {
        engine::Array* list = (manager->*List)();
        listed = list->count();
        // The caller owns the returned array, so it is released here, inside the timing, after its
        // count has been read. The pool is drained on every pass with the clock stopped, so
        // autoreleased objects neither pile up nor add their release to the figure.
        list->release();
        state.PauseTiming();
        engine::AutoreleasePool::shared().drain();
        state.ResumeTiming();
    }
    state.counters["listed"] = static_cast<double>(listed);
    stage.Down();
}

// A plain function around the template gives the benchmark a simple registered name, the one that
// main's table for the reporter uses.
void BM_GiftEligibleFriendList(benchmark::State& state) {
    BM_List<&zobrin::KSGiftingManager::GetGiftEligibleFriendList>(state);
}
void BM_RequestableFriendList(benchmark::State& state) {
    BM_List<&zobrin::KSGiftingManager::GetRequestableFriendList>(state);
}
void BM_InvitableFriendList(benchmark::State& state) {
    BM_List<&zobrin::KSGiftingManager::GetInvitableFriendList>(state);
}
BENCHMARK(BM_GiftEligibleFriendList)
    ->Arg(250)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5);
BENCHMARK(BM_RequestableFriendList)
    ->Arg(250)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5);
BENCHMARK(BM_InvitableFriendList)
    ->Arg(250)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
    const std::string entries = ", against " + std::to_string(kEntries) + " entries, main-thread CPU";
    // The first text of each row repeats a registered function's name, and "ms" agrees with the
    // unit set at registration; a renamed benchmark or a changed unit has to be changed here too.
    zbrbench::SizedRunReporter reporter({
        {"BM_GiftEligibleFriendList", "the gift-eligible list" + entries, "ms", "friends",
         "under 5 ms at 5000 friends"},
        {"BM_RequestableFriendList", "the requestable list" + entries, "ms", "friends",
         "under 5 ms at 5000 friends"},
        {"BM_InvitableFriendList", "the invitable list" + entries, "ms", "friends",
         "under 5 ms at 5000 friends"},
    });
    const int result = zbrbench::RunSizedBenchmarks(argc, argv, reporter);
    engine::AutoreleasePool::shared().drain();
    return result;
}
