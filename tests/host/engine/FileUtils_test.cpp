// The engine's file access: names resolved in the documents folder then the app
// package, binary and absolute reads, damaged or missing packages, no handles
// left open, and the package's generation, exact or examined once a frame.
#include "engine/FileUtils.h"
#include "engine/AppPackageBuilder.h"
#include "engine/Director.h"
#include "engine/FileUtilsControl.h"
#include "support/TempAppFolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using engine::FileUtils;
using zbrtest::TempAppFolders;

namespace {

// Checks how file names become paths and bytes, against a temporary documents folder and a zip
// package that tests can rebuild. The fixture puts config.json in both places with different
// contents and only_packaged.txt in the package alone, so the text read back tells which source
// answered. Several tests swap the package midway, and the shared FileUtils instance has to
// notice. The last two follow a generation number, which changes with the package and is zero when
// there is none.
class FileUtilsTest : public zbrtest::TempAppFoldersTest {
protected:
    void SetUp() override {
        TempAppFoldersTest::SetUp();
        folders.SetPackagedAssets({{"config.json", "packaged"}, {"only_packaged.txt", "from package"}});
        TempAppFolders::WriteDocument("config.json", "documents");
    }
    FileUtils* utils = FileUtils::getInstance();
};

TEST_F(FileUtilsTest, ResolvesNamesToDocumentsThenPackage) {
    // Resolving does not prove that a file exists: an absolute path comes back untouched, and a
    // name found nowhere still gets its package path.
    struct Case {
        std::string name;
        std::string expected;
    } cases[] = {
        {"/abs/path.txt", "/abs/path.txt"},
        {"config.json", TempAppFolders::DocumentsPath() + "/config.json"},
        {"only_packaged.txt", "assets/only_packaged.txt"},
        {"missing.txt", "assets/missing.txt"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(utils->fullPathForFilename(c.name), c.expected) << c.name;
}

TEST_F(FileUtilsTest, AFolderInDocumentsDoesNotHideTheAsset) {
    // A folder bearing the asset's name sits where a document would take precedence, so a bare
    // check that the path exists would pick it and the read would then fail.
    std::filesystem::create_directories(TempAppFolders::DocumentsPath() + "/only_packaged.txt");
    EXPECT_EQ(utils->fullPathForFilename("only_packaged.txt"), "assets/only_packaged.txt");
    EXPECT_EQ(utils->getStringFromFile("only_packaged.txt"), "from package");
}

TEST_F(FileUtilsTest, ReadsFromDocumentsPackageAndAbsolutePaths) {
    EXPECT_EQ(utils->getStringFromFile("config.json"), "documents");
    EXPECT_EQ(utils->getStringFromFile("only_packaged.txt"), "from package");
    EXPECT_EQ(utils->getStringFromFile(TempAppFolders::DocumentsPath() + "/config.json"), "documents");
    // Package names match by exact case. A failed read gives an empty string, which a caller
    // cannot tell from an empty file.
    EXPECT_EQ(utils->getStringFromFile("ONLY_PACKAGED.TXT"), "");
    EXPECT_EQ(utils->getStringFromFile("missing.txt"), "");
    EXPECT_EQ(utils->getStringFromFile(TempAppFolders::DocumentsPath()), "");
    EXPECT_TRUE(utils->getDataFromFile("missing.txt").empty());
}

TEST_F(FileUtilsTest, KeepsBinaryBytes) {
    // The explicit length of 4 keeps the embedded zero byte; built from the literal alone, the
    // string would end after "a".
    std::string binary("a\0b\xff", 4);
    folders.SetPackagedAssets({{"blob.bin", binary}});
    std::vector<unsigned char> data = utils->getDataFromFile("blob.bin");
    EXPECT_EQ(std::string(data.begin(), data.end()), binary);
    EXPECT_EQ(utils->getStringFromFile("blob.bin"), binary);
}

TEST_F(FileUtilsTest, ACorruptPackagedEntryReadsAsNothing) {
    engine::hosttest::ZipEntrySpec bad;
    bad.name = "assets/bad.txt";
    bad.data = "content";
    // The entry is present and named correctly, but its checksum does not fit its data, so the
    // read must give nothing instead of damaged text.
    bad.badChecksum = true;
    ASSERT_TRUE(engine::hosttest::writeZip(TempAppFolders::PackagePath(), {bad}));
    EXPECT_EQ(utils->getStringFromFile("bad.txt"), "");
}

TEST_F(FileUtilsTest, NoPackageMeansNoAssets) {
    // A path with no file behind it counts as having no assets, even though the previous package
    // could be read.
    engine::hosttest::setAppPackagePath(TempAppFolders::ScratchPath() + "/none.apk");
    EXPECT_EQ(utils->getStringFromFile("only_packaged.txt"), "");
    engine::hosttest::setAppPackagePath("");
    EXPECT_EQ(utils->getAppPackagePath(), "");
    EXPECT_EQ(utils->getStringFromFile("only_packaged.txt"), "");
}

TEST_F(FileUtilsTest, PackageBuiltFromAFixtureFolderKeepsRelativePaths) {
    std::string fixture = TempAppFolders::ScratchPath() + "/fixture";
    std::filesystem::create_directories(fixture + "/layouts/hd");
    // Each stream is a temporary, closed and flushed at the end of its own statement, so the files
    // are complete before the folder is packed.
    std::ofstream(fixture + "/root.json") << "root";
    std::ofstream(fixture + "/layouts/hd/main.json") << "main";
    folders.SetPackageFromFolder(fixture);
    EXPECT_EQ(utils->getStringFromFile("root.json"), "root");
    EXPECT_EQ(utils->getStringFromFile("layouts/hd/main.json"), "main");
    // A folder inside the package is not readable content, even though files below it are.
    EXPECT_EQ(utils->getStringFromFile("layouts/hd"), "");
}

TEST_F(FileUtilsTest, ReadsKeepOnlyThePackageOpen) {
    utils->getStringFromFile("only_packaged.txt");  // opens the package once
    // Counted after the first read so that the package's own handle is part of the baseline. The
    // 1500 reads that follow, a third of them misses, must add none.
    int before = zbrtest::CountOpenFileDescriptors();
    for (int i = 0; i < 500; ++i) {
        utils->getStringFromFile("only_packaged.txt");
        utils->getStringFromFile("config.json");
        utils->getStringFromFile("missing.txt");
    }
    EXPECT_EQ(zbrtest::CountOpenFileDescriptors(), before);
}

TEST_F(FileUtilsTest, APackageReplacedOnDiskIsReadAfresh) {
    folders.SetPackagedAssets({{"a.txt", "first"}});
    EXPECT_EQ(utils->getStringFromFile("a.txt"), "first");
    // Replaced behind the stand-in's back, as an installer would: a new file moved over the old one.
    std::string replacement = TempAppFolders::ScratchPath() + "/new.apk";
    engine::hosttest::ZipEntrySpec entry;
    entry.name = "assets/a.txt";
    entry.data = "second, longer";
    ASSERT_TRUE(engine::hosttest::writeZip(replacement, {entry}));
    // A rename puts a different file under the same path, while a handle opened earlier still
    // refers to the old one. Reading through a kept handle without looking at the path again would
    // return "first".
    std::filesystem::rename(replacement, TempAppFolders::PackagePath());
    EXPECT_EQ(utils->getStringFromFile("a.txt"), "second, longer");
    // Rewritten in place with the same size, within one clock tick.
    folders.SetPackagedAssets({{"a.txt", "third, longer!"}});
    // Both texts are 14 bytes long, so neither the size nor a coarse modification time can be
    // relied on to reveal this change.
    folders.SetPackagedAssets({{"a.txt", "fourth, longer"}});
    EXPECT_EQ(utils->getStringFromFile("a.txt"), "fourth, longer");
    // A handle kept open would outlive the removal, so the missing path has to be noticed as well.
    std::filesystem::remove(TempAppFolders::PackagePath());
    EXPECT_EQ(utils->getStringFromFile("a.txt"), "");
}

TEST_F(FileUtilsTest, ThePackageGenerationChangesExactlyWithThePackage) {
    const unsigned long first = engine::hosttest::appPackageGeneration();
    EXPECT_NE(first, 0u);
    utils->getStringFromFile("only_packaged.txt");
    // Reading a file or asking again does not advance the number; only then can a caller compare
    // it to decide whether what it holds is stale.
    EXPECT_EQ(engine::hosttest::appPackageGeneration(), first);
    folders.SetPackagedAssets({{"a.txt", "first"}});
    const unsigned long rewritten = engine::hosttest::appPackageGeneration();
    EXPECT_NE(rewritten, first);
    EXPECT_EQ(engine::hosttest::appPackageGeneration(), rewritten);
    // Replaced behind the stand-in's back.
    std::string replacement = TempAppFolders::ScratchPath() + "/new.apk";
    engine::hosttest::ZipEntrySpec entry;
    entry.name = "assets/a.txt";
    entry.data = "second, longer";
    ASSERT_TRUE(engine::hosttest::writeZip(replacement, {entry}));
    std::filesystem::rename(replacement, TempAppFolders::PackagePath());
    const unsigned long replaced = engine::hosttest::appPackageGeneration();
    EXPECT_NE(replaced, rewritten);
    // The file on disk is untouched here, yet forgetting it yields a new number, so a different
    // number does not prove that the contents differ.
    engine::hosttest::forgetOpenPackage();
    EXPECT_NE(engine::hosttest::appPackageGeneration(), replaced);
    std::filesystem::remove(TempAppFolders::PackagePath());
    EXPECT_EQ(engine::hosttest::appPackageGeneration(), 0u);
}

TEST_F(FileUtilsTest, ThePackageExaminedOnceAFrameStillChangesAtOnceThroughTheHooks) {
    using engine::hosttest::appPackageGenerationOfFrame;
    const unsigned long first = appPackageGenerationOfFrame();
    EXPECT_NE(first, 0u);
    EXPECT_EQ(appPackageGenerationOfFrame(), first);
    // Rewritten in place through the package builder.
    folders.SetPackagedAssets({{"a.txt", "first"}});
    const unsigned long rewritten = appPackageGenerationOfFrame();
    EXPECT_NE(rewritten, first);

    // Replaced behind the hooks' back: noticed in the next frame at the latest.
    std::string replacement = TempAppFolders::ScratchPath() + "/new.apk";
    engine::hosttest::ZipEntrySpec entry;
    entry.name = "assets/a.txt";
    entry.data = "second, longer";
    ASSERT_TRUE(engine::hosttest::writeZip(replacement, {entry}));
    engine::hosttest::forgetOpenPackage();
    // Asking before the rename lets this frame examine the old package first, so the check after
    // drawFrame shows that a later frame looks again.
    const unsigned long beforeReplacement = appPackageGenerationOfFrame();
    std::filesystem::rename(replacement, TempAppFolders::PackagePath());
    engine::Director::getInstance().drawFrame();
    const unsigned long replaced = appPackageGenerationOfFrame();
    EXPECT_NE(replaced, beforeReplacement);
    EXPECT_EQ(appPackageGenerationOfFrame(), replaced);
    // The exact and the once-a-frame query share one numbering, so they agree on an unchanged
    // package.
    EXPECT_EQ(engine::hosttest::appPackageGeneration(), replaced);
    EXPECT_EQ(utils->getStringFromFile("a.txt"), "second, longer");

    // Forgotten, moved elsewhere, or gone: at once.
    engine::hosttest::forgetOpenPackage();
    const unsigned long forgotten = appPackageGenerationOfFrame();
    EXPECT_NE(forgotten, replaced);
    // Changing the path goes through a hook and shows without a new frame. The removal further
    // down bypasses the hooks, which is why drawFrame comes before that check.
    engine::hosttest::setAppPackagePath(TempAppFolders::ScratchPath() + "/none.apk");
    EXPECT_EQ(appPackageGenerationOfFrame(), 0u);
    engine::hosttest::setAppPackagePath(TempAppFolders::PackagePath());
    EXPECT_NE(appPackageGenerationOfFrame(), 0u);
    std::filesystem::remove(TempAppFolders::PackagePath());
    engine::Director::getInstance().drawFrame();
    EXPECT_EQ(appPackageGenerationOfFrame(), 0u);
}

}  // namespace
