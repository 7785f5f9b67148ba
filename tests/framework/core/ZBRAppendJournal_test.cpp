// The append journal in the documents folder: records written, replaced and
// removed by appending and read back in order after a reopen, whatever bytes
// they hold; compaction; a last line cut at any byte by a crash skipped
// without inventing anything; a damaged line kept aside on its own and the
// rest kept, a file of which nothing reads kept aside whole; a file that
// cannot be read left as it is while the records live in memory; a file
// removed under the journal written again.
#include "framework/core/ZBRAppendJournal.h"

#include "engine/LogCapture.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "support/TempAppFolders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using zbrtest::TempAppFolders;
using zobrin::ZBRAppendJournal;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// Drives the append journal against a real file in a temporary documents folder and compares two
// views of it: the records the live object holds and those a second object reads from the same
// file. Held() gives the first view and Reopened() the second, both as ordered pairs, so a wrong
// order fails like a wrong text. Tests that simulate a crash or damage rewrite the file's bytes
// between the two views. Side files, named after the journal plus a suffix, show what was set
// aside instead of dropped.
constexpr char kFile[] = "Test.journal";

// Copies ids and texts out, so the pairs outlive the journal they came from; Reopened() relies on
// that, as its journal is gone when it returns.
Pairs Held(const ZBRAppendJournal& journal) {
    Pairs held;
    for (const ZBRAppendJournal::Record& record : journal.Records())
        held.emplace_back(record.id, record.text);
    return held;
}

// A new object knows only what the file says. Open() must also return true, so each call checks
// that the file reads without damage, even after a test that damaged it earlier.
Pairs Reopened() {
    ZBRAppendJournal journal(kFile);
    EXPECT_TRUE(journal.Open());
    return Held(journal);
}

// The base fixture supplies `folders`; tests that loop over cases call its Reset() so that one
// case's files do not reach the next.
class ZBRAppendJournalTest : public zbrtest::TempAppFoldersTest {};

// Tabs separate the fields of a line and a line feed ends it, so ids and texts holding those
// bytes, or backslashes, come back only if the journal encodes them on the way out and restores
// them on the way in.
TEST_F(ZBRAppendJournalTest, RecordsOfAnyBytesComeBackInWriteOrderAfterAReopen) {
    // The strings with a NUL byte are given a length, since a plain literal would end at the NUL.
    const Pairs records = {
        {"plain", "text"},
        {"empty", ""},
        {"tab\tid", "a\tb"},
        {"feeds", "line\nfeed\r\n"},
        {"slashes", "back\\slash \\n \\t \\"},
        {std::string("nul\0id", 6), std::string("a\0b", 3)},
        {"json", "{\"jsonrpc\":\"2.0\",\"id\":2,\"params\":[\"x|1|d\",null]}\n"},
        {"utf8", "\xc3\xa9t\xc3\xa9 \xe2\x82\xac"},
    };
    {
        // The inner block destroys this journal before the file is read again, so nothing can come
        // from its memory.
        ZBRAppendJournal journal(kFile);
        EXPECT_TRUE(journal.Open());
        EXPECT_EQ(journal.Size(), 0u) << "no file is an empty journal";
        for (const auto& record : records) journal.Put(record.first, record.second);
        EXPECT_EQ(Held(journal), records);
    }
    EXPECT_EQ(Reopened(), records);
}

// Putting an id that is already held gives up its old place: a, b, c becomes b, c, a, and removing
// b leaves c, a. Remove() returns true only when it took a record out.
TEST_F(ZBRAppendJournalTest, ReplacingMovesARecordLastAndRemovalsStayRemoved) {
    {
        ZBRAppendJournal journal(kFile);
        journal.Open();
        journal.Put("a", "1");
        journal.Put("b", "2");
        journal.Put("c", "3");
        journal.Put("a", "1 again");
        EXPECT_TRUE(journal.Remove("b"));
        EXPECT_FALSE(journal.Remove("b"));
        EXPECT_FALSE(journal.Remove("never"));
        // Fatal on failure because the next line dereferences the pointer.
        ASSERT_NE(journal.Find("a"), nullptr);
        EXPECT_EQ(*journal.Find("a"), "1 again");
        EXPECT_EQ(journal.Find("b"), nullptr);
    }
    EXPECT_EQ(Reopened(), (Pairs{{"c", "3"}, {"a", "1 again"}}));
}

