#include "net/Thread.h"

#include <ctime>

namespace system_util {

std::atomic<int> Thread::s_running{0};

Thread::~Thread() {
    delete m_argument;
}

void* Thread::Run(void* self) {
    // Read what is needed before the call: an owner that is a worker
    // releasing itself may destroy this Thread during it, and then nothing
    // touches it afterwards.
    Thread* thread = static_cast<Thread*>(self);
    ThreadArg* argument = thread->m_argument;
    const bool endsItself = thread->m_endsItself;
    void* result = argument->Call();
    if (endsItself) delete thread;
    --s_running;
    return result;
}

bool Thread::StartDetached(ThreadArg* argument) {
    Thread* thread = new Thread(argument);
    thread->m_endsItself = true;
    if (thread->Start(true)) return true;  // the thread's own from here on
    delete thread;
    return false;
}

bool Thread::Start(bool detached) {
    if (!m_argument) return false;
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) return false;
    pthread_attr_setdetachstate(&attributes, detached ? PTHREAD_CREATE_DETACHED : PTHREAD_CREATE_JOINABLE);
    if (!detached) m_joinable = true;
    // A detached worker may have ended, and this Thread be gone with it,
    // before pthread_create returns: its handle goes to a local and is kept
    // only when joinable.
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
