// The web-game bundle folder on a temporary documents folder: unpacking once per version, a failed unpack
// tried again, and a hostile archive that can write nothing outside the bundle folder.
#include "engine/AppPackageBuilder.h"
#include "framework/core/ZBRUserDefaults.h"
#include "support/TempAppFolders.h"
#include "webgames/service/FennicManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using engine::hosttest::ZipEntrySpec;
using fennics::FennicManager;
using zbrtest::TempAppFolders;
using zobrin::ZBRUserDefaults;
namespace fs = std::filesystem;

// Every path below `root`, folders marked with a trailing "/".
std::vector<std::string> Tree(const std::string& root) {
    std::vector<std::string> paths;
    // With the error code a missing root ends the walk instead of throwing, so an absent folder
    // and an empty one both give an empty list.
    std::error_code error;
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error))
        paths.push_back(fs::relative(it->path(), root).generic_string() + (it->is_directory() ? "/" : ""));
    // Directory order is unspecified; sorting makes the result comparable with literal lists and
    // with earlier snapshots.
    std::sort(paths.begin(), paths.end());
    return paths;
}

// Gives each test its own app folders and an empty settings store. The store matters as much as
// the folders, because a version left in it would make SetHTMLDir skip the unpacking.
class FennicManagerBundleTest : public zbrtest::TempAppFoldersTest {
protected:
    void SetUp() override {
        TempAppFoldersTest::SetUp();
        ZBRUserDefaults::Purge();
    }
    void TearDown() override {
        ZBRUserDefaults::Purge();
        folders.Reset();
    }

