// Game-server calls end to end: 1,000 JSON-RPC calls to the local game server
// (HTTPS on loopback, one worker per call, replies hash-checked, callbacks
// delivered by a main loop that sleeps 1 ms between frames). Reports calls per
// second and the client's CPU per call in milliseconds (user and system time
// of the whole process from getrusage, workers included), with one call in
// flight at a time and with eight, each with the connections reused and with
// a fresh connection per call (the server closes each after its answer; the
// TLS session is resumed). And the request text of the start-up's full
// user-data save (User.setData with the player's whole record) as the client
// builds it, in microseconds per request, beside the same request written
// from the JSON library's tree.
#include "BestRunReporter.h"

#include "engine/AppPackageBuilder.h"
#include "engine/AutoreleasePool.h"
#include "engine/FileUtilsControl.h"
#include "framework/core/ZBRDeploymentSettings.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "java/JavaSideControl.h"
#include "net/jsonrpc/CompactJson.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "net/jsonrpc/RequestParam.h"
#include "net/jsonrpc/ZBRDataConnectionTarget.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kCalls = 1000;
const fs::path kSource = fs::path(__FILE__).parent_path().parent_path();

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// The local game server as a child process, and an app whose package carries
// the server's CA as "cacert.pem" and the deployment settings.
class LocalServer {
public:
    LocalServer() {
        std::string pattern = (fs::temp_directory_path() / "zbr-jsonrpc-bench-XXXXXX").string();
        if (!mkdtemp(&pattern[0])) return;
        m_root = pattern;
        int toChild[2];
        int fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0) return;
        std::vector<std::string> args = {"python3",
                                         (kSource / "tools/server/game_server.py").string(),
                                         "--port",
                                         "0",
                                         "--cert-dir",
                                         (m_root / "certs").string(),
                                         "--settings",
                                         (kSource / "config/deployment.json").string(),
                                         "--stop-on-stdin-eof"};
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(&arg[0]);
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, toChild[1]);
        posix_spawn_file_actions_addclose(&actions, fromChild[0]);
        if (posix_spawnp(&m_pid, "python3", &actions, nullptr, argv.data(), environ) != 0) m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(toChild[0]);
        close(fromChild[1]);
        m_stdin = toChild[1];
        if (m_pid == -1) return;

        // "LISTENING <port> CA <path>"
        FILE* out = fdopen(fromChild[0], "r");
        char line[4096];
        char ca[4096];
        unsigned port = 0;
        if (out && fgets(line, sizeof(line), out) && sscanf(line, "LISTENING %u CA %4095s", &port, ca) == 2) {
            m_port = static_cast<uint16_t>(port);
            m_ca = ca;
        }
        if (out) fclose(out);
    }

    ~LocalServer() {
        if (m_stdin != -1) close(m_stdin);  // the server stops when its input closes
        if (m_pid > 0) {
            int status = 0;
            waitpid(m_pid, &status, 0);
        }
        std::error_code ignored;
        if (!m_root.empty()) fs::remove_all(m_root, ignored);
    }

    // The app's folders and package, as the platform would have them.
    bool InstallApp() {
        if (m_port == 0) return false;
        const fs::path documents = m_root / "Documents";
        fs::create_directories(documents);
        engine::hosttest::setDocumentsPath(documents.string());
        const fs::path package = m_root / "app.apk";
        if (!engine::hosttest::writeZip(
                package.string(), {{"assets/cacert.pem", ReadFile(m_ca)},
                                   {"assets/deployment.json", ReadFile(kSource / "config/deployment.json")}}))
            return false;
        engine::hosttest::setAppPackagePath(package.string());
        jni::hosttest::resetJavaSide();
        zobrin::ZBRFileSaverAdapter::SetCACertPath();
        // Start-up: the deployment settings from the package, then the client.
        if (!zobrin::ZBRDeploymentSettings::EnsureLoaded()) return false;
        zobrin::JSONRPCClient::SetPackageName(zobrin::ZBRDeploymentSettings::GetString("packageName"));
        zobrin::JSONRPCClient::SetURL(URL());
        zobrin::JSONRPCClient::SetAppIdAndVersion("com.zobrin.bingo", "4.12.0", 1, "13");
        zobrin::JSONRPCClient::UpdateURLParams("1009876543210", "bench-session");
        return true;
    }

    std::string URL() const { return "https://127.0.0.1:" + std::to_string(m_port) + "/jsonrpc/v2/"; }

    // Posts to the server's control endpoint ("script", "reset").
    bool Control(const std::string& name, const std::string& body) const {
        CURL* handle = curl_easy_init();
        if (!handle) return false;
        const std::string url = "https://127.0.0.1:" + std::to_string(m_port) + "/control/" + name;
        curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
        curl_easy_setopt(handle, CURLOPT_CAINFO, m_ca.c_str());
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, body.c_str());
        curl_easy_setopt(
            handle, CURLOPT_WRITEFUNCTION,
            +[](char*, size_t size, size_t count, void*) { return size * count; });
        long status = 0;
        bool ok = curl_easy_perform(handle) == CURLE_OK;
        curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
        curl_easy_cleanup(handle);
        return ok && status == 200;
    }

