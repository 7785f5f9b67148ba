/*
 * Runs named sequences of asynchronous steps, alone or in groups whose sequences run side by side.
 * AddToSequencer files a step under its process key and puts a new sequence into its group; a
 * start call then runs the head steps. Steps end by a report of their key through the notification
 * centre: OnProcessCompleted calls the head's completion, removes it and starts the next, and when
 * the last open sequence of a group empties, the group's own completion runs. A failure report
 * runs the head again, within a limit of three tries. Reports for unknown or unstarted sequences
 * change nothing.
 */
#include "game/hub/KSSequenceController.h"

#include "engine/Log.h"
#include "engine/String.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "net/Thread.h"

namespace kestova {

namespace {

KSSequenceController* g_controller = nullptr;

zobrin::ZBRNotificationCenter* Center() {
    return zobrin::ZBRNotificationCenter::sharedNotificationCenter();
}

void Call(engine::Object* target, engine::SEL_CallFuncO operation) {
    if (target && operation) (target->*operation)(nullptr);
}

// The report carries the key as an engine string; anything else is not a report.
bool KeyOf(engine::Object* object, std::string& key) {
    auto* text = dynamic_cast<engine::String*>(object);
    if (!text) return false;
    key = text->getString();
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// KSSequencedProcess

KSSequencedProcess::KSSequencedProcess(engine::Object* startTarget, engine::SEL_CallFuncO startOperation,
                                       engine::Object* completionTarget,
                                       engine::SEL_CallFuncO completionOperation, const std::string& name,
                                       bool threaded)
    : m_threaded(threaded),
      m_startTarget(startTarget),
      m_startOperation(startOperation),
      m_completionTarget(completionTarget),
      m_completionOperation(completionOperation),
      m_name(name) {}

KSSequencedProcess::~KSSequencedProcess() = default;

bool KSSequencedProcess::IsSuspended() const {
    system_util::MutexGuard hold(m_lock);
    return m_suspended;
}

void KSSequencedProcess::StartParallelProcess() {
    // A step that has already been tried is not started again, so starting a group twice leaves
    // its working steps alone. Setting the count to 1 makes this start the first of the three
    // tries that StartProcess counts.
    if (IsSuspended() || m_startCount != 0) return;
    m_startCount = 1;
    RunStartOperation();
}

void KSSequencedProcess::StartProcess() {
    if (IsSuspended()) return;
    // A step started by its group stands at 1. Two failure reports bring it to 2 and 3 and run it
    // each time; the third finds 3 and posts the key instead of running. The step stays at the
    // head of its sequence, so a later restart runs it again.
    if (m_startCount == 3) {
        // Parked by the hub and restarted later with three fresh tries.
        m_startCount = 0;
        Center()->postNotification(KSSequenceController::kRetryCountExceededNotification,
                                   engine::String::create(m_name), false);
        return;
    }
    ++m_startCount;
    RunStartOperation();
}

void KSSequencedProcess::RunStartOperation() {
    if (!m_threaded) {
        // The pair is copied under the lock but called outside it, because the operation may come
        // back to this step, for instance through SuspendProcess, which takes the same lock. No
        // member is read after the call: the operation may have reported completion, which can
        // take away the last reference to the step.
        engine::Object* target;
        engine::SEL_CallFuncO operation;
        {
            system_util::MutexGuard hold(m_lock);
            target = m_startTarget;
            operation = m_startOperation;
        }
        Call(target, operation);
        return;
    }
    m_workerResult = nullptr;
    auto* thread = new system_util::Thread(new system_util::ThreadArgImpl<KSSequencedProcess>(
        *this, &KSSequencedProcess::StartMethodInvoceInThread, nullptr));
    m_threads.emplace_back(thread);
    // The worker keeps the step alive until it has finished with it.
    retain();
    // The reference above is taken before the start because the worker may finish and release it
    // before Start returns. If no worker runs, nothing else gives it back, so it is released here.
    if (!thread->Start(true)) {
        release();
        engine::log("[KSSequenceController] could not start the worker of %s", m_name.c_str());
    }
}

void* KSSequencedProcess::StartMethodInvoceInThread(void*) {
    engine::Object* target;
    engine::SEL_CallFuncO operation;
    bool suspended;
    {
        // The state is read when the worker runs, not when it is created, so a step suspended in
        // between makes no call. The release below happens on that path too.
        system_util::MutexGuard hold(m_lock);
        suspended = m_suspended;
        target = m_startTarget;
        operation = m_startOperation;
    }
    if (!suspended) Call(target, operation);
    // May delete the step (and this worker's thread object); nothing is
    // touched afterwards.
    release();
    return nullptr;
}

void KSSequencedProcess::ProcessCompleted() {
    engine::Object* target;
    engine::SEL_CallFuncO operation;
    {
        system_util::MutexGuard hold(m_lock);
        if (m_suspended) return;
        target = m_completionTarget;
        operation = m_completionOperation;
    }
    Call(target, operation);
}

void KSSequencedProcess::SuspendProcess() {
    system_util::MutexGuard hold(m_lock);
    // The step does not retain its targets, and a worker may keep a suspended step alive after a
    // target is gone. Pointing both pairs at the step's own empty function drops the old targets,
    // while the flag stops further starts and completions. Nothing here clears the flag, so
    // suspension is final.
    m_suspended = true;
    m_startTarget = this;
    m_completionTarget = this;
    m_startOperation = engine::callfuncO_selector(&KSSequencedProcess::SupendFunction);
    m_completionOperation = engine::callfuncO_selector(&KSSequencedProcess::SupendFunction);
}

void KSSequencedProcess::SupendFunction(engine::Object*) {}

// ---------------------------------------------------------------------------
// KSSequencesWrapper

KSSequencesWrapper::KSSequencesWrapper(const std::string& processKey)
    : m_steps(new engine::Array()), m_processKey(processKey) {}

KSSequencesWrapper::~KSSequencesWrapper() {
    engine::safeRelease(m_steps);
}

void KSSequencesWrapper::AddProcess(KSSequencedProcess* step) {
    m_steps->addObject(step);
    m_total += 1;
}

KSSequencedProcess* KSSequencesWrapper::GetHeadProcess() const {
    return static_cast<KSSequencedProcess*>(m_steps->objectAtIndex(0));
}

void KSSequencesWrapper::StartWrapperProcess() {
    // A sequence that nobody has started stays still even when a report or a restart arrives for
    // its key. A paused one can still finish its running step, but the next is not started.
    if (!m_started || m_paused) return;
    if (KSSequencedProcess* head = GetHeadProcess()) head->StartProcess();
}

void KSSequencesWrapper::StartParallelWrapperProcess() {
    if (!m_started || m_paused) return;
    if (KSSequencedProcess* head = GetHeadProcess()) head->StartParallelProcess();
}

bool KSSequencesWrapper::CompletedWrapperProcess() {
    // Before the start a report finishes nothing: the waiting step stays in the list.
    if (!m_started) return m_steps->count() == 0;
    KSSequencedProcess* head = GetHeadProcess();
    if (!head) return true;
    // The extra reference keeps the step alive while its completion runs, since that may suspend
    // the sequence and empty the list. The count is taken after the removal, so a completion can
    // add a step under the same key and keep the sequence going.
    head->retain();
    head->ProcessCompleted();
    // The completion may have changed the list; take off this step only.
    m_steps->removeObject(head);
    head->release();
    return m_steps->count() == 0;
}

float KSSequencesWrapper::GetProgress() const {
    if (m_total <= 0) return 1.0f;
    // m_total counts the steps ever added and does not shrink as they finish: four steps with one
    // done give 1 - 3/4 = 0.25. The check above avoids a division by zero.
    return 1.0f - static_cast<float>(m_steps->count()) / m_total;
}

void KSSequencesWrapper::SuspendProcesses() {
    // The steps are suspended before the list lets go of them, because a worker may still hold a
    // reference and could otherwise go on to call the target.
    for (engine::Object* step : *m_steps) static_cast<KSSequencedProcess*>(step)->SuspendProcess();
    m_steps->removeAllObjects();
}

// ---------------------------------------------------------------------------
// KSParallelSequencesWrapper

KSParallelSequencesWrapper::KSParallelSequencesWrapper() : m_sequences(new engine::Array()) {}

KSParallelSequencesWrapper::~KSParallelSequencesWrapper() {
    engine::safeRelease(m_sequences);
}

void KSParallelSequencesWrapper::AddSequence(KSSequencesWrapper* sequence) {
    m_sequences->addObject(sequence);
}

void KSParallelSequencesWrapper::StartParallelProcess(engine::Object* target,
                                                      engine::SEL_CallFuncO operation) {
    // Stored before the first start, because a step that reports at once can finish the group
    // within the loop below, and its completion must be known by then.
    m_completionTarget = target;
    m_completionOperation = operation;
    // A step's start may add sequences; go over the ones present now.
    engine::Array* sequences = static_cast<engine::Array*>(m_sequences->copy());
    for (engine::Object* object : *sequences) {
        auto* sequence = static_cast<KSSequencesWrapper*>(object);
        sequence->CanStartProcess();
        sequence->StartParallelWrapperProcess();
    }
    sequences->release();
}

bool KSParallelSequencesWrapper::CheckAndNotifyParallelProcessingCompleted(const std::string& parallelKey) {
    for (engine::Object* object : *m_sequences) {
        // One open sequence holds back the whole group. Finished ones stay in m_sequences and go
        // on counting as 1.0 in GetProgress.
        if (static_cast<KSSequencesWrapper*>(object)->HaveProcess()) {
            engine::log("try to remove %s", parallelKey.c_str());
            return false;
        }
    }
    engine::log("removing %s", parallelKey.c_str());
    Call(m_completionTarget, m_completionOperation);
    return true;
}

void KSParallelSequencesWrapper::SuspendParallelProcess() {
    KSSequenceController* controller = KSSequenceController::GetInstance();
    engine::Dictionary* processes = controller->getProcessDictionary();
    for (engine::Object* object : *m_sequences) {
        auto* sequence = static_cast<KSSequencesWrapper*>(object);
        sequence->SuspendProcesses();
        // The entry is removed only if it is still this sequence; one registered later under the
        // same key stays. Suspending a group does not call its completion operation.
        if (processes && processes->objectForKey(sequence->getProcessKey()) == sequence)
            processes->removeObjectForKey(sequence->getProcessKey());
    }
    m_sequences->removeAllObjects();
}

float KSParallelSequencesWrapper::GetProgress() const {
    if (m_sequences->count() == 0) return 1.0f;
    float sum = 0;
    for (engine::Object* object : *m_sequences)
        sum += static_cast<KSSequencesWrapper*>(object)->GetProgress();
    // Sequences weigh the same whatever their length: one with a quarter of its steps done and one
    // that is finished give (0.25 + 1.0) / 2 = 0.625.
    return sum / static_cast<float>(m_sequences->count());
}

// ---------------------------------------------------------------------------
// KSSequenceController

KSSequenceController* KSSequenceController::GetInstance() {
    if (!g_controller) g_controller = new KSSequenceController();
    return g_controller;
}

void KSSequenceController::PurgeKSSequenceController() {
    KSSequenceController* controller = g_controller;
    // Cleared before the release so that OnProcessCompleted, if still running, can tell that its
    // controller is no longer the current one. The next GetInstance builds a fresh controller.
    g_controller = nullptr;
    if (controller) controller->release();
}

KSSequenceController::KSSequenceController() : m_parallelDictionary(new engine::Dictionary()) {
    engine::Dictionary* processes = new engine::Dictionary();
    setProcessDictionary(processes);
    processes->release();
    Center()->addObserver(this, engine::callfuncO_selector(&KSSequenceController::OnProcessCompleted),
                          kProcessCompletedNotification, nullptr);
    Center()->addObserver(this, engine::callfuncO_selector(&KSSequenceController::OnProcessFailed),
                          kProcessFailedNotification, nullptr);
}

KSSequenceController::~KSSequenceController() {
    setProcessDictionary(nullptr);
    engine::safeRelease(m_parallelDictionary);
    Center()->removeObserver(this, kProcessCompletedNotification);
    Center()->removeObserver(this, kProcessFailedNotification);
}

void KSSequenceController::ProcessCompleted(const std::string& processKey) {
    // A new string with one reference of our own: the autorelease pool is the
    // main thread's and this may run on a worker.
    engine::String* key = new engine::String(processKey);
    // Posting the report, instead of going through GetInstance, means that a late one does not
    // create a new controller after a purge.
    Center()->postNotification(kProcessCompletedNotification, key, false);
    key->release();
}

void KSSequenceController::ProcessFailed(const std::string& processKey) {
    engine::String* key = new engine::String(processKey);
    Center()->postNotification(kProcessFailedNotification, key, false);
    key->release();
}

void KSSequenceController::setProcessDictionary(engine::Dictionary* dictionary) {
    engine::assignRetained(m_processDictionary, dictionary);
}

KSSequencesWrapper* KSSequenceController::FindSequence(const std::string& processKey) const {
    if (!m_processDictionary) return nullptr;
    return static_cast<KSSequencesWrapper*>(m_processDictionary->objectForKey(processKey));
}

KSParallelSequencesWrapper* KSSequenceController::FindGroup(const std::string& parallelKey) const {
    return static_cast<KSParallelSequencesWrapper*>(m_parallelDictionary->objectForKey(parallelKey));
}

void KSSequenceController::AddToSequencer(engine::Object* startTarget, engine::SEL_CallFuncO startOperation,
                                          engine::Object* completionTarget,
                                          engine::SEL_CallFuncO completionOperation,
                                          const std::string& processKey, const std::string& parallelKey,
                                          bool threaded) {
    if (!m_processDictionary) return;
    KSSequencesWrapper* sequence = FindSequence(processKey);
    // The group is settled by the first step of a key; a parallel key passed with later steps of a
    // registered sequence is ignored. After setObject the dictionary holds the reference, so the
    // local pointers stay usable once released. A sequence that joins a group already started
    // holds the group open, but does not run until it is started as well.
    if (!sequence) {
        sequence = new KSSequencesWrapper(processKey);
        m_processDictionary->setObject(sequence, processKey);
        sequence->release();
        if (!parallelKey.empty()) {
            sequence->setParallelSequencerKey(parallelKey);
            KSParallelSequencesWrapper* group = FindGroup(parallelKey);
            if (!group) {
                group = new KSParallelSequencesWrapper();
                m_parallelDictionary->setObject(group, parallelKey);
                group->release();
            }
            engine::log("adding %s to %s", processKey.c_str(), parallelKey.c_str());
            group->AddSequence(sequence);
        }
    }
    auto* step = new KSSequencedProcess(startTarget, startOperation, completionTarget, completionOperation,
                                        processKey, threaded);
    sequence->AddProcess(step);
    step->release();
}

void KSSequenceController::StartKSSequencedParallelProcess(const std::string& parallelKey,
                                                           engine::Object* target,
                                                           engine::SEL_CallFuncO operation) {
    KSParallelSequencesWrapper* group = FindGroup(parallelKey);
    if (!group) return;
    // A step's start may finish or suspend the group, and the dictionary would then drop it in the
    // middle of the call.
    group->retain();
    group->StartParallelProcess(target, operation);
    group->release();
}

void KSSequenceController::StartKSSequencedProcess(const std::string& processKey) {
    KSSequencesWrapper* sequence = FindSequence(processKey);
    if (!sequence) return;
    // RestartKSSequencedProcess leaves this call out, so a restart cannot set off a sequence that
    // was not started before.
    sequence->CanStartProcess();
    sequence->retain();
    sequence->StartWrapperProcess();
    sequence->release();
}

void KSSequenceController::RestartKSSequencedProcess(const std::string& processKey) {
    KSSequencesWrapper* sequence = FindSequence(processKey);
    if (!sequence) return;
    sequence->retain();
    sequence->StartWrapperProcess();
    sequence->release();
}

void KSSequenceController::RemoveSequenceIfRegistered(KSSequencesWrapper* sequence) {
    if (FindSequence(sequence->getProcessKey()) == sequence)
        m_processDictionary->removeObjectForKey(sequence->getProcessKey());
}

void KSSequenceController::SuspendParallelSequencer(const std::string& parallelKey) {
    KSParallelSequencesWrapper* group = FindGroup(parallelKey);
    if (!group) return;
    group->retain();
    group->SuspendParallelProcess();
    if (FindGroup(parallelKey) == group) m_parallelDictionary->removeObjectForKey(parallelKey);
    group->release();
}

void KSSequenceController::SuspendAllParallelSequencer() {
    for (const std::string& key : m_parallelDictionary->keys()) {
        KSParallelSequencesWrapper* group = FindGroup(key);
        if (group) group->SuspendParallelProcess();
    }
    m_parallelDictionary->removeAllObjects();
}

void KSSequenceController::SuspendSequencer(const std::string& processKey) {
    if (m_processDictionary) m_processDictionary->removeObjectForKey(processKey);
}

void KSSequenceController::PauseSequencer(const std::string& processKey) {
    if (KSSequencesWrapper* sequence = FindSequence(processKey)) sequence->PauseProcess();
}

void KSSequenceController::ResumeSequencer(const std::string& processKey) {
    if (KSSequencesWrapper* sequence = FindSequence(processKey)) sequence->ResumeProcess();
}

bool KSSequenceController::HaveSequence(const std::string& processKey) const {
    KSSequencesWrapper* sequence = FindSequence(processKey);
    return sequence && sequence->HaveProcess();
}

float KSSequenceController::GetProgress(const std::string& processKey) const {
    KSSequencesWrapper* sequence = FindSequence(processKey);
    // Finished sequences are unregistered, so an unknown key reads as complete.
    return sequence ? sequence->GetProgress() : 1.0f;
}

float KSSequenceController::GetProgressForParallelProcess(const std::string& parallelKey) const {
    KSParallelSequencesWrapper* group = FindGroup(parallelKey);
    return group ? group->GetProgress() : 1.0f;
}

void KSSequenceController::OnProcessCompleted(engine::Object* object) {
    std::string key;
    if (!KeyOf(object, key)) return;
    KSSequencesWrapper* sequence = FindSequence(key);
    if (!sequence) return;

    // The operations called below may tear the sequencer down (a reload purges
    // the controller), so both stay alive until this report is handled.
    retain();
    sequence->retain();
    const bool wasStarted = sequence->IsStarted();
    const bool empty = sequence->CompletedWrapperProcess();
    // A started sequence that is now empty is finished and may complete its group. One with steps
    // left starts its next head, and one that was not started stays as it is, since the restart
    // does nothing for it. The comparisons of g_controller with this skip the remaining work on
    // sequences after a purge.
    if (wasStarted && empty) {
        const std::string parallelKey = sequence->getParallelSequencerKey();
        KSParallelSequencesWrapper* group = parallelKey.empty() ? nullptr : FindGroup(parallelKey);
        if (group) {
            engine::log("CompletedWrapperProcess %s to %s", key.c_str(), parallelKey.c_str());
            group->retain();
            // The group is looked up again after its completion has run, because that may have
            // suspended it or registered another under the same key.
            if (group->CheckAndNotifyParallelProcessingCompleted(parallelKey) &&
                FindGroup(parallelKey) == group)
                m_parallelDictionary->removeObjectForKey(parallelKey);
            group->release();
        }
        if (g_controller == this && m_processDictionary) RemoveSequenceIfRegistered(sequence);
    } else if (g_controller == this) {
        RestartKSSequencedProcess(key);
    }
    sequence->release();
    release();
}

void KSSequenceController::OnProcessFailed(engine::Object* object) {
    std::string key;
    if (!KeyOf(object, key)) return;
    retain();
    // The failed step is still at the head, so this runs it again; StartProcess counts the tries
    // and posts a notification once three are used up.
    RestartKSSequencedProcess(key);
    release();
}

}  // namespace kestova
