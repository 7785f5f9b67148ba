// Notifications: next-frame delivery in order, observers added or removed mid-delivery, unique replacement
// and posts from workers.
#include "framework/core/ZBRNotificationCenter.h"

#include "analytics/KSInhouseErrorTracker.h"
#include "engine/AutoreleasePool.h"
#include "engine/String.h"
#include "support/AnalyticsTestKit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using engine::Object;
using engine::String;
using zobrin::ZBRNotificationCenter;

namespace {

// Drives the shared notification center one frame at a time and compares what its observers saw
// with an expected log. Recorders register for names, posts queue up payloads, and Frame()
// delivers the queue and returns the log as text such as "r:A0". Lifetimes are tested too:
// payloads are autoreleased, so once the pool is drained the queue holds the last reference, and a
// death counter shows when it lets go. The center outlives each test, so the fixture empties its
// queue before and after and unregisters the recorders it owns. The threaded tests post from
// workers but always deliver on the test's own thread.
ZBRNotificationCenter* Center() {
    return ZBRNotificationCenter::sharedNotificationCenter();
}

// A payload that tells when it dies.
class Probe : public Object {
public:
    // The counter must outlive the probe, because the destructor writes through the pointer. For
    // the fixture's probes it is m_deaths, which is still there when TearDown clears the queue and
    // drains the pool.
    Probe(std::string label, int* deaths) : m_label(std::move(label)), m_deaths(deaths) {}
    ~Probe() override {
        if (m_deaths) ++*m_deaths;
    }
    const std::string& label() const { return m_label; }

private:
    std::string m_label;
    int* m_deaths;
};

// Turns any payload into log text. A type that is neither Probe nor String becomes "?", so an
// unexpected object shows up as a log mismatch instead of a bad cast.
std::string LabelOf(Object* payload) {
    if (!payload) return "null";
    if (auto* probe = dynamic_cast<Probe*>(payload)) return probe->label();
    if (auto* text = dynamic_cast<String*>(payload)) return text->getString();
    return "?";
}

// An observer target that records "<who>:<name>:<payload>" and can run a step
// from inside its callback.
class Recorder : public Object {
public:
    Recorder(std::string who, std::vector<std::string>* log) : m_who(std::move(who)), m_log(log) {}

    void Observe(const char* name) {
        // Keeps its own copy of the name, since a caller may pass the c_str() of a temporary and
        // StopObserving needs the text later.
        m_names.push_back(name);
        Center()->addObserver(this, engine::callfuncO_selector(&Recorder::OnNotification), name, nullptr);
    }
    // The fallback is the object this observer is handed when a post carries no payload.
    void ObserveWithFallback(const char* name, Object* fallback) {
        m_names.push_back(name);
        Center()->addObserver(this, engine::callfuncO_selector(&Recorder::OnNotification), name, fallback);
    }
    // Registers the same target with a different callback, whose entries carry "other:", so the
    // log tells which of the two registrations is in force.
    void ObserveOther(const char* name) {
        m_names.push_back(name);
        Center()->addObserver(this, engine::callfuncO_selector(&Recorder::OnOther), name, nullptr);
    }
    // Must run before the recorder is released, or the center would keep a registration for a dead
    // target. A name observed twice is removed twice, which is harmless because removing an
    // unknown registration changes nothing.
    void StopObserving() {
        for (const std::string& name : m_names) Center()->removeObserver(this, name.c_str());
        m_names.clear();
    }
    // Runs on the next callback only.
    void OnNextCall(std::function<void()> step) { m_step = std::move(step); }

    void OnNotification(Object* payload) { Record("", payload); }
    void OnOther(Object* payload) { Record("other:", payload); }

private:
    void Record(const char* kind, Object* payload) {
        // Logged before the step runs, so the entry stands ahead of anything the step causes.
        m_log->push_back(m_who + ":" + kind + LabelOf(payload));
        if (m_step) {
            // The step is moved out and the member cleared before the call. A step that leads back
            // into this recorder then cannot run itself again, and it may set a new step for the
            // following call.
            std::function<void()> step = std::move(m_step);
            m_step = nullptr;
            step();
        }
    }

