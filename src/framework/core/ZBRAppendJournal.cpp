#include "framework/core/ZBRAppendJournal.h"

#include "engine/Log.h"
#include "framework/core/ZBRFileSaverAdapter.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

namespace zobrin {

namespace {

// The file's first line; a later layout would change the number.
constexpr char kHeader[] = "ZBRAppendJournal 1";
constexpr char kPut = 'P';
constexpr char kRemoved = 'R';

// Lines are separated by line feeds and fields by tabs, so neither may stand
// in an id or a text as itself; nor may a NUL, which the file saver's texts
// cannot carry.
std::string Escaped(const std::string& text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\0':
                out += "\\0";
                break;
            default:
                out += c;
        }
    }
    return out;
}

bool Unescaped(const std::string& text, std::string* out) {
    out->clear();
    out->reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            *out += text[i];
            continue;
        }
        if (++i == text.size()) return false;
        switch (text[i]) {
            case '\\':
                *out += '\\';
                break;
            case 'n':
                *out += '\n';
                break;
            case 'r':
                *out += '\r';
                break;
            case 't':
                *out += '\t';
                break;
            case '0':
                *out += '\0';
                break;
            default:
                return false;
        }
    }
    return true;
}

// FNV-1a over the line's fields: a line damaged in place no longer matches.
std::string Checksum(const std::string& text) {
    uint32_t hash = 2166136261u;
    for (unsigned char c : text) hash = (hash ^ c) * 16777619u;
    char digits[9];
    snprintf(digits, sizeof digits, "%08x", hash);
    return digits;
}

std::string Line(char kind, const std::string& id, const std::string* text) {
    std::string fields(1, kind);
    fields += '\t';
    fields += Escaped(id);
    if (text) {
        fields += '\t';
        fields += Escaped(*text);
    }
    return fields + '\t' + Checksum(fields) + '\n';
}

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) return fields;
        start = tab + 1;
    }
}

struct ParsedLine {
    bool put = false;
    std::string id;
    std::string text;
};

bool ParseLine(const std::string& line, ParsedLine* parsed) {
    const std::vector<std::string> fields = Fields(line);
    if (fields.size() < 3 || fields[0].size() != 1) return false;
    parsed->put = fields[0][0] == kPut;
    if (parsed->put ? fields.size() != 4 : (fields[0][0] != kRemoved || fields.size() != 3)) return false;
    const size_t sumAt = line.rfind('\t');
    if (Checksum(line.substr(0, sumAt)) != fields.back()) return false;
    if (!Unescaped(fields[1], &parsed->id)) return false;
    return !parsed->put || Unescaped(fields[2], &parsed->text);
}

}  // namespace

ZBRAppendJournal::ZBRAppendJournal(std::string fileName, size_t compactAfter)
    : m_fileName(std::move(fileName)), m_compactAfter(compactAfter) {}

void ZBRAppendJournal::Clear() {
    m_records.clear();
    m_index.clear();
    m_lines = 0;
    m_bytes = 0;
    m_hasHeader = false;
}

bool ZBRAppendJournal::Open() {
    Clear();
    m_open = true;
    m_inMemory = false;
    std::string content;
    switch (ZBRFileSaverAdapter::ReadFileInDocuments(m_fileName, &content)) {
        case ZBRFileSaverAdapter::ReadOutcome::kMissing:
            return true;
        case ZBRFileSaverAdapter::ReadOutcome::kUnreadable:
            engine::log("[ZBRAppendJournal] %s cannot be read: left as it is, records kept in memory",
                        m_fileName.c_str());
            m_inMemory = true;
            return false;
        case ZBRFileSaverAdapter::ReadOutcome::kRead:
            break;
    }
    if (content.empty()) {
        // A file the journal made always holds its header.
        engine::log("[ZBRAppendJournal] %s is empty", m_fileName.c_str());
        return true;
    }
    return Read(content);
}

