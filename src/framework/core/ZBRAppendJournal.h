// A list of records kept in one file of the documents folder by appending:
// each record is an opaque text under an id, and writing one or marking one
// removed appends one line, so both cost what the record costs, not what the
// file holds. Now and then (when the dead lines outnumber the live records
// and exceed a small number) the live records are written anew in one
// replacing save. Every change reaches the file before its call returns, so
// what a caller does next (sending a request, say) happens after it is kept.
//
// Reading back: a last line cut short by a crash mid-write is skipped (it
// was never complete, so nothing of it is read), and the file is written
// anew without it. A line damaged anywhere else is skipped and kept aside on
// its own (appended to the file's name plus
// ZBRFileSaverAdapter::kDamagedLinesSuffix); every line that reads is kept.
// Only a file in which nothing reads is kept aside whole (under its name plus
// ZBRFileSaverAdapter::kDamagedFileSuffix), the journal starting empty. A
// file that is there but cannot be read (a folder in its place, no
// permission, a read error) is never written over: the journal says so and
// holds its records in memory, until the next Open or until its owner tries
// the file again (RetryFile). A file removed under the journal, or one
// that does not hold what the journal wrote (an append the file saver could
// not finish, on a full disk, which it does not report), is written again,
// whole, at the next change, so the next line never lands after a cut one.
// Main thread; the object owns its records, the file is the caller's choice
// of name.
//
//   ZBRAppendJournal journal("Queue.journal");
//   journal.Open();
//   journal.Put("a1", "text");      // kept before it returns
//   journal.Remove("a1");
#pragma once

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

namespace zobrin {

class ZBRAppendJournal {
public:
    struct Record {
        std::string id;
        std::string text;
    };
    // Dead lines beyond this many (and beyond the live count) start a compaction.
    static constexpr size_t kDefaultCompactAfter = 16;

    explicit ZBRAppendJournal(std::string fileName, size_t compactAfter = kDefaultCompactAfter);

    // Reads the file (a missing one is an empty journal). False when not all
    // of it was read: damaged lines were kept aside (the rest is held), the
    // whole file was (the journal is empty), or it cannot be read (the
    // journal is empty, in memory). Reading again forgets what was held in
    // memory.
    bool Open();
    bool IsOpen() const { return m_open; }
    // Whether the records are kept in the file (false while it cannot be read).
    bool IsOnFile() const { return !m_inMemory; }
    // While the file cannot be read: reads it again, and when it reads, holds
    // what it has with the records kept in memory on top (the memory's
    // record wins for an id in both) and writes them all to it. True when it
    // did (Records() may then hold more). For an owner whose ids made in
    // memory cannot meet the file's; any other finds the file at its next
    // Open, nothing of it lost.
    bool RetryFile();
    // Replacing saves are flushed to disk before they take the file's place,
    // so a power cut never leaves a file short of what it held. Appends are
    // not: the owner flushes (ZBRFileSaverAdapter::FlushFileToDisk) before it
    // acts on what it appended.
    void SaveDurably() { m_durable = true; }
    const std::string& FileName() const { return m_fileName; }

    // The live records, oldest write first.
    const std::list<Record>& Records() const { return m_records; }
    size_t Size() const { return m_records.size(); }
    // The record's text, or null.
    const std::string* Find(const std::string& id) const;

    // Adds the record, or replaces the one with the same id (which then
    // counts as written last). Any bytes may be in the id and the text.
    void Put(const std::string& id, const std::string& text);
    // False when no record has the id.
    bool Remove(const std::string& id);
    // Writes only the live records, in one replacing save.
    void Compact();
    // Holds exactly these records (ids unique, oldest first), written in one
    // replacing save.
    void Replace(std::list<Record> records);
    // Keeps a copy of the file aside as damaged (the caller found a record it
    // cannot use); the records and the file stay as they are, for the caller
    // to Replace in one save, so a crash between the two loses nothing.
    void KeepAside();
    // Keeps the file aside as KeepAside does and starts empty.
    void KeepAsideAndClear();
    // Drops the records the owner cannot use, each kept aside as a damaged
    // line, the file written anew without them.
    void KeepRecordsAside(const std::vector<std::string>& ids);

    // Lines in the file that no longer hold a live record.
    size_t DeadLines() const { return m_lines - m_records.size(); }

private:
    // Reads the file's text; false when nothing of it could be used.
    bool Read(const std::string& content);
    // Appends the lines, as read, to the damaged-lines file.
    void KeepLinesAside(const std::vector<std::string>& lines);
    void Save(const std::string& content);
    void Append(const std::string& line);
    // Whether the file holds exactly the bytes the journal wrote to it, as far
    // as its size tells.
    bool FileIsAsWritten() const;
    void CompactWhenWorthIt();
    void Clear();

    std::string m_fileName;
    size_t m_compactAfter;
    bool m_open = false;
    bool m_inMemory = false;  // the file cannot be read: nothing is written to it
    bool m_durable = false;
    bool m_hasHeader = false;  // the file begins with its header line
    size_t m_lines = 0;        // record lines in the file (puts and removals)
    size_t m_bytes = 0;        // what the file holds when every write went through
    std::list<Record> m_records;
    std::unordered_map<std::string, std::list<Record>::iterator> m_index;
};

}  // namespace zobrin
