/*
 * Runs a headless browser as a child process and exchanges JSON messages with it, each ended by a
 * zero byte, over two pipes. Starting finds the program, makes a fresh profile folder, forks,
 * launches a reader thread and returns only once the browser has answered a version query. A
 * command that waits sleeps until the reader thread files the answer under its id; one sent
 * without waiting has its answer thrown away. Messages without an id reach the event handler on
 * the reader thread. Destruction asks the browser to close, kills its process group, joins the
 * reader and deletes the profile.
 */
#include "webview/Browser.h"

#include <json/reader.h>
#include <json/writer.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

namespace webview {

namespace {

// The regular-file test matters because a folder can pass the X_OK check too; stat follows links,
// so a link to a program counts.
bool isExecutable(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

// A name holding a slash is taken as a path and not searched for. Otherwise the first match in
// PATH order wins, and an empty result means not found.
std::string onPath(const std::string& name) {
    if (name.find('/') != std::string::npos) return isExecutable(name) ? name : std::string();
    const char* path = getenv("PATH");
    std::stringstream folders(path ? path : "/usr/local/bin:/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        if (folder.empty()) continue;
        const std::string candidate = folder + "/" + name;
        if (isExecutable(candidate)) return candidate;
    }
    return std::string();
}

std::string baseName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Control characters inside strings come out escaped, so the text holds no raw zero byte and the
// one that callers append can mark the message's end.
std::string compact(const Json::Value& value) {
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    writer["emitUTF8"] = true;
    return Json::writeString(writer, value);
}

bool parse(const std::string& text, Json::Value* root) {
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    return reader->parse(text.data(), text.data() + text.size(), root, &errors);
}

// A pipe may take only part of the data, so the rest is tried again from where the last write
// stopped. After false, part of the message may already have gone out.
bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t wrote = write(fd, data, size);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        data += wrote;
        size -= static_cast<size_t>(wrote);
    }
    return true;
}

}  // namespace

// The setting comes first, then the environment variable, then the known names. A program that was
// named but cannot be run gives an empty result; no other is tried in its place.
std::string findBrowserBinary(const BrowserSettings& settings) {
    if (!settings.binary.empty()) return onPath(settings.binary);
    const char* fromEnvironment = getenv("ZBR_BROWSER");
    if (fromEnvironment && *fromEnvironment) return onPath(fromEnvironment);
    for (const char* name : {"chromium-headless-shell", "chromium"}) {
        const std::string found = onPath(name);
        if (!found.empty()) return found;
    }
    return std::string();
}

// Gives the base64 SHA-256 of the certificate's DER-encoded public key, or an empty string on
// failure. Only the key is hashed, so a certificate renewed with the same key keeps its hash.
std::string publicKeyHashOfCertificate(const std::string& pemPath) {
    FILE* file = fopen(pemPath.c_str(), "r");
    if (!file) return std::string();
    X509* certificate = PEM_read_X509(file, nullptr, nullptr, nullptr);
    fclose(file);
    if (!certificate) return std::string();
    // With a null pointer i2d_X509_PUBKEY allocates the buffer itself, hence OPENSSL_free below.
    // The key still belongs to the certificate, which is therefore freed only after the encoding.
    unsigned char* der = nullptr;
    const int length = i2d_X509_PUBKEY(X509_get_X509_PUBKEY(certificate), &der);
    X509_free(certificate);
    if (length <= 0) return std::string();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestLength = 0;
    const bool made =
        EVP_Digest(der, static_cast<size_t>(length), digest, &digestLength, EVP_sha256(), nullptr) == 1;
    OPENSSL_free(der);
    if (!made) return std::string();
    // A 32-byte digest gives 4 * ((32 + 2) / 3) + 1 = 45: 44 characters and the zero that
    // EVP_EncodeBlock adds. The resize then cuts that zero off.
    std::string base64(4 * ((digestLength + 2) / 3) + 1, '\0');
    const int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(&base64[0]), digest, static_cast<int>(digestLength));
    base64.resize(written > 0 ? static_cast<size_t>(written) : 0);
    return base64;
}

