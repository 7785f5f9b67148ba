// Timers in the pool: firing on whole seconds, repeating, invalidation, pausing and main-thread callbacks.
#include "framework/core/ZBRTimer.h"

#include "engine/AutoreleasePool.h"
#include "framework/core/ZBRClock.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRProcessState.h"
#include "framework/core/ZBRTimerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <ctime>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using engine::Object;
using zobrin::ZBRNotificationCenter;
using zobrin::ZBRTimer;
using zobrin::ZBRTimerHandle;
using zobrin::ZBRTimerPool;

namespace {

// The clock the pool reads: whole seconds, moved by the tests only.
time_t g_now = 0;
// Time stands still between moves, so a test can run several frames within one second.
time_t FakeNow() {
    return g_now;
}

// SetUp puts the clock back here for each test, and expected times are written as offsets from it.
constexpr time_t kStart = 1700000000;

// A timer target that records its name and may run one step from its callback.
class Caller : public Object {
public:
    // The log is borrowed and shared by all callers of a test, which is what makes the order of
    // their calls visible. It must outlive them.
    Caller(std::string name, std::vector<std::string>* log) : m_name(std::move(name)), m_log(log) {}
    // The name is logged before the step runs, so whatever the step sets off appears after it in
    // the log.
    void Fire() {
        m_log->push_back(m_name);
        if (m_step) m_step();
    }
    void OnFire(std::function<void()> step) { m_step = std::move(step); }
    // Counts this caller's own name in the shared log. Names must therefore differ within a test,
    // and clearing the log sets the count back to zero.
    int Calls() const {
        int calls = 0;
        for (const std::string& entry : *m_log) calls += entry == m_name;
        return calls;
    }

private:
    std::string m_name;
    std::vector<std::string>* m_log;
    std::function<void()> m_step;
};

engine::SEL_CallFunc FireSelector() {
    return engine::callfunc_selector(&Caller::Fire);
}

// Gives each test a known clock, an empty notification queue and a log, and checks afterwards that
// nothing stays behind. Tests run frames by hand, so a timer moves on only when a test says so.
class TimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_now = kStart;
        zobrin::ZBRClock::SetSource(&FakeNow);
        ZBRTimer::ResumeTimer();
        ZBRNotificationCenter::sharedNotificationCenter()->ClearFiredNotifications();
        ZBRTimerPool::GetTimerPool();  // created once, before counting live objects
        // Taken before the test makes any object, so the final comparison covers its callers,
        // timers and queued notifications.
        m_liveBefore = Object::liveObjects();
    }
    void TearDown() override {
        // Leave the pool empty for the next test.
        for (ZBRTimerHandle& handle : m_handles) handle.invalidate();
        // Drops the fixture's references; an invalidated timer is then kept alive only by the pool
        // or by a handle in use elsewhere.
        m_handles.clear();
        ZBRTimer::ResumeTimer();
        // An invalidated timer leaves the pool only when its time comes, so the clock jumps past
        // every due time before the last frame. The resume has to come first, because a paused
        // pool removes nothing.
        g_now += 10 * 365 * 24 * 3600;
        Frame();
        EXPECT_EQ(ZBRTimerPool::GetTimerPool()->GetTimerCount(), 0);
        // The callers go after that frame, since a timer started without a handle can still fire
        // in it.
        for (Caller* caller : m_callers) caller->release();
        m_callers.clear();
        engine::AutoreleasePool::shared().drain();
        EXPECT_EQ(Object::liveObjects(), m_liveBefore) << "timers or notifications leaked";
        zobrin::ZBRClock::SetSource(nullptr);
    }

    Caller* MakeCaller(const std::string& name) {
        Caller* caller = new Caller(name, &m_log);
        m_callers.push_back(caller);
        return caller;
    }
    // Keeps a handle for TearDown, which is how a repeating timer gets stopped even when the test
    // ignores the returned one. That extra reference shows up in retain counts.
    ZBRTimerHandle Start(double duration, Caller* target, bool repeat, bool mainThread = true) {
        ZBRTimer* timer =
            mainThread ? ZBRTimer::setTimerWithDurationInMainThread(duration, target, FireSelector(), repeat)
                       : ZBRTimer::setTimerWithDuration(duration, target, FireSelector(), repeat);
        m_handles.emplace_back(timer);
        return m_handles.back();
    }
    // One frame as the game layer runs it.
    static void Frame() {
        // The order matters: the update queues the main-thread calls, the notification pass
        // delivers them in the same frame, and the drain then frees what was released along the
        // way.
        ZBRTimer::UpdateTimer();
        ZBRNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
        engine::AutoreleasePool::shared().drain();
    }
    static void FrameAt(time_t seconds) {
        g_now = seconds;
        Frame();
    }
    static int PoolCount() { return ZBRTimerPool::GetTimerPool()->GetTimerCount(); }

    std::vector<std::string> m_log;
    std::vector<Caller*> m_callers;
    std::vector<ZBRTimerHandle> m_handles;
    long m_liveBefore = 0;
};