    std::string m_who;
    std::vector<std::string>* m_log;
    std::vector<std::string> m_names;
    std::function<void()> m_step;
};

class NotificationCenterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The center is shared by the whole process, so posts left by an earlier test would
        // otherwise turn up in this test's first frame.
        Center()->ClearFiredNotifications();
        zbrtest::ClearErrorReports();
    }
    void TearDown() override {
        // Unregister first, then drop the reference from new. The queue and the pool are emptied
        // last, while m_deaths can still be counted up by dying probes.
        for (Recorder* recorder : m_recorders) {
            recorder->StopObserving();
            recorder->release();
        }
        Center()->ClearFiredNotifications();
        engine::AutoreleasePool::shared().drain();
    }

    // Owned by the fixture; unregistered and released at the end of the test.
    Recorder* MakeRecorder(const std::string& who) {
        Recorder* recorder = new Recorder(who, &m_log);
        m_recorders.push_back(recorder);
        return recorder;
    }
    // The pool owns the reference from new, so after a drain the probe lives only if the center
    // has kept it.
    Probe* MakeProbe(const std::string& label) {
        return static_cast<Probe*>((new Probe(label, &m_deaths))->autorelease());
    }

    // What one frame delivers.
    std::vector<std::string> Frame() {
        // The log starts empty for each frame and is returned by value, so one frame's result is
        // not changed by the next.
        m_log.clear();
        Center()->ProcessFiredNotifications();
        return m_log;
    }

    // Shared by every recorder from MakeRecorder, so a single sequence shows the order between
    // different observers as well.
    std::vector<std::string> m_log;
    std::vector<Recorder*> m_recorders;
    int m_deaths = 0;
};

using Log = std::vector<std::string>;

// ---- Posting order and unique posts -------------------------------------------

struct PostCase {
    const char* title;
    std::vector<std::pair<const char*, bool>> posts;  // name, unique
    Log delivered;
    int released;  // payloads dropped undelivered
};

// GoogleTest finds this by argument-dependent lookup and prints the title for a failing case
// instead of the raw bytes of the struct.
void PrintTo(const PostCase& c, std::ostream* out) {
    *out << c.title;
}

class NotificationOrder : public NotificationCenterTest, public ::testing::WithParamInterface<PostCase> {};

TEST_P(NotificationOrder, DeliversNextFrameInPostingOrder) {
    const PostCase& c = GetParam();
    Recorder* a = MakeRecorder("r");
    a->Observe("A");
    a->Observe("B");
    // The index runs over all posts, not per name, so a label tells which post survived. Posting
    // A, B and a unique A makes A0, B1 and A2; the last one drops A0, and the frame gives "r:B1",
    // "r:A2".
    int index = 0;
    for (const auto& post : c.posts)
        Center()->postNotification(post.first, MakeProbe(post.first + std::to_string(index++)), post.second);
    engine::AutoreleasePool::shared().drain();  // only the queue holds the payloads now
    // Checked before the frame runs, so it counts only payloads that a unique post pushed out of
    // the queue.
    EXPECT_EQ(m_deaths, c.released) << c.title;
    EXPECT_EQ(Frame(), c.delivered) << c.title;
    EXPECT_EQ(m_deaths, static_cast<int>(c.posts.size())) << "every payload released after delivery";
    EXPECT_TRUE(Frame().empty()) << "nothing is delivered twice";
}

// Two cases show how far a replacement reaches. With A0, A1, B2 queued, a unique A3 removes A0 and
// leaves A1. Three unique posts of A in a row drop A0, then A1, and leave A2, hence two payloads
// released undelivered.
INSTANTIATE_TEST_SUITE_P(
    Posts, NotificationOrder,
    ::testing::Values(
        PostCase{"plain posts keep their order",
                 {{"A", false}, {"B", false}, {"A", false}},
                 {"r:A0", "r:B1", "r:A2"},
                 0},
        PostCase{"a unique post replaces the queued one and goes to the back",
                 {{"A", false}, {"B", false}, {"A", true}},
                 {"r:B1", "r:A2"},
                 1},
        PostCase{"a unique post removes only the first match",
                 {{"A", false}, {"A", false}, {"B", false}, {"A", true}},
                 {"r:A1", "r:B2", "r:A3"},
                 1},
        PostCase{"a unique post with nothing to replace is a plain post",
                 {{"B", false}, {"A", true}},
                 {"r:B0", "r:A1"},
                 0},
        PostCase{"repeated unique posts leave one", {{"A", true}, {"A", true}, {"A", true}}, {"r:A2"}, 2}));

TEST_F(NotificationCenterTest, ObserversRunInRegistrationOrderAndNamesAreExact) {
    Recorder* first = MakeRecorder("first");
    Recorder* second = MakeRecorder("second");
    // Registered in the reverse of the order of creation, so the expected log can only come from
    // registration order. The lower-case name below must not match, or "first" would be logged
    // twice.
    second->Observe("KSGame::AddScreen");
    first->Observe("KSGame::AddScreen");
    first->Observe("ksgame::addscreen");
    Center()->postNotification("KSGame::AddScreen", String::create("p"));
    EXPECT_EQ(Frame(), (Log{"second:p", "first:p"}));
}