namespace {

// Shared by start(), which names the folders, and removeDeadProfiles(), which recognises them; the
// two must agree on the whole name's shape.
constexpr const char kProfilePrefix[] = "zbr-browser-";

std::string profileParentFor(const BrowserSettings& settings) {
    if (!settings.profileParent.empty()) return settings.profileParent;
    const char* temporary = getenv("TMPDIR");
    return temporary && *temporary ? temporary : "/tmp";
}

// Removes the profiles in the folder whose process has gone: a run ended by
// a kill never reached the destructor that removes its own.
void removeDeadProfiles(const std::string& parent) {
    std::error_code failed;
    std::filesystem::directory_iterator entries(parent, failed);
    if (failed) return;
    const std::string prefix = kProfilePrefix;
    for (const std::filesystem::directory_entry& entry : entries) {
        const std::string name = entry.path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        // "zbr-browser-<pid>-XXXXXX"; a name of another shape is not ours to judge.
        const char* digits = name.c_str() + prefix.size();
        char* end = nullptr;
        errno = 0;
        const long owner = strtol(digits, &end, 10);
        // "zbr-browser-4321-a1B2c3" gives 4321, while "zbr-browser-old" has no digits and is
        // skipped. Zero and negative numbers must not pass, since kill() would take them as
        // process groups.
        if (end == digits || *end != '-' || errno != 0 || owner <= 0 || owner > INT32_MAX) continue;
        // This process may have other browsers running, whose profiles carry the same pid.
        if (static_cast<pid_t>(owner) == getpid()) continue;
        // Signal 0 only asks whether the process exists. Just ESRCH proves it gone; EPERM means
        // that it lives under another user, so its folder stays.
        if (kill(static_cast<pid_t>(owner), 0) == 0 || errno != ESRCH) continue;
        std::error_code ignored;
        if (entry.is_directory(ignored) && !entry.is_symlink(ignored))
            std::filesystem::remove_all(entry.path(), ignored);
    }
}

}  // namespace

// State shared between the callers' threads and the reader thread. `lock` guards the answers, the
// dropped ids, the next id and both flags; the pipe ends and handlers are set before the reader
// starts and are read without it.
struct Browser::Impl {
    pid_t pid = -1;
    int toBrowser = -1;    // our end of the child's fd 3
    int fromBrowser = -1;  // our end of the child's fd 4
    std::string profile;   // the fresh user-data folder, removed at the end
    std::string engine;
    EventHandler onEvent;
    GoneHandler onGone;
    std::thread reader;

    mutable std::mutex lock;
    std::condition_variable answered;
    // Answers by command id, kept from their arrival until the waiting call() takes them out.
    std::map<int, Json::Value> answers;
    std::set<int> dropped;  // commands sent without waiting
    int nextId = 1;
    bool gone = false;
    bool closing = false;  // our own close: its end is no death
    // Keeps each message whole when several threads write. It is separate from `lock` so that a
    // write stuck on a full pipe does not stop the reader from filing answers, which may be what
    // lets the browser read on.
    std::mutex writeLock;

    // Reads arrive cut at arbitrary places, so `pending` keeps the unfinished tail: after "{..}",
    // a zero byte and "{.." the first message is dispatched and the second waits for more bytes.
    void readLoop() {
        std::string pending;
        char chunk[65536];
        for (;;) {
            const ssize_t got = read(fromBrowser, chunk, sizeof chunk);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            pending.append(chunk, static_cast<size_t>(got));
            size_t end;
            while ((end = pending.find('\0')) != std::string::npos) {
                const std::string message = pending.substr(0, end);
                pending.erase(0, end + 1);
                dispatch(message);
            }
        }
        // The flag is set under the lock before the wake-up, so that waiting calls fail at once
        // instead of running out their time. The handler runs after the lock is released and may
        // therefore use alive().
        bool ours = false;
        {
            std::lock_guard<std::mutex> guard(lock);
            gone = true;
            ours = closing;
        }
        answered.notify_all();
        if (onGone && !ours) onGone();
    }

