#include "engine/Log.h"

#include "engine/Format.h"
#include "engine/LogCapture.h"

#include <cstdarg>
#include <cstdio>

namespace engine {

namespace {
std::mutex g_sinkLock;
std::function<void(const std::string&)> g_sink;
}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string line = formatv(format, args);
    va_end(args);

    std::lock_guard<std::mutex> guard(g_sinkLock);
    if (g_sink) {
        g_sink(line);
        return;
    }
    // The text is written as it stands, with its line end, in one write.
    line += '\n';
    fwrite(line.data(), 1, line.size(), stderr);
}

namespace hosttest {

void setLogSink(std::function<void(const std::string&)> sink) {
    std::lock_guard<std::mutex> guard(g_sinkLock);
    g_sink = std::move(sink);
}

LogCapture::LogCapture() {
    setLogSink([this](const std::string& line) {
        std::lock_guard<std::mutex> guard(m_lock);
        m_lines.push_back(line);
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
