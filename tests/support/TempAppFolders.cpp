/*
 * Keeps one temporary root per process and derives the documents, scratch and package paths from
 * it. Reset empties the folders, writes an empty package, points the engine at both and then
 * renews the Java side, so a test calls it before adding its own assets or documents. The paths
 * are static, so separate TempAppFolders objects share the same files and must not be used as
 * independent sandboxes.
 */
#include "support/TempAppFolders.h"

#include "engine/AppPackageBuilder.h"
#include "engine/FileUtilsControl.h"
#include "framework/core/JniCall.h"
#include "framework/display/ZBRLayoutCache.h"
#include "java/JavaSideControl.h"

#include <dirent.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

namespace zbrtest {

namespace fs = std::filesystem;

namespace {

// Empty until Root() has made the folder, and still empty if that failed.
std::string g_root;

void RemoveRoot() {
    std::error_code ignored;
    if (!g_root.empty()) fs::remove_all(g_root, ignored);
}

// Creates the folder if needed and removes its contents but not the folder itself, so its path
// stays valid between tests. Errors are swallowed.
void EmptyFolder(const std::string& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        std::error_code ignored;
        fs::remove_all(entry.path(), ignored);
    }
}

}  // namespace

std::string TempAppFolders::Root() {
    static std::once_flag once;
    std::call_once(once, [] {
        std::string pattern = (fs::temp_directory_path() / "zbr-app-XXXXXX").string();
        // mkdtemp writes the chosen name over the X characters in place. A failure is not retried:
        // call_once has finished, so later calls return "" and Reset() fails its assertion.
        if (mkdtemp(&pattern[0])) {
            g_root = pattern;
            atexit(RemoveRoot);
        }
    });
    return g_root;
}

std::string TempAppFolders::DocumentsPath() {
    return Root() + "/Documents";
}
std::string TempAppFolders::ScratchPath() {
    return Root() + "/Scratch";
}
std::string TempAppFolders::PackagePath() {
    return Root() + "/app.apk";
}

void TempAppFolders::Reset() {
    ASSERT_FALSE(Root().empty()) << "cannot create a temporary folder";
    EmptyFolder(DocumentsPath());
    EmptyFolder(ScratchPath());
    SetPackagedAssets({});
    engine::hosttest::setDocumentsPath(DocumentsPath());
    engine::hosttest::setAppPackagePath(PackagePath());
    // A fresh Java side: the library resolves its classes and methods again.
    jnicall::ForgetResolvedMethods();
    jni::hosttest::resetJavaSide();
    // Set after the reset, so that the reset cannot undo them.
    jni::hosttest::setNetworkConnected(true);
    jni::hosttest::setWifiConnected(true);
}

void TempAppFolders::SetPackagedAssets(const std::vector<std::pair<std::string, std::string>>& assets) {
    std::vector<engine::hosttest::ZipEntrySpec> entries;
    for (const auto& asset : assets) {
        engine::hosttest::ZipEntrySpec entry;
        entry.name = "assets/" + asset.first;
        entry.data = asset.second;
        entries.push_back(entry);
    }
    ASSERT_TRUE(engine::hosttest::writeZip(PackagePath(), entries));
    // A package rewritten in place within one clock tick at the same size
    // looks unchanged to the layout cache.
    zobrin::ZBRLayoutCache::Clear();
}

void TempAppFolders::SetPackageFromFolder(const std::string& folder) {
    ASSERT_TRUE(engine::hosttest::buildAppPackage(folder, PackagePath()));
    zobrin::ZBRLayoutCache::Clear();
}

void TempAppFolders::WriteDocument(const std::string& name, const std::string& content) {
    // The name must be relative: joining an absolute path would discard the documents folder.
    fs::path path = fs::path(DocumentsPath()) / name;
    std::error_code ignored;
    fs::create_directories(path.parent_path(), ignored);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

// A missing file and an empty one both give ""; DocumentExists tells them apart.
std::string TempAppFolders::ReadDocument(const std::string& name) {
    std::ifstream in(fs::path(DocumentsPath()) / name, std::ios::binary);
    std::ostringstream data;
    data << in.rdbuf();
    return data.str();
}

bool TempAppFolders::DocumentExists(const std::string& name) {
    std::error_code ignored;
    // Looks at the link itself, so a symbolic link whose target is gone still counts as existing.
    return fs::exists(fs::symlink_status(fs::path(DocumentsPath()) / name, ignored));
}

// With descriptors 0, 1 and 2 open, the listing shows four entries and the result is 3. Returns -1
// when the folder cannot be opened.
int CountOpenFileDescriptors() {
    DIR* dir = opendir("/proc/self/fd");
    if (!dir) return -1;
    int count = 0;
    while (struct dirent* entry = readdir(dir)) {
        if (entry->d_name[0] != '.') ++count;
    }
    closedir(dir);
    // The listing's own descriptor is not the caller's.
    return count - 1;
}

}  // namespace zbrtest