    void dispatch(const std::string& message) {
        Json::Value root;
        if (!parse(message, &root) || !root.isObject()) return;
        if (root.isMember("id")) {
            {
                std::lock_guard<std::mutex> guard(lock);
                const int id = root["id"].asInt();
                // Erasing returns 1 for an id that send() registered, and the answer is discarded;
                // 0 means a call() may be waiting for it.
                if (dropped.erase(id) == 0) answers[id] = root;
            }
            // Everyone is woken because each waiter looks for its own id, and waking just one
            // could pick the wrong thread.
            answered.notify_all();
            return;
        }
        // A message without a sessionId gives the handler an empty string, since a missing member
        // reads as null. The handler runs on the reader thread, so no further message is read
        // until it returns.
        if (onEvent && root["method"].isString())
            onEvent(root["method"].asString(), root["params"], root["sessionId"].asString());
    }
};

Browser::Browser() : m_impl(new Impl()) {}

std::unique_ptr<Browser> Browser::start(const BrowserSettings& settings, EventHandler onEvent,
                                        GoneHandler onGone, std::string* error) {
    const std::string binary = findBrowserBinary(settings);
    if (binary.empty()) {
        *error =
            "no browser found: install Debian's chromium-headless-shell (scripts/install-deps.sh) or name "
            "one "
            "in ZBR_BROWSER";
        return nullptr;
    }
    const std::string parent = profileParentFor(settings);
    removeDeadProfiles(parent);
    // The pid in the name is what a later removeDeadProfiles() checks. mkdtemp replaces the X's in
    // place, hence the writable, zero-ended copy.
    std::string folderName = parent + "/" + kProfilePrefix + std::to_string(getpid()) + "-XXXXXX";
    std::vector<char> folderBytes(folderName.begin(), folderName.end());
    folderBytes.push_back('\0');
    if (!mkdtemp(folderBytes.data())) {
        *error = "cannot make the browser's profile folder in " + parent + ": " + strerror(errno);
        return nullptr;
    }
    const std::string folder = folderBytes.data();
    std::vector<std::string> arguments = {binary,
                                          "--headless",
                                          "--disable-gpu",
                                          "--no-first-run",
                                          "--disable-background-networking",
                                          "--disable-component-update",
                                          "--disable-sync",
                                          "--remote-debugging-pipe",
                                          std::string("--user-data-dir=") + folder};
    // The sandbox needs a user it can drop to; as root there is none.
    if (geteuid() == 0) arguments.push_back("--no-sandbox");
    if (!settings.trustedKeyHashes.empty()) {
        std::string list;
        for (const std::string& hash : settings.trustedKeyHashes) list += (list.empty() ? "" : ",") + hash;
        arguments.push_back("--ignore-certificate-errors-spki-list=" + list);
    }
    arguments.push_back("about:blank");
    std::vector<char*> argv;
    // These pointers lead into the strings of `arguments`, which must not change from here on.
    // Everything that allocates is done before the fork, because the child of a threaded process
    // may not safely allocate.
    for (std::string& argument : arguments) argv.push_back(&argument[0]);
    argv.push_back(nullptr);
    const std::string logPath = std::string(folder) + "/browser.log";

    int commands[2];  // we write, the browser reads on its fd 3
    int replies[2];   // the browser writes on its fd 4, we read
    if (pipe(commands) != 0) {
        *error = std::string("pipe: ") + strerror(errno);
        return nullptr;
    }
    if (pipe(replies) != 0) {
        close(commands[0]);
        close(commands[1]);
        *error = std::string("pipe: ") + strerror(errno);
        return nullptr;
    }
    const pid_t pid = fork();
    if (pid < 0) {
        *error = std::string("fork: ") + strerror(errno);
        for (int fd : {commands[0], commands[1], replies[0], replies[1]}) close(fd);
        return nullptr;
    }
    if (pid == 0) {
        // Only async-signal-safe calls here. A group of its own: the program
        // may be a wrapper script, and stopping it stops the browser it runs.
        setpgid(0, 0);
        // Lift both ends above 4 first so
        // the moves onto 3 and 4 cannot overwrite each other.
        const int in = fcntl(commands[0], F_DUPFD, 10);
        const int out = fcntl(replies[1], F_DUPFD, 10);
        if (in < 0 || out < 0 || dup2(in, 3) < 0 || dup2(out, 4) < 0) _exit(127);
        const int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int null = open("/dev/null", O_RDONLY);
        if (null >= 0) dup2(null, 0);
        if (log >= 0) {
            dup2(log, 1);
            dup2(log, 2);
        }
        // Drops the child's copies of both pipes and whatever else was inherited, leaving 0 to 4.
        // A kept copy of our writing end would stop the browser from ever seeing its input end.
        for (int fd = 5; fd < 1024; ++fd) close(fd);
        // Returns only on failure. The exit then closes the pipe, and the parent learns of it when
        // its version query fails.
        execv(argv[0], argv.data());
        _exit(127);
    }
    // The child's ends must be closed here: while this process held the reply pipe's writing end,
    // the reader would never see the end of the stream.
    close(commands[0]);
    close(replies[1]);
    // A browser that has gone closes the pipe: a write then fails rather than
    // ending this process.
    signal(SIGPIPE, SIG_IGN);
    std::unique_ptr<Browser> browser(new Browser());
    Impl& impl = *browser->m_impl;
    impl.pid = pid;
    impl.toBrowser = commands[1];
    impl.fromBrowser = replies[0];
    // Keeps programs that this process starts later from inheriting the pipe ends and holding them
    // open.
    fcntl(impl.toBrowser, F_SETFD, FD_CLOEXEC);
    fcntl(impl.fromBrowser, F_SETFD, FD_CLOEXEC);
    impl.profile = folder;
    impl.onEvent = std::move(onEvent);
    impl.onGone = std::move(onGone);
    // Starts only after the fields it reads are set. It uses the Impl by reference, so the
    // destructor joins it before the Impl is freed.
    impl.reader = std::thread([&impl] { impl.readLoop(); });

    const Json::Value version =
        browser->call("Browser.getVersion", Json::Value(Json::objectValue), "", error);
    if (version.isNull()) {
        *error = "the browser " + binary + " did not answer (" + *error + "); its log: " + logPath;
        return nullptr;
    }
    // "HeadlessChrome/156.0.8078.159": the version after the slash.
    std::string product = version["product"].asString();
    const size_t slash = product.find('/');
    // A binary "/usr/bin/chromium" with the product above gives "chromium 156.0.8078.159"; a
    // product without a slash is used whole.
    impl.engine = baseName(binary) + " " + (slash == std::string::npos ? product : product.substr(slash + 1));
    return browser;
}