bool ZBRAppendJournal::Read(const std::string& content) {
    std::vector<std::string> damaged;
    size_t read = 0;  // record lines read
    bool torn = false;
    bool junkAtEnd = false;
    size_t start = 0;
    while (start < content.size()) {
        const size_t end = content.find('\n', start);
        if (end == std::string::npos) {
            // The last write stopped before its line feed: it never finished,
            // so none of it counts. A header cut short is the same.
            const std::string rest = content.substr(start);
            torn = true;
            junkAtEnd = !m_hasHeader && read == 0 && std::string(kHeader).compare(0, rest.size(), rest) != 0;
            break;
        }
        std::string line = content.substr(start, end - start);
        const bool first = start == 0;
        start = end + 1;
        if (first && line == kHeader) {
            m_hasHeader = true;
            continue;
        }
        ParsedLine parsed;
        if (!ParseLine(line, &parsed)) {
            damaged.push_back(std::move(line));
            continue;
        }
        ++read;
        auto found = m_index.find(parsed.id);
        if (found != m_index.end()) {
            m_records.erase(found->second);
            m_index.erase(found);
        }
        if (parsed.put) {
            m_records.push_back(Record{parsed.id, std::move(parsed.text)});
            m_index[m_records.back().id] = std::prev(m_records.end());
        }
    }
    m_lines = read;
    if (!m_hasHeader && read == 0 && (!damaged.empty() || junkAtEnd)) {
        // Nothing in it is the journal's: another file, or damaged beyond reading.
        const std::string aside = ZBRFileSaverAdapter::KeepDamagedFileAside(m_fileName, content);
        engine::log("[ZBRAppendJournal] %s holds nothing that reads: kept as %s, starting empty",
                    m_fileName.c_str(), aside.c_str());
        Clear();
        Compact();
        return false;
    }
    if (!damaged.empty()) {
        KeepLinesAside(damaged);
        engine::log("[ZBRAppendJournal] %s: %zu damaged lines skipped and kept in %s%s, %zu records kept",
                    m_fileName.c_str(), damaged.size(), m_fileName.c_str(),
                    ZBRFileSaverAdapter::kDamagedLinesSuffix, m_records.size());
    }
    m_bytes = content.size();
    // Appending after a cut line would glue the next record to it, and a
    // damaged line left in place would be read as damage again.
    if (torn || !damaged.empty() || !m_hasHeader) Compact();
    return damaged.empty();
}

void ZBRAppendJournal::KeepLinesAside(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    const std::string aside = m_fileName + ZBRFileSaverAdapter::kDamagedLinesSuffix;
    // Appended: lines kept at an earlier start stay.
    ZBRFileSaverAdapter::AppendContentToFileInDocuments(aside, text);
    if (m_durable) ZBRFileSaverAdapter::FlushFileToDisk(ZBRFileSaverAdapter::GetFilePathInDocuments(aside));
}

bool ZBRAppendJournal::RetryFile() {
    if (!m_inMemory) return false;
    // Said once, when it was opened: a look, then a read only once it reads.
    std::string content;
    if (ZBRFileSaverAdapter::ReadFileInDocuments(m_fileName, &content) ==
        ZBRFileSaverAdapter::ReadOutcome::kUnreadable)
        return false;
    ZBRAppendJournal onFile(m_fileName, m_compactAfter);
    onFile.m_durable = m_durable;
    onFile.Open();
    if (onFile.m_inMemory) return false;
    std::list<Record> held = std::move(onFile.m_records);
    for (Record& record : m_records) held.push_back(std::move(record));
    engine::log("[ZBRAppendJournal] %s can be read again: %zu records written to it", m_fileName.c_str(),
                held.size());
    m_inMemory = false;
    Replace(std::move(held));
    return true;
}

const std::string* ZBRAppendJournal::Find(const std::string& id) const {
    auto found = m_index.find(id);
    return found == m_index.end() ? nullptr : &found->second->text;
}

void ZBRAppendJournal::Put(const std::string& id, const std::string& text) {
    if (!m_open) Open();
    if (!m_inMemory) Append(Line(kPut, id, &text));
    auto found = m_index.find(id);
    if (found != m_index.end()) m_records.erase(found->second);
    m_records.push_back(Record{id, text});
    m_index[id] = std::prev(m_records.end());
    CompactWhenWorthIt();
}

bool ZBRAppendJournal::Remove(const std::string& id) {
    if (!m_open) Open();
    auto found = m_index.find(id);
    if (found == m_index.end()) return false;
    if (!m_inMemory) Append(Line(kRemoved, id, nullptr));
    m_records.erase(found->second);
    m_index.erase(found);
    CompactWhenWorthIt();
    return true;
}

