// The process sequencer: named sequences of steps, optionally gathered into
// parallel groups, that run the start-up loading. A step is "call this
// operation now, and that one when the step is reported done"; whoever
// finishes a step reports it by the sequence's key (ProcessCompleted /
// ProcessFailed, any thread), and the sequencer acts on the report when the
// notification is delivered in the next frame. A step started a fourth time
// in a row posts "KSSequencedProcess_RetryCount_Exceeded" instead.
//
// The controller is a singleton owning its groups and sequences; sequences own
// their steps; groups hold their sequences. No step retains its targets.
// Everything but the two reports runs on the main thread.
#pragma once

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Object.h"
#include "framework/core/Mutex.h"

#include <memory>
#include <string>
#include <vector>

namespace system_util {
class Thread;
}

namespace kestova {

// One step of a sequence. Its name is the key of the sequence holding it.
class KSSequencedProcess : public engine::Object {
public:
    KSSequencedProcess(engine::Object* startTarget, engine::SEL_CallFuncO startOperation,
                       engine::Object* completionTarget, engine::SEL_CallFuncO completionOperation,
                       const std::string& name, bool threaded);
    ~KSSequencedProcess() override;

    // Advancing a sequence and retrying: counts the start; the fourth start in
    // a row posts the retry-limit notification and re-arms the count instead.
    void StartProcess();
    // A group starting: runs the step only if it has never been started.
    void StartParallelProcess();
    // Calls the completion operation (nothing once suspended).
    void ProcessCompleted();
    // Makes the step inert: both targets become the step itself and both
    // operations SupendFunction, so nothing it referred to is called again.
    void SuspendProcess();
    void SupendFunction(engine::Object* unused);
    // The worker body of a threaded start.
    void* StartMethodInvoceInThread(void* argument);

    bool IsSuspended() const;
    int GetStartCount() const { return m_startCount; }
    const std::string& GetName() const { return m_name; }
    bool IsThreaded() const { return m_threaded; }

private:
    void RunStartOperation();

    // Guards the suspended flag and the targets, which a threaded start reads
    // on its worker while the main thread may suspend the step.
    mutable system_util::Mutex m_lock;
    bool m_suspended = false;
    bool m_threaded;
    void* m_workerResult = nullptr;
    // One per threaded start. Each worker holds a reference to the step, so
    // these are deleted only once no worker runs any more.
    std::vector<std::unique_ptr<system_util::Thread>> m_threads;
    int m_startCount = 0;
    engine::Object* m_startTarget;
    engine::SEL_CallFuncO m_startOperation;
    engine::Object* m_completionTarget;
    engine::SEL_CallFuncO m_completionOperation;
    std::string m_name;
};

// One named sequence: its steps run one after another, head first.
class KSSequencesWrapper : public engine::Object {
public:
    explicit KSSequencesWrapper(const std::string& processKey);
    ~KSSequencesWrapper() override;

    void AddProcess(KSSequencedProcess* step);
    // Marks the sequence as allowed to run.
    void CanStartProcess() { m_started = true; }
    bool IsStarted() const { return m_started; }
    // Start the head step (StartProcess / StartParallelProcess) when started
    // and not paused.
    void StartWrapperProcess();
    void StartParallelWrapperProcess();
    // Completes and removes the head step of a started sequence; true when
    // the sequence is empty afterwards.
    bool CompletedWrapperProcess();
    bool HaveProcess() const { return m_steps->count() > 0; }
    // Steps still held, and steps ever added (the head is step added - held + 1).
    int GetStepsHeld() const { return static_cast<int>(m_steps->count()); }
    int GetStepsAdded() const { return static_cast<int>(m_total); }
    // 1 - steps held / steps ever added.
    float GetProgress() const;
    void PauseProcess() { m_paused = true; }
    void ResumeProcess() { m_paused = false; }
    bool IsPaused() const { return m_paused; }
    // Suspends every step, then empties the sequence.
    void SuspendProcesses();
    KSSequencedProcess* GetHeadProcess() const;