TEST_F(NotificationCenterTest, NullPayloadGivesEachObserverItsFallback) {
    Recorder* withFallback = MakeRecorder("a");
    Recorder* without = MakeRecorder("b");
    String* fallback = String::create("fallback");
    withFallback->ObserveWithFallback("N", fallback);
    without->Observe("N");
    Center()->postNotification("N");
    EXPECT_EQ(Frame(), (Log{"a:fallback", "b:null"}));
    // With a payload present the fallback is ignored, even for the observer that registered one.
    Center()->postNotification("N", String::create("payload"));
    EXPECT_EQ(Frame(), (Log{"a:payload", "b:payload"}));
}

TEST_F(NotificationCenterTest, UnobservedNamesAreDroppedQuietly) {
    Center()->postNotification("NOBODY", MakeProbe("x"));
    engine::AutoreleasePool::shared().drain();
    EXPECT_TRUE(Frame().empty());
    // The payload is released although nobody observed the name, so unobserved posts do not pile
    // up.
    EXPECT_EQ(m_deaths, 1);
    EXPECT_TRUE(zbrtest::QueuedErrorReports().empty());
}

TEST_F(NotificationCenterTest, NullNameIsReportedAndNothingQueued) {
    Recorder* r = MakeRecorder("r");
    // Observes the empty name, so a null name treated as "" would be delivered and seen here.
    r->Observe("");
    Center()->postNotification(nullptr, MakeProbe("x"), true);
    Center()->postNotification(nullptr);
    engine::AutoreleasePool::shared().drain();
    // Checked before Frame(), so the payload died because it was never queued, not because it was
    // delivered.
    EXPECT_EQ(m_deaths, 1) << "the payload is not kept";
    EXPECT_TRUE(Frame().empty());
    auto reports = zbrtest::QueuedErrorReports();
    // An assertion that ends the test, since the lines below index the list. Both null posts
    // count, with or without a payload.
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].tag, "PostNotification With NULL");
    EXPECT_EQ(reports[0].message, "postNotification is NULL");
    EXPECT_EQ(reports[0].owner, kestova::KSInhouseErrorTracker::GetFrameworkOwner());
}

// ---- Registration ----------------------------------------------------------------

TEST_F(NotificationCenterTest, SecondRegistrationOfTargetKeepsFirstCallbackAndOneRemoveClearsIt) {
    Recorder* r = MakeRecorder("r");
    r->Observe("N");
    // A target has one registration per name, so this call is ignored and the callback stays
    // OnNotification. That is also why the single removal below is enough.
    r->ObserveOther("N");
    Center()->postNotification("N", String::create("1"));
    EXPECT_EQ(Frame(), (Log{"r:1"}));

    Center()->removeObserver(r, "N");
    Center()->postNotification("N", String::create("2"));
    EXPECT_TRUE(Frame().empty());

    // The name starts afresh: a new registration with the other callback takes.
    r->ObserveOther("N");
    Center()->postNotification("N", String::create("3"));
    EXPECT_EQ(Frame(), (Log{"r:other:3"}));
}

TEST_F(NotificationCenterTest, RemovingUnknownTargetsOrNamesChangesNothing) {
    Recorder* r = MakeRecorder("r");
    Recorder* stranger = MakeRecorder("s");
    r->Observe("N");
    // None of these four calls may disturb r's registration for "N": a target that never
    // registered, a name r does not observe, and a null name for removing and for adding.
    Center()->removeObserver(stranger, "N");
    Center()->removeObserver(r, "OTHER");
    Center()->removeObserver(r, nullptr);
    Center()->addObserver(r, engine::callfuncO_selector(&Recorder::OnNotification), nullptr, nullptr);
    Center()->postNotification("N");
    EXPECT_EQ(Frame(), (Log{"r:null"}));
}

TEST_F(NotificationCenterTest, NullTargetIsSkipped) {
    Recorder* r = MakeRecorder("r");
    Center()->addObserver(nullptr, engine::callfuncO_selector(&Recorder::OnNotification), "N", nullptr);
    r->Observe("N");
    Center()->postNotification("N");
    EXPECT_EQ(Frame(), (Log{"r:null"}));
    Center()->removeObserver(nullptr, "N");
}

// ---- Callbacks that change the center ------------------------------------------

