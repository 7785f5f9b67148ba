// The local settings store: one dictionary of small persistent values, saved as
// a JSON file in the documents folder ("standardUserDefaults.json", or
// "sandboxUserDefaults.json" while sandbox mode is on). The singleton owns its
// dictionary; values stored with setEngineObject are shared with the caller.
// Main thread only, except safeSynchronize.
#pragma once

#include "engine/Dictionary.h"
#include "engine/Object.h"
#include "engine/String.h"
#include "framework/core/ZBRFileSaverAdapter.h"

#include <set>
#include <string>

namespace zobrin {

class ZBRUserDefaults : public engine::Object {
public:
    static constexpr const char* kStandardFileName = "standardUserDefaults.json";
    static constexpr const char* kSandboxFileName = "sandboxUserDefaults.json";
    // A file that does not parse is renamed to its name plus this suffix before
    // anything can overwrite it.
    static constexpr const char* kCorruptSuffix = ZBRFileSaverAdapter::kDamagedFileSuffix;
    static constexpr const char* kSynchronizeNotification = "SYNCHRONIZE_LOCAL_SAVE_DATA";
    static constexpr int kChangesPerSave = 20;

    // The singleton; created and loaded from the file of the current mode on
    // first use and after Purge.
    static ZBRUserDefaults* standardUserDefaults();
    // Saves the singleton and drops it; the next standardUserDefaults loads afresh.
    static void Purge();
    static void resetStandardUserDefaults();
    // Any thread: asks for a save on the main thread at the next frame; the
    // requests made before that frame make one save.
    static void safeSynchronize();

    // Standard to sandbox: saves the standard file, then loads the sandbox file.
    static void EnableSandbox();
    // Sandbox to standard: saves and deletes the sandbox file, then loads the
    // standard file. Already standard: deletes a left-over sandbox file.
    static void DisableSandbox();
    static bool GetSandboxMode();

    // Saves now, or inside a frame (ZBRSettingsFrame) at the frame's end (then
    // true); true when the text checked out and was handed to the writer,
    // or is the one the file already holds from this store's load or last
    // save (then nothing is written). A text that does not check out is
    // reported and nothing is written; the values stay in memory for the next
    // save.
    bool synchronize();
    // Observer of "SYNCHRONIZE_LOCAL_SAVE_DATA": saves the current singleton.
    void safeSynchronizeLocalData(engine::Object* unused);
    // Counts one change; every kChangesPerSave-th one saves.
    void checkAndSynchronize();
    // Removes every value and saves.
    void resetDefaults();
    // Not counted, not saved.
    void RemoveObjectForKey(const std::string& key);
    bool isSaveDataNull() const { return m_values == nullptr; }

    bool getBool(const std::string& key, bool defaultValue);
    bool getBool(const std::string& key);
    void setBool(bool value, const std::string& key);
    int getInt(const std::string& key, int defaultValue);
    int getInt(const std::string& key);
    void setInt(int value, const std::string& key);
    long getLong(const std::string& key, long defaultValue);
    void setLong(long value, const std::string& key);
    long long getLongLong(const std::string& key, long long defaultValue);
    void setLongLong(long long value, const std::string& key);
    double getDouble(const std::string& key, double defaultValue);
    // A value that is not finite has no JSON form: it is reported and not stored.
    void setDouble(double value, const std::string& key);
    std::string getString(const std::string& key, const std::string& defaultValue);
    std::string getString(const std::string& key);
    void setString(const std::string& value, const std::string& key);
    // True when anything at all is stored under the key.
    bool haveInt(const std::string& key);
    bool haveLongLong(const std::string& key);
    bool haveString(const std::string& key);
    // Stores the object itself (shared with the caller); null removes the key.
    // An object without a JSON form is reported and not stored. Counted before
    // it is stored, so a save it triggers does not hold it yet.
    void setEngineObject(engine::Object* object, const std::string& key);
    engine::Object* getEngineObject(const std::string& key);
    engine::Object* getEngineObject(const std::string& key, engine::Object* defaultValue);

    ~ZBRUserDefaults() override;

private:
    ZBRUserDefaults();

    static std::string CurrentFileName();
    void Load();
    // Null when the key is absent or holds no text (a dictionary, an array).
    const std::string* TextForKey(const std::string& key);
    // The stored value when it is a text; null otherwise.
    engine::String* StringForKey(const std::string& key);
    bool CheckSaveData(const std::string& key);
    void Store(engine::Object* object, const std::string& key);
    // The key's value no longer is the one read from the file.
    void Changed(const std::string& key);
    // The file's integers beyond the parser's integer range, which it reads
    // as doubles, are stored with the digits the file gives them instead.
    void KeepIntegerDigits(const std::string& text);
    // A value read from the file that a typed accessor cannot read: the file
    // is reported and a copy kept aside as a damaged one, once per load.
    void ReportValueWithoutText(const std::string& key);

    int m_changesLeft = kChangesPerSave;
    engine::Dictionary* m_values = nullptr;
    // Of the file as loaded: its name and text, and the keys whose values are
    // still the ones it gave.
    std::string m_loadedName;
    std::string m_loadedText;
    std::set<std::string> m_loadedKeys;
    // The file and text of the latest save handed to the Java side (or of the
    // load): what the file holds unless that write did not happen.
    std::string m_savedName;
    std::string m_savedText;
    bool m_wrongTypeReported = false;
};

}  // namespace zobrin