TEST_F(ZBRAppendJournalTest, AWriteOrRemovalAppendsOneLineAndLeavesWhatWasWritten) {
    ZBRAppendJournal journal(kFile);
    journal.Open();
    // The records are 200 bytes each, so a change that also appended any of them a second time
    // would go far past the 40-byte bounds below.
    for (int i = 0; i < 10; ++i) journal.Put("id" + std::to_string(i), std::string(200, 'x'));
    const std::string before = TempAppFolders::ReadDocument(kFile);
    journal.Put("new", "small");
    const std::string afterPut = TempAppFolders::ReadDocument(kFile);
    // Comparing the old content as a prefix shows that no earlier byte moved. It is fatal because
    // the unsigned subtraction that follows makes sense only if the file did not shrink.
    ASSERT_EQ(afterPut.compare(0, before.size(), before), 0) << "only appended";
    EXPECT_LT(afterPut.size() - before.size(), 40u) << "one line for the one record";
    journal.Remove("id3");
    const std::string afterRemove = TempAppFolders::ReadDocument(kFile);
    // The line that wrote id3 must still be there; the removal is one more line after it, not an
    // edit of the old one.
    ASSERT_EQ(afterRemove.compare(0, afterPut.size(), afterPut), 0);
    EXPECT_LT(afterRemove.size() - afterPut.size(), 40u);
}

TEST_F(ZBRAppendJournalTest, DeadLinesAreCompactedOnceTheyOutnumberTheLiveRecords) {
    Pairs kept;
    {
        // The second argument is the number of dead lines tolerated. With three live records,
        // "dead > 4" is the stricter of the two conditions for compaction.
        ZBRAppendJournal journal(kFile, 4);
        journal.Open();
        for (int i = 0; i < 3; ++i) {
            journal.Put("live" + std::to_string(i), "keep");
            kept.emplace_back("live" + std::to_string(i), "keep");
        }
        // Tracks the peak, because a compaction in the last rounds could make the final size small
        // and hide earlier growth.
        size_t largest = 0;
        for (int i = 0; i < 40; ++i) {
            // After a round neither of its lines is needed: the removal cancels the put and has
            // nothing left to cancel itself. Each round adds at least 18 bytes, so 40 rounds
            // without compaction would add at least 720 and break the 400-byte bound.
            journal.Put("gone", std::to_string(i));
            journal.Remove("gone");
            EXPECT_LE(journal.DeadLines(), 6u) << "compacted when dead > live and dead > 4";
            largest = std::max(largest, TempAppFolders::ReadDocument(kFile).size());
        }
        EXPECT_LT(largest, 400u) << "the file does not grow with the history";
        // An explicit call compacts whatever the count is, without waiting for the threshold.
        journal.Compact();
        EXPECT_EQ(journal.DeadLines(), 0u);
    }
    EXPECT_EQ(Reopened(), kept);
}