bool ZBRAppendJournal::FileIsAsWritten() const {
    struct stat st;
    const std::string path = ZBRFileSaverAdapter::GetFilePathInDocuments(m_fileName);
    return stat(path.c_str(), &st) == 0 && static_cast<size_t>(st.st_size) == m_bytes;
}

void ZBRAppendJournal::Append(const std::string& line) {
    // The documents folder can be emptied under a running game (an account
    // deletion does it): the live records are written again before the line,
    // or the file would start without its header and be read as damaged.
    // The same goes for a file an earlier append left cut short (a full
    // disk): a line appended after the cut one would join it into a line
    // that reads as damage, and the whole file would be kept aside.
    if (m_hasHeader && !FileIsAsWritten()) Compact();
    // The file saver writes and closes the file before it returns.
    if (m_hasHeader) {
        ZBRFileSaverAdapter::AppendContentToFileInDocuments(m_fileName, line);
        m_bytes += line.size();
    } else {
        const std::string first = std::string(kHeader) + "\n" + line;
        ZBRFileSaverAdapter::AppendContentToFileInDocuments(m_fileName, first);
        m_bytes += first.size();
        m_hasHeader = true;
    }
    ++m_lines;
}

void ZBRAppendJournal::CompactWhenWorthIt() {
    if (m_inMemory) return;
    const size_t dead = DeadLines();
    if (dead > m_records.size() && dead > m_compactAfter) Compact();
}

void ZBRAppendJournal::Compact() {
    // Never over a file that could not be read: it may hold what nobody read.
    if (m_inMemory) return;
    std::string content = std::string(kHeader) + "\n";
    for (const Record& record : m_records) content += Line(kPut, record.id, &record.text);
    Save(content);
    m_hasHeader = true;
    m_lines = m_records.size();
    m_bytes = content.size();
}

void ZBRAppendJournal::Save(const std::string& content) {
    // Replaced whole (written aside, then moved over the old file), so a
    // crash leaves either the old file or the new one.
    if (m_durable && ZBRFileSaverAdapter::SaveFileContentToDocumentsDurably(m_fileName, content)) return;
    ZBRFileSaverAdapter::SaveFileContentToDocuments(m_fileName, content, false);
    if (m_durable)
        ZBRFileSaverAdapter::FlushFileToDisk(ZBRFileSaverAdapter::GetFilePathInDocuments(m_fileName));
}

void ZBRAppendJournal::Replace(std::list<Record> records) {
    const bool inMemory = m_inMemory;
    Clear();
    m_open = true;
    m_inMemory = inMemory;
    m_records = std::move(records);
    for (auto it = m_records.begin(); it != m_records.end();) {
        auto next = std::next(it);
        auto found = m_index.find(it->id);
        // A repeated id keeps its last record, as writing them in turn would.
        if (found != m_index.end()) m_records.erase(found->second);
        m_index[it->id] = it;
        it = next;
    }
    Compact();
}

void ZBRAppendJournal::KeepAside() {
    std::string content;
    // Nothing of a file that cannot be read can be kept, and it is not moved either.
    if (ZBRFileSaverAdapter::ReadFileInDocuments(m_fileName, &content) !=
        ZBRFileSaverAdapter::ReadOutcome::kRead)
        return;
    ZBRFileSaverAdapter::KeepDamagedFileAside(m_fileName, content);
}

void ZBRAppendJournal::KeepAsideAndClear() {
    const bool inMemory = m_inMemory;
    KeepAside();
    Clear();
    m_open = true;
    m_inMemory = inMemory;
    Compact();
}

void ZBRAppendJournal::KeepRecordsAside(const std::vector<std::string>& ids) {
    std::vector<std::string> lines;
    for (const std::string& id : ids) {
        auto found = m_index.find(id);
        if (found == m_index.end()) continue;
        lines.push_back(Line(kPut, id, &found->second->text));
        lines.back().pop_back();  // its line feed
        m_records.erase(found->second);
        m_index.erase(found);
    }
    if (lines.empty()) return;
    if (!m_inMemory) KeepLinesAside(lines);
    Compact();
}

}  // namespace zobrin
