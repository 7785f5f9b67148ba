#include "engine/Log.h"

#include "engine/Format.h"
#include "engine/LogCapture.h"

#include <signal.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define ZBR_LOG_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || \
    __has_feature(undefined_behavior_sanitizer)
#define ZBR_LOG_SANITIZED 1
#endif
#endif
#if defined(ZBR_LOG_SANITIZED)
#include <sanitizer/common_interface_defs.h>
#endif

#include <cstdarg>
#include <cstdio>

namespace engine {

namespace {
std::mutex g_sinkLock;
std::function<void(const std::string&)> g_sink;

// A fuzz build leaves standard error as it finds it: libFuzzer installs no
// handler of its own over one already there, and only its handlers write the
// report and the input that failed; unbuffered, no line waits for a handler.
#if !defined(ZBR_LOG_LEAVES_STANDARD_ERROR)
// Standard error is unbuffered, so a list of a thousand rows, each logging
// a few lines, cost a system call per line. The host buffers it instead and
// writes it out at each frame's end (Director::drawFrame), when the buffer
// fills, at exit, and from the handlers below when the process dies, so no
// line is lost and every writer (this log and the library's own writes to
// standard error) keeps its order in the one buffer.
class BufferedStandardError {
public:
    BufferedStandardError() {
        std::setvbuf(stderr, m_buffer, _IOFBF, sizeof m_buffer);
        for (size_t i = 0; i < kSignalCount; ++i) {
            struct sigaction action = {};
            action.sa_handler = &BufferedStandardError::OnFatalSignal;
            sigemptyset(&action.sa_mask);
            action.sa_flags = SA_ONSTACK;
            sigaction(kSignals[i], &action, &s_previous[i]);
        }
#if defined(ZBR_LOG_SANITIZED)
        // A sanitizer ends the process itself after its report, without a signal.
        __sanitizer_set_death_callback(&BufferedStandardError::WritePending);
#endif
    }

private:
    static constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTERM, SIGINT, SIGHUP};
    static constexpr size_t kSignalCount = sizeof kSignals / sizeof kSignals[0];

    // Only what is safe inside a signal handler: the buffered bytes go out
    // with write(2).
    static void WritePending() {
#if defined(__GLIBC__)
        char* begin = stderr->_IO_write_base;
        char* end = stderr->_IO_write_ptr;
        while (begin && begin < end) {
            const ssize_t written = write(STDERR_FILENO, begin, static_cast<size_t>(end - begin));
            if (written <= 0) break;
            begin += written;
        }
        stderr->_IO_write_ptr = stderr->_IO_write_base;
#else
        std::fflush(stderr);
#endif
    }

    // Then the handler that was there before (the default, or a sanitizer's
    // report) takes the signal.
    static void OnFatalSignal(int signal) {
        WritePending();
        for (size_t i = 0; i < kSignalCount; ++i) {
            if (kSignals[i] != signal) continue;
            sigaction(signal, &s_previous[i], nullptr);
            break;
        }
        // A fault comes back when the instruction runs again; the others are sent again.
        if (signal != SIGSEGV && signal != SIGBUS && signal != SIGFPE && signal != SIGILL) raise(signal);
    }

    static struct sigaction s_previous[kSignalCount];
    char m_buffer[64 * 1024];
};

struct sigaction BufferedStandardError::s_previous[BufferedStandardError::kSignalCount];

BufferedStandardError g_bufferedStandardError;
#endif
}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::lock_guard<std::mutex> guard(g_sinkLock);
    if (g_sink) {
        std::string line = formatv(format, args);
        va_end(args);
        g_sink(line);
        return;
    }
    // Formatted straight into the buffered stream, the line end with it while
    // the stream is held, so that no other thread's write lands inside the line.
    flockfile(stderr);
    vfprintf(stderr, format, args);
    putc_unlocked('\n', stderr);
    funlockfile(stderr);
    va_end(args);
}

namespace hosttest {

void setLogSink(std::function<void(const std::string&)> sink) {
    std::lock_guard<std::mutex> guard(g_sinkLock);
    g_sink = std::move(sink);
}

LogCapture::LogCapture(std::function<void(const std::string&)> alsoEach) {
    setLogSink([this, alsoEach = std::move(alsoEach)](const std::string& line) {
        {
            std::lock_guard<std::mutex> guard(m_lock);
            m_lines.push_back(line);
        }
        if (alsoEach) alsoEach(line);
    });
}

LogCapture::~LogCapture() {
    setLogSink(nullptr);
}

std::vector<std::string> LogCapture::lines() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_lines;
}

bool LogCapture::contains(const std::string& fragment) const {
    std::lock_guard<std::mutex> guard(m_lock);
    for (const std::string& line : m_lines)
        if (line.find(fragment) != std::string::npos) return true;
    return false;
}

void LogCapture::clear() {
    std::lock_guard<std::mutex> guard(m_lock);
    m_lines.clear();
}

}  // namespace hosttest
}  // namespace engine
