// The worker-thread utility: starting without an argument, joinable and detached threads, self-ending
// workers, what a Thread destroys, the mutex, msleep.
#include "net/Thread.h"
#include "framework/core/Mutex.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

namespace {

using system_util::Thread;
using system_util::ThreadArg;
using system_util::ThreadArgImpl;

// A one-shot signal between threads.
class Latch {
public:
    // The flag changes under the mutex that Wait tests it with, so a waiter between its test and
    // its sleep cannot miss the notification. Nothing clears the flag, so a Wait that comes after
    // Open returns at once.
    void Open() {
        std::lock_guard<std::mutex> lock(m_lock);
        m_open = true;
        m_changed.notify_all();
    }
    void Wait() {
        std::unique_lock<std::mutex> lock(m_lock);
        // The predicate covers both a latch opened before the wait and a wake-up without a
        // notification.
        m_changed.wait(lock, [this] { return m_open; });
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_open = false;
};

// Add hands its argument pointer back unchanged, so a test can tell by address that the result of
// Join came from the bound method. The total is atomic because the worker writes it while the test
// owns the object.
struct Adder {
    std::atomic<int> total{0};
    void* Add(void* argument) {
        total += *static_cast<int*>(argument);
        return argument;
    }
};

// A worker that owns its Thread and deletes itself, Thread included, at the
// end of its routine, as the self-releasing workers of the system do.
class SelfDeletingWorker {
public:
    // Keeps references, not copies: the latches and the flag must outlive the worker, which writes
    // the flag after it has deleted itself.
    SelfDeletingWorker(Latch& started, Latch& release, std::atomic<bool>& finished)
        : m_started(started), m_release(release), m_finished(finished) {}

    bool Start() {
        // The Thread is bound to this very object, so the worker has to stay on the heap until Run
        // has deleted it. Passing true starts it detached; nobody joins it.
        m_thread =
            new Thread(new ThreadArgImpl<SelfDeletingWorker>(*this, &SelfDeletingWorker::Run, nullptr));
        return m_thread->Start(true);
    }

private:
    // Private, so code outside cannot delete the worker or put one on the stack; the single way
    // out is the delete in Run.
    ~SelfDeletingWorker() { delete m_thread; }

    void* Run(void*) {
        m_started.Open();
        m_release.Wait();
        // Taken out of the member first: after the delete below m_finished may not be read, while
        // the flag it refers to still lives in the test.
        std::atomic<bool>& finished = m_finished;
        // This also deletes m_thread through the destructor, while the thread is still inside this
        // routine. From here on just locals may be used.
        delete this;
        finished = true;
        return nullptr;
    }

