// The one mutex of the library: a thin wrapper of a plain (non-recursive) POSIX
// mutex, created with default attributes; Lock and Unlock report whether the
// call succeeded. Take it through MutexGuard, which holds it for the length of
// a scope, so an early return or an exception never leaves it held. Part of the
// worker utility `system_util`, shared by the framework and the net layer.
#pragma once

#include <pthread.h>

namespace system_util {

class Mutex {
public:
    Mutex() { pthread_mutex_init(&m_mutex, nullptr); }
    ~Mutex() { pthread_mutex_destroy(&m_mutex); }
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    bool Lock() { return pthread_mutex_lock(&m_mutex) == 0; }
    bool Unlock() { return pthread_mutex_unlock(&m_mutex) == 0; }

private:
    pthread_mutex_t m_mutex;
};

// Holds a Mutex for the length of a scope.
class MutexGuard {
public:
    explicit MutexGuard(Mutex& mutex) : m_mutex(mutex) { m_mutex.Lock(); }
    ~MutexGuard() { m_mutex.Unlock(); }
    MutexGuard(const MutexGuard&) = delete;
    MutexGuard& operator=(const MutexGuard&) = delete;

private:
    Mutex& m_mutex;
};

// The Mutex a MutexGuard holds, as the lockable std::condition_variable_any
// waits with: the wait releases it and takes it back before returning.
struct HeldMutex {
    Mutex& mutex;
    void lock() { mutex.Lock(); }
    void unlock() { mutex.Unlock(); }
};

}  // namespace system_util