TEST_F(NotificationCenterTest, RepostFromCallbackIsDeliveredOnceNextFrame) {
    Recorder* r = MakeRecorder("r");
    r->Observe("N");
    // The step runs once, so "again" is not posted a second time and the third frame is empty. If
    // a repost joined the running frame, the first log would hold both entries.
    r->OnNextCall([] { Center()->postNotification("N", String::create("again")); });
    Center()->postNotification("N", String::create("first"));
    EXPECT_EQ(Frame(), (Log{"r:first"}));
    EXPECT_EQ(Frame(), (Log{"r:again"}));
    EXPECT_TRUE(Frame().empty());
}

TEST_F(NotificationCenterTest, ObserverAddedDuringDeliveryGetsOnlyLaterNotifications) {
    Recorder* r = MakeRecorder("r");
    Recorder* late = MakeRecorder("late");
    r->Observe("N");
    // The late observer misses "1", whose delivery is under way, but gets "2" in the same frame,
    // because "2" is delivered after it registered.
    r->OnNextCall([late] { late->Observe("N"); });
    Center()->postNotification("N", String::create("1"));
    Center()->postNotification("N", String::create("2"));
    EXPECT_EQ(Frame(), (Log{"r:1", "r:2", "late:2"}));
}

TEST_F(NotificationCenterTest, ObserverRemovedDuringDeliveryIsNotCalled) {
    // The first observer's callback unregisters and destroys the second one's
    // target; the sanitizers catch any call into it.
    Recorder* first = MakeRecorder("first");
    std::vector<std::string> victimLog;
    // Not made with MakeRecorder, since the callback below releases it and TearDown would release
    // it again. Its separate log shows whether it was called at all.
    Recorder* victim = new Recorder("victim", &victimLog);
    Recorder* last = MakeRecorder("last");
    first->Observe("N");
    victim->Observe("N");
    last->Observe("N");
    first->OnNextCall([victim] {
        victim->StopObserving();
        victim->release();
    });
    Center()->postNotification("N");
    // The removal must not make the center skip "last", which comes right after the removed entry.
    EXPECT_EQ(Frame(), (Log{"first:null", "last:null"}));
    EXPECT_TRUE(victimLog.empty());
}

TEST_F(NotificationCenterTest, ClearFromCallbackDropsRestOfTheFrame) {
    Recorder* r = MakeRecorder("r");
    Recorder* other = MakeRecorder("o");
    r->Observe("RELOAD");
    r->Observe("LATER");
    other->Observe("RELOAD");
    r->OnNextCall([] {
        // Drops both queued LATER posts. The one posted next comes after the clear, so it survives
        // and is delivered in the following frame.
        Center()->ClearFiredNotifications();
        Center()->postNotification("LATER", String::create("after-reload"));
    });
    Center()->postNotification("RELOAD");
    Center()->postNotification("LATER", MakeProbe("dropped-1"));
    Center()->postNotification("LATER", MakeProbe("dropped-2"));
    // Leaves the queue with the only references to the two probes, so their deaths are the work of
    // the clear.
    engine::AutoreleasePool::shared().drain();
    // The notification being delivered still reaches its other observers.
    EXPECT_EQ(Frame(), (Log{"r:null", "o:null"}));
    EXPECT_EQ(m_deaths, 2) << "undelivered payloads released";
    EXPECT_EQ(Frame(), (Log{"r:after-reload"}));
}

TEST_F(NotificationCenterTest, ClearDropsEverythingQueuedAndReleasesPayloads) {
    Recorder* r = MakeRecorder("r");
    r->Observe("N");
    long before = Object::liveObjects();
    // Even turns are unique posts: the third replaces the first payload and the fifth replaces the
    // second. Three are left for the clear to release, and all five must have died by then.
    for (int i = 0; i < 5; ++i) Center()->postNotification("N", MakeProbe("p"), i % 2 == 0);
    engine::AutoreleasePool::shared().drain();
    Center()->ClearFiredNotifications();
    EXPECT_EQ(Object::liveObjects(), before);
    EXPECT_EQ(m_deaths, 5);
    EXPECT_TRUE(Frame().empty());
}

TEST_F(NotificationCenterTest, NestedProcessingFromCallbackLeavesTheQueueForNextFrame) {
    Recorder* r = MakeRecorder("r");
    r->Observe("N");
    r->OnNextCall([] {
        Center()->postNotification("N", String::create("queued"));
        // Calls the center directly, because Frame() would wipe the log of the frame in progress.
        // The nested call delivers nothing: "2" still follows "1", and "queued" waits its turn.
        Center()->ProcessFiredNotifications();
    });
    Center()->postNotification("N", String::create("1"));
    Center()->postNotification("N", String::create("2"));
    EXPECT_EQ(Frame(), (Log{"r:1", "r:2"}));
    EXPECT_EQ(Frame(), (Log{"r:queued"}));
}

