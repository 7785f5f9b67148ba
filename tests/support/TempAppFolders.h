// Test support: a temporary documents folder and app package wired into the
// engine's file utilities and the Java side stand-in. The folders live for
// the whole test process (the framework caches the documents path once per
// process); Reset() empties them and restores the default Java side.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace zbrtest {

class TempAppFolders {
public:
    // Creates the process's folders on first use, empties the documents
    // folder, installs an empty app package and resets the Java side (default
    // classes, no recorded calls, network connected).
    void Reset();

    // Folder paths, without a trailing separator.
    static std::string Root();
    static std::string DocumentsPath();
    // A folder outside the documents folder, emptied by Reset().
    static std::string ScratchPath();
    static std::string PackagePath();

    // Rebuilds the app package with the entries "assets/" + name.
    void SetPackagedAssets(const std::vector<std::pair<std::string, std::string>>& assets);
    // Rebuilds the app package from a folder (every file becomes "assets/" + its relative path).
    void SetPackageFromFolder(const std::string& folder);

    // Direct disk access for checks, bypassing the Java side. Names are
    // relative to the documents folder.
    static void WriteDocument(const std::string& name, const std::string& content);
    static std::string ReadDocument(const std::string& name);
    static bool DocumentExists(const std::string& name);
};

// A fixture for tests that only need the folders.
class TempAppFoldersTest : public ::testing::Test {
protected:
    void SetUp() override { folders.Reset(); }
    TempAppFolders folders;
};

// Number of file descriptors the process has open (from /proc/self/fd).
int CountOpenFileDescriptors();

}  // namespace zbrtest
