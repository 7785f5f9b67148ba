/*
 * Swaps stderr for a buffered cookie stream whose flushed bytes pass through one LineEnder to
 * descriptor 2. The ender sees text only at a flush, so ending a line must flush first. Its state
 * has no lock of its own and relies on the stream's.
 */
#include "host/StandardErrorLines.h"

#include <errno.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace hostlines {

void LineEnder::Pass(const char* data, size_t size) {
    if (size == 0) return;
    // After "a" was ended early, "\nb\n" goes out as "b\n"; only the first byte is dropped.
    if (m_endGiven && data[0] == '\n') {
        ++data;
        --size;
    }
    m_endGiven = false;
    // A lone dropped line end leaves size 0, and data[size - 1] would read before the data.
    if (size == 0) return;
    m_out(m_context, data, size);
    m_open = data[size - 1] != '\n';
}

void LineEnder::EndOpenLine() {
    if (!m_open) return;
    m_out(m_context, "\n", 1);
    m_open = false;
    m_endGiven = true;
}

namespace {

LineEnder* g_ender = nullptr;

void WriteToStandardError(void*, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t written = write(STDERR_FILENO, data, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        data += written;
        size -= static_cast<size_t>(written);
    }
}

ssize_t PassToEnder(void* cookie, const char* data, size_t size) {
    static_cast<LineEnder*>(cookie)->Pass(data, size);
    // Claims all bytes even if the descriptor refused some, so stdio sees no error.
    return static_cast<ssize_t>(size);
}

void EndAtExit() {
    EndStandardErrorLine();
}

}  // namespace

void PassStandardErrorThroughLineEnder() {
    if (g_ender) return;
    std::fflush(stderr);
    // The original stream stays open; only the stream the library writes to
    // is replaced, and exit writes out what it still holds.
    static LineEnder ender(&WriteToStandardError, nullptr);
    cookie_io_functions_t functions = {};
    functions.write = &PassToEnder;
    FILE* stream = fopencookie(&ender, "w", functions);
    if (!stream) return;
    static char buffer[64 * 1024];
    std::setvbuf(stream, buffer, _IOFBF, sizeof buffer);
    g_ender = &ender;
    stderr = stream;
    std::atexit(&EndAtExit);
}

void EndStandardErrorLine() {
    if (!g_ender) return;
    // The lock is recursive, so fflush can take it again.
    flockfile(stderr);
    std::fflush(stderr);
    g_ender->EndOpenLine();
    funlockfile(stderr);
}

}  // namespace hostlines
