// A thin wrapper of a plain (non-recursive) POSIX mutex, created with default
// attributes; Lock and Unlock report whether the call succeeded. MutexGuard
// holds one for the length of a scope. Part of the worker utility
// `system_util`; the names are also reachable unqualified.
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

}  // namespace system_util

using system_util::Mutex;
using system_util::MutexGuard;
