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
// anew without it. A file damaged anywhere else is kept aside (under its
// name plus ZBRFileSaverAdapter::kDamagedFileSuffix) and the journal starts
// empty. A file removed under the journal, or one that does not hold what
// the journal wrote (an append the file saver could not finish, on a full
// disk, which it does not report), is written again, whole, at the next
// change, so the next line never lands after a cut one. Main thread; the
// object owns its records, the file is the caller's choice of name.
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

    // Reads the file (a missing one is an empty journal). False when the file
    // was damaged: it has been kept aside and the journal is empty. Reading
    // again forgets what was held in memory.
    bool Open();
    bool IsOpen() const { return m_open; }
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

    // Lines in the file that no longer hold a live record.
    size_t DeadLines() const { return m_lines - m_records.size(); }

private:
    void Append(const std::string& line);
    // Whether the file holds exactly the bytes the journal wrote to it, as far
    // as its size tells.
    bool FileIsAsWritten() const;
    void CompactWhenWorthIt();
    void Clear();

    std::string m_fileName;
    size_t m_compactAfter;
    bool m_open = false;
    bool m_hasHeader = false;  // the file begins with its header line
    size_t m_lines = 0;        // record lines in the file (puts and removals)
    size_t m_bytes = 0;        // what the file holds when every write went through
    std::list<Record> m_records;
    std::unordered_map<std::string, std::list<Record>::iterator> m_index;
};

}  // namespace zobrin