    const std::string& getParallelSequencerKey() const { return m_parallelKey; }
    void setParallelSequencerKey(const std::string& key) { m_parallelKey = key; }
    const std::string& getProcessKey() const { return m_processKey; }
    void setProcessKey(const std::string& key) { m_processKey = key; }

private:
    float m_total = 0;
    bool m_paused = false;
    bool m_started = false;
    engine::Array* m_steps;
    std::string m_parallelKey;
    std::string m_processKey;
};

// A named group of sequences that start together; its completion operation
// runs once all of them have emptied.
class KSParallelSequencesWrapper : public engine::Object {
public:
    KSParallelSequencesWrapper();
    ~KSParallelSequencesWrapper() override;

    void AddSequence(KSSequencesWrapper* sequence);
    void StartParallelProcess(engine::Object* target, engine::SEL_CallFuncO operation);
    // When no sequence holds steps: calls the completion operation and
    // answers true (the controller then forgets the group).
    bool CheckAndNotifyParallelProcessingCompleted(const std::string& parallelKey);
    // Suspends every sequence, takes each off the process dictionary and
    // empties the group.
    void SuspendParallelProcess();
    // Mean progress of the sequences (emptied ones count 1).
    float GetProgress() const;

    engine::Array* getParallelSequences() const { return m_sequences; }
    void setParallelSequences(engine::Array* sequences) { engine::assignRetained(m_sequences, sequences); }

private:
    engine::Object* m_completionTarget = nullptr;
    engine::SEL_CallFuncO m_completionOperation = nullptr;
    engine::Array* m_sequences;
};

class KSSequenceController : public engine::Object {
public:
    static constexpr const char* kProcessCompletedNotification = "KSSequenceController::ProcessCompleted";
    static constexpr const char* kProcessFailedNotification = "KSSequenceController::ProcessFailed";
    static constexpr const char* kRetryCountExceededNotification = "KSSequencedProcess_RetryCount_Exceeded";

    // Created on first use (main thread), with its two report observers.
    static KSSequenceController* GetInstance();
    // Destroys the controller; the next GetInstance builds an empty one.
    static void PurgeKSSequenceController();

    // Only post the report; any thread.
    static void ProcessCompleted(const std::string& processKey);
    static void ProcessFailed(const std::string& processKey);

    // Appends a step to the sequence of `processKey`, creating the sequence
    // (and joining it to the group of a non-empty `parallelKey`) on first use.
    void AddToSequencer(engine::Object* startTarget, engine::SEL_CallFuncO startOperation,
                        engine::Object* completionTarget, engine::SEL_CallFuncO completionOperation,
                        const std::string& processKey, const std::string& parallelKey, bool threaded);
    void StartKSSequencedParallelProcess(const std::string& parallelKey, engine::Object* target,
                                         engine::SEL_CallFuncO operation);
    void StartKSSequencedProcess(const std::string& processKey);
    void RestartKSSequencedProcess(const std::string& processKey);

    void SuspendParallelSequencer(const std::string& parallelKey);
    void SuspendAllParallelSequencer();
    void SuspendSequencer(const std::string& processKey);
    void PauseSequencer(const std::string& processKey);
    void ResumeSequencer(const std::string& processKey);

    bool HaveSequence(const std::string& processKey) const;
    float GetProgress(const std::string& processKey) const;
    float GetProgressForParallelProcess(const std::string& parallelKey) const;

    engine::Dictionary* getProcessDictionary() const { return m_processDictionary; }
    void setProcessDictionary(engine::Dictionary* dictionary);
    engine::Dictionary* getParallelDictionary() const { return m_parallelDictionary; }

    // The report handlers (notification observers).
    void OnProcessCompleted(engine::Object* key);
    void OnProcessFailed(engine::Object* key);

private:
    KSSequenceController();
    ~KSSequenceController() override;

    KSSequencesWrapper* FindSequence(const std::string& processKey) const;
    KSParallelSequencesWrapper* FindGroup(const std::string& parallelKey) const;
    // Removes the entry only while it still names this sequence.
    void RemoveSequenceIfRegistered(KSSequencesWrapper* sequence);

    engine::Dictionary* m_parallelDictionary;
    engine::Dictionary* m_processDictionary = nullptr;
};

}  // namespace kestova
