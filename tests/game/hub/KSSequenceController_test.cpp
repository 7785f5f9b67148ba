// The process sequencer: steps, retries and their limit, groups, pauses, suspension, progress, workers.
#include "game/hub/KSSequenceController.h"

#include "engine/AutoreleasePool.h"
#include "engine/String.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "support/NotificationCatcher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using kestova::KSSequenceController;

namespace {

// One step's start and completion operations, recording what ran into a shared log.
class Step : public engine::Object {
public:
    // The log is borrowed, not owned. The fixture's log outlives the steps because a test body's
    // locals are destroyed before the fixture's members.
    Step(std::string name, std::vector<std::string>* log) : name(std::move(name)), log(log) {}

    // The start is counted and logged before the hook runs, so whatever the hook sets off is
    // logged after this step's own entry. The check is needed because calling an empty
    // std::function throws.
    void Start(engine::Object*) {
        ++starts;
        log->push_back("start " + name);
        if (onStart) onStart();
    }
    void Done(engine::Object*) { log->push_back("done " + name); }

    std::string name;
    std::vector<std::string>* log;
    int starts = 0;
    // A hook that reports from inside the start makes the step finish or fail by itself. Left
    // empty, the step stays running until the test reports for its key.
    std::function<void()> onStart;
};

// Receives the completion of a whole group and writes to the same log as the steps, so one
// comparison checks the order between the two.
class Group : public engine::Object {
public:
    explicit Group(std::vector<std::string>* log) : log(log) {}
    // Counter and log are updated before the hook, because the hook may start another group whose
    // steps log at once: "group" then comes before "start b".
    void Completed(engine::Object*) {
        ++completions;
        log->push_back("group");
        if (onCompleted) onCompleted();
    }
    std::vector<std::string>* log;
    int completions = 0;
    std::function<void()> onCompleted;
};

class Sequencer : public ::testing::Test {
protected:
    // The controller and the notification centre are shared by the whole process. Without the
    // purge, a sequence left unfinished here would still be registered for the next test, and
    // without the clearing, a report still queued would be delivered there.
    void TearDown() override {
        KSSequenceController::PurgeKSSequenceController();
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ClearFiredNotifications();
        engine::AutoreleasePool::shared().drain();
    }

    // Fetched on each call rather than kept in a member, since some tests purge the controller and
    // a stored pointer would then dangle.
    KSSequenceController* controller() { return KSSequenceController::GetInstance(); }

    // Adding again under the same key appends a step to that sequence. An empty group leaves the
    // sequence outside every group, and the final false runs the start operation on the calling
    // thread.
    void Add(Step& step, const std::string& key, const std::string& group) {
        controller()->AddToSequencer(&step, engine::callfuncO_selector(&Step::Start), &step,
                                     engine::callfuncO_selector(&Step::Done), key, group, false);
    }
    void StartGroup(const std::string& key, Group& group) {
        controller()->StartKSSequencedParallelProcess(key, &group,
                                                      engine::callfuncO_selector(&Group::Completed));
    }
    // One frame's delivery of the queued reports.
    static void Frame() {
        // Reports are queued when posted and handled here. One posted while this delivery runs,
        // such as by a step that reports from its own start, waits for the next call.
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
        engine::AutoreleasePool::shared().drain();
    }

    std::vector<std::string> log;
};

TEST_F(Sequencer, StepsThatReportAtOnceAdvanceOneStepPerFrame) {
    Step a("a", &log), b("b", &log), c("c", &log);
    for (Step* step : {&a, &b, &c}) {
        // Reporting from inside the start is the tightest case: if the report were handled
        // immediately, the whole sequence would run nested in the first start.
        step->onStart = [] { KSSequenceController::ProcessCompleted("SEQ"); };
        Add(*step, "SEQ", "GROUP");
    }
    Group group(&log);
    StartGroup("GROUP", group);
    // The report of a is already queued, but neither its completion nor the start of b may happen
    // before a frame delivers it.
    EXPECT_EQ(log, (std::vector<std::string>{"start a"}));

    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"start a", "done a", "start b"}));
    Frame();
    EXPECT_EQ(log.back(), "start c");
    EXPECT_EQ(group.completions, 0);
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"start a", "done a", "start b", "done b", "start c", "done c",
                                             "group"}));
    // A completed group is no longer registered and reads as done.
    EXPECT_FLOAT_EQ(controller()->GetProgressForParallelProcess("GROUP"), 1.0f);
    EXPECT_FALSE(controller()->HaveSequence("SEQ"));
    // One more frame shows that the group's completion is not called a second time.
    Frame();
    EXPECT_EQ(group.completions, 1);
}

