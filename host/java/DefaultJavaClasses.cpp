/*
 * Builds the table of static Java methods that the Java side loads at its start and again on each
 * reset, and holds the small state behind their answers. A call arrives as a list of values. The
 * file methods turn the names in it into paths, check them through resolveInDocuments where the
 * app can write, read or delete, and then do real work on disk. Inbox and connection answers come
 * from state guarded by a mutex or held in atomics, which the hosttest setters change and the
 * method bodies read at call time. The remaining methods return fixed values or nothing. The HUD
 * methods are not in this table and exist once installJavaHUD has registered them.
 */
#include "java/DefaultJavaClasses.h"

#include "engine/FileUtilsControl.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace jni {

namespace {

// Class names are in JNI's slash form and are part of the registry key, so they have to match
// character for character what the native side looks up.
const char kFileSaver[] = "com/zobrin/zbrjavalib/ZBRFileSaver";
const char kGenericUtils[] = "com/zobrin/zbrjavalib/KSGenericUtils";
const char kAppsFlyer[] = "com/zobrin/zbrjavalib/KSAppsFlyerManager";
const char kLeanplum[] = "com/zobrin/zbrjavalib/KSLeanplumManager";
const char kSocialLogin[] = "com/zobrin/zbrjavalib/KSSocialLoginManager";
// JNI signature shared by the methods that take one string and return nothing.
const char kString[] = "(Ljava/lang/String;)V";

// Atomic because tests set it while Java calls may read it on another thread. Rebuilding the
// method table leaves this flag as it was set, whereas it empties the inbox.
std::atomic<bool> g_networkConnected{true};

// The stand-in inbox; Java calls may come from any thread.
struct Inbox {
    // Guards both vectors below; hold it for any read or change of either.
    std::mutex lock;
    std::vector<hosttest::InboxMessage> messages;
    // Ids handed to ReadMessage, in call order, with repeats and with ids that match no message.
    std::vector<std::string> reads;
};
// The function-local static is made on first use, and C++ makes that safe when two threads arrive
// together.
Inbox& inbox() {
    static Inbox instance;
    return instance;
}

std::string jsonQuoted(const std::string& text) {
    std::string out = "\"";
    // The unsigned type matters: where char is signed, a UTF-8 byte such as 0xC3 would be negative
    // and fall into the control-byte branch.
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            // Six characters plus the terminator need 7 bytes, so 8 is enough.
            char escaped[8];
            snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// Holds the inbox lock for the whole build, so the text shows one consistent state even if a
// message is marked read meanwhile. An empty inbox gives "[]".
std::string inboxJson() {
    Inbox& box = inbox();
    std::lock_guard<std::mutex> guard(box.lock);
    std::string json = "[";
    for (size_t i = 0; i < box.messages.size(); ++i) {
        const hosttest::InboxMessage& m = box.messages[i];
        // The comma goes before each element but the first, which avoids a trailing one.
        json += std::string(i ? "," : "") + "{\"messageId\":" + jsonQuoted(m.messageId) +
                ",\"title\":" + jsonQuoted(m.title) + ",\"subtitle\":" + jsonQuoted(m.subtitle) +
                ",\"imageFilePath\":" + jsonQuoted(m.imageFilePath) +
                ",\"isRead\":" + (m.isRead ? "true" : "false") + "}";
    }
    return json + "]";
}
std::atomic<bool> g_wifiConnected{true};

// Compares whole components, not substrings: "a/../b" is caught, while "a..b" is an ordinary name.
bool hasParentComponent(const std::string& path) {
    size_t start = 0;
    // The start may equal the size, as after the slash that ends "a/": that last, empty component
    // is compared too, and the next step goes past the end and stops the loop.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (path.compare(start, end - start, "..") == 0) return true;
        start = end + 1;
    }
    return false;
}

// Keeps a lone "/" intact. Paths are trimmed before parentOf sees them, because the parent of
// "/d/a/" would otherwise come out as "/d/a".
std::string trimTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// Like the app's own Java code, the file saver only works inside the app's
// documents folder: a relative name is taken from there, an absolute path must
// lie inside it, and ".." never climbs out.
bool resolveInDocuments(const std::string& name, std::string* full) {
    // Fails when no documents folder is set, and leaves *full untouched on failure, so callers
    // test the result before using the path.
    std::string documents = engine::hosttest::documentsPath();
    if (documents.empty() || name.empty() || hasParentComponent(name)) return false;
    if (name[0] == '/') {
        std::string path = trimTrailingSlashes(name);
        // The slash is part of the comparison so that a sibling does not pass: with documents at
        // "/d/docs", "/d/docs/a" is accepted and "/d/docs2/a" is refused. The documents folder
        // itself is accepted as well.
        if (path != documents && path.compare(0, documents.size() + 1, documents + "/") != 0) return false;
        *full = path;
    } else {
        *full = trimTrailingSlashes(documents + "/" + name);
    }
    return true;
}

// Works on the text alone: "/a/b" gives "/a", "/a" gives "/", and a name without a slash gives
// ".". Since "/" and "." are their own parents, makeFolders can tell where to stop.
std::string parentOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Uses stat, which follows links, so a link to a folder counts as a folder here; removeTree uses
// lstat and treats it as a link.
bool isFolder(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Mostly the folder is there already (every save into a folder asks for it):
// one look settles that; otherwise the missing folders are made from the
// deepest one that exists down.
bool makeFolders(const std::string& path) {
    // With only "/d" present, "/d/a/b" first fails with ENOENT, the recursion makes "/d/a", and
    // the last mkdir then makes "/d/a/b".
    if (path.empty()) return false;
    if (isFolder(path)) return true;
    if (mkdir(path.c_str(), 0755) == 0) return true;
    // Something stands there already: either another thread made the folder after the first look,
    // which is fine, or it is a plain file, which is a failure.
    if (errno == EEXIST) return isFolder(path);
    if (errno != ENOENT) return false;
    const std::string parent = parentOf(path);
    // A path that is its own parent ends the recursion, which would otherwise not stop.
    if (parent == path || !makeFolders(parent)) return false;
    // The second mkdir can again lose to another thread, so an existing folder counts as success
    // here too.
    return mkdir(path.c_str(), 0755) == 0 || (errno == EEXIST && isFolder(path));
}

// write may take fewer bytes than asked, so the loop goes on from where it stopped and retries
// after a signal. A result of 0 counts as failure, which keeps it from spinning. Empty data
// succeeds without a write.
bool writeAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Writes into a temporary file beside the target and renames it over the
// target, so a reader never sees half a file and a failed write keeps the old one.
bool writeAtomically(const std::string& target, const std::string& data) {
    std::string folder = parentOf(target);
    if (!makeFolders(folder)) return false;
    // For "/d/a.txt" the template is "/d/.a.txt.XXXXXX". It lies in the target's own folder
    // because rename works only within one file system, and mkstemp needs the six X at the end,
    // which it overwrites in place.
    std::string temp = folder + "/." + target.substr(folder.size() + 1) + ".XXXXXX";
    int fd = mkstemp(&temp[0]);
    if (fd < 0) return false;
    bool ok = writeAll(fd, data);
    // close stands on the left so that the descriptor is released even after a failed write; its
    // own result counts because some write errors show up only there.
    ok = close(fd) == 0 && ok;
    ok = ok && rename(temp.c_str(), target.c_str()) == 0;
    // After a failure the temporary file is still there under its own name, so it is removed.
    if (!ok) unlink(temp.c_str());
    return ok;
}

// Unlike writeAtomically this changes the target in place, so a failure midway can leave part of
// the new data at its end. A missing file is created by the first append.
bool appendTo(const std::string& target, const std::string& data) {
    if (!makeFolders(parentOf(target))) return false;
    int fd = open(target.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = writeAll(fd, data);
    return close(fd) == 0 && ok;
}

// Removes a file, a link (never its target) or a whole folder tree.
bool removeTree(const std::string& path) {
    // lstat looks at the link itself; with stat, a link to a folder would be walked and the
    // folder's contents deleted. A missing path returns false.
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) return false;
    if (!S_ISDIR(st.st_mode)) return unlink(path.c_str()) == 0;
    DIR* dir = opendir(path.c_str());
    if (!dir) return false;
    bool ok = true;
    while (struct dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        // The recursive call stands on the left of && so that the remaining entries are still
        // removed after one has failed.
        ok = removeTree(path + "/" + name) && ok;
    }
    closedir(dir);
    // rmdir succeeds only on an empty folder, so an entry that could not be removed keeps its
    // parents in place too.
    return rmdir(path.c_str()) == 0 && ok;
}

bool moveFile(const std::string& from, const std::string& to) {
    struct stat st;
    // The source is checked first, so that a missing one does not leave newly made target folders
    // behind.
    if (lstat(from.c_str(), &st) != 0) return false;
    if (!makeFolders(parentOf(to))) return false;
    // rename replaces an existing file at the target in one step, and fails if the two paths are
    // on different file systems.
    return rename(from.c_str(), to.c_str()) == 0;
}

// Appends to *out, so callers pass an empty string. After an error midway *out may hold part of
// the file, and the result has to be checked before it is used.
bool readFile(const std::string& path, std::string* out) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    // Opening a folder for reading succeeds, so the type is checked on the open descriptor.
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    char buffer[8192];
    while (ok) {
        // Reads until 0 marks the end instead of relying on the size from fstat; the length is
        // passed on to append, so zero bytes in the file are kept.
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        out->append(buffer, static_cast<size_t>(n));
    }
    close(fd);
    return ok;
}

// Loads the whole asset before touching the target, so a name that is not in the package leaves an
// existing file as it was. The asset "data/a.json" is looked up as "assets/data/a.json".
bool copyAsset(const std::string& assetName, const std::string& target) {
    std::string data;
    if (!engine::hosttest::readAppPackageEntry("assets/" + assetName, &data)) return false;
    return writeAtomically(target, data);
}

// A missing argument reads as an empty string, which resolveInDocuments refuses, so a call with
// too few arguments does nothing to the files.
std::string arg(const std::vector<Value>& args, size_t index) {
    return index < args.size() ? args[index].asString() : std::string();
}

}  // namespace

