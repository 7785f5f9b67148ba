#include "net/Thread.h"

#include <ctime>

namespace system_util {

std::atomic<int> Thread::s_running{0};

Thread::~Thread() {
    delete m_argument;
}

void* Thread::Run(void* self) {
    // Read the argument before calling it: the call may destroy this Thread
    // (a worker that releases itself), and nothing touches it afterwards.
    ThreadArg* argument = static_cast<Thread*>(self)->m_argument;
    void* result = argument->Call();
    --s_running;
    return result;
}

bool Thread::Start(bool detached) {
    if (!m_argument) return false;
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) return false;
    pthread_attr_setdetachstate(&attributes, detached ? PTHREAD_CREATE_DETACHED : PTHREAD_CREATE_JOINABLE);
    if (!detached) m_joinable = true;
    // A detached worker may end and delete this Thread before pthread_create
    // returns, so its handle goes to a local and is kept only when joinable.
    pthread_t handle;
    ++s_running;
    bool created = pthread_create(&handle, &attributes, &Thread::Run, this) == 0;
    if (!created) --s_running;
    pthread_attr_destroy(&attributes);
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