// A crash while the last line was being appended leaves any prefix of it.
TEST_F(ZBRAppendJournalTest, ALastLineCutAtAnyByteIsSkippedAndNothingIsInvented) {
    // `earlier` is what must read once the last line is lost. A lost put leaves k1 and k2. A lost
    // removal leaves k3 held as well, since that line alone said it was gone.
    const struct {
        const char* what;
        bool lastIsRemoval;
        Pairs earlier;
    } cases[] = {
        {"a record", false, {{"k1", "first"}, {"k2", "second\twith tab"}}},
        {"a removal", true, {{"k1", "first"}, {"k2", "second\twith tab"}, {"k3", "third"}}},
    };
    for (const auto& c : cases) {
        folders.Reset();
        std::string whole;
        size_t lastStart = 0;
        {
            ZBRAppendJournal journal(kFile);
            journal.Open();
            journal.Put("k1", "first");
            journal.Put("k2", "second\twith tab");
            journal.Put("k3", "third");
            // The file's size before the last append is the offset at which the last line starts.
            lastStart = TempAppFolders::ReadDocument(kFile).size();
            if (c.lastIsRemoval) {
                journal.Remove("k3");
            } else {
                // k3 is first removed and compacted away so that no older line for it remains.
                // Otherwise cutting the new line would bring back "third", and the expected
                // records would not be just k1 and k2.
                journal.Remove("k3");
                journal.Compact();
                lastStart = TempAppFolders::ReadDocument(kFile).size();
                journal.Put("k3", "third, cut short");
            }
            whole = TempAppFolders::ReadDocument(kFile);
        }
        ASSERT_GT(whole.size(), lastStart + 1) << c.what;
        // The first cut leaves the last line out entirely; the final one drops only its line feed.
        // Even then the line does not count, so a line is accepted only with its line feed.
        for (size_t cut = lastStart; cut < whole.size(); ++cut) {
            TempAppFolders::WriteDocument(kFile, whole.substr(0, cut));
            ZBRAppendJournal journal(kFile);
            // A cut last line is an expected result of a crash, not damage, so Open() still
            // returns true.
            ASSERT_TRUE(journal.Open()) << c.what << " cut at " << cut;
            EXPECT_EQ(Held(journal), c.earlier) << c.what << " cut at " << cut;
            // The cut line is gone from the file too: a new record reads back.
            journal.Put("k4", "after");
            Pairs expected = c.earlier;
            expected.emplace_back("k4", "after");
            EXPECT_EQ(Reopened(), expected) << c.what << " cut at " << cut;
        }
        EXPECT_FALSE(TempAppFolders::DocumentExists(std::string(kFile) + ".corrupt")) << c.what;
    }
}

TEST_F(ZBRAppendJournalTest, AFileCutInsideItsHeaderIsAnEmptyJournal) {
    // The header is 19 bytes with its line feed, so the cuts run from one byte to the full text
    // without the line feed. Each must open without reporting damage.
    for (size_t cut = 1; cut < 19; ++cut) {
        TempAppFolders::WriteDocument(kFile, std::string("ZBRAppendJournal 1\n").substr(0, cut));
        EXPECT_EQ(Reopened(), Pairs{}) << cut;
    }
}

// The suffix picks the side file: one holds damaged lines on their own, the other a damaged file
// as a whole.
std::string Aside(const char* suffix) {
    return TempAppFolders::ReadDocument(std::string(kFile) + suffix);
}