// Runs while the Java side is being constructed or while its lock is held, so nothing in here may
// call registerStaticMethod or another function that takes that lock. Calling it also empties the
// inbox, so it is not a plain getter.
std::vector<DefaultMethod> defaultJavaMethods() {
    std::vector<DefaultMethod> methods;
    // The signature is part of the key, so the two CopyFromAssets overloads stand side by side; a
    // second entry with the same three strings would replace the first in the Java side's map.
    auto add = [&methods](const char* cls, const char* name, const char* signature,
                          hosttest::StaticMethod m) {
        methods.push_back({cls, name, signature, std::move(m)});
    };

    add(kFileSaver, "getFilePathInDocuments", "(Ljava/lang/String;)Ljava/lang/String;",
        [](const std::vector<Value>& args) -> Value {
            // Joins the name as given and does not look at the disk, so the file need not exist.
            // The lambda names its return type because it returns both a Value and a string.
            std::string documents = engine::hosttest::documentsPath();
            if (documents.empty()) return Value();  // null
            return documents + "/" + arg(args, 0);
        });
    add(kFileSaver, "SaveFileContentToDocuments", "(Ljava/lang/String;Ljava/lang/String;)V",
        [](const std::vector<Value>& args) {
            std::string target;
            // The Java method returns void, so a refused name or a failed write is not reported to
            // the native caller.
            if (resolveInDocuments(arg(args, 0), &target)) writeAtomically(target, arg(args, 1));
            return Value();
        });
    add(kFileSaver, "AppendFileContentToDocuments", "(Ljava/lang/String;Ljava/lang/String;)V",
        [](const std::vector<Value>& args) {
            std::string target;
            if (resolveInDocuments(arg(args, 0), &target)) appendTo(target, arg(args, 1));
            return Value();
        });
    add(kFileSaver, "CopyFromAssets", "(Ljava/lang/String;)V", [](const std::vector<Value>& args) {
        std::string target;
        // One name serves as source and target: "a/b.json" is read from the package's assets and
        // lands at the same relative place in the documents folder.
        if (resolveInDocuments(arg(args, 0), &target)) copyAsset(arg(args, 0), target);
        return Value();
    });
    // The asset keeps its name inside the given folder of the documents folder.
    add(kFileSaver, "CopyFromAssets", "(Ljava/lang/String;Ljava/lang/String;)V",
        [](const std::vector<Value>& args) {
            std::string folder = arg(args, 1);
            std::string target;
            // Folder "levels/" and asset "a.json" give "levels/a.json"; trimming avoids a double
            // slash.
            std::string name =
                folder.empty() ? arg(args, 0) : trimTrailingSlashes(folder) + "/" + arg(args, 0);
            // The asset name is tested on its own because, joined to a folder, an empty one would
            // still resolve, to the folder itself.
            if (!arg(args, 0).empty() && resolveInDocuments(name, &target)) copyAsset(arg(args, 0), target);
            return Value();
        });
    add(kFileSaver, "CreateFolderInPath", "(Ljava/lang/String;)V", [](const std::vector<Value>& args) {
        std::string target;
        if (resolveInDocuments(arg(args, 0), &target)) makeFolders(target);
        return Value();
    });
    add(kFileSaver, "MoveFileInDocumentFrom", "(Ljava/lang/String;Ljava/lang/String;)Z",
        [](const std::vector<Value>& args) {
            std::string from, to;
            // Evaluated left to right, so nothing is moved unless both names resolve.
            return Value(resolveInDocuments(arg(args, 0), &from) && resolveInDocuments(arg(args, 1), &to) &&
                         moveFile(from, to));
        });
    add(kFileSaver, "RemoveFileInDocuments", "(Ljava/lang/String;)V", [](const std::vector<Value>& args) {
        std::string target;
        // resolveInDocuments accepts the absolute path of the documents folder, so that path is
        // ruled out here before the tree is deleted.
        if (resolveInDocuments(arg(args, 0), &target) && target != engine::hosttest::documentsPath()) {
            removeTree(target);
        }
        return Value();
    });
    // There is no network here: the download is only recorded, as every call is.
    add(kFileSaver, "SaveFileContentFromURL", "(Ljava/lang/String;Ljava/lang/String;)V",
        [](const std::vector<Value>&) { return Value(); });
    add(kFileSaver, "SaveFileToDocumentsFromDownloads", "(Ljava/lang/String;)Z",
        [](const std::vector<Value>& args) {
            // The name is the file's place below "Download", often with a leading "/".
            std::string name = arg(args, 0);
            // A name that is empty or made of slashes alone finds no start and is refused below.
            size_t start = name.find_first_not_of('/');
            std::string downloads = hosttest::fileSaverDownloadsFolder();
            if (downloads.empty() || start == std::string::npos || hasParentComponent(name))
                return Value(false);
            // "/packs/a.zip" becomes "packs/a.zip", so the file moves from Download/packs to
            // Assets/packs and keeps its subfolder, which moveFile creates if needed.
            name = name.substr(start);
            std::string from = downloads + "/" + name;
            struct stat st;
            // lstat together with the regular-file test turns down folders and links, not just
            // missing names.
            if (lstat(from.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return Value(false);
            return Value(moveFile(from, hosttest::fileSaverAssetsFolder() + "/" + name));
        });
    add(kFileSaver, "getFileContents", "(Ljava/lang/String;)Ljava/lang/String;",
        [](const std::vector<Value>& args) -> Value {
            // An unresolvable name or an unreadable file gives null, while an empty file gives an
            // empty string, so the caller can tell them apart.
            std::string path, content;
            if (!resolveInDocuments(arg(args, 0), &path) || !readFile(path, &content))
                return Value();  // null
            return content;
        });
    // The framework unzips natively and never calls this; the call is only recorded.
    add(kFileSaver, "ExtractFiles", "(Ljava/lang/String;Ljava/lang/String;)V",
        [](const std::vector<Value>&) { return Value(); });
    add(kFileSaver, "getUserAgent", "()Ljava/lang/String;",
        [](const std::vector<Value>&) { return Value(hosttest::kDefaultUserAgent); });
    add(kFileSaver, "testFunction", "()V", [](const std::vector<Value>&) { return Value(); });

    // The flag is read when the call comes in, so setNetworkConnected takes effect without
    // registering the method again.
    add(kGenericUtils, "IsConnectedToNetwork", "()Z",
        [](const std::vector<Value>&) { return Value(g_networkConnected.load()); });
    // Without a connection there is no Wi-Fi either.
    add(kGenericUtils, "IsNetworkConnectedToWifi", "()Z",
        [](const std::vector<Value>&) { return Value(g_networkConnected.load() && g_wifiConnected.load()); });

    // The attribution and marketing-automation SDKs: every call is only
    // recorded; the device id, the attribution values and the inbox are empty.
    auto nothing = [](const std::vector<Value>&) { return Value(); };
    // An empty body is still useful: takeForCall records a call only after it has found the
    // method, so an unregistered one would leave no trace.
    add(kAppsFlyer, "StartSession", "(ILjava/lang/String;)V", nothing);
    add(kAppsFlyer, "SetCustomerID", kString, nothing);
    add(kAppsFlyer, "TrackEvent", kString, nothing);
    add(kAppsFlyer, "TrackEventWithName",
        "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
        "Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
        nothing);
    add(kAppsFlyer, "KSGetAppsFlyerAtributionParameter", "(I)Ljava/lang/String;",
        [](const std::vector<Value>&) { return Value(std::string()); });
    add(kAppsFlyer, "KSGetAppsFlyerUID", "()Ljava/lang/String;",
        [](const std::vector<Value>&) { return Value(std::string()); });
    add(kAppsFlyer, "SetAfInstallTriggerEnabled", "(Z)V", nothing);

    add(kLeanplum, "Initialize", "(ZLjava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", nothing);
    add(kLeanplum, "LogCustomEventWithParams", "(Ljava/lang/String;Ljava/util/HashMap;)V", nothing);
    add(kLeanplum, "LogPurchase", "(Ljava/lang/String;F)V", nothing);
    add(kLeanplum, "GetUnreadMessageCount", "()I", [](const std::vector<Value>&) { return Value(0); });
    // Each reset of the Java side starts with an empty inbox.
    {
        // The Java side's lock is usually held here, which fixes the order: that lock first, then
        // the inbox's. Code holding the inbox lock must not call into the registry, or two threads
        // could deadlock. The first use of the Java side also passes through here, so messages
        // have to be set after it.
        Inbox& box = inbox();
        std::lock_guard<std::mutex> guard(box.lock);
        box.messages.clear();
        box.reads.clear();
    }
    add(kLeanplum, "GetInboxMessages", "()Ljava/lang/String;",
        [](const std::vector<Value>&) { return Value(inboxJson()); });
    add(kLeanplum, "ReadMessage", kString, [](const std::vector<Value>& args) {
        Inbox& box = inbox();
        std::lock_guard<std::mutex> guard(box.lock);
        // The id is noted even if no message carries it; the loop below then marks each message
        // with that id, duplicates included, and the next GetInboxMessages shows them as read.
        box.reads.push_back(arg(args, 0));
        for (hosttest::InboxMessage& message : box.messages)
            if (message.messageId == arg(args, 0)) message.isRead = true;
        return Value();
    });
    add(kLeanplum, "ForceContentUpdate", "()V", nothing);
    // Names are grouped by signature. A new method belongs in the group whose signature equals the
    // one the native side asks for, since a look-up with a different signature finds nothing.
    for (const char* name :
         {"SetUserIdentifier", "LogCustomEvent", "RemoveInboxMessage", "SetUserFirstName", "SetFacebookID",
          "SetUserEmail", "SetUserGroup", "SetLastGamePlayed", "SetLastSlotUnlocked",
          "SetNextSlotToBeUnlocked", "SetMostPlayedGame", "SetGameWithLastBigWin", "SetLastRoomUnlocked",
          "SetNextQuestRoomToBeUnlocked", "SetNextLvlRoomToBeUnlocked"})
        add(kLeanplum, name, kString, nothing);
    add(kLeanplum, "SetUserAttributesCoinAndXP", "(JJJ)V", nothing);
    for (const char* name : {"SetUserAttributeEnergy", "SetUserAttributePowerUp", "SetUserJoiningDate",
                             "SetUserLastLoginDate", "SetUserAttributeLeaderboardRank"})
        add(kLeanplum, name, "(J)V", nothing);
    add(kLeanplum, "SetUserAttributes", "(ZZI)V", nothing);
    for (const char* name : {"SetIsPushPermissionRequested", "SetUserAttributeLowOnCoins",
                             "SetUserAttributeLowOnEnergy", "SetTournamentPlayedStatus", "SetNPSBought",
                             "SetNPSActive", "SetHourlyBonusReady", "SetIsPlayingLatestVersion"})
        add(kLeanplum, name, "(Z)V", nothing);
    for (const char* name : {"SetUserAttributeSpend", "SetLastPurchaseAmount"})
        add(kLeanplum, name, "(F)V", nothing);
    add(kLeanplum, "SetLastCancelledPurchaseInfo", "(Ljava/lang/String;F)V", nothing);
    add(kLeanplum, "SetCustomBoolAttribute", "(Ljava/lang/String;Z)V", nothing);
    add(kLeanplum, "SetCustomStringAttribute", "(Ljava/lang/String;Ljava/lang/String;)V", nothing);

    // ---- KSGenericUtils: the share sheet and opened addresses. Each call is
    // only recorded; tests answer a share through its native callbacks.
    add(kGenericUtils, "ShowShareActionSheet", "(Ljava/lang/String;Ljava/lang/String;)V", nothing);
    add(kGenericUtils, "ShowShareActionSheetWithImage",
        "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", nothing);
    add(kGenericUtils, "OpenURL", kString, nothing);

    // ---- KSSocialLoginManager: signed out of Apple and Google. Logins only
    // record their call; tests answer each one through the native callbacks.
    for (const char* name : {"ShowAppleLogin", "ShowAppleLogout", "ShowGoogleLogin", "ShowGoogleLogout"})
        add(kSocialLogin, name, "()V", nothing);
    for (const char* name : {"GetAppleLoginEmail", "GetGoogleLoginEmail", "GetAppleId", "GetGoogleId",
                             "GetGoogleLoginProfilePicUrl", "GetAppleLoginToken", "GetGoogleLoginToken"})
        add(kSocialLogin, name, "()Ljava/lang/String;", [](const std::vector<Value>&) { return Value(""); });
    for (const char* name : {"GetGoogleSignInStatus", "GetAppleSignInStatus", "IsHideEmail"})
        add(kSocialLogin, name, "()Z", [](const std::vector<Value>&) { return Value(false); });
    return methods;
}

namespace hosttest {

const char kDefaultUserAgent[] =
    "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0.0.0 Safari/537.36";

// Call this again after resetJavaSide, which clears the method table and restores the defaults
// alone. A repeated call with another height replaces the earlier answer.
void installJavaHUD(int height) {
    const char kWebGameScreen[] = "com/zobrin/zbrjavalib/NativeWebGameScreen";
    auto nothing = [](const std::vector<Value>&) { return Value(); };
    const struct {
        const char* cls;
        const char* name;
        const char* signature;
    } methods[] = {
        {kGenericUtils, "UpdateLabel", "(Ljava/lang/String;Ljava/lang/String;I)V"},
        {kGenericUtils, "UpdateMeterTo", "(Ljava/lang/String;IZJJ)V"},
        {kGenericUtils, "UpdateViewVisiblityTo", "(Ljava/lang/String;Z)V"},
        {kGenericUtils, "SetViewAnimated", "(Ljava/lang/String;Z)V"},
        {kGenericUtils, "SetUserProfilePicture", "(Ljava/lang/String;I)V"},
        {kGenericUtils, "EnableAllButtons", "()V"},
        {kGenericUtils, "DisableAllButtons", "()V"},
        {kGenericUtils, "OnUserLevelUp", "()V"},
        {kGenericUtils, "UpdatePendingXPProgress", "()V"},
        {kGenericUtils, "InitializeNativeHUDS", kString},
        {kGenericUtils, "InitializeWebGameHUD", kString},
        {kGenericUtils, "InitializeRodirizadeGameHUD", kString},
        {kGenericUtils, "InitializePortraitGameHUD", kString},
        {kGenericUtils, "InitializeViewAnimation", "(Ljava/lang/String;I)V"},
        {kGenericUtils, "ShowLevelUpAnimation", "(Ljava/lang/String;IF)V"},
        {kGenericUtils, "OnSaleActive", "()V"},
        {kGenericUtils, "PerformCustomFunctionInHUD", "(Ljava/lang/String;Ljava/lang/String;)V"},
        {kGenericUtils, "DestroyPortraitGameHUD", "()V"},
        {kWebGameScreen, "ShowHUD", "()V"},
        {kWebGameScreen, "HideHUD", "()V"},
    };
    // Each registration takes the Java side's lock by itself and moves its generation on, so
    // method ids obtained earlier look their method up afresh on the next call.
    for (const auto& m : methods) registerStaticMethod(m.cls, m.name, m.signature, nothing);
    registerAnswer(kGenericUtils, "ReturnNativeHUDHeight", "()I", Value(height));
}

// Replaces the whole list and keeps each message's isRead as given; the ids already noted as read
// stay.
void setInboxMessages(const std::vector<InboxMessage>& messages) {
    Inbox& box = inbox();
    std::lock_guard<std::mutex> guard(box.lock);
    box.messages = messages;
}

// Returns a copy made under the lock, so a later ReadMessage does not change what the caller
// holds.
std::vector<InboxMessage> inboxMessages() {
    Inbox& box = inbox();
    std::lock_guard<std::mutex> guard(box.lock);
    return box.messages;
}

std::vector<std::string> inboxReads() {
    Inbox& box = inbox();
    std::lock_guard<std::mutex> guard(box.lock);
    return box.reads;
}

// Going offline makes the Wi-Fi answer false as well but leaves the Wi-Fi flag alone, so that
// answer returns with the connection.
void setNetworkConnected(bool connected) {
    g_networkConnected.store(connected);
}

void setWifiConnected(bool onWifi) {
    g_wifiConnected.store(onWifi);
}

// Empty when there is no documents folder, which SaveFileToDocumentsFromDownloads tests before
// building a path. The folder is not created here.
std::string fileSaverDownloadsFolder() {
    std::string documents = engine::hosttest::documentsPath();
    return documents.empty() ? std::string() : documents + "/Download";
}

std::string fileSaverAssetsFolder() {
    std::string documents = engine::hosttest::documentsPath();
    return documents.empty() ? std::string() : documents + "/Assets";
}

}  // namespace hosttest

}  // namespace jni
