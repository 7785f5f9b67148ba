// The desktop host's standard error. Some of the library's own writes put the
// line end first ("\n%s was already loaded"), so their last line stays open
// and whatever is printed next, on either stream, runs into it. The host
// passes standard error on through a LineEnder, which ends the open line at
// each frame's end and at exit; the line end the library then writes late for
// that line is dropped, so no blank line appears in its place either.
#pragma once

#include <cstddef>

namespace hostlines {

// Nothing to destroy: the process's standard error uses one to its very end.
class LineEnder {
public:
    using Writer = void (*)(void* context, const char* data, size_t size);
    LineEnder(Writer out, void* context) : m_out(out), m_context(context) {}

    // Passes the bytes on as they are, but for a line end that comes first
    // right after EndOpenLine gave it.
    void Pass(const char* data, size_t size);
    // Ends the line passed on last, if it is open.
    void EndOpenLine();
    bool LineOpen() const { return m_open; }

private:
    Writer m_out;
    void* m_context;
    bool m_open = false;
    bool m_endGiven = false;
};

// Puts a LineEnder between the process's standard error stream and its file
// (descriptor 2); the stream stays fully buffered. Installed once; the ender
// lives to the end of the process.
void PassStandardErrorThroughLineEnder();
// Writes out what standard error holds and ends its open line (the stream
// locked meanwhile, so no worker's write lands in between). Does nothing
// before PassStandardErrorThroughLineEnder.
void EndStandardErrorLine();

}  // namespace hostlines