private:
    fs::path m_root;
    pid_t m_pid = -1;
    int m_stdin = -1;
    uint16_t m_port = 0;
    std::string m_ca;
};

// Started once for the process, stopped at its exit.
LocalServer& Server() {
    static LocalServer server;
    return server;
}

bool Ready() {
    static bool ready = Server().InstallApp();
    return ready;
}

// Tags keep the calls apart (one method string is in flight only once); a
// tag is free again once its call's callback has run.
class Caller : public zobrin::ZBRDataConnectionTarget {
public:
    explicit Caller(int tags) {
        for (int i = 0; i < tags; ++i) freeTags.push_back("User.getData|" + std::to_string(i));
    }
    void OnSuccess(engine::Object*) {
        ++successes;
        freeTags.push_back(GetRefreshKey());
    }
    void OnFailure(engine::Object*) {
        ++failures;
        freeTags.push_back(GetRefreshKey());
    }
    int successes = 0;
    int failures = 0;
    std::vector<std::string> freeTags;
};

double CpuSeconds() {
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void BM_JsonRpcCalls(benchmark::State& state) {
    if (!Ready()) {
        state.SkipWithError("the local game server did not start");
        return;
    }
    const int inFlight = static_cast<int>(state.range(0));
    const bool fresh = state.range(1) != 0;
    const bool scripted = fresh ? Server().Control("script", R"({"match": {"path": "/jsonrpc/v2/"},
                                               "action": {"headers": {"Connection": "close"}}, "times": -1})")
                                : Server().Control("reset", "{}");
    if (!scripted) {
        state.SkipWithError("the local game server took no script");
        return;
    }
    zobrin::ZBRNotificationCenter* center = zobrin::ZBRNotificationCenter::sharedNotificationCenter();
    for (auto _ : state) {
        Caller* caller = new Caller(inFlight);
        const double cpuBefore = CpuSeconds();
        const auto wallBefore = std::chrono::steady_clock::now();
        int sent = 0;
        while (caller->successes + caller->failures < kCalls) {
            while (sent < kCalls && !caller->freeTags.empty()) {
                const std::string method = caller->freeTags.back();
                caller->freeTags.pop_back();
                zobrin::JSONRPCClient::CallServerMethodWithParams(
                    caller, engine::callfuncO_selector(&Caller::OnSuccess), caller,
                    engine::callfuncO_selector(&Caller::OnFailure), method, "1009876543210", "__null__");
                ++sent;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            center->ProcessFiredNotifications();
            engine::AutoreleasePool::shared().drain();
        }
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
        const double cpu = CpuSeconds() - cpuBefore;
        state.SetIterationTime(wall);
        state.counters["calls_per_second"] = kCalls / wall;
        state.counters["cpu_ms_per_call"] = cpu * 1e3 / kCalls;
        state.counters["failures"] = caller->failures;
        std::printf("%d calls, %d in flight, %s: %.0f calls/s, %.3f ms of client CPU per call, %d failed\n",
                    kCalls, inFlight, fresh ? "fresh connections" : "connections reused", kCalls / wall,
                    cpu * 1e3 / kCalls, caller->failures);
        if (caller->failures) state.SkipWithError("some calls failed");
        caller->release();
    }
}
// Arguments: calls in flight, then 1 for a fresh connection per call.
BENCHMARK(BM_JsonRpcCalls)
    ->ArgNames({"in_flight", "fresh"})
    ->Args({1, 0})
    ->Args({8, 0})
    ->Args({1, 1})
    ->Args({8, 1})
    ->Iterations(1)
    ->UseManualTime()
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);

// The request as the JSON library's tree writes it: the reference.
std::string TreeRequest(const std::string& method, const std::vector<std::string>& params) {
    Json::Value request(Json::objectValue);
    request["jsonrpc"] = "2.0";
    request["id"] = zobrin::JSONRPCClient::kRequestId;
    request["method"] = method;
    Json::Value list(Json::arrayValue);
    for (const std::string& text : params) list.append(zobrin::RequestParam::TreeValue(text, nullptr, 0));
    list.append(Json::Value::null);
    request["params"] = std::move(list);
    return Json::Rpc::WriteCompact(request);
}

void BM_UserDataSaveRequest(benchmark::State& state) {
    const std::vector<std::string> params = {"Lorvane_1000001",
                                             ReadFile(kSource / "tests/fixtures/net/user_data_save.json")};
    const bool tree = state.range(0) != 0;
    for (auto _ : state) {
        std::string request = tree ? TreeRequest("User.setData", params)
                                   : zobrin::JSONRPCClient::BuildRequestText("User.setData", params);
        benchmark::DoNotOptimize(request);
    }
}
// Argument: 1 for the reference written from the tree.
BENCHMARK(BM_UserDataSaveRequest)
    ->ArgNames({"tree"})
    ->Arg(0)
    ->Arg(1)
    ->Repetitions(3)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return zbrbench::RunBenchmarks(argc, argv);
}