    // Packages an archive built from the entries as the assets' "KVHTML.zip".
    void PackageBundle(const std::vector<ZipEntrySpec>& entries) {
        // writeZip needs a path while the packaged assets take bytes, so the archive passes
        // through a scratch file, which later calls reuse.
        const std::string zip = TempAppFolders::ScratchPath() + "/built.zip";
        ASSERT_TRUE(engine::hosttest::writeZip(zip, entries));
        std::ifstream in(zip, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        folders.SetPackagedAssets({{"KVHTML.zip", bytes}});
    }
    // A missing key reads as 0, so this alone cannot tell an unwritten version from a stored 0.
    static int StoredVersion() {
        return ZBRUserDefaults::standardUserDefaults()->getInt("KS_CONNECTOR_VERSION", 0);
    }
    static std::string Bundled(const std::string& name) {
        return TempAppFolders::ReadDocument("FENNICS/KVHTML/" + name);
    }
};

TEST_F(FennicManagerBundleTest, UnpacksOncePerHigherVersion) {
    PackageBundle({{"index.html", "v1"}, {"js/game.js", "one"}});
    FennicManager::SetHTMLDir(1);
    EXPECT_EQ(Bundled("index.html"), "v1");
    EXPECT_EQ(Bundled("js/game.js"), "one");
    // The archive is copied into the documents folder and stays there after unpacking.
    EXPECT_TRUE(TempAppFolders::DocumentExists("KVHTML.zip"));
    EXPECT_EQ(StoredVersion(), 1);

    // A new build's archive under the same version, or a lower one, is never looked at.
    PackageBundle({{"index.html", "later"}});
    struct Case {
        int version;
        int stored;
        const char* index;
    };
    // The rows build on each other, so their order matters. Versions 1, 0 and -3 do not exceed the
    // stored 1 and change nothing; 2 does, so it unpacks the new archive and is stored; the final
    // 1 is then lower than 2.
    const Case cases[] = {{1, 1, "v1"}, {0, 1, "v1"}, {-3, 1, "v1"}, {2, 2, "later"}, {1, 2, "later"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        FennicManager::SetHTMLDir(c.version);
        EXPECT_EQ(StoredVersion(), c.stored);
        EXPECT_EQ(Bundled("index.html"), c.index);
    }
    // Version 2 unpacked over the old folder: what the new archive lacks stays.
    EXPECT_EQ(Bundled("js/game.js"), "one");
    EXPECT_FALSE(TempAppFolders::ReadDocument("KVHTML.zip").empty());
}

TEST_F(FennicManagerBundleTest, AnEqualVersionOnlyEnsuresTheWebGameFolder) {
    PackageBundle({{"index.html", "v1"}});
    FennicManager::SetHTMLDir(1);
    // Removing both the folder and the copied archive makes visible exactly what the next call
    // creates.
    fs::remove_all(TempAppFolders::DocumentsPath() + "/FENNICS");
    fs::remove(TempAppFolders::DocumentsPath() + "/KVHTML.zip");
    FennicManager::SetHTMLDir(1);
    EXPECT_EQ(Tree(TempAppFolders::DocumentsPath() + "/FENNICS"), std::vector<std::string>{});
    // Needed beside the empty tree above, which a missing folder would satisfy too.
    EXPECT_TRUE(fs::is_directory(TempAppFolders::DocumentsPath() + "/FENNICS"));
    EXPECT_FALSE(TempAppFolders::DocumentExists("KVHTML.zip"));
}

TEST_F(FennicManagerBundleTest, AFailedUnpackKeepsTheOldVersionAndIsTriedAgain) {
    // No archive among the assets, then one that is not a zip: neither stores the version.
    FennicManager::SetHTMLDir(1);
    EXPECT_EQ(StoredVersion(), 0);
    // Proves that the key was never written, which the default of 0 would hide.
    EXPECT_FALSE(ZBRUserDefaults::standardUserDefaults()->haveInt("KS_CONNECTOR_VERSION"));
    // The bundle folder is created even when there is nothing to unpack.
    EXPECT_TRUE(fs::is_directory(TempAppFolders::DocumentsPath() + "/FENNICS/KVHTML"));
    folders.SetPackagedAssets({{"KVHTML.zip", "not a zip"}});
    FennicManager::SetHTMLDir(1);
    EXPECT_EQ(StoredVersion(), 0);

    PackageBundle({{"index.html", "fixed"}});
    // The same version number works now because the stored value is still 0, and 1 is higher.
    FennicManager::SetHTMLDir(1);
    EXPECT_EQ(StoredVersion(), 1);
    EXPECT_EQ(Bundled("index.html"), "fixed");
}

TEST_F(FennicManagerBundleTest, AHostileArchiveWritesNothingOutsideTheBundleFolder) {
    // Must exist beforehand, since the last archive entry aims at this very file.
    TempAppFolders::WriteDocument("settings.keep", "mine");
    // Seen from FENNICS/KVHTML, one ".." leads to FENNICS, two to the documents folder and three
    // to its parent. The css entry climbs back out of css first, so it ends in the documents
    // folder. The plain index.html must still be unpacked among the refused entries.
    PackageBundle({{"index.html", "page"},
                   {"../escaped.txt", "x"},
                   {"../../escaped.txt", "x"},
                   {"../../../escaped.txt", "x"},
                   {"css/../../../escaped.txt", "x"},
                   {"/tmp/absolute-escape.txt", "x"},
                   {TempAppFolders::ScratchPath() + "/absolute.txt", "x"},
                   {"../../settings.keep", "overwritten"}});
    // Both snapshots come after PackageBundle, which itself writes built.zip into the scratch
    // folder.
    const std::vector<std::string> before = Tree(TempAppFolders::DocumentsPath());
    const std::vector<std::string> scratchBefore = Tree(TempAppFolders::ScratchPath());
    FennicManager::SetHTMLDir(1);

    // The exact listing also rules out "../escaped.txt", which would land inside FENNICS but
    // outside the bundle.
    EXPECT_EQ(Tree(TempAppFolders::DocumentsPath() + "/FENNICS"),
              (std::vector<std::string>{"KVHTML/", "KVHTML/index.html"}));
    // Besides the bundle, only the copied archive and the settings store's own file appear.
    for (const std::string& path : Tree(TempAppFolders::DocumentsPath())) {
        if (std::find(before.begin(), before.end(), path) != before.end()) continue;
        // A search from position 0 compared with 0 is a prefix test. For the settings store it
        // also admits files whose names merely begin with the standard name.
        EXPECT_TRUE(path.rfind("FENNICS/", 0) == 0 || path == "KVHTML.zip" ||
                    path.rfind(ZBRUserDefaults::kStandardFileName, 0) == 0)
            << path;
    }
    EXPECT_EQ(TempAppFolders::ReadDocument("settings.keep"), "mine");
    EXPECT_EQ(Tree(TempAppFolders::ScratchPath()), scratchBefore);
    // This path lies outside the compared trees, so it needs its own check.
    EXPECT_FALSE(fs::exists("/tmp/absolute-escape.txt"));
    EXPECT_FALSE(fs::exists(TempAppFolders::Root() + "/escaped.txt"));
    EXPECT_FALSE(fs::exists(fs::path(TempAppFolders::DocumentsPath()).parent_path() / "escaped.txt"));
}

}  // namespace
