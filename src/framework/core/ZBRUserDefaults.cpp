#include "framework/core/ZBRUserDefaults.h"

#include "engine/Log.h"
#include "engine/String.h"
#include "framework/core/ErrorReporter.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRProcessState.h"
#include "framework/core/ZBRSettingsFrame.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRmd5.h"

#include <json/json.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <new>
#include <vector>

namespace zobrin {

namespace {

const char* const kCorruptedTitle = "ZBRUserDefaults data corrupted";
const char* const kSynchronizeFailedTitle = "ZBRUserDefaults synchronize Failed";
const char* const kSaveDataNullTitle = "ZBRUserDefaults _saveData NULL";
const char* const kNotStorableTitle = "ZBRUserDefaults value not storable";

ZBRUserDefaults* g_instance = nullptr;
bool g_sandbox = false;
// Frames open on the main thread, and whether a save waits for the outermost one's end.
int g_openFrames = 0;
bool g_saveAtFrameEnd = false;

// While it lives, saves go to the file at once even inside a frame.
class SaveAtOnce {
public:
    SaveAtOnce() : m_frames(g_openFrames) { g_openFrames = 0; }
    ~SaveAtOnce() { g_openFrames = m_frames; }
    SaveAtOnce(const SaveAtOnce&) = delete;
    SaveAtOnce& operator=(const SaveAtOnce&) = delete;

private:
    int m_frames;
};

void Report(const std::string& title, const std::string& message) {
    zobrin::ErrorReporter::ReportFramework(title, message);
}

// Every byte counts here (a damaged file may hold zero bytes), so not
// ZBRUtils::digestString, which stops at the first one.
std::string Md5Hex(const std::string& text) {
    ZBRmd5_state_t state;
    ZBRmd5_init(&state);
    // Fed in pieces so that texts beyond INT_MAX bytes are digested whole.
    const size_t piece = 1 << 20;
    for (size_t offset = 0; offset < text.size(); offset += piece) {
        size_t length = std::min(piece, text.size() - offset);
        ZBRmd5_append(&state, reinterpret_cast<const ZBRmd5_byte_t*>(text.data() + offset),
                      static_cast<int>(length));
    }
    ZBRmd5_byte_t digest[16];
    ZBRmd5_finish(&state, digest);
    char hex[33];
    for (int i = 0; i < 16; ++i) std::snprintf(hex + 2 * i, 3, "%02x", digest[i]);
    return std::string(hex, 32);
}

// Where the text stops being a JSON object, as far as the reader can tell.
// The reader throws where the parser answered null (nesting beyond its limit,
// no memory left): the description must not end the program either.
std::string FailingPosition(const std::string& text) {
    if (text.empty()) return "empty text";
    try {
        Json::Reader reader;
        Json::Value root;
        if (!reader.parse(text.data(), text.data() + text.size(), root, false)) {
            std::vector<Json::Reader::StructuredError> errors = reader.getStructuredErrors();
            if (errors.empty()) return "parse failed at an unknown position";
            return "parse failed at byte " + std::to_string(errors.front().offset_start);
        }
        if (!root.isObject()) return "top value is not an object";
    } catch (const std::bad_alloc&) {
        return "parse failed: too large to read";
    } catch (const std::exception&) {
        return "parse failed: nested deeper than the reader allows";
    }
    return "text not accepted by the JSON parser";
}

// The reports name the file and fingerprint the text; the settings themselves
// (player ids among them) never leave the device this way.
std::string DescribeFile(const std::string& fileName, const std::string& text, const std::string& fault) {
    return "file " + fileName + ", size " + std::to_string(text.size()) + " bytes, md5 " + Md5Hex(text) +
           ", " + fault;
}

std::string DescribeText(const std::string& fileName, const std::string& text) {
    return DescribeFile(fileName, text, FailingPosition(text));
}

// An optional minus and at least one digit, nothing else.
bool IsIntegerToken(const std::string& token) {
    size_t start = !token.empty() && token[0] == '-' ? 1 : 0;
    if (start == token.size()) return false;
    for (size_t i = start; i < token.size(); ++i)
        if (token[i] < '0' || token[i] > '9') return false;
    return true;
}

// A number of the file that the parser wrote with decimals: the ones above
// its integer range, whose digits it may not keep.
bool IsWrittenWithDecimals(engine::Object* object) {
    auto* number = dynamic_cast<ZBRString*>(object);
    return number && !number->isString() && !number->isBool() &&
           number->getString().find('.') != std::string::npos;
}

// One reference owned by the caller; null unless the text is a JSON object.
engine::Dictionary* ParseObject(const std::string& text) {
    if (text.empty()) return nullptr;
    engine::Object* parsed = ZBRJSONParser::ParseDataWithoutAutorelease(text);
    engine::Dictionary* dictionary = dynamic_cast<engine::Dictionary*>(parsed);
    if (!dictionary && parsed) parsed->release();
    return dictionary;
}

// True when the object can be written so that the file still reads back.
bool HasJsonForm(engine::Object* object) {
    std::string text = ZBRJSONParser::GetEscapedJsonString(object);
    if (text.empty()) return false;
    engine::Object* parsed = ZBRJSONParser::ParseDataWithoutAutorelease(text);
    if (!parsed) return false;
    parsed->release();
    return true;
}

// Whether the documents file of that name holds exactly the text.
bool FileHolds(const std::string& fileName, const std::string& text) {
    const std::string path = ZBRFileSaverAdapter::GetFilePathInDocuments(fileName);
    return ZBRFileSaverAdapter::FileExistAtPath(path) &&
           ZBRFileSaverAdapter::GetFileFileContent(path) == text;
}

}  // namespace

ZBRUserDefaults* ZBRUserDefaults::standardUserDefaults() {
    if (!g_instance) g_instance = new ZBRUserDefaults();
    return g_instance;
}

void ZBRUserDefaults::Purge() {
    if (!g_instance) return;
    {
        // The store is dropped (or its mode changes) right after: its file
        // must hold everything now, not at the frame's end.
        SaveAtOnce now;
        g_instance->synchronize();
    }
    g_saveAtFrameEnd = false;
    ZBRUserDefaults* dropped = g_instance;
    g_instance = nullptr;
    dropped->release();
}

void ZBRUserDefaults::resetStandardUserDefaults() {
    standardUserDefaults()->resetDefaults();
}

void ZBRUserDefaults::safeSynchronize() {
    // Requests of one frame make one save, after whatever the frame changed
    // before the last of them.
    ZBRNotificationCenter::sharedNotificationCenter()->postNotification(kSynchronizeNotification, true);
}

void ZBRUserDefaults::EnableSandbox() {
    if (g_sandbox) return;
    Purge();
    g_sandbox = true;
    standardUserDefaults();
}

void ZBRUserDefaults::DisableSandbox() {
    const bool wasOn = g_sandbox;
    if (wasOn) {
        Purge();
        g_sandbox = false;
    }
    // Nothing of sandbox mode outlives it, a kept-aside damaged copy included.
    for (const std::string& name :
         {std::string(kSandboxFileName), std::string(kSandboxFileName) + kCorruptSuffix}) {
        if (ZBRFileSaverAdapter::FileExistAtPath(ZBRFileSaverAdapter::GetFilePathInDocuments(name)))
            ZBRFileSaverAdapter::RemoveFileInDocuments(name);
    }
    if (wasOn) standardUserDefaults();
}

bool ZBRUserDefaults::GetSandboxMode() {
    return g_sandbox;
}

std::string ZBRUserDefaults::CurrentFileName() {
    return g_sandbox ? kSandboxFileName : kStandardFileName;
}

ZBRUserDefaults::ZBRUserDefaults() {
    Load();
}

ZBRUserDefaults::~ZBRUserDefaults() {
    ZBRNotificationCenter::sharedNotificationCenter()->removeObserver(this, kSynchronizeNotification);
    if (m_values) {
        m_values->removeAllObjects();
        engine::safeRelease(m_values);
    }
}

void ZBRUserDefaults::Load() {
    const std::string fileName = CurrentFileName();
    const std::string path = ZBRFileSaverAdapter::GetFilePathInDocuments(fileName);
    if (ZBRFileSaverAdapter::FileExistAtPath(path)) {
        const std::string text = ZBRFileSaverAdapter::GetFileFileContent(path);
        m_values = ParseObject(text);
        if (m_values) {
            m_loadedName = fileName;
            m_loadedText = text;
            m_savedName = fileName;
            m_savedText = text;
            for (const auto& entry : *m_values) m_loadedKeys.insert(entry.key);
            KeepIntegerDigits(text);
        } else {
            Report(kCorruptedTitle, DescribeText(fileName, text));
            // Keep the damaged file for inspection; the first save would
            // otherwise replace it.
            const std::string aside = ZBRFileSaverAdapter::KeepDamagedFileAside(fileName, text);
            engine::log("[ZBRUserDefaults] %s could not be read; kept as %s, starting empty",
                        fileName.c_str(), aside.c_str());
        }
    }
    if (!m_values) m_values = new engine::Dictionary();
    m_changesLeft = kChangesPerSave;
    ZBRNotificationCenter::sharedNotificationCenter()->addObserver(
        this, engine::callfuncO_selector(&ZBRUserDefaults::safeSynchronizeLocalData),
        kSynchronizeNotification, nullptr);
}

bool ZBRUserDefaults::synchronize() {
    if (!m_values) return false;
    if (g_openFrames > 0 && this == g_instance) {
        // One write at the frame's end carries every change the frame made.
        g_saveAtFrameEnd = true;
        return true;
    }
    // Texts and keys go out escaped, so no stored text can break the file.
    const std::string text = ZBRJSONParser::GetEscapedJsonString(m_values);
    if (text.empty()) return false;
    const std::string fileName = CurrentFileName();
    // The file already holds this very text (it checked out when it was
    // written): writing it again would change nothing. The file is read to
    // know it, as the Java side tells nothing of a write that did not happen
    // (a full disk): a later save of the same values must then make it.
    if (fileName == m_savedName && text == m_savedText && FileHolds(fileName, text)) return true;
    engine::Dictionary* check = ParseObject(text);
    if (!check) {
        // Nothing is written and the values stay: the next save tries again
        // with everything changed since the last good one.
        Report(kSynchronizeFailedTitle, DescribeText(fileName, text));
        engine::log("[ZBRUserDefaults] save check failed; %s left as it was", fileName.c_str());
        return false;
    }
    check->release();
    ZBRFileSaverAdapter::SaveFileContentToDocuments(fileName, text, false);
    m_savedName = fileName;
    m_savedText = text;
    return true;
}

void ZBRUserDefaults::safeSynchronizeLocalData(engine::Object*) {
    if (g_instance) g_instance->synchronize();
}

void ZBRUserDefaults::checkAndSynchronize() {
    if (--m_changesLeft > 0) return;
    m_changesLeft = kChangesPerSave;
    synchronize();
}

void ZBRUserDefaults::resetDefaults() {
    if (!m_values) return;
    m_values->removeAllObjects();
    m_loadedKeys.clear();
    synchronize();
}

void ZBRUserDefaults::RemoveObjectForKey(const std::string& key) {
    if (!CheckSaveData(key)) return;
    m_values->removeObjectForKey(key);
    Changed(key);
}

void ZBRUserDefaults::Changed(const std::string& key) {
    m_loadedKeys.erase(key);
}

void ZBRUserDefaults::KeepIntegerDigits(const std::string& text) {
    bool any = false;
    for (const auto& entry : *m_values) any = any || IsWrittenWithDecimals(entry.object);
    if (!any) return;
    // The parser keeps no token texts: the file is read once more for them.
    Json::Value root;
    try {
        Json::Reader reader;
        if (!reader.parse(text.data(), text.data() + text.size(), root, false) || !root.isObject()) return;
    } catch (const std::exception&) {
        return;
    }
    for (const std::string& name : root.getMemberNames()) {
        const Json::Value& value = root[name];
        if (!value.isNumeric()) continue;
        const auto start = static_cast<size_t>(value.getOffsetStart());
        const auto limit = static_cast<size_t>(value.getOffsetLimit());
        if (limit <= start || limit > text.size()) continue;
        const std::string token = text.substr(start, limit - start);
        if (!IsIntegerToken(token)) continue;
        engine::Object* object = m_values->objectForKey(name);
        if (!IsWrittenWithDecimals(object)) continue;
        // The same member as the parser read it, not another of the same name.
        if (std::strtod(static_cast<ZBRString*>(object)->getCString(), nullptr) !=
            std::strtod(token.c_str(), nullptr))
            continue;
        // As setLongLong stores it: a text id reads as its digits, and a save
        // writes the number back as the file had it.
        auto* exact = new ZBRString(token);
        errno = 0;
        std::strtoll(token.c_str(), nullptr, 10);
        if (errno == 0) exact->setAsLongLong();
        m_values->setObject(exact, name);
        exact->release();
    }
}

void ZBRUserDefaults::ReportValueWithoutText(const std::string& key) {
    // A value stored in this session is the caller's own; only the file's are damage.
    if (m_wrongTypeReported || m_loadedKeys.count(key) == 0) return;
    m_wrongTypeReported = true;
    Report(kCorruptedTitle, DescribeFile(m_loadedName, m_loadedText,
                                         "value of " + key + " is a collection where a value is read"));
    // A copy: the values stay in use, and the file stays until the next save.
    // Written byte for byte (the text writer stops at a NUL the file may hold).
    const std::string aside = m_loadedName + kCorruptSuffix;
    std::ofstream copy(ZBRFileSaverAdapter::GetFilePathInDocuments(aside),
                       std::ios::binary | std::ios::trunc);
    copy.write(m_loadedText.data(), static_cast<std::streamsize>(m_loadedText.size()));
    engine::log("[ZBRUserDefaults] %s holds a value of the wrong type under %s; kept as %s",
                m_loadedName.c_str(), key.c_str(), aside.c_str());
}

bool ZBRUserDefaults::CheckSaveData(const std::string& key) {
    if (m_values) return true;
    Report(kSaveDataNullTitle, "_saveData is NULL when tried to save " + key);
    return false;
}

const std::string* ZBRUserDefaults::TextForKey(const std::string& key) {
    engine::String* text = StringForKey(key);
    return text ? &text->getString() : nullptr;
}

engine::String* ZBRUserDefaults::StringForKey(const std::string& key) {
    if (!CheckSaveData(key)) return nullptr;
    engine::Object* object = m_values->objectForKey(key);
    auto* text = dynamic_cast<engine::String*>(object);
    if (!text && object) ReportValueWithoutText(key);
    return text;
}

void ZBRUserDefaults::Store(engine::Object* object, const std::string& key) {
    if (!CheckSaveData(key)) return;
    m_values->setObject(object, key);
    Changed(key);
    checkAndSynchronize();
}

bool ZBRUserDefaults::getBool(const std::string& key, bool defaultValue) {
    if (!CheckSaveData(key)) return defaultValue;
    engine::String* text = StringForKey(key);
    return text ? text->boolValue() : defaultValue;
}

bool ZBRUserDefaults::getBool(const std::string& key) {
    return getBool(key, false);
}

void ZBRUserDefaults::setBool(bool value, const std::string& key) {
    Store(ZBRString::createWithBool(value), key);
}

int ZBRUserDefaults::getInt(const std::string& key, int defaultValue) {
    const std::string* text = TextForKey(key);
    return text ? std::atoi(text->c_str()) : defaultValue;
}

int ZBRUserDefaults::getInt(const std::string& key) {
    return getInt(key, 0);
}

void ZBRUserDefaults::setInt(int value, const std::string& key) {
    Store(ZBRString::createWithInt(value), key);
}

long ZBRUserDefaults::getLong(const std::string& key, long defaultValue) {
    const std::string* text = TextForKey(key);
    return text ? std::atol(text->c_str()) : defaultValue;
}

void ZBRUserDefaults::setLong(long value, const std::string& key) {
    Store(ZBRString::createWithLong(value), key);
}

long long ZBRUserDefaults::getLongLong(const std::string& key, long long defaultValue) {
    const std::string* text = TextForKey(key);
    return text ? std::atoll(text->c_str()) : defaultValue;
}

void ZBRUserDefaults::setLongLong(long long value, const std::string& key) {
    Store(ZBRString::createWithLongLong(value), key);
}

double ZBRUserDefaults::getDouble(const std::string& key, double defaultValue) {
    const std::string* text = TextForKey(key);
    return text ? std::atof(text->c_str()) : defaultValue;
}

void ZBRUserDefaults::setDouble(double value, const std::string& key) {
    if (!std::isfinite(value)) {
        // Written bare, "nan" or "inf" would fail every later save.
        Report(kNotStorableTitle, "setDouble with a value that is not finite for " + key);
        return;
    }
    Store(ZBRString::createWithDouble(value), key);
}

std::string ZBRUserDefaults::getString(const std::string& key, const std::string& defaultValue) {
    const std::string* text = TextForKey(key);
    return text ? *text : defaultValue;
}

std::string ZBRUserDefaults::getString(const std::string& key) {
    return getString(key, std::string());
}

void ZBRUserDefaults::setString(const std::string& value, const std::string& key) {
    Store(ZBRString::createWithString(value), key);
}

bool ZBRUserDefaults::haveInt(const std::string& key) {
    return getEngineObject(key) != nullptr;
}

bool ZBRUserDefaults::haveLongLong(const std::string& key) {
    return getEngineObject(key) != nullptr;
}

bool ZBRUserDefaults::haveString(const std::string& key) {
    return getEngineObject(key) != nullptr;
}

void ZBRUserDefaults::setEngineObject(engine::Object* object, const std::string& key) {
    if (!CheckSaveData(key)) return;
    if (object && !HasJsonForm(object)) {
        // One such value would make every later save fail its check.
        Report(kNotStorableTitle, "setEngineObject with an object that has no JSON form for " + key);
        return;
    }
    checkAndSynchronize();
    m_values->setObject(object, key);
    Changed(key);
}

engine::Object* ZBRUserDefaults::getEngineObject(const std::string& key) {
    if (!CheckSaveData(key)) return nullptr;
    return m_values->objectForKey(key);
}

engine::Object* ZBRUserDefaults::getEngineObject(const std::string& key, engine::Object* defaultValue) {
    if (!CheckSaveData(key)) return defaultValue;
    engine::Object* object = m_values->objectForKey(key);
    return object ? object : defaultValue;
}

ZBRSettingsFrame::ZBRSettingsFrame() {
    ++g_openFrames;
}

ZBRSettingsFrame::~ZBRSettingsFrame() {
    if (--g_openFrames > 0 || !g_saveAtFrameEnd) return;
    g_saveAtFrameEnd = false;
    if (g_instance) g_instance->synchronize();
}

namespace {

// The next use opens the standard file, as at library load, even after a
// sandbox was switched on.
const ZBRResetEntry kReset(ZBRResetLayer::kFrameworkCore, "ZBRUserDefaults", [] {
    ZBRUserDefaults::Purge();
    g_sandbox = false;
});

}  // namespace

}  // namespace zobrin
