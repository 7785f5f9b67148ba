// Puts arbitrary bytes where the settings store keeps its file in the documents
// folder and starts the store from it, as a launch does. Whatever the disk
// holds, the load must not end the program; a file that does not read, or
// whose value of the wrong type is read, is reported once and kept aside byte
// for byte; the store comes out usable: it
// takes a value, saves, and the next start reads that value back without a
// report; nothing leaks.
#include "analytics/KSInhouseErrorTracker.h"
#include "engine/AutoreleasePool.h"
#include "engine/FileUtilsControl.h"
#include "engine/LogCapture.h"
#include "engine/Object.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRUserDefaults.h"
#include "java/JavaSideControl.h"

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using kestova::KSInhouseErrorTracker;
using zobrin::ZBRUserDefaults;

const std::string kFile = ZBRUserDefaults::kStandardFileName;
const std::string kAside = kFile + ZBRUserDefaults::kCorruptSuffix;

std::string g_documents;

std::string PathOf(const std::string& name) {
    return g_documents + "/" + name;
}

void WriteDocument(const std::string& name, const std::string& bytes) {
    std::ofstream out(PathOf(name), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) std::abort();
}

bool ReadDocument(const std::string& name, std::string& bytes) {
    std::ifstream in(PathOf(name), std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Reports are posted to the tracker; they reach its queue as the posts are delivered.
size_t Reports() {
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
    return KSInhouseErrorTracker::GetInstance()->GetQueuedReports().size();
}

// The tracker is made first: made, it takes over what was reported before it
// existed, and those reports arrive as posts too.
void ClearReports() {
    KSInhouseErrorTracker* tracker = KSInhouseErrorTracker::GetInstance();
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
    tracker->ClearQueue();
}

// Everything a launch leaves behind for the process, made once, so that each
// input starts from the same live objects.
bool Setup() {
    char pattern[] = "/tmp/zbr-fuzz-settings-XXXXXX";
    if (!mkdtemp(pattern)) std::abort();
    g_documents = pattern;
    engine::hosttest::setDocumentsPath(g_documents);
    engine::hosttest::setLogSink([](const std::string&) {});
    // One start from a damaged file makes the singletons that path uses.
    WriteDocument(kFile, "");
    ZBRUserDefaults::standardUserDefaults();
    ZBRUserDefaults::Purge();
    ClearReports();
    jni::hosttest::clearRecordedCalls();
    engine::AutoreleasePool::shared().drain();
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = Setup();
    (void)ready;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const long liveBefore = engine::Object::liveObjects();
    std::remove(PathOf(kAside).c_str());
    WriteDocument(kFile, bytes);

    ZBRUserDefaults* store = ZBRUserDefaults::standardUserDefaults();
    if (store->isSaveDataNull()) std::abort();
    if (Reports() > 1) std::abort();

    // Whatever was read is readable through every accessor.
    store->getString("KS_ID");
    store->getInt("RELOAD_COUNTER_KEY");
    store->getLongLong("LAST_SYNC", 0);
    store->getDouble("VOLUME", 1.0);
    store->getBool("MUSIC");
    store->getEngineObject("CACHE");

    // A file that does not read, or one whose value of the wrong type was read,
    // is reported once and kept aside as it was.
    const size_t reports = Reports();
    if (reports > 1) std::abort();
    std::string aside;
    if (ReadDocument(kAside, aside) != (reports == 1)) std::abort();
    if (reports == 1 && aside != bytes) std::abort();

    store->setString("fuzz \"value\"", "FUZZ_KEY");
    if (!store->synchronize()) std::abort();
    ZBRUserDefaults::Purge();
    engine::AutoreleasePool::shared().drain();

    store = ZBRUserDefaults::standardUserDefaults();
    if (store->getString("FUZZ_KEY") != "fuzz \"value\"" || Reports() != reports) std::abort();
    ZBRUserDefaults::Purge();
    engine::AutoreleasePool::shared().drain();

    ClearReports();
    jni::hosttest::clearRecordedCalls();
    engine::AutoreleasePool::shared().drain();
    if (engine::Object::liveObjects() != liveBefore) std::abort();
    return 0;
}
