/*
 * Runs the Python game server as a child process and talks to it over HTTPS with libcurl. The
 * constructor makes the shared certificates if needed, spawns the script with pipes on its stdin
 * and stdout, and waits for the line that announces its port. A nonzero port is the sign of a
 * running server: requests are refused without one, and Stop sets it back to 0. The control, form
 * and JSON-RPC helpers meet in Transfer, which trusts the throwaway CA and counts a 200 answer as
 * success.
 */
#include "support/LocalGameServer.h"

#include "framework/core/ZBRFileSaverAdapter.h"
#include "net/CurlSupport.h"
#include "net/jsonrpc/JSONRPCClient.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

extern char** environ;

namespace zbrtest {

namespace fs = std::filesystem;

namespace {

const int kStartTimeoutMilliseconds = 30000;

// The fixtures folder is <source>/tests/fixtures (it need not exist).
std::string ServerFolder() {
    std::string source = fs::path(ZBR_FIXTURES_DIR).parent_path().parent_path().string();
    return source + "/tools/server";
}

std::string ServerScript() {
    return ServerFolder() + "/game_server.py";
}

std::string g_root;

// Percent-encodes text for a query value: "a b" becomes "a%20b", while "User.setData" stays as it
// is. The buffer belongs to libcurl and goes back through curl_free, which accepts null; a failed
// escape gives an empty string.
std::string Escaped(const std::string& text) {
    zobrin::CurlSupport::EnsureGlobalInit();
    char* escaped = curl_easy_escape(nullptr, text.c_str(), static_cast<int>(text.size()));
    std::string result = escaped ? escaped : "";
    curl_free(escaped);
    return result;
}

// Runs at process exit, where an exception would end the program, hence the error_code form of
// remove_all.
void RemoveRoot() {
    std::error_code ignored;
    if (!g_root.empty()) fs::remove_all(g_root, ignored);
}

// Spawns python3 with the arguments; stdin/stdout are the given descriptors
// when not -1, stderr the file when one is named.
pid_t Spawn(const std::vector<std::string>& arguments, int childStdin, int childStdout,
            const std::string& errorFile = std::string()) {
    std::vector<char*> argv;
    std::string python = "python3";
    argv.push_back(&python[0]);
    // posix_spawnp wants writable char pointers and a closing null. The pointers in argv lead into
    // these copies, so the copies must stay alive and unchanged until the spawn call returns.
    std::vector<std::string> copies(arguments);
    for (std::string& argument : copies) argv.push_back(&argument[0]);
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The duplicate made by dup2 has no close-on-exec flag, so the child keeps the pipe as its
    // descriptor 0 or 1 even though the original closes at exec.
    if (childStdin != -1) posix_spawn_file_actions_adddup2(&actions, childStdin, STDIN_FILENO);
    if (childStdout != -1) posix_spawn_file_actions_adddup2(&actions, childStdout, STDOUT_FILENO);
    if (!errorFile.empty())
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = -1;
    // posix_spawnp returns an error number instead of setting errno, and the pid is unspecified
    // after a failure, so it is put back to -1, the value callers test for.
    if (posix_spawnp(&pid, "python3", &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// The per-process folder with the certificates; made once.
const std::string& Root() {
    static std::once_flag once;
    // When mkdtemp fails, g_root stays empty and the server constructor gives up at once. When
    // just the certificate step fails, the folder is still returned and the message on stderr
    // tells why servers then have no certificates.
    std::call_once(once, [] {
        std::string pattern = (fs::temp_directory_path() / "zbr-game-server-XXXXXX").string();
        if (!mkdtemp(&pattern[0])) return;
        g_root = pattern;
        atexit(RemoveRoot);
        pid_t pid = Spawn({ServerScript(), "--make-certs", g_root + "/certs"}, -1, -1);
        int status = 0;
        if (pid == -1 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            fprintf(stderr, "[LocalGameServer] could not make the test certificates\n");
    });
    return g_root;
}

// The libcurl write callback. Returning a number other than size * count would make libcurl abort
// the transfer.
size_t AppendToString(char* data, size_t size, size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

// Reads one line from the descriptor, waiting at most `milliseconds` in all.
bool ReadLine(int fd, int milliseconds, std::string* line) {
    // One deadline covers the whole line: a poll interrupted after 10 of 30 seconds goes on with
    // the 20 that are left, and a slow writer cannot stretch the wait byte by byte.
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    line->clear();
    while (true) {
        auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(giveUp - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd entry{fd, POLLIN, 0};
        int ready = poll(&entry, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return false;
        char c;
        // Reads single bytes so that nothing after the newline is taken from the pipe. End of file
        // before a newline counts as failure, even when some text has arrived.
        ssize_t got = read(fd, &c, 1);
        if (got <= 0) return false;
        if (c == '\n') return true;
        line->push_back(c);
    }
}

}  // namespace

LocalGameServer::LocalGameServer() : LocalGameServer(Options()) {}

// An early return leaves m_port at 0, so callers learn of a failed start through IsRunning, not
// through an exception.
LocalGameServer::LocalGameServer(const Options& options) {
    const std::string& root = Root();
    if (root.empty()) return;
    // Numbers the default folders within the process, "files-0", "files-1" and so on, so that two
    // servers do not share files; atomic because servers may be made on different threads.
    static std::atomic<int> serial{0};
    m_filesDir = options.filesDir;
    if (m_filesDir.empty()) {
        m_filesDir = root + "/files-" + std::to_string(serial++);
        std::error_code ignored;
        fs::create_directories(m_filesDir, ignored);
    }
    // Port 0 lets the system pick a free port, which the server then reports on its stdout. The
    // stdin option ties its life to the pipe: it also ends when the test process dies without
    // running the destructor.
    std::vector<std::string> arguments = {ServerScript(),       "--port",        "0",
                                          "--cert-dir",         root + "/certs", "--certificate",
                                          options.certificate,  "--files-dir",   m_filesDir,
                                          "--stop-on-stdin-eof"};
    if (!options.settingsFile.empty()) {
        arguments.push_back("--settings");
        arguments.push_back(options.settingsFile);
    }
    if (!options.stateFile.empty()) {
        arguments.push_back("--state-file");
        arguments.push_back(options.stateFile);
    }
    int input[2];
    int output[2];
    // Close-on-exec keeps these pipe ends out of other children. A second server that inherited
    // this write end would hold it open, and closing m_stdin would no longer give the first one
    // its end of file.
    if (pipe2(input, O_CLOEXEC) != 0) return;
    if (pipe2(output, O_CLOEXEC) != 0) {
        close(input[0]);
        close(input[1]);
        return;
    }
    m_pid = Spawn(arguments, input[0], output[1], options.errorFile);
    // The parent must drop the child's ends. With output[1] still open here, a child that died
    // early would give no end of file, and ReadLine would wait out the full 30 seconds.
    close(input[0]);
    close(output[1]);
    m_stdin = input[1];
    m_stdout = output[0];
    if (m_pid == -1) {
        fprintf(stderr, "[LocalGameServer] could not start python3\n");
        Stop();
        return;
    }
    std::string line;
    unsigned port = 0;
    // Expects a line such as "LISTENING 40123". The range is checked before the cast to 16 bits,
    // where 65536 would turn into 0.
    if (!ReadLine(m_stdout, kStartTimeoutMilliseconds, &line) ||
        sscanf(line.c_str(), "LISTENING %u", &port) != 1 || port == 0 || port > 65535) {
        fprintf(stderr, "[LocalGameServer] the server did not start\n");
        Stop();
        return;
    }
    m_port = static_cast<uint16_t>(port);
}

LocalGameServer::~LocalGameServer() {
    Stop();
}

// Can be called again, or after a start that failed halfway, because closed descriptors and the
// reaped pid go back to -1. The wait after SIGTERM is at most 500 steps of 10 ms, about 5 seconds.
void LocalGameServer::Stop() {
    if (m_stdin != -1) close(m_stdin);
    m_stdin = -1;
    if (m_pid != -1) {
        kill(m_pid, SIGTERM);
        int status;
        // SIGTERM ends python at once; SIGKILL only if it somehow hangs.
        for (int i = 0; i < 500 && waitpid(m_pid, &status, WNOHANG) == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // Zero means the child is still running. If the loop above has already reaped it, this
        // call returns -1 and no SIGKILL goes to a pid that may belong to another process by now.
        if (waitpid(m_pid, &status, WNOHANG) == 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, &status, 0);
        }
    }
    m_pid = -1;
    if (m_stdout != -1) close(m_stdout);
    m_stdout = -1;
    m_port = 0;
}

std::string LocalGameServer::BaseURL() const {
    return "https://127.0.0.1:" + std::to_string(m_port);
}

std::string LocalGameServer::JsonRpcURL() const {
    return BaseURL() + "/jsonrpc/v2/";
}

// Makes the packs in a shared temporary folder on first use and copies them into this server's
// files folder. Later calls, also from other test processes, skip the slow script.
bool LocalGameServer::ServeRoomPacks() {
    if (m_filesDir.empty()) return false;
    // The script draws every byte the same way each time and takes seconds:
    // its packs are made once per version of it and copied from there.
    const std::string script = ServerFolder() + "/make_room_packs.py";
    std::ifstream in(script, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) return false;
    char name[64];
    // The name carries a hash of the script's text, so an edited script gets a new folder and
    // packs from its older text are not reused.
    std::snprintf(name, sizeof name, "zbr-room-packs-%016zx", std::hash<std::string>()(text.str()));
    const fs::path made = fs::temp_directory_path() / name;
    std::error_code error;
    if (!fs::is_directory(made, error)) {
        // Made aside and moved in whole: a suite running beside this one sees
        // either no packs or all of them.
        const fs::path aside = made.string() + ".part-" + std::to_string(getpid());
        // Clears what an interrupted run with the same process id may have left behind.
        fs::remove_all(aside, error);
        pid_t pid = Spawn({script, aside.string()}, -1, -1);
        int status = 0;
        if (pid == -1 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            fs::remove_all(aside, error);
            return false;
        }
        fs::rename(aside, made, error);
        // Another suite may have moved its own in first: the same bytes.
        if (error) fs::remove_all(aside, error);
    }
    // Sets error anew, so losing the rename to another suite still ends in success as long as the
    // copy works.
    fs::copy(made, m_filesDir, fs::copy_options::recursive | fs::copy_options::overwrite_existing, error);
    return !error;
}

// Needs no running server: the first call makes the certificates through Root().
std::string LocalGameServer::CABundlePath() {
    return Root() + "/certs/ca.pem";
}

std::string LocalGameServer::StrangerCABundlePath() {
    return Root() + "/certs/stranger-ca.pem";
}

// "requests" and "kept/..." are read with GET when the body is empty; other names are sent as
// POST, even with an empty body.
bool LocalGameServer::Control(const std::string& name, const std::string& body, std::string* answer) {
    const bool get = name == "requests" || name.rfind("kept/", 0) == 0;
    return Transfer(BaseURL() + "/control/" + name, body, !body.empty() || !get, answer);
}

// The answer receives whatever body arrived, also for a status other than 200, so a caller can
// look at an error text. It is left untouched when no server is running or no handle could be
// made.
bool LocalGameServer::Transfer(const std::string& url, const std::string& body, bool post,
                               std::string* answer) {
    if (!IsRunning()) return false;
    zobrin::CurlSupport::EnsureGlobalInit();
    CURL* handle = curl_easy_init();
    if (!handle) return false;
    std::string bundle = CABundlePath();
    std::string received;
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_CAINFO, bundle.c_str());
    // Keeps libcurl from using signals for its timeouts, which would be unsafe in a process with
    // several threads.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT, 30L);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &AppendToString);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &received);
    if (post) {
        // The explicit size lets a body with zero bytes go out whole. libcurl does not copy the
        // POSTFIELDS data, so body must outlive curl_easy_perform.
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, body.c_str());
    }
    CURLcode result = curl_easy_perform(handle);
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(handle);
    if (answer) *answer = received;
    return result == CURLE_OK && status == 200;
}

bool LocalGameServer::PostForm(const std::string& path, const std::string& body, std::string* answer) {
    // A POST's body goes as application/x-www-form-urlencoded unless told otherwise.
    return Transfer(BaseURL() + path, body, true, answer);
}

bool LocalGameServer::Script(const std::string& rulesJson) {
    return Control("script", rulesJson, nullptr);
}

bool LocalGameServer::Script(const Json::Value& rules) {
    Json::StreamWriterBuilder writer;
    return Script(Json::writeString(writer, rules));
}

bool LocalGameServer::Reset() {
    return Control("reset", "{}", nullptr);
}

// Gives an empty array when the request fails, so a test can count or loop without checking first.
Json::Value LocalGameServer::Requests() {
    std::string answer;
    Json::Value requests(Json::arrayValue);
    if (!Control("requests", "", &answer)) return requests;
    Json::CharReaderBuilder reader;
    std::string errors;
    std::istringstream in(answer);
    Json::parseFromStream(reader, in, &requests, &errors);
    return requests;
}

Json::Value LocalGameServer::Kept(const std::string& name) {
    std::string answer;
    Json::Value kept;
    if (!Control("kept/" + name, "", &answer)) return kept;
    Json::CharReaderBuilder reader;
    std::string errors;
    std::istringstream in(answer);
    Json::parseFromStream(reader, in, &kept, &errors);
    return kept;
}

// Filters on this side: the whole ledger is fetched and the matching entries are copied in their
// order. The result is an array even when nothing is kept.
Json::Value LocalGameServer::Ledger(const std::string& player) {
    const Json::Value ledger = Kept("ledger");
    Json::Value entries(Json::arrayValue);
    if (!ledger.isArray()) return entries;
    for (const Json::Value& entry : ledger)
        if (player.empty() || entry["player"].asString() == player) entries.append(entry);
    return entries;
}

// Adds up numeric changes and skips the {"from", "to"} form: 500 and -200 give 300. The name is
// looked up as one literal key, so "powerUps.powerItem1" is not followed as a path. An empty
// player sums over everybody.
double LocalGameServer::LedgerTotal(const std::string& player, const std::string& name) {
    double total = 0;
    for (const Json::Value& entry : Ledger(player)) {
        const Json::Value& change = entry["changes"][name];
        if (change.isNumeric()) total += change.asDouble();
    }
    return total;
}

// The method and key are escaped into the query, as in "?kvcall=User.setData&requestKey=k1", while
// the request text travels unchanged as the body.
Json::Value LocalGameServer::PostCall(const std::string& method, const std::string& requestText,
                                      const std::string& requestKey) {
    std::string url = JsonRpcURL() + "?kvcall=" + Escaped(method);
    if (!requestKey.empty()) url += "&requestKey=" + Escaped(requestKey);
    std::string answer;
    Json::Value reply;
    if (!Transfer(url, requestText, true, &answer)) return reply;
    Json::CharReaderBuilder reader;
    std::string errors;
    std::istringstream in(answer);
    // Drops whatever a failed parse left in reply, so callers see null and not half a document.
    if (!Json::parseFromStream(reader, in, &reply, &errors)) reply = Json::Value();
    return reply;
}

// The update travels as a JSON text inside the parameter list, not as a nested object; the empty
// indentation keeps that text on one line. The empty last argument leaves the request key out.
Json::Value LocalGameServer::StoreUpdate(const std::string& player, const Json::Value& update) {
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    return PostCall(
        "User.setData",
        zobrin::JSONRPCClient::BuildRequestText(
            "User.setData", {player, Json::writeString(writer, update), zobrin::JSONRPCClient::kParamsEnd}),
        "");
}

void InstallCertificateBundle(TempAppFolders& folders, const std::string& bundlePath) {
    std::ifstream in(bundlePath, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    // Packaging comes before SetCACertPath, which installs from the package. The direct write
    // afterwards replaces the copy left by an earlier bundle in the same process.
    folders.SetPackagedAssets({{"cacert.pem", content.str()}});
    zobrin::ZBRFileSaverAdapter::SetCACertPath();
    TempAppFolders::WriteDocument("cacert.pem", content.str());
}

}  // namespace zbrtest