// Both ways of starting a failing step: as part of a group, and alone.
struct StartPath {
    const char* name;
    bool viaGroup;
};

class SequencerRetry : public Sequencer, public ::testing::WithParamInterface<StartPath> {};

// The starts go like this: the first comes from the start call, frame 1 delivers failure 1 and
// starts run 2, frame 2 delivers failure 2 and starts run 3. Frame 3 delivers failure 3, and the
// fourth start is refused.
TEST_P(SequencerRetry, FailingStepRunsThreeTimesThenRaisesTheLimit) {
    Step step("s", &log);
    step.onStart = [] { KSSequenceController::ProcessFailed("SEQ"); };
    Add(step, "SEQ", GetParam().viaGroup ? "GROUP" : "");
    Group group(&log);
    // The catcher has to exist before the step is started, so that no limit notification can pass
    // unseen.
    zbrtest::NotificationCatcher exceeded(KSSequenceController::kRetryCountExceededNotification);

    if (GetParam().viaGroup)
        StartGroup("GROUP", group);
    else
        controller()->StartKSSequencedProcess("SEQ");
    EXPECT_EQ(step.starts, 1);
    Frame();
    Frame();
    EXPECT_EQ(step.starts, 3);
    EXPECT_EQ(exceeded.Count(), 0u);
    Frame();  // the fourth start request
    EXPECT_EQ(step.starts, 3);
    Frame();  // the limit notification arrives one frame after it was raised
    ASSERT_EQ(exceeded.Count(), 1u);
    EXPECT_EQ(exceeded.TextAt(0), "SEQ");
    Frame();
    EXPECT_EQ(step.starts, 3);

    // A later restart (the hub's parked-step retry) gets three fresh runs.
    controller()->RestartKSSequencedProcess("SEQ");
    // The restart itself makes run 4, and these two frames deliver its failure and the next one,
    // giving runs 5 and 6.
    Frame();
    Frame();
    EXPECT_EQ(step.starts, 6);
    Frame();
    Frame();
    EXPECT_EQ(step.starts, 6);
    EXPECT_EQ(exceeded.Count(), 2u);
    // A step parked at its limit stays unfinished, so its group must not complete. In the "alone"
    // case the group was never started and the count is 0 anyway.
    EXPECT_EQ(group.completions, 0);
}

INSTANTIATE_TEST_SUITE_P(Paths, SequencerRetry,
                         ::testing::Values(StartPath{"group", true}, StartPath{"alone", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The group start must leave a running sequence as it is; otherwise a step started on its own
// beforehand would do its work twice.
TEST_F(Sequencer, GroupStartOfAStepAlreadyStartedDoesNotRunItAgain) {
    Step step("s", &log);
    Add(step, "SEQ", "GROUP");
    controller()->StartKSSequencedProcess("SEQ");
    Group group(&log);
    StartGroup("GROUP", group);
    EXPECT_EQ(step.starts, 1);
}

// The pause comes before the group start, so the head of "SEQ" is held back while its neighbour in
// the same group starts normally.
TEST_F(Sequencer, PausedSequenceAcceptsCompletionButStartsNothingUntilRestarted) {
    Step a("a", &log), b("b", &log), other("other", &log);
    Add(a, "SEQ", "GROUP");
    Add(b, "SEQ", "GROUP");
    Add(other, "OTHER", "GROUP");
    controller()->PauseSequencer("SEQ");
    Group group(&log);
    StartGroup("GROUP", group);
    EXPECT_EQ(log, (std::vector<std::string>{"start other"}));

    // Step a never ran, yet its completion counts because the group has been started. The log
    // therefore holds "done a" without a "start a", and b becomes the head.
    KSSequenceController::ProcessCompleted("SEQ");
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"start other", "done a"}));
    EXPECT_EQ(b.starts, 0);

    // Resuming lifts the pause but starts nothing, even after a frame. The restart below is what
    // runs b, directly within the call.
    controller()->ResumeSequencer("SEQ");
    Frame();
    EXPECT_EQ(b.starts, 0);
    controller()->RestartKSSequencedProcess("SEQ");
    EXPECT_EQ(b.starts, 1);
}

