// Feeds the server outbox its journal, either arbitrary bytes or records
// written by the journal itself (entries and key reserves of any text, so
// their checksums hold) with one byte changed anywhere, and starts the outbox
// from it, as a launch does. Whatever the file holds, nothing may throw or
// end the program; a new entry never takes the key of an entry read back;
// and after a restart the outbox holds what it read plus the new entry.
#include "engine/AutoreleasePool.h"
#include "engine/FileUtilsControl.h"
#include "engine/LogCapture.h"
#include "framework/core/ZBRAppendJournal.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "net/jsonrpc/ServerOutbox.h"

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using zobrin::ServerOutbox;

std::string g_documents;

void Clean() {
    for (const char* suffix : {"", ".corrupt", ".corrupt-lines"})
        std::remove((g_documents + "/" + ServerOutbox::kFileName + suffix).c_str());
}

bool Setup() {
    char pattern[] = "/tmp/zbr-fuzz-outbox-XXXXXX";
    if (!mkdtemp(pattern)) std::abort();
    g_documents = pattern;
    engine::hosttest::setDocumentsPath(g_documents);
    engine::hosttest::setLogSink([](const std::string&) {});
    return true;
}

std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (const ServerOutbox::Entry& entry : ServerOutbox::GetInstance()->GetEntries())
        keys.push_back(entry.key);
    return keys;
}

// Records from the bytes: fields split at 0xff, taken two by two; an id
// starting "#" is the install record's, a text starting "{" an entry's
// fields around the given body.
void WriteRecords(const std::string& bytes) {
    std::vector<std::string> fields(1);
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) == 0xff)
            fields.emplace_back();
        else
            fields.back() += c;
    }
    zobrin::ZBRAppendJournal journal(ServerOutbox::kFileName);
    journal.Open();
    for (size_t i = 0; i + 1 < fields.size(); i += 2) {
        const std::string& id = fields[i];
        const std::string& text = fields[i + 1];
        if (!id.empty() && id[0] == '#')
            journal.Put("#install", text);
        else if (!text.empty() && text[0] == '{')
            journal.Put(id, R"({"player":"","kind":"k","method":"M.m","body":")" + text.substr(1) + "\"}");
        else
            journal.Put(id, text);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = Setup();
    (void)ready;
    if (size < 3) return 0;
    Clean();
    ServerOutbox* outbox = ServerOutbox::GetInstance();
    outbox->ResetForTesting();
    const bool written = data[0] & 1;
    const size_t at = (static_cast<size_t>(data[1]) << 8) | data[2];
    const std::string bytes(reinterpret_cast<const char*>(data) + 3, size - 3);
    const std::string path = g_documents + "/" + ServerOutbox::kFileName;
    if (written) {
        WriteRecords(bytes);
        std::ifstream in(path, std::ios::binary);
        std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        if (!file.empty() && (data[0] & 2)) file[at % file.size()] ^= static_cast<char>(data[0] | 1);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << file;
    } else {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }

    outbox->ResetForTesting();
    outbox->SetSenderForTesting([](const ServerOutbox::Entry&) { return false; });
    std::vector<std::string> keys = Keys();
    // Nobody is signed in: the new entry waits with the others.
    const std::string key = outbox->Send("k", "M.m", std::string("p"), zobrin::JSONRPCClient::kParamsEnd);
    for (const std::string& read : keys)
        if (read == key) std::abort();
    keys.push_back(key);
    outbox->ResetForTesting();
    if (Keys() != keys) std::abort();
    outbox->ResetForTesting();
    engine::AutoreleasePool::shared().drain();
    return 0;
}