// A line damaged anywhere but at the end loses that line only: it is kept
// aside on its own, every line before and after it still reads, and the file
// is written anew without it.
TEST_F(ZBRAppendJournalTest, ADamagedLineIsSkippedAndKeptAsideAndEveryOtherLineIsKept) {
    // `damage` takes the file's text and returns the altered text. `aside` is compared only as a
    // prefix, so a case need not spell out the field after the last tab.
    const struct {
        const char* what;
        std::function<std::string(std::string)> damage;
        Pairs kept;
        std::string aside;  // the damaged-lines file
    } cases[] = {
        {"a byte changed in a middle record",
         [](std::string text) {
             // The line keeps its kind, id and number of fields, so only a check over its content
             // can reveal the change.
             text[text.find("second")] = 'S';
             return text;
         },
         {{"k1", "first"}, {"k3", "third"}},
         "P\tk2\tSecond\t"},
        {"a middle line cut short",
         [](std::string text) {
             // Keeps "se" and the line feed and drops what lies between, giving "P\tk2\tse". With
             // the line feed still there, the k3 line stays separate and readable.
             const size_t at = text.find("second");
             return text.erase(at + 2, text.find('\n', at) - at - 2);
         },
         {{"k1", "first"}, {"k3", "third"}},
         "P\tk2\tse"},
        {"a line of an unknown kind",
         [](std::string text) { return text.insert(text.find('\n') + 1, "X\tid\t00000000\n"); },
         {{"k1", "first"}, {"k2", "second"}, {"k3", "third"}},
         "X\tid\t00000000\n"},
        {"junk appended, line feeds and all",
         [](std::string text) { return text + "\x01\x02junk\n\xff\xfe\n"; },
         {{"k1", "first"}, {"k2", "second"}, {"k3", "third"}},
         "\x01\x02junk\n\xff\xfe\n"},
        {"the header damaged",
         [](std::string text) {
             // Index 3 is the first "A" of the header. The header is then set aside like any other
             // damaged line, and the records after it still read.
             text[3] = 'X';
             return text;
         },
         {{"k1", "first"}, {"k2", "second"}, {"k3", "third"}},
         "ZBRXppendJournal 1\n"},
        {"a removal damaged (its record comes back)",
         [](std::string text) {
             // Turns the id k2 into q2. The line is refused instead of being taken as a removal of
             // q2, so k2 returns to its old place between k1 and k3.
             text[text.find("R\tk2") + 2] = 'q';
             return text;
         },
         {{"k1", "first"}, {"k2", "second"}, {"k3", "third"}},
         "R\tq2\t"},
    };
    for (const auto& c : cases) {
        folders.Reset();
        {
            ZBRAppendJournal journal(kFile);
            journal.Open();
            journal.Put("k1", "first");
            journal.Put("k2", "second");
            journal.Put("k3", "third");
            // The case is recognised by the word "removal" in its description. Without that word
            // no removal line would be written, and the case's search for "R\tk2" would find
            // nothing.
            if (std::string(c.what).find("removal") != std::string::npos) journal.Remove("k2");
        }
        TempAppFolders::WriteDocument(kFile, c.damage(TempAppFolders::ReadDocument(kFile)));
        ZBRAppendJournal journal(kFile);
        // False means something was set aside, not that the journal is unusable: the other records
        // are held, and later changes reach the file.
        EXPECT_FALSE(journal.Open()) << c.what;
        EXPECT_EQ(Held(journal), c.kept) << c.what;
        EXPECT_EQ(Aside(zobrin::ZBRFileSaverAdapter::kDamagedLinesSuffix).compare(0, c.aside.size(), c.aside),
                  0)
            << c.what << ": " << Aside(zobrin::ZBRFileSaverAdapter::kDamagedLinesSuffix);
        // Setting lines aside one by one must not also set the whole file aside.
        EXPECT_FALSE(TempAppFolders::DocumentExists(std::string(kFile) +
                                                    zobrin::ZBRFileSaverAdapter::kDamagedFileSuffix))
            << c.what;
        journal.Put("fresh", "start");
        Pairs after = c.kept;
        after.emplace_back("fresh", "start");
        EXPECT_EQ(Reopened(), after) << c.what << ": the damage is gone from the file";
    }
}

TEST_F(ZBRAppendJournalTest, AFileInWhichNothingReadsIsKeptAsideWholeAndTheJournalStartsEmpty) {
    // The second text has a length because it holds a NUL. The third has lines of the right shape,
    // but their last field does not match their content, so shape alone is not enough.
    for (const std::string& damaged :
         {std::string("{\"queue\":[1,2]}\n"), std::string("\xff\xfe\x00\x01 no line feed", 15),
          std::string("P\tk1\tfirst\t00000000\nR\tk1\tffffffff\n")}) {
        folders.Reset();
        TempAppFolders::WriteDocument(kFile, damaged);
        ZBRAppendJournal journal(kFile);
        EXPECT_FALSE(journal.Open()) << damaged;
        EXPECT_EQ(journal.Size(), 0u) << damaged;
        // The whole file is compared here, not a prefix: every byte must survive.
        EXPECT_EQ(Aside(zobrin::ZBRFileSaverAdapter::kDamagedFileSuffix), damaged);
        journal.Put("fresh", "start");
        EXPECT_EQ(Reopened(), (Pairs{{"fresh", "start"}})) << damaged;
    }
}

