#include "net/Thread.h"

#include "framework/core/Mutex.h"

#include <chrono>
#include <condition_variable>
#include <ctime>
#include <deque>

namespace system_util {

std::atomic<int> Thread::s_running{0};

namespace {

// The threads behind StartDetached. A worker that has run its argument waits
// a while for the next one instead of ending, so a burst of requests (the
// start-up's) pays for a few thread starts, not one each, and keeps the
// thread's caches (its parser buffers, its stack already paged in). An
// argument never waits for a worker: when none is idle a new thread starts,
// so every argument runs at once as with a thread of its own (one request may
// wait for another to end). Workers beyond kMostIdle, and those idle for
// kLongestIdle, end.
class DetachedWorkers {
public:
    static DetachedWorkers& Instance() {
        // Never destroyed: idle workers wait on it up to the process's end.
        static DetachedWorkers* workers = new DetachedWorkers();
        return *workers;
    }

    // Hands the argument to an idle worker; false when none is idle.
    bool Hand(ThreadArg* argument) {
        MutexGuard hold(m_mutex);
        if (m_idle == 0) return false;
        --m_idle;  // that worker's from here on, before it has woken
        m_handed.push_back(argument);
        m_wake.notify_one();
        return true;
    }

    // The next argument handed to this worker, or null when it is to end.
    ThreadArg* Next() {
        MutexGuard hold(m_mutex);
        if (m_idle >= kMostIdle) return nullptr;
        ++m_idle;
        const auto giveUp = std::chrono::steady_clock::now() + kLongestIdle;
        HeldMutex held{m_mutex};
        while (m_handed.empty()) {
            if (m_wake.wait_until(held, giveUp) == std::cv_status::timeout && m_handed.empty()) {
                --m_idle;
                return nullptr;
            }
        }
        // Every argument handed over took one idle worker's place: there is
        // one for each worker woken.
        ThreadArg* argument = m_handed.front();
        m_handed.pop_front();
        return argument;
    }

    int Idle() {
        MutexGuard hold(m_mutex);
        return m_idle;
    }

private:
    static constexpr int kMostIdle = 8;
    static constexpr std::chrono::seconds kLongestIdle{30};

    Mutex m_mutex;
    std::condition_variable_any m_wake;
    std::deque<ThreadArg*> m_handed;
    int m_idle = 0;  // workers waiting whose place no argument has taken yet
};

// Starts `entry` with `argument` on a new thread, its handle put in `handle`.
bool CreateThread(void* (*entry)(void*), void* argument, bool detached, pthread_t* handle) {
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) return false;
    pthread_attr_setdetachstate(&attributes, detached ? PTHREAD_CREATE_DETACHED : PTHREAD_CREATE_JOINABLE);
    const bool created = pthread_create(handle, &attributes, entry, argument) == 0;
    pthread_attr_destroy(&attributes);
    return created;
}

}  // namespace

Thread::~Thread() {
    delete m_argument;
}

void* Thread::Run(void* self) {
    // Nothing touches the Thread after the call: an owner that is a worker
    // releasing itself may destroy it during the call.
    void* result = static_cast<Thread*>(self)->m_argument->Call();
    --s_running;
    return result;
}

void* Thread::Serve(void* first) {
    DetachedWorkers& workers = DetachedWorkers::Instance();
    for (ThreadArg* argument = static_cast<ThreadArg*>(first); argument; argument = workers.Next()) {
        argument->Call();
        // Destroyed here, on the thread that called it, before it counts as ended.
        delete argument;
        --s_running;
    }
    return nullptr;
}

int Thread::IdleWorkers() {
    return DetachedWorkers::Instance().Idle();
}

bool Thread::StartDetached(ThreadArg* argument) {
    if (!argument) return false;
    ++s_running;
    DetachedWorkers& workers = DetachedWorkers::Instance();
    if (workers.Hand(argument)) return true;  // the worker's own from here on
    pthread_t handle;
    if (CreateThread(&Thread::Serve, argument, true, &handle)) return true;
    --s_running;
    delete argument;
    return false;
}

bool Thread::Start(bool detached) {
    if (!m_argument) return false;
    if (!detached) m_joinable = true;
    // A detached worker may have ended, and this Thread be gone with it,
    // before pthread_create returns: its handle goes to a local and is kept
    // only when joinable.
    pthread_t handle;
    ++s_running;
    const bool created = CreateThread(&Thread::Run, this, detached, &handle);
    if (!created) --s_running;
    if (!detached) {
        if (created)
            m_handle = handle;
        else
            m_joinable = false;
    }
    return created;
}

bool Thread::Join(void** result) {
    if (!m_joinable) return false;
    bool joined = pthread_join(m_handle, result) == 0;
    if (joined) m_joinable = false;
    return joined;
}

int msleep(uint64_t milliseconds) {
    timespec duration;
    duration.tv_sec = static_cast<time_t>(milliseconds / 1000);
    duration.tv_nsec = static_cast<long>((milliseconds % 1000) * 1000000);
    return nanosleep(&duration, nullptr);
}

}  // namespace system_util