TEST_F(Sequencer, GroupsDoNotInterfere) {
    Step a("a", &log), b("b", &log);
    Add(a, "A", "GROUP_A");
    Add(b, "B", "GROUP_B");
    Group groupA(&log), groupB(&log);
    StartGroup("GROUP_A", groupA);
    StartGroup("GROUP_B", groupB);
    // The completion empties "GROUP_A", while "GROUP_B" has to keep its unfinished step and read
    // 0.
    KSSequenceController::ProcessCompleted("A");
    Frame();
    EXPECT_EQ(groupA.completions, 1);
    EXPECT_EQ(groupB.completions, 0);
    EXPECT_FLOAT_EQ(controller()->GetProgressForParallelProcess("GROUP_B"), 0.0f);
}

// Sequence keys and group keys are separate name spaces, so completing the sequence must find the
// sequence and still finish the group of the same name.
TEST_F(Sequencer, OneTextMayNameBothASequenceAndAGroup) {
    Step a("a", &log);
    Add(a, "KSGameLoader::LoadingCCPA", "KSGameLoader::LoadingCCPA");
    Group group(&log);
    StartGroup("KSGameLoader::LoadingCCPA", group);
    KSSequenceController::ProcessCompleted("KSGameLoader::LoadingCCPA");
    Frame();
    EXPECT_EQ(group.completions, 1);
}

TEST_F(Sequencer, CompletionOfASequenceNotStartedIsIgnored) {
    Step a("a", &log), b("b", &log);
    Add(a, "SEQ", "GROUP");
    Add(b, "SEQ", "GROUP");
    // If this early report were accepted, a would be dropped unrun and the group would later begin
    // with b.
    KSSequenceController::ProcessCompleted("SEQ");
    KSSequenceController::ProcessCompleted("UNKNOWN");
    Frame();
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(controller()->HaveSequence("SEQ"));
    EXPECT_FLOAT_EQ(controller()->GetProgress("SEQ"), 0.0f);

    // The head step is still the first one once the group starts.
    Group group(&log);
    StartGroup("GROUP", group);
    EXPECT_EQ(log, (std::vector<std::string>{"start a"}));
}

// A sequence's progress is its finished steps over all steps added to it; a group's is the average
// over its sequences, not over their steps.
TEST_F(Sequencer, ProgressOfSequencesAndGroups) {
    Step s1("1", &log), s2("2", &log), s3("3", &log), s4("4", &log), t1("t1", &log), u1("u1", &log),
        u2("u2", &log);
    for (Step* step : {&s1, &s2, &s3, &s4}) Add(*step, "FOUR", "G1");
    Add(t1, "ONE", "G2");
    Add(u1, "TWO", "G2");
    Add(u2, "TWO", "G2");
    Group g1(&log), g2(&log);
    StartGroup("G1", g1);
    StartGroup("G2", g2);

    EXPECT_FLOAT_EQ(controller()->GetProgress("FOUR"), 0.0f);
    KSSequenceController::ProcessCompleted("FOUR");
    KSSequenceController::ProcessCompleted("ONE");
    KSSequenceController::ProcessCompleted("TWO");
    Frame();
    // One of four steps is done. For "G2" the average is (1.0 + 0.5) / 2 = 0.75, whereas counting
    // steps would give 2 of 3.
    EXPECT_FLOAT_EQ(controller()->GetProgress("FOUR"), 0.25f);
    // One sequence emptied (1.0) and one with one of two steps done (0.5).
    EXPECT_FLOAT_EQ(controller()->GetProgressForParallelProcess("G2"), 0.75f);
    EXPECT_FLOAT_EQ(controller()->GetProgress("ONE"), 1.0f);  // emptied: no longer registered
    for (int i = 0; i < 3; ++i) {
        KSSequenceController::ProcessCompleted("FOUR");
        Frame();
    }
    EXPECT_FLOAT_EQ(controller()->GetProgress("FOUR"), 1.0f);
    // An unknown key reads 1.0 just like a finished one, so progress alone cannot tell "done" from
    // "never registered".
    EXPECT_FLOAT_EQ(controller()->GetProgress("NO_SUCH_KEY"), 1.0f);
    EXPECT_FLOAT_EQ(controller()->GetProgressForParallelProcess("NO_SUCH_GROUP"), 1.0f);
}

