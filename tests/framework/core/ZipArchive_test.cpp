// Zip extraction: files and folders, overwriting, entries or links that would leave the destination, and
// failures.
#include "framework/core/ZipArchive.h"
#include "engine/AppPackageBuilder.h"
#include "engine/LogCapture.h"
#include "support/TempAppFolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using engine::hosttest::ZipEntrySpec;
using zbrtest::TempAppFolders;
using zobrin::ZipArchive;
namespace fs = std::filesystem;

namespace {

// Builds small zip files, unpacks them into a temporary documents folder and compares the
// resulting tree and file contents. The tests go through the fixture's Unzip, which writes, opens,
// extracts and closes in that order, apart from the ones that handle the archive themselves. Two
// outcomes recur: an entry whose name would lead outside is left out while the rest is unpacked,
// whereas an entry that cannot be written or verified makes the whole extraction fail and puts the
// destination back as it was.
std::string Read(const std::string& path) {
    // A file that cannot be opened reads as empty text, so a test for an empty file also has to
    // check that it exists.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream data;
    data << in.rdbuf();
    return data.str();
}

// Every path below `root`, links listed but not followed.
std::vector<std::string> Tree(const std::string& root) {
    std::vector<std::string> paths;
    std::error_code error;
    // The error_code forms don't throw, so a missing root gives an empty list, the same as an
    // empty folder.
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
        // Folders get a trailing slash. So does a link to a folder, because is_directory looks
        // through links, although the walk doesn't enter it.
        paths.push_back(fs::relative(it->path(), root).generic_string() + (it->is_directory() ? "/" : ""));
    }
    // The order of directory iteration is unspecified, so sorting is needed before comparing with
    // a fixed list.
    std::sort(paths.begin(), paths.end());
    return paths;
}

// Holds one archive object for the whole test, so tests that unpack more than once also show that
// it can be used again after closing.
class ZipArchiveTest : public zbrtest::TempAppFoldersTest {
protected:
    void SetUp() override {
        // The base class has to prepare the temporary folders before anything is written into
        // them.
        TempAppFoldersTest::SetUp();
        archive = new ZipArchive();
    }
    void TearDown() override { archive->release(); }

    // Writes the archive and extracts it into the destination.
    bool Unzip(const std::vector<ZipEntrySpec>& entries, bool overwrite = true) {
        // EXPECT is used because the ASSERT macros return without a value and don't compile in a
        // function that returns bool.
        EXPECT_TRUE(engine::hosttest::writeZip(zipPath, entries));
        EXPECT_TRUE(archive->UnzipOpenFile(zipPath));
        // The result is kept so that the archive is closed whether or not the extraction worked.
        bool ok = archive->UnzipFileTo(destination, overwrite);
        EXPECT_TRUE(archive->UnzipCloseFile());
        return ok;
    }

    ZipArchive* archive = nullptr;
    std::string zipPath = TempAppFolders::ScratchPath() + "/test.zip";
    // A member rather than a constant, so that a test can point it at another place before
    // unpacking.
    std::string destination = TempAppFolders::DocumentsPath() + "/D";
    // The scratch folder also holds the zip itself, so "test.zip" alone there means that nothing
    // was written outside the destination.
    std::string outside = TempAppFolders::ScratchPath();
};

TEST_F(ZipArchiveTest, ExtractsFoldersAndFiles) {
    // "e/" and "e/f/" have no entries of their own and must be created for the file below them.
    ASSERT_TRUE(Unzip({{"a/", ""}, {"a/b.txt", "bee"}, {"c.txt", "sea"}, {"e/f/g.txt", "nested"}}));
    EXPECT_EQ(Tree(destination),
              (std::vector<std::string>{"a/", "a/b.txt", "c.txt", "e/", "e/f/", "e/f/g.txt"}));
    EXPECT_EQ(Read(destination + "/a/b.txt"), "bee");
    EXPECT_EQ(Read(destination + "/e/f/g.txt"), "nested");
}