// ---- Fire times ------------------------------------------------------------------

TEST_F(TimerTest, OneShotFiresAtTheWholeSecondOfStartPlusDuration) {
    // time() counts whole seconds, so a timer started at 12:00:00.9 with 2 s
    // fires in the first frame at or after 12:00:02, about 1.1 s later.
    struct Case {
        double duration;
        int firesAfter;  // whole seconds after the start second
    };
    // The fraction is dropped, so 3.5 is due 3 seconds after the start second and 0.5 at once.
    // Zero and negative durations are due in the first frame.
    const Case cases[] = {{2, 2}, {3.5, 3}, {1, 1}, {0.5, 0}, {0, 0}, {-4, 0}, {-0.5, 0}};
    for (bool mainThread : {true, false}) {
        for (const Case& c : cases) {
            m_log.clear();
            // The clock is not put back between cases; each one ends 10 seconds after it began, so
            // the next must start from the current time.
            const time_t start = g_now;
            Caller* caller = MakeCaller("t");
            Start(c.duration, caller, false, mainThread);
            int firedAt = -1;
            // Starts at second 0, so that a timer due at once is seen in its start second. The
            // loop stops at the first call, leaving firedAt at -1 if none came.
            for (int second = 0; second <= 5 && firedAt < 0; ++second) {
                FrameAt(start + second);
                if (!m_log.empty()) firedAt = second;
            }
            EXPECT_EQ(firedAt, c.firesAfter) << "duration " << c.duration << " main thread " << mainThread;
            FrameAt(start + 10);
            EXPECT_EQ(m_log.size(), 1u) << "one-shot fires once";
            EXPECT_EQ(PoolCount(), 0) << "and leaves the pool";
        }
    }
}

// Half a second is cut to zero, so the timer is due again in each frame although the clock never
// moves. Its last stay in the pool ends with a frame after the invalidation.
TEST_F(TimerTest, ShortRepeatingTimerFiresEveryFrameUntilInvalidated) {
    Caller* caller = MakeCaller("r");
    ZBRTimerHandle handle = Start(0.5, caller, true);
    for (int frame = 0; frame < 4; ++frame) Frame();
    EXPECT_EQ(caller->Calls(), 4);
    handle.invalidate();
    Frame();
    Frame();
    EXPECT_EQ(caller->Calls(), 4);
    EXPECT_EQ(PoolCount(), 0);
}

TEST_F(TimerTest, RepeatingTimerReschedulesFromTheTimeItFired) {
    Caller* caller = MakeCaller("r");
    Start(2, caller, true);
    struct Step {
        time_t at;
        int calls;
    };
    // A late frame at +5 delays every later firing; missed periods are not caught up.
    for (const Step& s :
         {Step{1, 0}, Step{2, 1}, Step{3, 1}, Step{5, 2}, Step{6, 2}, Step{7, 3}, Step{8, 3}}) {
        // With a period of 2 the timer fires at +2 and is next due at +4. The frame at +5 fires it
        // late and sets +7, not +6, which is why the call count does not change at +6.
        FrameAt(kStart + s.at);
        EXPECT_EQ(caller->Calls(), s.calls) << "at +" << s.at;
    }
}