TEST_F(Sequencer, SuspendedGroupsIgnoreLateReportsAndCallNothing) {
    Step a("a", &log), b("b", &log), loose("loose", &log);
    Add(a, "A", "GROUP");
    Add(b, "A", "GROUP");
    Add(loose, "LOOSE", "");
    Group group(&log);
    StartGroup("GROUP", group);
    controller()->SuspendAllParallelSequencer();
    // Both kinds of late report are tried: a completion must not log "done a" or start b, and a
    // failure must not run a again.
    KSSequenceController::ProcessCompleted("A");
    KSSequenceController::ProcessFailed("A");
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"start a"}));
    EXPECT_FALSE(controller()->HaveSequence("A"));
    EXPECT_EQ(controller()->getParallelDictionary()->count(), 0u);
    // A sequence outside any group is untouched.
    EXPECT_TRUE(controller()->HaveSequence("LOOSE"));
    // A step whose key is re-used later starts afresh in a new sequence.
    Step again("again", &log);
    // The suspended sequence left nothing behind under "A", neither its remaining step b nor its
    // suspended state.
    Add(again, "A", "GROUP");
    StartGroup("GROUP", group);
    EXPECT_EQ(log.back(), "start again");
}

// Exercises the step object directly, without the controller: after suspension its start and
// completion entry points must not call the operations.
TEST_F(Sequencer, SuspendedStepIsInert) {
    Step a("a", &log);
    kestova::KSSequencedProcess step(&a, engine::callfuncO_selector(&Step::Start), &a,
                                     engine::callfuncO_selector(&Step::Done), "A", false);
    step.SuspendProcess();
    step.StartProcess();
    step.StartParallelProcess();
    step.ProcessCompleted();
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(step.IsSuspended());
}

// An empty group name means "no group", so starting the group "" must not pick up loose sequences,
// and finishing one later must not complete that group either.
TEST_F(Sequencer, LooseSequenceStartsOnlyOnItsOwnStart) {
    Step a("a", &log);
    Add(a, "LOOSE", "");
    Group group(&log);
    StartGroup("", group);
    EXPECT_EQ(a.starts, 0);
    controller()->StartKSSequencedProcess("LOOSE");
    EXPECT_EQ(a.starts, 1);
    KSSequenceController::ProcessCompleted("LOOSE");
    Frame();
    EXPECT_FALSE(controller()->HaveSequence("LOOSE"));
    EXPECT_EQ(group.completions, 0);
}

TEST_F(Sequencer, UnknownKeysDoNothing) {
    // The null target and operation are acceptable here because an unknown group returns without
    // calling its completion.
    controller()->StartKSSequencedParallelProcess("NONE", nullptr, nullptr);
    controller()->StartKSSequencedProcess("NONE");
    controller()->RestartKSSequencedProcess("NONE");
    controller()->PauseSequencer("NONE");
    controller()->ResumeSequencer("NONE");
    controller()->SuspendParallelSequencer("NONE");
    controller()->SuspendSequencer("NONE");
    EXPECT_FALSE(controller()->HaveSequence("NONE"));
    // A report whose object is not a key is ignored.
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(
        KSSequenceController::kProcessCompletedNotification, false);
    Frame();
}