TEST_F(ZipArchiveTest, WithoutOverwritingExistingFilesStayUntouched) {
    std::vector<ZipEntrySpec> entries = {{"a/", ""}, {"a/b.txt", "bee"}, {"c.txt", "sea"}};
    ASSERT_TRUE(Unzip(entries));
    std::ofstream(destination + "/a/b.txt") << "changed";
    fs::remove(destination + "/c.txt");
    // Without overwriting, the changed file stays as it is, but the removed one is still unpacked;
    // the call succeeds either way.
    ASSERT_TRUE(Unzip(entries, false));
    EXPECT_EQ(Read(destination + "/a/b.txt"), "changed");
    EXPECT_EQ(Read(destination + "/c.txt"), "sea");
    ASSERT_TRUE(Unzip(entries, true));
    EXPECT_EQ(Read(destination + "/a/b.txt"), "bee");
}

TEST_F(ZipArchiveTest, LargeEntriesArriveWhole) {
    std::string big;
    for (int i = 0; big.size() < 100000; ++i) big += std::to_string(i * 7919) + ",";
    ASSERT_TRUE(Unzip({{"big.bin", big}, {"empty.txt", ""}}));
    EXPECT_EQ(Read(destination + "/big.bin"), big);
    // Needed beside the size check on the next line, since reading a missing file with the helper
    // would also give empty text.
    EXPECT_TRUE(fs::is_regular_file(destination + "/empty.txt"));
    EXPECT_EQ(fs::file_size(destination + "/empty.txt"), 0u);
    // No temporary file is left beside the results.
    EXPECT_EQ(Tree(destination), (std::vector<std::string>{"big.bin", "empty.txt"}));
}

TEST_F(ZipArchiveTest, StoredAndCompressedEntriesArriveWhole) {
    // Sizes around and well past the copy area, which stored entries go through piece by piece.
    std::string big;
    for (int i = 0; big.size() < 300000; ++i) big += std::to_string(static_cast<long long>(i) * 104729) + ";";
    const std::string sizes[] = {"", "x", big.substr(0, 65535), big.substr(0, 65536), big.substr(0, 65537),
                                 big};
    for (bool stored : {true, false}) {
        SCOPED_TRACE(stored ? "stored" : "compressed");
        // Without this the second round could pass on the files the first one left.
        fs::remove_all(destination);
        std::vector<ZipEntrySpec> entries;
        for (size_t i = 0; i < sizeof sizes / sizeof sizes[0]; ++i) {
            ZipEntrySpec entry;
            entry.name = "f/" + std::to_string(i) + ".bin";
            entry.data = sizes[i];
            entry.stored = stored;
            entries.push_back(entry);
        }
        ASSERT_TRUE(Unzip(entries));
        for (const ZipEntrySpec& entry : entries) EXPECT_EQ(Read(destination + "/" + entry.name), entry.data);
    }
}

// An archive too large to be read whole is unpacked from its file, with the
// same checks.
TEST_F(ZipArchiveTest, AnArchiveTooLargeToReadWholeUnpacksFromItsFile) {
    // One byte over the limit and stored without compression, so the zip on disk is larger than
    // the limit too; the size check further down confirms it.
    std::string huge(ZipArchive::kLargestReadWhole + 1, '\0');
    // Bytes that change with their position, so a piece written to the wrong place or twice would
    // be noticed.
    for (size_t i = 0; i < huge.size(); ++i) huge[i] = static_cast<char>((i * 2654435761u) >> 24);
    ZipEntrySpec stored;
    stored.name = "huge.bin";
    stored.data = huge;
    stored.stored = true;
    const ZipEntrySpec packed = {"small/packed.txt", std::string(5000, 'p')};
    EXPECT_TRUE(Unzip({stored, packed}));
    ASSERT_GT(fs::file_size(zipPath), ZipArchive::kLargestReadWhole);
    // Compared as a bool so that a failure doesn't print the huge strings.
    EXPECT_TRUE(Read(destination + "/huge.bin") == huge);
    EXPECT_EQ(Read(destination + "/small/packed.txt"), std::string(5000, 'p'));

    // A bad entry after a changed one refuses the archive, and the first
    // unpacking's files are back.
    stored.data[0] = static_cast<char>(stored.data[0] ^ 1);
    ZipEntrySpec bad;
    bad.name = "bad.bin";
    bad.data = "0123456789";
    bad.stored = true;
    bad.badChecksum = true;
    // The order matters: the changed huge.bin comes before the bad entry, so it has already been
    // dealt with when the checksum fails and the old version has to come back.
    EXPECT_FALSE(Unzip({stored, packed, bad}));
    ASSERT_GT(fs::file_size(zipPath), ZipArchive::kLargestReadWhole);
    EXPECT_TRUE(Read(destination + "/huge.bin") == huge);
    EXPECT_EQ(Tree(destination), (std::vector<std::string>{"huge.bin", "small/", "small/packed.txt"}));
}

