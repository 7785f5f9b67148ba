// Test and desktop-host hook of the log stand-in: captures every logged line.
// Never used from the library's own code.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {
namespace hosttest {

// Installs a sink for every line (null restores standard error).
void setLogSink(std::function<void(const std::string&)> sink);

// Collects lines while it lives; restores the previous behaviour afterwards.
// `alsoEach`, when given, sees each line as it is logged.
class LogCapture {
public:
    explicit LogCapture(std::function<void(const std::string&)> alsoEach = nullptr);
    ~LogCapture();
    std::vector<std::string> lines() const;
    bool contains(const std::string& fragment) const;
    void clear();

private:
    mutable std::mutex m_lock;
    std::vector<std::string> m_lines;
};

}  // namespace hosttest
}  // namespace engine