    Latch& m_started;
    Latch& m_release;
    std::atomic<bool>& m_finished;
    Thread* m_thread = nullptr;
};

// Counts its destructions in a variable of the test, which can still be read once the argument
// itself is gone.
struct CountedArg : ThreadArg {
    explicit CountedArg(int& destroyed) : m_destroyed(destroyed) {}
    ~CountedArg() override { ++m_destroyed; }
    void* Call() override { return nullptr; }
    int& m_destroyed;
};

// With a null argument nothing starts in either mode, so the running count stays 0 and there is
// nothing to join.
TEST(ThreadsWorker, StartWithoutArgumentFails) {
    Thread thread(nullptr);
    EXPECT_FALSE(thread.Start(true));
    EXPECT_FALSE(thread.Start(false));
    EXPECT_EQ(Thread::RunningCount(), 0);
    void* result = nullptr;
    EXPECT_FALSE(thread.Join(&result));
}

TEST(ThreadsWorker, JoinableThreadReturnsTheBoundMethodsResult) {
    Adder adder;
    int value = 5;
    Thread thread(new ThreadArgImpl<Adder>(adder, &Adder::Add, &value));
    ASSERT_TRUE(thread.Start(false));
    void* result = nullptr;
    ASSERT_TRUE(thread.Join(&result));
    EXPECT_EQ(result, &value);
    EXPECT_EQ(adder.total, 5);
    EXPECT_FALSE(thread.Join(&result)) << "a thread is joined once";
}

TEST(ThreadsWorker, DetachedWorkerRunsToItsEndAfterTheOwnerReturns) {
    Latch started;
    Latch release;
    std::atomic<bool> finished{false};
    auto* worker = new SelfDeletingWorker(started, release, finished);
    ASSERT_TRUE(worker->Start());
    // The owner is done with the worker here; it still runs.
    started.Wait();
    // The worker is parked on the second latch here, so the flag cannot be set yet and the running
    // count is exactly 1.
    EXPECT_FALSE(finished);
    EXPECT_EQ(Thread::RunningCount(), 1);
    // The loop after this waits for the count as well as the flag: the flag is set while the
    // thread is still in its routine, and the latches live on this stack.
    release.Open();
    while (!finished || Thread::RunningCount() > 0) system_util::msleep(1);
}

TEST(ThreadsWorker, DestroyingTheThreadDestroysItsArgumentNotTheBoundObject) {
    int destroyed = 0;
    { Thread thread(new CountedArg(destroyed)); }
    EXPECT_EQ(destroyed, 1);

    // Now the other half: the argument goes with the Thread, but the object it was bound to stays
    // usable, so its total can be read after the scope.
    Adder adder;
    int value = 2;
    {
        Thread thread(new ThreadArgImpl<Adder>(adder, &Adder::Add, &value));
        ASSERT_TRUE(thread.Start(false));
        ASSERT_TRUE(thread.Join(nullptr));
    }
    EXPECT_EQ(adder.total, 2) << "the bound object outlives the thread";
}

// Records on which thread it ran and was destroyed, and in which order.
struct WitnessArg : ThreadArg {
    // Kept apart from the argument, since the worker destroys the argument and the test reads the
    // findings afterwards.
    struct Record {
        std::mutex lock;
        std::thread::id called;
        std::thread::id destroyed;
        bool calledBeforeDestroyed = false;
        std::atomic<bool> done{false};
    };
    explicit WitnessArg(Record& record) : m_record(record) {}
    ~WitnessArg() override {
        {
            // The inner scope gives the mutex back before done is set, so a test that sees done
            // does not find it held from here.
            std::lock_guard<std::mutex> hold(m_record.lock);
            m_record.destroyed = std::this_thread::get_id();
            // A default-constructed id stands for no thread, so this is true just when Call ran
            // before the destructor.
            m_record.calledBeforeDestroyed = m_record.called != std::thread::id();
        }
        m_record.done = true;
    }
    void* Call() override {
        std::lock_guard<std::mutex> hold(m_record.lock);
        m_record.called = std::this_thread::get_id();
        return nullptr;
    }
    Record& m_record;
};

TEST(ThreadsWorker, ASelfEndingWorkerDestroysItsArgumentOnItsOwnThreadOnceCalled) {
    WitnessArg::Record record;
    ASSERT_TRUE(Thread::StartDetached(new WitnessArg(record)));
    while (!record.done || Thread::RunningCount() > 0) system_util::msleep(1);
    std::lock_guard<std::mutex> hold(record.lock);
    EXPECT_TRUE(record.calledBeforeDestroyed);
    EXPECT_NE(record.called, std::this_thread::get_id());
    EXPECT_EQ(record.destroyed, record.called);

    // A function keeps what it holds until the worker has ended.
    auto held = std::make_shared<int>(7);
    // The function holds a copy of the shared pointer, so its use count falls back to 1 when the
    // worker's function has been destroyed, not merely called.
    std::atomic<int> seen{0};
    ASSERT_TRUE(Thread::StartDetached([held, &seen] { seen = *held; }));
    while (held.use_count() > 1 || Thread::RunningCount() > 0) system_util::msleep(1);
    EXPECT_EQ(seen, 7);

    EXPECT_FALSE(Thread::StartDetached(static_cast<ThreadArg*>(nullptr)));
}

// Detached arguments started together all run at once, however many: here
// each waits until every one of them is under way, which a worker handing
// its next argument only to a free thread would never let happen. Once they
// are through, the later arguments run on the workers left idle.
TEST(ThreadsWorker, DetachedArgumentsRunAtOnceAndIdleWorkersServeTheNext) {
    const int kBurst = 20;
    std::mutex lock;
    std::condition_variable changed;
    int started = 0;
    int allSeen = 0;
    std::set<std::thread::id> burstThreads;
    for (int i = 0; i < kBurst; ++i) {
        ASSERT_TRUE(Thread::StartDetached([&] {
            std::unique_lock<std::mutex> hold(lock);
            burstThreads.insert(std::this_thread::get_id());
            ++started;
            changed.notify_all();
            // Waiting gives the mutex up, so the other functions can enter and count themselves.
            // The time limit turns a pool that runs fewer than 20 at once into a failed count
            // instead of a hang. The mutex is held again on return, so a plain int is enough for
            // allSeen.
            if (changed.wait_for(hold, std::chrono::seconds(20), [&] { return started == kBurst; }))
                ++allSeen;
        }));
    }
    while (Thread::RunningCount() > 0) system_util::msleep(1);
    EXPECT_EQ(allSeen, kBurst);
    // The functions were all under way together, so no thread id can have been reused: 20
    // functions give 20 ids.
    EXPECT_EQ(burstThreads.size(), static_cast<size_t>(kBurst));

    // Starts the next function when a worker reports itself idle, so its id must be one of the
    // burst's.
    for (int i = 0; i < 5; ++i) {
        while (Thread::IdleWorkers() == 0) system_util::msleep(1);
        std::thread::id ranOn;
        ASSERT_TRUE(Thread::StartDetached([&] {
            std::lock_guard<std::mutex> hold(lock);
            ranOn = std::this_thread::get_id();
        }));
        while (Thread::RunningCount() > 0) system_util::msleep(1);
        std::lock_guard<std::mutex> hold(lock);
        EXPECT_EQ(burstThreads.count(ranOn), 1u) << "a new thread although a worker was idle";
    }
}

// The value is a plain long guarded by nothing but the Mutex under test. Four threads with 10000
// steps make 40000; an update lost between threads would leave it lower.
TEST(ThreadsMutex, GuardsACounterAcrossThreads) {
    struct Counter {
        system_util::Mutex lock;
        long value = 0;
        void* Bump(void*) {
            for (int i = 0; i < 10000; ++i) {
                EXPECT_TRUE(lock.Lock());
                ++value;
                EXPECT_TRUE(lock.Unlock());
            }
            return nullptr;
        }
    } counter;
    Thread* threads[4];
    for (Thread*& thread : threads) {
        thread = new Thread(new ThreadArgImpl<Counter>(counter, &Counter::Bump, nullptr));
        ASSERT_TRUE(thread->Start(false));
    }
    // Join comes before the delete, and all four joins before the value is read without the lock.
    for (Thread* thread : threads) {
        EXPECT_TRUE(thread->Join(nullptr));
        delete thread;
    }
    EXPECT_EQ(counter.value, 40000);
}

TEST(Msleep, SleepsAndReportsSuccess) {
    EXPECT_EQ(system_util::msleep(0), 0);
    EXPECT_EQ(system_util::msleep(1), 0);
}

}  // namespace