// Invalidating marks the timer but does not take it out: it is still counted at +29 and removed
// without a call at +30. The pool count therefore includes timers that have already ended.
TEST_F(TimerTest, InvalidatedOneShotNeverFiresButWaitsForItsTime) {
    Caller* caller = MakeCaller("t");
    Start(30, caller, false).invalidate();
    FrameAt(kStart + 29);
    EXPECT_EQ(PoolCount(), 1);
    FrameAt(kStart + 30);
    EXPECT_EQ(PoolCount(), 0);
    EXPECT_EQ(caller->Calls(), 0);
}

// The clock runs on during the pause, only the passes do nothing. On resume at +3600 both timers
// are overdue, and each fires once however many periods were missed. The repeating one is then due
// at +3605, which explains the checks on both sides of that second.
TEST_F(TimerTest, PauseFreezesThePoolAndResumeFiresEachDueTimerOnce) {
    Caller* once = MakeCaller("once");
    Caller* repeating = MakeCaller("repeating");
    Start(10, once, false);
    Start(5, repeating, true);
    ZBRTimer::PauseTimer();
    FrameAt(kStart + 600);
    FrameAt(kStart + 3600);
    EXPECT_TRUE(m_log.empty());
    ZBRTimer::ResumeTimer();
    Frame();
    EXPECT_EQ(m_log, (std::vector<std::string>{"once", "repeating"}));
    FrameAt(kStart + 3604);
    EXPECT_EQ(repeating->Calls(), 1);
    FrameAt(kStart + 3605);
    EXPECT_EQ(repeating->Calls(), 2);
    EXPECT_EQ(once->Calls(), 1);
}

// ---- Order within a frame -------------------------------------------------------

TEST_F(TimerTest, MainThreadCallbacksRunInStartOrderAfterThePass) {
    Caller* first = MakeCaller("first");
    Caller* second = MakeCaller("second");
    Caller* direct = MakeCaller("direct");
    Start(1, first, false);
    Start(1, second, false);
    Start(1, direct, false, false);
    g_now = kStart + 1;
    // Runs the pass alone, without delivery, to separate the two routes. The direct timer calls
    // its target inside the pass although it was started last, while the other two are only
    // queued.
    ZBRTimer::UpdateTimer();
    EXPECT_EQ(m_log, (std::vector<std::string>{"direct"}));
    EXPECT_EQ(PoolCount(), 0) << "one-shots leave the pool in the pass that fires them";
    ZBRNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
    EXPECT_EQ(m_log, (std::vector<std::string>{"direct", "first", "second"}));
}