// A name ending in a backslash counts as a folder, just as one ending in a slash does.
TEST_F(ZipArchiveTest, BackslashesSeparateFolders) {
    ASSERT_TRUE(Unzip({{"win\\", ""}, {"win\\sub\\file.txt", "w"}}));
    EXPECT_EQ(Tree(destination), (std::vector<std::string>{"win/", "win/sub/", "win/sub/file.txt"}));
}

TEST_F(ZipArchiveTest, EntriesThatWouldLeaveTheDestinationAreLeftOut) {
    // The rule looks at the parts of the name, not at where it ends up: "a\..\b" would resolve to
    // a place inside the destination and is left out all the same, because it has a ".." part.
    // Absolute names are left out too.
    const char* unsafe[] = {"../x", "/abs",           "a/../../b", "a\\..\\b", "..\\y",
                            "..",   "a/b/../../../z", "../",       "sub/..",   ".\\..\\w"};
    for (const char* name : unsafe) {
        SCOPED_TRACE(name);
        fs::remove_all(destination);
        // Leaving out an entry is no failure, and the entry after it is still unpacked.
        EXPECT_TRUE(Unzip({{name, "evil"}, {"safe.txt", "ok"}}));
        EXPECT_EQ(Tree(destination), std::vector<std::string>{"safe.txt"});
        // Together with the next two checks this covers where such names would land: the scratch
        // folder, the file system root and the folder right above the destination.
        EXPECT_EQ(Tree(outside), std::vector<std::string>{"test.zip"});
        EXPECT_FALSE(fs::exists("/abs"));
        EXPECT_EQ(Tree(TempAppFolders::DocumentsPath()), (std::vector<std::string>{"D/", "D/safe.txt"}));
    }
}

// Two dots matter just as a whole part of the path, not within a longer name, and a leading "./"
// is dropped.
TEST_F(ZipArchiveTest, NamesWithDotsThatStayInsideAreKept) {
    ASSERT_TRUE(Unzip({{"a..b/c...txt", "1"}, {"./d.txt", "2"}, {".hidden", "3"}}));
    EXPECT_EQ(Tree(destination), (std::vector<std::string>{".hidden", "a..b/", "a..b/c...txt", "d.txt"}));
}

TEST_F(ZipArchiveTest, ALinkAtTheTargetIsReplacedNeverWrittenThrough) {
    std::ofstream(outside + "/victim.txt") << "precious";
    fs::create_directories(destination);
    fs::create_symlink(outside + "/victim.txt", destination + "/c.txt");

    // Without overwriting, a link counts as an existing file and is left alone, whatever it points
    // to.
    EXPECT_TRUE(Unzip({{"c.txt", "evil"}}, false));
    EXPECT_TRUE(fs::is_symlink(destination + "/c.txt"));
    EXPECT_EQ(Read(outside + "/victim.txt"), "precious");

    // With overwriting, the link itself gives way to a new plain file; opening it for writing
    // would have changed victim.txt instead.
    EXPECT_TRUE(Unzip({{"c.txt", "new"}}, true));
    EXPECT_FALSE(fs::is_symlink(destination + "/c.txt"));
    EXPECT_EQ(Read(destination + "/c.txt"), "new");
    EXPECT_EQ(Read(outside + "/victim.txt"), "precious");
}

// Unlike a name with "..", a link among the parent folders fails the whole extraction, so ok.txt,
// which came before it, must be gone again.
TEST_F(ZipArchiveTest, ALinkOnTheWayToTheTargetIsRefused) {
    fs::create_directories(destination);
    fs::create_directory_symlink(outside, destination + "/a");
    // Three ways to meet the link: a file directly below it, a new folder below it, and a folder
    // entry with the link's own name.
    for (const ZipEntrySpec& through :
         std::vector<ZipEntrySpec>{{"a/b.txt", "evil"}, {"a/new/c.txt", "evil"}, {"a/", ""}}) {
        SCOPED_TRACE(through.name);
        EXPECT_FALSE(Unzip({{"ok.txt", "ok"}, through}));
        EXPECT_EQ(Tree(outside), std::vector<std::string>{"test.zip"});
        EXPECT_TRUE(fs::is_symlink(destination + "/a"));
        EXPECT_FALSE(fs::exists(destination + "/ok.txt"));
    }
}

