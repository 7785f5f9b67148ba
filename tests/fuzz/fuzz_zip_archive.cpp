// Unpacks arbitrary bytes as an archive into a folder that already holds a
// file, as an update of a pack does. Whatever the bytes, the unpacking must
// not end the program; nothing lands outside the folder; a refused or failed
// unpacking leaves the folder exactly as it was; a good one stays within the
// cap on what it may unpack to and leaves no temporary file; no handle or
// object leaks.
#include "engine/AutoreleasePool.h"
#include "engine/FileUtilsControl.h"
#include "engine/LogCapture.h"
#include "engine/Object.h"
#include "framework/core/ZipArchive.h"
#include "java/JavaSideControl.h"

#include <dirent.h>
#include <stdlib.h>
#include <unistd.h>
#include <unzip.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string g_documents;
std::string g_archive;
std::string g_destination;
std::string g_hiddenPrefix;

// Every path below `root` with its size (-1 for a folder, -2 for anything
// else), links listed but not followed.
std::vector<std::pair<std::string, long long>> Tree(const std::string& root) {
    std::vector<std::pair<std::string, long long>> paths;
    std::error_code error;
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
        const fs::file_status status = it->symlink_status();
        long long size = -2;
        if (fs::is_directory(status))
            size = -1;
        else if (fs::is_regular_file(status))
            size = static_cast<long long>(it->file_size());
        paths.emplace_back(it->path().lexically_relative(root).generic_string(), size);
    }
    if (error) std::abort();
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int OpenHandles() {
    DIR* listing = opendir("/proc/self/fd");
    if (!listing) std::abort();
    int count = 0;
    while (readdir(listing)) ++count;
    closedir(listing);
    return count;
}

// The last name of every entry the archive lists.
std::set<std::string> EntryLeaves(const std::string& path) {
    std::set<std::string> leaves;
    unzFile archive = unzOpen64(path.c_str());
    if (!archive) return leaves;
    for (int status = unzGoToFirstFile(archive); status == UNZ_OK; status = unzGoToNextFile(archive)) {
        char name[4096];
        unz_file_info64 info;
        if (unzGetCurrentFileInfo64(archive, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK)
            break;
        std::string entry(name);
        const size_t slash = entry.find_last_of("/\\");
        leaves.insert(slash == std::string::npos ? entry : entry.substr(slash + 1));
    }
    unzClose(archive);
    return leaves;
}

bool Setup() {
    char pattern[] = "/tmp/zbr-fuzz-zip-XXXXXX";
    if (!mkdtemp(pattern)) std::abort();
    g_documents = pattern;
    g_archive = g_documents + "/pack.zip";
    g_destination = g_documents + "/Assets/pack";
    g_hiddenPrefix = "/.unzip-" + std::to_string(static_cast<long>(getpid())) + "-";
    engine::hosttest::setDocumentsPath(g_documents);
    engine::hosttest::setLogSink([](const std::string&) {});
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = Setup();
    (void)ready;
    const long liveBefore = engine::Object::liveObjects();
    std::error_code error;
    fs::remove_all(g_documents + "/Assets", error);
    fs::create_directories(g_destination + "/keep", error);
    std::ofstream(g_destination + "/keep/old.txt") << "old";
    {
        std::ofstream out(g_archive, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out) std::abort();
    }
    const auto before = Tree(g_documents);
    const int handlesBefore = OpenHandles();

    zobrin::ZipArchive* archive = new zobrin::ZipArchive();
    bool unpacked = false;
    if (archive->UnzipOpenFile(g_archive)) {
        // As an update (overwriting) or as a first install, by the input's length.
        unpacked = archive->UnzipFileTo(g_destination, size % 2 == 0);
        archive->UnzipCloseFile();
    }
    archive->release();
    engine::AutoreleasePool::shared().drain();
    if (OpenHandles() != handlesBefore) std::abort();

    // Nothing beside the destination changed.
    auto after = Tree(g_documents);
    auto outside = [](const std::pair<std::string, long long>& path) {
        return path.first.rfind("Assets/pack/", 0) != 0;
    };
    std::vector<std::pair<std::string, long long>> beforeOutside, afterOutside;
    std::copy_if(before.begin(), before.end(), std::back_inserter(beforeOutside), outside);
    std::copy_if(after.begin(), after.end(), std::back_inserter(afterOutside), outside);
    if (beforeOutside != afterOutside) std::abort();

    if (!unpacked) {
        if (after != before || Read(g_destination + "/keep/old.txt") != "old") std::abort();
    } else {
        const std::set<std::string> entryLeaves = EntryLeaves(g_archive);
        unsigned long long total = 0;
        for (const auto& path : after) {
            if (outside(path)) continue;
            // The unpacking's own hidden names carry the process id; an
            // archive may hold an entry of its own by such a name.
            const size_t leaf = path.first.rfind('/') + 1;
            if (path.first.compare(leaf - 1, g_hiddenPrefix.size(), g_hiddenPrefix) == 0 &&
                !entryLeaves.count(path.first.substr(leaf)))
                std::abort();
            if (path.second > 0) total += static_cast<unsigned long long>(path.second);
        }
        if (total > zobrin::ZipArchive::kLargestUnpacked + 3) std::abort();
    }

    jni::hosttest::clearRecordedCalls();
    engine::AutoreleasePool::shared().drain();
    if (engine::Object::liveObjects() != liveBefore) std::abort();
    return 0;
}