TEST_F(TimerTest, TimerStartedInsideThePassFiresInIt) {
    Caller* outer = MakeCaller("outer");
    Caller* inner = MakeCaller("inner");
    // The callback adds a timer while the pool is being walked. The pass has to cope with its list
    // growing and reaches the new entry before it ends, so a callback that keeps starting timers
    // of zero duration would prolong the pass.
    outer->OnFire([this, inner] { Start(0, inner, false, false); });
    Start(0, outer, false, false);
    ZBRTimer::UpdateTimer();
    EXPECT_EQ(m_log, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(TimerTest, NestedUpdateFromCallbackDoesNothing) {
    Caller* outer = MakeCaller("outer");
    Caller* other = MakeCaller("other");
    // The inner update returns without firing anything, and the outer pass then goes on to the
    // other timer. Each name appears once, so no timer is run twice.
    outer->OnFire([] { ZBRTimer::UpdateTimer(); });
    Start(0, outer, false, false);
    Start(0, other, false, false);
    Frame();
    EXPECT_EQ(m_log, (std::vector<std::string>{"outer", "other"}));
}

// ---- Lifetime and late invalidation -------------------------------------------

TEST_F(TimerTest, HandleStaysValidAfterThePoolDroppedTheTimer) {
    Caller* caller = MakeCaller("t");
    ZBRTimerHandle handle = Start(1, caller, false);
    // The timer is reference counted, and the target holds none of these three references.
    EXPECT_EQ(handle.get()->retainCount(), 3u) << "the pool, the fixture's copy and this handle";
    FrameAt(kStart + 1);
    EXPECT_EQ(PoolCount(), 0);
    // Firing a one-shot gives up the pool's reference only; the object lives on for its holders.
    EXPECT_EQ(handle.get()->retainCount(), 2u);
    // A late invalidate on a timer that has already fired is allowed and only sets its flag.
    handle.invalidate();
    EXPECT_TRUE(handle.get()->getCanInvalidate());
    handle.reset();
    EXPECT_FALSE(handle);
    handle.invalidate();  // empty: nothing
    EXPECT_EQ(caller->Calls(), 1);
}

// An owner that invalidates its timer when it goes away, as callers should.
class Owner : public Object {
public:
    explicit Owner(int* calls) : m_calls(calls) {}
    // The timer has only a plain pointer back to this object, so it must be told before the memory
    // goes away.
    ~Owner() override { m_timer.invalidate(); }
    void Start() {
        // Due 3 seconds after the start second, since the fraction is dropped; the test below
        // moves the clock by exactly that.
        m_timer = ZBRTimerHandle(ZBRTimer::setTimerWithDurationInMainThread(
            3.5, this, engine::callfunc_selector(&Owner::Fire), false));
    }
    void Fire() { ++*m_calls; }

private:
    int* m_calls;
    ZBRTimerHandle m_timer;
};

TEST_F(TimerTest, InvalidateAfterHandOverStopsTheMainThreadCall) {
    // The timer fires and is handed to the notification queue; its owner is
    // destroyed before the delivery. Nothing may call into the dead owner.
    int calls = 0;
    Owner* owner = new Owner(&calls);
    owner->Start();
    g_now = kStart + 3;
    ZBRTimer::UpdateTimer();
    // The one-shot has already left the pool, so the invalidation cannot work by removing it
    // there. The queued call itself has to look at the timer's flag.
    EXPECT_EQ(PoolCount(), 0);
    // This is the last reference, so the destructor runs here, between the hand-over and the
    // delivery. A timer that kept its target alive would break this.
    owner->release();
    ZBRNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
    EXPECT_EQ(calls, 0);
}

// The first frame makes one full call. The second call is queued but invalidated before delivery,
// so the count stays at 1, and the following frame takes the repeating timer out of the pool.
TEST_F(TimerTest, RepeatingMainThreadTimerInvalidatedAfterHandOverDoesNotFireAgain) {
    Caller* caller = MakeCaller("r");
    ZBRTimerHandle handle = Start(0, caller, true);
    Frame();
    ZBRTimer::UpdateTimer();
    handle.invalidate();
    ZBRNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
    Frame();
    EXPECT_EQ(caller->Calls(), 1);
    EXPECT_EQ(PoolCount(), 0);
}

// No handle is kept, so once the pass has dropped the one-shot, the queued notification is all
// that keeps the timer. Clearing the queue must release it, not just forget the call.
TEST_F(TimerTest, ReloadDropsTheHandedOverCallAndFreesTheTimer) {
    Caller* caller = MakeCaller("t");
    ZBRTimer::setTimerWithDurationInMainThread(0, caller, FireSelector(), false);
    ZBRTimer::UpdateTimer();
    ZBRNotificationCenter::sharedNotificationCenter()->ClearFiredNotifications();
    Frame();
    EXPECT_EQ(caller->Calls(), 0);
    // The fixture checks that no timer object is left alive.
}

TEST_F(TimerTest, NullTargetIsRunAndRemovedWithoutCalling) {
    ZBRTimer::setTimerWithDurationInMainThread(0, nullptr, FireSelector(), false);
    // Held by the fixture because a repeating timer would otherwise never end and the pool would
    // not be empty at teardown.
    m_handles.emplace_back(ZBRTimer::setTimerWithDuration(0, nullptr, FireSelector(), true));
    EXPECT_EQ(PoolCount(), 2);
    Frame();
    EXPECT_EQ(PoolCount(), 1) << "the repeating one stays until invalidated";
}

TEST_F(TimerTest, RestartingARunningTimerReschedulesIt) {
    Caller* caller = MakeCaller("t");
    ZBRTimerHandle handle = Start(5, caller, false);
    FrameAt(kStart + 3);
    // The second start counts from the current time, +3, so the timer is due at +8. The old due
    // time of +5 must pass without a call, and the frame at +20 shows that no second entry was
    // left behind.
    handle.get()->initTimerWithDuration(5, false);
    handle.get()->setCanCallInMainThread(true);
    EXPECT_EQ(PoolCount(), 1) << "not added twice";
    FrameAt(kStart + 5);
    EXPECT_EQ(caller->Calls(), 0);
    FrameAt(kStart + 8);
    FrameAt(kStart + 20);
    EXPECT_EQ(caller->Calls(), 1);
}

// A timer of one test never fires into the next, whose objects it does not
// know: the reset between tests empties the pool, held timers included.
TEST_F(TimerTest, TheProcessStateResetDropsEveryTimerHeldOrNot) {
    // The resets make some of the singletons they reset: counted as there before.
    zobrin::ZBRProcessState::Reset();
    // Set again after each reset, so the test reads its own clock whatever the reset did to the
    // source.
    zobrin::ZBRClock::SetSource(&FakeNow);
    m_liveBefore = Object::liveObjects();
    Caller* held = MakeCaller("held");
    Caller* loose = MakeCaller("loose");
    // One timer has a holder and one has none, as the pool must let go of both.
    ZBRTimerHandle handle = Start(5, held, true);
    ZBRTimer::setTimerWithDurationInMainThread(5, loose, FireSelector(), false);
    ASSERT_EQ(PoolCount(), 2);
    zobrin::ZBRProcessState::Reset();
    zobrin::ZBRClock::SetSource(&FakeNow);
    EXPECT_EQ(PoolCount(), 0);
    EXPECT_TRUE(handle.get()->getCanInvalidate()) << "its holder sees it as ended";
    // Well past the 5 seconds of both timers, so anything still scheduled would fire here.
    FrameAt(kStart + 20);
    EXPECT_EQ(held->Calls(), 0);
    EXPECT_EQ(loose->Calls(), 0);
}

// ---- Threads ------------------------------------------------------------------------

class ZBRTimerThreads : public TimerTest {};

TEST_F(ZBRTimerThreads, InvalidateFromWorkerStopsTheTimer) {
    Caller* caller = MakeCaller("r");
    // The worker reads this counter and not Calls(), which walks the log that the frame thread is
    // writing without a lock.
    std::atomic<int> calls{0};
    caller->OnFire([&calls] { ++calls; });
    // A zero duration makes the timer due in every frame, so the worker soon sees its three calls
    // without the clock moving.
    ZBRTimerHandle handle = Start(0, caller, true);
    std::atomic<bool> done{false};
    // The worker keeps its own handle and drops it on its side.
    std::thread worker([&calls, &done, mine = handle]() mutable {
        while (calls.load() < 3) std::this_thread::yield();
        mine.invalidate();
        // The reference is given up on the worker while frames still run, so counting references
        // has to work across threads.
        mine.reset();
        done = true;
    });
    // Frames must keep running while the worker waits, because only they make the calls it counts.
    // The flag is set after the invalidation, so the loop does not stop before that is done.
    for (int frame = 0; frame < 1000000 && !done.load(); ++frame) Frame();
    worker.join();
    ASSERT_TRUE(done.load());
    // Read after the join, so a call that was already under way when the worker invalidated is
    // included and only later calls would fail the test.
    const int seen = calls.load();
    Frame();
    Frame();
    EXPECT_EQ(calls.load(), seen);
    EXPECT_EQ(PoolCount(), 0);
}

}  // namespace
