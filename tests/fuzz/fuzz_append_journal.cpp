// Feeds the append journal a file of its folder, either arbitrary bytes or
// records written by the journal itself (any bytes in ids and texts) with
// one byte changed anywhere, and opens it, as a start does. Whatever the file
// holds, nothing may end the program; what was read comes back whole after a
// change and a reopen, the damage gone from the file; and a journal it wrote
// itself reads every record back but the one or two whose lines the changed
// byte fell in.
#include "engine/FileUtilsControl.h"
#include "engine/LogCapture.h"
#include "framework/core/ZBRAppendJournal.h"

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using zobrin::ZBRAppendJournal;
using Pairs = std::vector<std::pair<std::string, std::string>>;

const char kFile[] = "Fuzz.journal";
std::string g_documents;

void WriteDocument(const std::string& name, const std::string& bytes) {
    std::ofstream out(g_documents + "/" + name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) std::abort();
}

std::string ReadDocument(const std::string& name) {
    std::ifstream in(g_documents + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Clean() {
    for (const char* suffix : {"", ".corrupt", ".corrupt-lines"})
        std::remove((g_documents + "/" + kFile + suffix).c_str());
}

Pairs Held(const ZBRAppendJournal& journal) {
    Pairs held;
    for (const ZBRAppendJournal::Record& record : journal.Records())
        held.emplace_back(record.id, record.text);
    return held;
}

bool Setup() {
    char pattern[] = "/tmp/zbr-fuzz-journal-XXXXXX";
    if (!mkdtemp(pattern)) std::abort();
    g_documents = pattern;
    engine::hosttest::setDocumentsPath(g_documents);
    engine::hosttest::setLogSink([](const std::string&) {});
    return true;
}

// Records from the bytes: fields split at 0xff, taken two by two.
Pairs RecordsOf(const std::string& bytes) {
    std::vector<std::string> fields(1);
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) == 0xff)
            fields.emplace_back();
        else
            fields.back() += c;
    }
    Pairs records;
    for (size_t i = 0; i + 1 < fields.size(); i += 2) records.emplace_back(fields[i], fields[i + 1]);
    return records;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = Setup();
    (void)ready;
    if (size < 3) return 0;
    Clean();
    const bool written = data[0] & 1;
    const size_t at = (static_cast<size_t>(data[1]) << 8) | data[2];
    const std::string bytes(reinterpret_cast<const char*>(data) + 3, size - 3);

    Pairs records;
    if (written) {
        {
            ZBRAppendJournal journal(kFile);
            journal.Open();
            for (const auto& record : RecordsOf(bytes)) journal.Put(record.first, record.second);
            records = Held(journal);
        }
        std::string file = ReadDocument(kFile);
        if (!file.empty()) file[at % file.size()] ^= static_cast<char>(data[0] | 1);
        WriteDocument(kFile, file);
    } else {
        WriteDocument(kFile, bytes);
    }

    Pairs held;
    {
        ZBRAppendJournal journal(kFile);
        journal.Open();
        held = Held(journal);
        std::map<std::string, int> ids;
        for (const auto& record : held)
            if (++ids[record.first] > 1) std::abort();
        journal.Put("fuzz\n\t\\id", bytes);
    }
    if (written) {
        // One changed byte touches one line, or joins two (a line feed changed):
        // every other record still reads.
        size_t lost = 0;
        for (const auto& record : records) {
            bool found = false;
            for (const auto& kept : held) found = found || kept == record;
            if (!found) ++lost;
        }
        if (lost > 2) std::abort();
    }
    Pairs expected;
    for (const auto& record : held)
        if (record.first != "fuzz\n\t\\id") expected.push_back(record);
    expected.emplace_back("fuzz\n\t\\id", bytes);
    ZBRAppendJournal reopened(kFile);
    if (!reopened.Open()) std::abort();
    if (Held(reopened) != expected) std::abort();
    return 0;
}