// Each folder on the path has to be checked, not just the first: x and y are real, z is the link,
// and w doesn't exist yet.
TEST_F(ZipArchiveTest, ADeeperLinkOnTheWayIsRefusedToo) {
    fs::create_directories(destination + "/x/y");
    fs::create_directory_symlink(outside, destination + "/x/y/z");
    EXPECT_FALSE(Unzip({{"x/y/z/w/f.txt", "evil"}}));
    EXPECT_EQ(Tree(outside), std::vector<std::string>{"test.zip"});
}

TEST_F(ZipArchiveTest, LinkEntriesBecomePlainFiles) {
    ZipEntrySpec link;
    link.name = "link";
    // In a zip, the data of a link entry is the path it points to. It ends up as the text of an
    // ordinary file, so a later entry cannot be led through it.
    link.data = outside;
    link.symlink = true;
    ZipEntrySpec through;
    through.name = "link/escaped.txt";
    through.data = "evil";
    ASSERT_TRUE(Unzip({link}));
    EXPECT_FALSE(fs::is_symlink(destination + "/link"));
    EXPECT_EQ(Read(destination + "/link"), outside);
    // The second entry fails: "link" is a file, not a folder.
    EXPECT_FALSE(Unzip({link, through}));
    EXPECT_FALSE(fs::is_symlink(destination + "/link"));
    EXPECT_EQ(Read(destination + "/link"), outside);
    EXPECT_EQ(Tree(outside), std::vector<std::string>{"test.zip"});
}

