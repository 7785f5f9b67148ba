// The worker-thread wrapper of every worker in the system: a Thread runs one
// ThreadArg (usually a ThreadArgImpl binding an object, a member function and
// one argument) on a POSIX thread. The Thread owns its argument, never the
// bound object. Workers are started detached and never joined; a worker that
// owns itself starts through StartDetached, on a thread of the detached
// workers that serves one argument after another.
#pragma once

#include <pthread.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <utility>

namespace system_util {

// The callable a thread runs; Call's result is the thread's result.
class ThreadArg {
public:
    virtual ~ThreadArg() {}
    virtual void* Call() = 0;
};

// Binds an object of T, one of its member functions and that function's
// argument. Owns none of them.
template <class T>
class ThreadArgImpl : public ThreadArg {
public:
    using Method = void* (T::*)(void*);

    ThreadArgImpl(T& object, Method method, void* argument)
        : m_object(object), m_method(method), m_argument(argument) {}

    void* Call() override { return (m_object.*m_method)(m_argument); }

private:
    T& m_object;
    Method m_method;
    void* m_argument;
};

// A function as a thread's argument; it owns what the function holds.
class ThreadFunction : public ThreadArg {
public:
    explicit ThreadFunction(std::function<void()> work) : m_work(std::move(work)) {}
    void* Call() override {
        m_work();
        return nullptr;
    }

private:
    std::function<void()> m_work;
};

class Thread {
public:
    // Takes ownership of the argument; no thread is created yet.
    explicit Thread(ThreadArg* argument) : m_argument(argument) {}
    virtual ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Creates the thread, detached or joinable. False without an argument,
    // when the attributes cannot be set up or creation fails. Once started
    // detached, the caller must not touch this Thread again: the worker may
    // already have finished and destroyed it.
    bool Start(bool detached);
    // Waits for a thread started joinable and stores its result; true on success.
    bool Join(void** result);
    // Does nothing.
    bool Stop() { return true; }

    // Runs the argument at once on a detached worker thread: an idle one left
    // from an earlier argument, or a new one when none is idle (an argument
    // never waits for another to end). The argument belongs to that thread and
    // is destroyed there, in one place, once Call has returned; the caller
    // keeps no handle. False when no thread could be started: the argument is
    // destroyed then and has not run.
    static bool StartDetached(ThreadArg* argument);
    static bool StartDetached(std::function<void()> work) {
        return StartDetached(new ThreadFunction(std::move(work)));
    }

    // Threads started and detached arguments handed over that are not yet
    // through their argument's Call (a detached argument also through its
    // destruction). Lets a test process wait for its workers before it exits.
    static int RunningCount() { return s_running.load(); }
    // Detached workers waiting for their next argument.
    static int IdleWorkers();

private:
    static void* Run(void* self);
    // A detached worker's thread: its first argument, then each handed to it.
    static void* Serve(void* first);

    pthread_t m_handle{};
    ThreadArg* m_argument;
    bool m_joinable = false;

    static std::atomic<int> s_running;
};

// Sleeps for that many milliseconds; returns nanosleep's result.
int msleep(uint64_t milliseconds);

}  // namespace system_util
