// The whole start-up against the local game server: the library booted
// through the engine's entry points with the product's application and
// delegate, from the renderer's start to the first screen after the loading
// (the main lobby), each repetition from an empty documents folder (no
// caches, a new player). The figure is the process's CPU time over that span:
// the main loop and the library's worker threads (requests, TLS, parsing),
// not the server's, which runs as a process of its own, and not the time
// spent waiting for its answers. Beside it: the main thread's share of that
// time (the rest is the workers'), and the settings-store saves and the TLS
// connections (those with a full handshake apart) of the last start-up.
#include "BestRunReporter.h"

#include "framework/core/ZBRUserDefaults.h"
#include "java/JavaSideControl.h"
#include "net/CurlSupport.h"

#include "support/StartUpTestKit.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

namespace {

const char kName[] = "BM_StartUpToMainLobby";

double CpuSeconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

double ProcessCpuSeconds() {
    return CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
}

double MainThreadCpuSeconds() {
    return CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
}

// With ZBR_PERF_CONTROL="<control fifo>,<ack fifo>" (perf record's
// --control=fifo:... with -D -1), the profiler samples only the timed
// windows, not the rig's preparation and shutdown around them.
class PerfWindow {
public:
    PerfWindow() {
        const char* control = getenv("ZBR_PERF_CONTROL");
        if (!control) return;
        const std::string paths(control);
        const size_t comma = paths.find(',');
        if (comma == std::string::npos) return;
        m_control = open(paths.substr(0, comma).c_str(), O_WRONLY | O_CLOEXEC);
        m_ack = open(paths.substr(comma + 1).c_str(), O_RDONLY | O_CLOEXEC);
    }
    ~PerfWindow() {
        if (m_control >= 0) close(m_control);
        if (m_ack >= 0) close(m_ack);
    }
    PerfWindow(const PerfWindow&) = delete;
    PerfWindow& operator=(const PerfWindow&) = delete;

    void Enable() { Send("enable\n"); }
    void Disable() { Send("disable\n"); }

private:
    void Send(const char* command) {
        if (m_control < 0 || m_ack < 0) return;
        if (write(m_control, command, strlen(command)) < 0) return;
        char reply[8];
        if (read(m_ack, reply, sizeof reply) < 0) return;
    }

    int m_control = -1;
    int m_ack = -1;
};

// With ZBR_STARTUP_KEEP_DOCUMENTS=<folder>, the documents folder as the
// start-up left it is copied there (replacing the last copy), to compare what
// two builds write.
void KeepDocuments() {
    const char* keep = getenv("ZBR_STARTUP_KEEP_DOCUMENTS");
    if (!keep) return;
    std::error_code ignored;
    std::filesystem::remove_all(keep, ignored);
    std::filesystem::copy(
        zbrtest::TempAppFolders::DocumentsPath(), keep,
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::copy_symlinks, ignored);
}

// With ZBR_STARTUP_HANDLE_WAIT_MS=<milliseconds>, a transfer waits that long
// (instead of 50 ms) for the handle of a service whose transfer is under way.
// Under valgrind the start-up runs some 40 times slower and the 50 ms run out:
// each waiting call then opens a connection of its own, with a CA bundle parse
// and a full handshake, some five per start-up where a run at full speed makes
// one. A longer wait lets an instruction count see the connections of a real
// start-up. The reset between start-ups brings the 50 ms back, so it is set
// for each one.
void StretchHandleWait() {
    const char* wait = getenv("ZBR_STARTUP_HANDLE_WAIT_MS");
    if (wait) zobrin::CurlSupport::SetLongestHandleWaitForTesting(atoll(wait));
}

// Saves of the standard settings file recorded on the Java side so far.
size_t SettingsSaves() {
    size_t saves = 0;
    for (const jni::hosttest::RecordedCall& call :
         jni::hosttest::recordedCallsTo("com/zobrin/zbrjavalib/ZBRFileSaver", "SaveFileContentToDocuments"))
        if (!call.args.empty() && call.args[0].asString() == zobrin::ZBRUserDefaults::kStandardFileName)
            ++saves;
    return saves;
}

void BM_StartUpToMainLobby(benchmark::State& state) {
    zbrtest::StartUpRig rig;
    if (!rig.server.IsRunning()) {
        state.SkipWithError("the local game server did not start");
        return;
    }
    int frames = 0;
    size_t saves = 0;
    std::set<int> connections;
    std::set<int> fullHandshakes;
    PerfWindow profiler;
    double mainThread = 0;
    double all = 0;
    for (auto _ : state) {
        rig.Prepare();
        StretchHandleWait();
        jni::hosttest::clearRecordedCalls();
        profiler.Enable();
        const double start = ProcessCpuSeconds();
        const double mainStart = MainThreadCpuSeconds();
        const bool reached = rig.StartUpToFirstScreen();
        const double mainSpent = MainThreadCpuSeconds() - mainStart;
        const double spent = ProcessCpuSeconds() - start;
        profiler.Disable();
        KeepDocuments();
        frames = rig.FramesRun();
        saves = SettingsSaves();
        connections.clear();
        fullHandshakes.clear();
        for (const Json::Value& request : rig.server.Requests()) {
            connections.insert(request["connection"].asInt());
            if (!request["tls_resumed"].asBool()) fullHandshakes.insert(request["connection"].asInt());
        }
        rig.Shutdown();
        if (!reached) {
            state.SkipWithError("the start-up did not reach the first screen");
            return;
        }
        state.SetIterationTime(spent);
        mainThread += mainSpent;
        all += spent;
    }
    if (all > 0) state.counters["main_thread_share"] = mainThread / all;
    state.counters["frames"] = frames;
    state.counters["settings_saves"] = static_cast<double>(saves);
    state.counters["connections"] = static_cast<double>(connections.size());
    state.counters["full_handshakes"] = static_cast<double>(fullHandshakes.size());
}
BENCHMARK(BM_StartUpToMainLobby)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3)
    ->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
    // Adjusted times are in milliseconds here.
    zbrbench::BestRunReporter reporter(kName, [](double median, double best) {
        printf(
            "start-up from library load to the main lobby: median %.1f ms (best %.1f) of the library's CPU "
            "time (aim: under 30 "
            "ms)\n",
            median, best);
    });
    return zbrbench::RunBenchmarks(argc, argv, reporter);
}