// A file that is there but cannot be read is never written over: the
// journal holds its records in memory; once the file reads and the owner
// tries it again, what it held and what the memory holds are both written.
TEST_F(ZBRAppendJournalTest, AFileThatCannotBeReadIsNeverWrittenOverAndTakenInOnceItReads) {
    const std::string path = TempAppFolders::DocumentsPath() + "/" + kFile;
    // Neither item is a regular file. Opening a pipe for reading normally waits for a writer, so
    // the journal must not get stuck there. ASSERT_EQ inside a lambda leaves only the lambda, not
    // the test.
    const struct {
        const char* what;
        std::function<void()> block;
        std::function<void()> unblock;
    } cases[] = {
        {"a folder in its place", [&] { ASSERT_EQ(mkdir(path.c_str(), 0755), 0); },
         [&] { ASSERT_EQ(rmdir(path.c_str()), 0); }},
        {"a pipe in its place", [&] { ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); },
         [&] { ASSERT_EQ(unlink(path.c_str()), 0); }},
    };
    for (const auto& c : cases) {
        folders.Reset();
        c.block();
        ZBRAppendJournal journal(kFile);
        // Created before Open() so that the message logged there is counted too.
        engine::hosttest::LogCapture log;
        EXPECT_FALSE(journal.Open()) << c.what;
        EXPECT_FALSE(journal.IsOnFile()) << c.what;
        // Each of these changes, and the compaction, would normally write to the file. Here they
        // may alter only the memory, and may not log the problem again.
        journal.Put("k1", "first");
        journal.Put("k2", "second");
        journal.Remove("k1");
        journal.Compact();
        EXPECT_EQ(Held(journal), (Pairs{{"k2", "second"}})) << c.what << ": held in memory";
        const std::vector<std::string> lines = log.lines();
        EXPECT_EQ(
            std::count_if(lines.begin(), lines.end(),
                          [](const std::string& line) { return line.find(kFile) != std::string::npos; }),
            1)
            << c.what << ": said once";
        // lstat looks at the item itself without following a link; if it were now a regular file,
        // the journal would have replaced it.
        struct stat st;
        ASSERT_EQ(lstat(path.c_str(), &st), 0) << c.what;
        EXPECT_FALSE(S_ISREG(st.st_mode)) << c.what << ": left as it is";
        EXPECT_FALSE(TempAppFolders::DocumentExists(std::string(kFile) +
                                                    zobrin::ZBRFileSaverAdapter::kDamagedFileSuffix))
            << c.what;

        // What a file written meanwhile holds is kept beside the memory's records.
        c.unblock();
        {
            ZBRAppendJournal other(kFile);
            other.Open();
            other.Put("k0", "on file");
            other.Put("k2", "older");
        }
        // Both sides know k2, and the memory's "second" wins over the file's "older". Records
        // found only in the file come first, so k0 stands before k2.
        EXPECT_TRUE(journal.RetryFile()) << c.what;
        EXPECT_TRUE(journal.IsOnFile()) << c.what;
        // A change after the retry must reach the file as usual, which Reopened() confirms below.
        journal.Put("k3", "third");
        const Pairs all = {{"k0", "on file"}, {"k2", "second"}, {"k3", "third"}};
        EXPECT_EQ(Held(journal), all) << c.what;
        EXPECT_EQ(Reopened(), all) << c.what;
    }
}