TEST_F(ZipArchiveTest, ACorruptEntryFailsAndKeepsTheOldFile) {
    fs::create_directories(destination);
    std::ofstream(destination + "/data.bin") << "old";
    struct Case {
        const char* label;
        bool badChecksum;
        bool undecodable;
        std::string data;
    } cases[] = {
        {"checksum", true, false, "0123456789"},
        // Past one copy area, so the checksum is taken over several pieces.
        {"checksum of a long entry", true, false, std::string(70000, 'q') + "0123456789"},
        {"undecodable", false, true, std::string(64, '\xff')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ZipEntrySpec bad;
        bad.name = "data.bin";
        bad.data = c.data;
        bad.badChecksum = c.badChecksum;
        bad.undecodable = c.undecodable;
        // The same damage under a name with no old file, so one extraction has to both keep an
        // existing file and leave no partial new one.
        ZipEntrySpec fresh;
        fresh.name = "fresh.bin";
        fresh.data = c.data;
        fresh.badChecksum = c.badChecksum;
        fresh.undecodable = c.undecodable;
        // before.txt is intact and comes first, yet it must not remain either: the archive is
        // taken whole or not at all.
        EXPECT_FALSE(Unzip({{"before.txt", "b"}, bad, fresh, {"after.txt", "a"}}));
        EXPECT_EQ(Read(destination + "/data.bin"), "old");
        EXPECT_EQ(Tree(destination), std::vector<std::string>{"data.bin"});
    }
}

// Headers that declare more than the entry's data holds: the data runs out
// early (a damaged deflate stream ending at an end mark does the same), and
// what came is not the entry.
TEST_F(ZipArchiveTest, AnEntryShorterThanItsDeclaredSizeFailsAndKeepsTheOldFile) {
    fs::create_directories(destination);
    std::ofstream(destination + "/data.bin") << "old";
    const std::string data = "0123456789abcdef0123456789abcdef";
    for (bool stored : {false, true}) {
        SCOPED_TRACE(stored ? "stored" : "deflated");
        ZipEntrySpec bad;
        bad.name = "data.bin";
        bad.data = data;
        bad.stored = stored;
        // The entry holds 32 bytes but its header promises 100 more.
        bad.declaredExtra = 100;
        ZipEntrySpec fresh = bad;
        fresh.name = "fresh.bin";
        EXPECT_FALSE(Unzip({{"before.txt", "b"}, bad, fresh, {"after.txt", "a"}}));
        EXPECT_EQ(Read(destination + "/data.bin"), "old");
        EXPECT_EQ(Tree(destination), std::vector<std::string>{"data.bin"});
    }
}

// An archive whose entries declare more than it may unpack to, or with an
// entry that is not the size it declares, is refused whole: the files it
// replaced are back and the folders it made are gone.
TEST_F(ZipArchiveTest, AnArchiveBeyondTheCapsOrWithASizeThatLiesLeavesNothing) {
    // Bytes that do not compress.
    auto noise = [](size_t size) {
        std::string bytes(size, '\0');
        // A xorshift generator with a fixed seed, so the bytes are the same on each run. The seed
        // must not be zero, because the shifts and xors would then yield nothing but zeros.
        uint32_t x = 2463534242u;
        for (char& c : bytes) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            c = static_cast<char>(x);
        }
        return bytes;
    };
    // Placed ahead of each case's own entries: one replaces an old file and one needs new folders,
    // so a refusal has something to undo.
    const std::vector<ZipEntrySpec> common = {{"keep/old.txt", "new"}, {"new/dir/file.txt", "file"}};
    size_t commonSize = 0;
    for (const ZipEntrySpec& entry : common) commonSize += entry.data.size();
    // The filler size that, with the 7 bytes of the common entries, comes exactly to the amount
    // exempt from the ratio. One byte more and the ratio applies, which long runs of zeros exceed
    // by far.
    const size_t floor = static_cast<size_t>(ZipArchive::kUnpackedFreeOfRatio) - commonSize;

    ZipEntrySpec longer = {"pack/entry.bin", "0123456789abcdef"};
    longer.declaredExtra = 100;
    ZipEntrySpec shorter = {"pack/entry.bin", std::string(200000, 'z')};
    shorter.declaredShort = 1000;
    ZipEntrySpec storedShorter = shorter;
    storedShorter.stored = true;
    // Enough bytes of their own to keep within the ratio; the rest only declared.
    const size_t bulkSize =
        static_cast<size_t>(ZipArchive::kLargestUnpacked / ZipArchive::kLargestUnpackRatio * 2);
    ZipEntrySpec bulk = {"pack/bulk.bin", noise(bulkSize)};
    bulk.stored = true;
    ZipEntrySpec rest = {"pack/rest.bin", "r"};
    rest.stored = true;
    // With its one real byte this brings the declared total to one over the limit even before the
    // common entries. The bulk is twice what the ratio asks for, so it is the total that gets
    // refused, not the ratio.
    rest.declaredExtra = static_cast<unsigned>(ZipArchive::kLargestUnpacked - bulkSize);
    const std::string total = "more than " + std::to_string(ZipArchive::kLargestUnpacked) + " bytes";

    struct Case {
        const char* label;
        std::vector<ZipEntrySpec> entries;
        bool installed;
        std::string logged;
    } cases[] = {
        {"declares more than it holds", {longer}, false, "cannot extract"},
        {"holds more than it declares", {shorter}, false, "cannot extract"},
        {"holds more than it declares, stored", {storedShorter}, false, "cannot extract"},
        {"over the total", {bulk, rest}, false, total},
        {"over the ratio", {{"pack/filler.bin", std::string(floor + 1, '\0')}}, false, "times as many"},
        {"filler up to where the ratio starts", {{"pack/filler.bin", std::string(floor, '\0')}}, true, ""},
        {"a normal pack", {{"pack/entry.bin", noise(70000)}, {"pack/empty.txt", ""}}, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        fs::remove_all(destination);
        fs::create_directories(destination + "/keep");
        std::ofstream(destination + "/keep/old.txt") << "old";
        std::ofstream(destination + "/keep/other.txt") << "other";
        // Taken after the old files are in place, so a refusal can be compared with exactly this
        // state.
        const std::vector<std::string> before = Tree(destination);
        std::vector<ZipEntrySpec> entries = common;
        entries.insert(entries.end(), c.entries.begin(), c.entries.end());
        engine::hosttest::LogCapture log;
        EXPECT_EQ(Unzip(entries), c.installed);
        if (!c.installed) {
            EXPECT_EQ(Tree(destination), before);
            EXPECT_EQ(Read(destination + "/keep/old.txt"), "old");
            // The message tells which limit was hit; without it, a case refused for another reason
            // would pass too.
            EXPECT_TRUE(log.contains(c.logged));
            continue;
        }
        EXPECT_EQ(Read(destination + "/keep/old.txt"), "new");
        // The archive has no entry for this file, so unpacking must leave it alone even with
        // overwriting on.
        EXPECT_EQ(Read(destination + "/keep/other.txt"), "other");
        for (const ZipEntrySpec& entry : entries)
            EXPECT_TRUE(Read(destination + "/" + entry.name) == entry.data);
        // Beside the old files: "new/", "new/dir/", "new/dir/file.txt", "pack/" and the case's
        // entries, and no temporary file.
        EXPECT_EQ(Tree(destination).size(), before.size() + 4 + c.entries.size());
    }
}

TEST_F(ZipArchiveTest, ATargetThatCannotBeCreatedFails) {
    // A folder stands where the file should go. Overwriting is on, but it replaces files and not
    // folders.
    fs::create_directories(destination + "/taken.txt");
    EXPECT_FALSE(Unzip({{"taken.txt", "x"}}));
    EXPECT_TRUE(fs::is_directory(destination + "/taken.txt"));

    fs::remove_all(destination);
    fs::create_directories(destination);
    // The reverse case: a file stands where a folder is needed, first as the parent of an entry
    // and then as a folder entry itself.
    std::ofstream(destination + "/file") << "f";
    EXPECT_FALSE(Unzip({{"file/inside.txt", "x"}}));
    EXPECT_FALSE(Unzip({{"file/", ""}}));
    EXPECT_EQ(Read(destination + "/file"), "f");
}

TEST_F(ZipArchiveTest, ADestinationTheJavaSideWillNotCreateFails) {
    // The file saver only creates folders inside the documents folder.
    destination = TempAppFolders::ScratchPath() + "/elsewhere";
    // The fixture's archive is valid, so the failure comes from the destination alone.
    EXPECT_FALSE(Unzip({{"a.txt", "x"}}));
    EXPECT_FALSE(fs::exists(destination));
}

TEST_F(ZipArchiveTest, AFolderOnlyArchiveMakesJustTheFolders) {
    EXPECT_TRUE(Unzip({{"only/", ""}, {"only/inner/", ""}}));
    EXPECT_EQ(Tree(destination), (std::vector<std::string>{"only/", "only/inner/"}));
}

// Closing succeeds even when nothing is open, while extracting needs an open archive. A failed
// open, for a missing file or for one that is no zip, leaves nothing to extract from.
TEST_F(ZipArchiveTest, OpeningAndClosing) {
    EXPECT_TRUE(archive->UnzipCloseFile());
    EXPECT_FALSE(archive->UnzipFileTo(destination, true));
    EXPECT_FALSE(archive->UnzipOpenFile(outside + "/missing.zip"));
    std::ofstream(outside + "/garbage.zip") << "this is not a zip archive at all";
    EXPECT_FALSE(archive->UnzipOpenFile(outside + "/garbage.zip"));
    EXPECT_FALSE(archive->UnzipFileTo(destination, true));

    ASSERT_TRUE(engine::hosttest::writeZip(zipPath, {{"one.txt", "1"}}));
    ASSERT_TRUE(archive->UnzipOpenFile(zipPath));
    // Opening again closes the first archive.
    ASSERT_TRUE(archive->UnzipOpenFile(zipPath));
    EXPECT_TRUE(archive->UnzipFileTo(destination, true));
    EXPECT_TRUE(archive->UnzipCloseFile());
    EXPECT_TRUE(archive->UnzipCloseFile());
    EXPECT_FALSE(archive->UnzipFileTo(destination, true));
}

TEST_F(ZipArchiveTest, NoHandleStaysOpen) {
    fs::create_directories(destination + "/taken.txt");
    ZipEntrySpec bad;
    bad.name = "bad.bin";
    bad.data = "data";
    bad.badChecksum = true;
    // Mixes an entry that works, one blocked by a folder, one with a bad checksum and one that is
    // left out, so that each pass ends in a failure.
    ASSERT_TRUE(
        engine::hosttest::writeZip(zipPath, {{"a/b.txt", "b"}, {"taken.txt", "x"}, bad, {"../x", "x"}}));
    // Counted after the zip is written and before the first open, so the loop alone can change the
    // number.
    int before = zbrtest::CountOpenFileDescriptors();
    for (int i = 0; i < 50; ++i) {
        ZipArchive* other = new ZipArchive();
        ASSERT_TRUE(other->UnzipOpenFile(zipPath));
        EXPECT_FALSE(other->UnzipFileTo(destination, i % 2 == 0));
        // On every third pass, 17 of the 50, the archive isn't closed, so release has to close the
        // file itself.
        if (i % 3) other->UnzipCloseFile();
        other->release();
    }
    EXPECT_EQ(zbrtest::CountOpenFileDescriptors(), before);
}

}  // namespace