TEST_F(Sequencer, GroupCompletionMayPurgeTheController) {
    // A reload from inside a completion operation tears everything down.
    Step a("a", &log), next("next", &log);
    Add(a, "A", "GROUP");
    Add(next, "NEXT", "OTHER");
    Group group(&log);
    // The controller is destroyed while it is still handling the report that led here, so after
    // calling a group's completion it must not touch its own state again.
    group.onCompleted = [] {
        KSSequenceController::GetInstance()->SuspendAllParallelSequencer();
        KSSequenceController::PurgeKSSequenceController();
    };
    StartGroup("GROUP", group);
    KSSequenceController::ProcessCompleted("A");
    Frame();
    EXPECT_EQ(group.completions, 1);
    // This call creates a new controller, which must not know the sequence registered with the old
    // one.
    EXPECT_FALSE(controller()->HaveSequence("NEXT"));
}

TEST_F(Sequencer, CompletionOperationMayStartTheNextGroup) {
    Step a("a", &log), b("b", &log);
    Add(a, "A", "FIRST");
    Add(b, "B", "SECOND");
    Group first(&log), second(&log);
    // Starting a group is a direct call, not a queued report, so "start b" is logged within the
    // same frame that finished the first group.
    first.onCompleted = [&] { StartGroup("SECOND", second); };
    StartGroup("FIRST", first);
    KSSequenceController::ProcessCompleted("A");
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"start a", "done a", "group", "start b"}));
}

TEST_F(Sequencer, PurgedControllerStartsEmpty) {
    Step a("a", &log);
    Add(a, "A", "GROUP");
    KSSequenceController::PurgeKSSequenceController();
    EXPECT_FALSE(controller()->HaveSequence("A"));
    EXPECT_EQ(controller()->getParallelDictionary()->count(), 0u);
}

// Threaded steps and reports from worker threads.
class SequencerThreads : public Sequencer {};

// The start runs on a worker while the test thread watches, so what it writes is atomic. The
// completion runs on the thread that delivers the frames, so a plain int is enough there.
class WorkerStep : public engine::Object {
public:
    void Start(engine::Object*) {
        onWorker = std::this_thread::get_id() != mainThread;
        ++runs;
        KSSequenceController::ProcessCompleted("THREADED");
    }
    void Done(engine::Object*) { ++completions; }
    // Initialised when the step is constructed, which happens on the test's thread, and so serves
    // as the reference for the check in the start.
    std::thread::id mainThread = std::this_thread::get_id();
    std::atomic<bool> onWorker{false};
    std::atomic<int> runs{0};
    int completions = 0;
};

TEST_F(SequencerThreads, ThreadedStepRunsOnAWorkerAndReportsBack) {
    WorkerStep step;
    controller()->AddToSequencer(&step, engine::callfuncO_selector(&WorkerStep::Start), &step,
                                 engine::callfuncO_selector(&WorkerStep::Done), "THREADED", "GROUP", true);
    Group group(&log);
    StartGroup("GROUP", group);
    // The limit turns a lost report into a failed expectation instead of an endless loop. The
    // steady clock keeps it unaffected by changes to the system time.
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (group.completions == 0 && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // The worker only queues its report; the completion needs this thread to keep delivering
        // frames.
        Frame();
    }
    EXPECT_EQ(group.completions, 1);
    EXPECT_EQ(step.completions, 1);
    EXPECT_EQ(step.runs.load(), 1);
    EXPECT_TRUE(step.onWorker.load());
}

TEST_F(SequencerThreads, ReportsFromManyWorkersAreAllHandled) {
    std::vector<Step*> steps;
    for (int i = 0; i < 8; ++i) {
        // These steps start on the test's thread; only their reports come from workers. They are
        // created on the heap, so the test holds a reference to each that it must release at the
        // end.
        steps.push_back(new Step("s" + std::to_string(i), &log));
        Add(*steps.back(), "SEQ" + std::to_string(i), "GROUP");
    }
    Group group(&log);
    StartGroup("GROUP", group);
    std::vector<std::thread> workers;
    for (int i = 0; i < 8; ++i)
        workers.emplace_back([i] { KSSequenceController::ProcessCompleted("SEQ" + std::to_string(i)); });
    // Joining first guarantees that all eight reports are queued, so a single frame must finish
    // the group. A report lost between threads would leave the count at 0.
    for (std::thread& worker : workers) worker.join();
    Frame();
    EXPECT_EQ(group.completions, 1);
    for (Step* step : steps) step->release();
}

}  // namespace