TEST_F(ZBRAppendJournalTest, RecordsTheOwnerCannotUseAreKeptAsideAndTheOthersStay) {
    {
        ZBRAppendJournal journal(kFile);
        journal.Open();
        journal.Put("k1", "first");
        journal.Put("k2", "not what the owner expects");
        journal.Put("k3", "third");
        // An id that is not held is passed over and does not stop the others from being set aside.
        journal.KeepRecordsAside({"k2", "no such id"});
        EXPECT_EQ(Held(journal), (Pairs{{"k1", "first"}, {"k3", "third"}}));
    }
    EXPECT_EQ(Reopened(), (Pairs{{"k1", "first"}, {"k3", "third"}}));
    EXPECT_NE(Aside(zobrin::ZBRFileSaverAdapter::kDamagedLinesSuffix).find("not what the owner"),
              std::string::npos);
}

TEST_F(ZBRAppendJournalTest, AFileRemovedUnderTheJournalIsWrittenAgainWholeAtTheNextChange) {
    {
        ZBRAppendJournal journal(kFile);
        journal.Open();
        journal.Put("k1", "first");
        journal.Put("k2", "second");
        // Deleted without telling the journal. Appending only k3 would then create a file without
        // k1 and k2, so the next change has to write every record held.
        zobrin::ZBRFileSaverAdapter::RemoveFileInDocuments(kFile);
        journal.Put("k3", "third");
    }
    EXPECT_EQ(Reopened(), (Pairs{{"k1", "first"}, {"k2", "second"}, {"k3", "third"}}));
    EXPECT_FALSE(TempAppFolders::DocumentExists(std::string(kFile) + ".corrupt"));
}

// An append the file saver could not finish while the game ran (a full
// disk; it reports nothing) leaves the file short of a line at any byte of
// it: the next change writes the file again whole instead of gluing its line
// to the cut one, and every record held comes back.
TEST_F(ZBRAppendJournalTest, AnAppendLeftUnfinishedIsWrittenAgainWholeAtTheNextChange) {
    // This first run only yields the bytes and the start of the k2 line; the loop repeats the same
    // puts and shortens the file to each length in turn.
    std::string whole;
    size_t lastStart = 0;
    {
        ZBRAppendJournal journal(kFile);
        journal.Open();
        journal.Put("k1", "first");
        lastStart = TempAppFolders::ReadDocument(kFile).size();
        journal.Put("k2", "second");
        whole = TempAppFolders::ReadDocument(kFile);
    }
    for (size_t cut = lastStart; cut < whole.size(); ++cut) {
        folders.Reset();
        ZBRAppendJournal journal(kFile);
        journal.Open();
        journal.Put("k1", "first");
        journal.Put("k2", "second");
        // The file is cut while the journal is open and still holds k2. Unlike after a crash, the
        // record is not lost, because the memory can supply it again.
        TempAppFolders::WriteDocument(kFile, whole.substr(0, cut));
        journal.Put("k3", "third");
        EXPECT_EQ(Reopened(), (Pairs{{"k1", "first"}, {"k2", "second"}, {"k3", "third"}}))
            << "cut at " << cut;
        EXPECT_FALSE(TempAppFolders::DocumentExists(std::string(kFile) +
                                                    zobrin::ZBRFileSaverAdapter::kDamagedFileSuffix))
            << "cut at " << cut;
    }
}

TEST_F(ZBRAppendJournalTest, ARecordTheOwnerCannotUseKeepsTheFileAside) {
    {
        ZBRAppendJournal journal(kFile);
        journal.Open();
        journal.Put("k1", "not what the owner expects");
        // The line itself is undamaged; it is the owner who rejects it. The content moves to the
        // side file, and both the journal and its file then hold no records.
        journal.KeepAsideAndClear();
        EXPECT_EQ(journal.Size(), 0u);
    }
    EXPECT_NE(TempAppFolders::ReadDocument(std::string(kFile) + ".corrupt").find("not what the owner"),
              std::string::npos);
    EXPECT_EQ(Reopened(), Pairs{});
}

}  // namespace