// ---- Threads ------------------------------------------------------------------------

class NotificationCenterThreads : public NotificationCenterTest {};

TEST_F(NotificationCenterThreads, ConcurrentPostsKeepPerThreadOrderAndUniqueReplacement) {
    // Must stay at ten or below, since the thread number is read back from a single digit.
    constexpr int kThreads = 6;
    // Must be a multiple of ten. The last unique post is then number 290, which is the kPosts - 10
    // expected below; with 305 it would be 300, not 295.
    constexpr int kPosts = 300;
    Recorder* r = MakeRecorder("r");
    std::vector<std::string> names;
    for (int t = 0; t < kThreads; ++t) names.push_back("T" + std::to_string(t));
    for (const std::string& name : names) r->Observe(name.c_str());
    r->Observe("SHARED");
    for (int t = 0; t < kThreads; ++t) r->Observe(("U" + std::to_string(t)).c_str());

    std::atomic<int> ready{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        workers.emplace_back([t, &ready, &go] {
            const std::string own = "T" + std::to_string(t);
            const std::string unique = "U" + std::to_string(t);
            // Each worker reports in and then spins until all have started, so that the posts
            // really overlap.
            ++ready;
            while (!go.load()) std::this_thread::yield();
            for (int i = 0; i < kPosts; ++i) {
                Center()->postNotification(own.c_str(), String::create(own + ":" + std::to_string(i)));
                if (i % 10 == 0) {
                    Center()->postNotification(unique.c_str(),
                                               String::create(unique + ":" + std::to_string(i)), true);
                    // All threads post under this one name, so they replace each other's entry and
                    // a single one may be left.
                    Center()->postNotification("SHARED", String::create("shared"), true);
                }
            }
        });
    }
    while (ready.load() < kThreads) std::this_thread::yield();
    go = true;
    for (std::thread& worker : workers) worker.join();

    Log delivered = Frame();
    std::vector<int> next(kThreads, 0);
    std::vector<int> uniques(kThreads, 0);
    int shared = 0;
    for (const std::string& entry : delivered) {
        // "r:T3:17", "r:U3:290", "r:shared"
        if (entry == "r:shared") {
            ++shared;
            continue;
        }
        const char kind = entry[2];
        const int thread = entry[3] - '0';
        // In "r:T3:17" the kind is at index 2 and the thread digit at 3. The search from index 3
        // finds the colon at 4, which leaves "17".
        const int seq = std::stoi(entry.substr(entry.find(':', 3) + 1));
        if (kind == 'T') {
            EXPECT_EQ(seq, next[thread]) << "thread " << thread << " out of order";
            next[thread] = seq + 1;
        } else {
            ++uniques[thread];
            EXPECT_EQ(seq, kPosts - 10) << "only the last unique post survives";
            // It was posted after that thread's post number kPosts - 10.
            EXPECT_GT(next[thread], kPosts - 10);
        }
    }
    // Catches posts lost at the end of a sequence, which the check on each entry cannot see.
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(next[t], kPosts);
        EXPECT_EQ(uniques[t], 1);
    }
    EXPECT_EQ(shared, 1);
    EXPECT_TRUE(Frame().empty());
}

TEST_F(NotificationCenterThreads, WorkerPostDuringDeliveryWaitsForNextFrame) {
    Recorder* r = MakeRecorder("r");
    r->Observe("N");
    r->OnNextCall([] {
        std::thread worker([] { Center()->postNotification("N", String::create("from-worker")); });
        // Joining inside the callback makes sure the post happens during delivery. It would never
        // return if posting had to wait for the delivery to finish.
        worker.join();
    });
    Center()->postNotification("N", String::create("main"));
    EXPECT_EQ(Frame(), (Log{"r:main"}));
    EXPECT_EQ(Frame(), (Log{"r:from-worker"}));
}

TEST_F(NotificationCenterThreads, NullNameFromWorkerIsReported) {
    std::thread worker([] { Center()->postNotification(nullptr, String::create("x")); });
    // The report is made on the worker, so the list is read only after the join.
    worker.join();
    auto reports = zbrtest::QueuedErrorReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].tag, "PostNotification With NULL");
}

}  // namespace