Browser::~Browser() {
    Impl& impl = *m_impl;
    {
        std::lock_guard<std::mutex> guard(impl.lock);
        // Set before the browser is asked to close, so that the reader does not report the
        // expected end through onGone.
        impl.closing = true;
    }
    if (impl.pid > 0) {
        if (alive()) {
            std::string ignored;
            call("Browser.close", Json::Value(Json::objectValue), "", &ignored, 2000);
        }
        int status = 0;
        bool ended = false;
        // Polls up to 100 times, 20 ms apart, which gives the browser about two seconds to leave
        // by itself before it is killed.
        for (int i = 0; i < 100 && !ended; ++i) {
            ended = waitpid(impl.pid, &status, WNOHANG) == impl.pid;
            if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // A negative pid addresses the whole group that the child made with setpgid.
        if (!ended) kill(-impl.pid, SIGKILL);
        // What the group still runs (a wrapper's browser) goes with it.
        kill(-impl.pid, SIGKILL);
        if (!ended) waitpid(impl.pid, &status, 0);
    }
    if (impl.toBrowser >= 0) close(impl.toBrowser);
    // The pipe's far end is gone with the child, so the reader sees its end.
    if (impl.reader.joinable()) impl.reader.join();
    // Closed only after the join, because the reader uses this descriptor until its loop ends.
    if (impl.fromBrowser >= 0) close(impl.fromBrowser);
    if (!impl.profile.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(impl.profile, ignored);
    }
}

// Returns without waiting and reports no failure; once the browser is gone the command is silently
// discarded.
void Browser::send(const std::string& method, const Json::Value& params, const std::string& session) {
    Impl& impl = *m_impl;
    Json::Value message(Json::objectValue);
    {
        std::lock_guard<std::mutex> guard(impl.lock);
        if (impl.gone) return;
        message["id"] = impl.nextId;
        // Registered before the write, since the answer may arrive before this method returns.
        impl.dropped.insert(impl.nextId++);
    }
    message["method"] = method;
    message["params"] = params.isNull() ? Json::Value(Json::objectValue) : params;
    if (!session.empty()) message["sessionId"] = session;
    std::string text = compact(message);
    text.push_back('\0');
    std::lock_guard<std::mutex> guard(impl.writeLock);
    writeAll(impl.toBrowser, text.data(), text.size());
}

// Must not be used from the event handler: that runs on the reader thread, the only one that can
// deliver the answer, so the call would wait out its whole time. A null result means failure, with
// the reason in *error.
Json::Value Browser::call(const std::string& method, const Json::Value& params, const std::string& session,
                          std::string* error, int timeoutMs) {
    Impl& impl = *m_impl;
    Json::Value message(Json::objectValue);
    int id = 0;
    {
        std::lock_guard<std::mutex> guard(impl.lock);
        if (impl.gone) {
            *error = "the browser is gone";
            return Json::Value();
        }
        id = impl.nextId++;
    }
    message["id"] = id;
    message["method"] = method;
    message["params"] = params.isNull() ? Json::Value(Json::objectValue) : params;
    if (!session.empty()) message["sessionId"] = session;
    std::string text = compact(message);
    text.push_back('\0');
    {
        std::lock_guard<std::mutex> guard(impl.writeLock);
        if (!writeAll(impl.toBrowser, text.data(), text.size())) {
            *error = std::string("cannot write to the browser: ") + strerror(errno);
            return Json::Value();
        }
    }
    std::unique_lock<std::mutex> guard(impl.lock);
    // The condition is checked under the lock before sleeping, so an answer that came right after
    // the write is not missed. False means that the time ran out.
    const bool got = impl.answered.wait_for(guard, std::chrono::milliseconds(timeoutMs),
                                            [&] { return impl.gone || impl.answers.count(id) > 0; });
    // The map is looked at before the reason for waking, so an answer that arrived just before the
    // browser went is still returned.
    auto found = impl.answers.find(id);
    if (found == impl.answers.end()) {
        *error = got ? "the browser is gone" : "no answer to " + method + " in time";
        return Json::Value();
    }
    Json::Value answer = found->second;
    impl.answers.erase(found);
    if (answer.isMember("error")) {
        *error = method + ": " + answer["error"]["message"].asString();
        return Json::Value();
    }
    // A success without a result becomes an empty object, which keeps null free to mean failure.
    return answer["result"].isNull() ? Json::Value(Json::objectValue) : answer["result"];
}

bool Browser::alive() const {
    std::lock_guard<std::mutex> guard(m_impl->lock);
    return !m_impl->gone;
}

// Needs no lock: the name is set before start() hands the browser out and does not change
// afterwards.
std::string Browser::engineName() const {
    return m_impl->engine;
}

// The pid of the started child, which for a wrapper script may be the script's rather than the
// browser's.
int Browser::pid() const {
    return m_impl->pid;
}

}  // namespace webview
