/*
 * Keeps a player's record as live fields beside a baseline of texts, m_parameters, and works out
 * what a save must send by comparing the two. A blob is copied into the baseline first;
 * InitUserData then has the layer set its defaults and read the fields from it. Changed values are
 * collected in m_modifiedDict for a full save, number differences in m_offsetDict for an offset
 * save. Collecting does not move the baseline, so the same change is found again until accepted
 * values are put there. Number keys are noted along the way, so that later blobs can be checked
 * against their kinds.
 */
#include "game/user/KSUserData.h"

#include "engine/Log.h"
#include "engine/String.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNumberConversion.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUserDefaults.h"
#include "game/user/KSUserDataManager.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <type_traits>
#include <vector>

namespace kestova {

namespace {

// Shared by SetAppsFlayerEvents, which writes the list, and GetAppsFlayerEvents, which reads it.
// With another key the names already on a device would no longer be found.
constexpr const char* kLocalEventsKey = "AppsFlayerLocalEvents";

// Null stands for three cases alike: no dictionary, no entry, or an entry that is not a text, such
// as a nested dictionary.
const engine::String* TextObjectAt(engine::Dictionary* dict, const std::string& key) {
    return dict ? dynamic_cast<engine::String*>(dict->objectForKey(key)) : nullptr;
}

// The static empty text gives the returned reference something that outlives the call when there
// is no text to refer to.
const std::string& TextAt(engine::Dictionary* dict, const std::string& key) {
    static const std::string empty;
    const engine::String* text = TextObjectAt(dict, key);
    return text ? text->getString() : empty;
}

// The value of a text as the record keeps it. Numbers are read whole: a text
// that is not one in the field's range (a whole number for the integer
// fields) is none, never the part atoi or atof would read of it nor a wrapped
// value.
template <class T>
std::optional<T> FromText(const std::string& text);
// This kind never yields none: any text other than the three below is true, so "no" and "False"
// read as true. That is why bool keys need no entry in m_numberKeys.
template <>
std::optional<bool> FromText<bool>(const std::string& text) {
    return !(text.empty() || text == "0" || text == "false");
}
template <>
std::optional<int> FromText<int>(const std::string& text) {
    return zobrin::WholeNumberIn<int>(text);
}
template <>
std::optional<float> FromText<float>(const std::string& text) {
    // The range is checked on the double, before the cast: 1e39 fits a double but is past the
    // float maximum of about 3.4e38, so it is none.
    const std::optional<double> value = zobrin::DecimalNumberOf(text);
    // Beyond the float's range the conversion is undefined.
    if (!value || std::fabs(*value) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(*value);
}
template <>
std::optional<double> FromText<double>(const std::string& text) {
    return zobrin::DecimalNumberOf(text);
}
// long has its own reader because its width depends on the platform: with 32 bits "3000000000" is
// out of range and none, with 64 bits it is a value.
template <>
std::optional<long> FromText<long>(const std::string& text) {
    return zobrin::WholeNumberIn<long>(text);
}
template <>
std::optional<long long> FromText<long long>(const std::string& text) {
    return zobrin::WholeNumberIn<long long>(text);
}
template <>
std::optional<std::string> FromText<std::string>(const std::string& text) {
    // Every text is a valid text, so a string field never keeps its old value because of a
    // misread.
    return text;
}

// A missing key reads as the kind's zero; a text that does not read as the
// kind is none.
template <class T>
std::optional<T> ValueAt(engine::Dictionary* dict, const std::string& key) {
    // Asks for the object first, since TextAt gives the same empty text for a missing key and for
    // an empty entry. An entry that is not a text also counts as missing and gives zero.
    if (!TextObjectAt(dict, key)) return T{};
    return FromText<T>(TextAt(dict, key));
}

// A plain function with the signature m_numberKeys stores, so that a key's kind can be checked
// later without knowing T.
template <class T>
bool Reads(const std::string& text) {
    return FromText<T>(text).has_value();
}

// The field takes the value under key; one that does not read keeps the field.
template <class T>
void ReadInto(T& field, engine::Dictionary* dict, const std::string& key) {
    // A missing key is not a misread: it yields zero and overwrites the field. Just a text that is
    // present but unreadable leaves the field alone.
    if (const std::optional<T> value = ValueAt<T>(dict, key)) {
        field = *value;
    } else {
        engine::log("[KSUserData] \"%s\" is no number of its kind: the value stays", key.c_str());
    }
}

// The overloads turn each kind into the text the dictionaries hold; the templates below pick one
// by the type of the value. A type changed here must still read back through the FromText of the
// same kind, or comparisons with the baseline go wrong.
zobrin::ZBRString* Typed(bool value) {
    return zobrin::ZBRString::createWithBool(value);
}
zobrin::ZBRString* Typed(int value) {
    return zobrin::ZBRString::createWithInt(value);
}
zobrin::ZBRString* Typed(float value) {
    return zobrin::ZBRString::createWithFloat(value);
}
zobrin::ZBRString* Typed(double value) {
    return zobrin::ZBRString::createWithDouble(value);
}
zobrin::ZBRString* Typed(long value) {
    return zobrin::ZBRString::createWithLong(value);
}
zobrin::ZBRString* Typed(long long value) {
    return zobrin::ZBRString::createWithLongLong(value);
}
// A const char* must be made a std::string before it gets here: C++ prefers converting a pointer
// to bool over building a string, so a bare literal would be stored as true.
zobrin::ZBRString* Typed(const std::string& value) {
    return zobrin::ZBRString::createWithString(value);
}

// Integer sums and differences wrap as the server's fixed-width numbers do,
// rather than overflowing.
template <class T>
T Minus(T a, T b) {
    if constexpr (std::is_integral_v<T>) {
        using U = std::make_unsigned_t<T>;
        // Signed overflow is undefined, unsigned arithmetic wraps. With a 32-bit int, -2147483648
        // minus 1 gives 2147483647.
        return static_cast<T>(static_cast<U>(a) - static_cast<U>(b));
    } else {
        return a - b;
    }
}
template <class T>
T Plus(T a, T b) {
    if constexpr (std::is_integral_v<T>) {
        using U = std::make_unsigned_t<T>;
        // Wraps the same way as Minus, so for integers adding a delta to its baseline restores the
        // value exactly. From baseline 2147483647 to value -2147483648 the delta is 1, and
        // 2147483647 plus 1 wraps back to -2147483648.
        return static_cast<T>(static_cast<U>(a) + static_cast<U>(b));
    } else {
        return a + b;
    }
}

// The dictionary's entries at this moment, each held while the caller works.
class EntrySnapshot {
public:
    // A null dictionary gives an empty snapshot, so a loop over it does nothing.
    explicit EntrySnapshot(engine::Dictionary* dict) {
        if (!dict) return;
        m_entries.reserve(dict->count());
        for (const auto& entry : *dict) {
            // The loop body may replace entries of the very dictionary that was snapshotted, when
            // source and target are the same. This reference keeps the old object alive until the
            // loop is done.
            entry.object->retain();
            m_entries.push_back(entry);
        }
    }
    ~EntrySnapshot() {
        for (auto& entry : m_entries) entry.object->release();
    }
    // A copied snapshot would release the same objects a second time, so copying is ruled out.
    EntrySnapshot(const EntrySnapshot&) = delete;
    EntrySnapshot& operator=(const EntrySnapshot&) = delete;
    std::vector<engine::Dictionary::Entry>::const_iterator begin() const { return m_entries.begin(); }
    std::vector<engine::Dictionary::Entry>::const_iterator end() const { return m_entries.end(); }

private:
    // Each entry here owns one reference, taken in the constructor and given back in the
    // destructor.
    std::vector<engine::Dictionary::Entry> m_entries;
};

// Stores an independent copy of the object under the key.
void StoreCopy(engine::Dictionary* dict, engine::Object* object, const std::string& key) {
    // The copy is made before the store, so the object may be the one already under the key. The
    // release drops the reference copy() gave, leaving the dictionary as the owner.
    engine::Object* copy = object->copy();
    dict->setObject(copy, key);
    copy->release();
}

// A baseline that does not read gives nothing to compare with: nothing is
// sent for the key, rather than a value or difference made of a misread.
template <class T>
void StoreIfChanged(engine::Dictionary* baseline, T value, const std::string& key, engine::Dictionary* into) {
    // A missing baseline entry compares as zero: a new field at 0 is not recorded, one at 3 is
    // stored as "3". An unchanged value does not remove an entry already in the dictionary, so the
    // caller empties it before a new round. Floating-point values are compared exactly, so the
    // baseline's text must read back as the same number.
    if (!into) return;
    const std::optional<T> base = ValueAt<T>(baseline, key);
    if (base && value != *base) into->setObject(Typed(value), key);
}

// With a baseline of "100" and a value of 70 this stores "-30". AddAccepted is the counterpart
// that brings the baseline to "70".
template <class T>
void StoreDelta(engine::Dictionary* baseline, T value, const std::string& key, engine::Dictionary* into) {
    if (!into) return;
    const std::optional<T> base = ValueAt<T>(baseline, key);
    if (base && value != *base) into->setObject(Typed(Minus(value, *base)), key);
}

// A value under key that does not read leaves the baseline's as it is.
template <class T>
void AddAccepted(engine::Dictionary* baseline, const std::string& key, engine::Dictionary* accepted) {
    // Adds, so taking the same answer twice counts it twice. With a baseline of "100" and an
    // accepted "-30" the first call leaves "70", a second one "40". The live field is not touched.
    if (!baseline || !accepted) return;
    const std::optional<T> base = ValueAt<T>(baseline, key);
    const std::optional<T> delta = ValueAt<T>(accepted, key);
    if (base && delta) baseline->setObject(Typed(Plus(*base, *delta)), key);
}

// Replaces instead of adding, so repeating it changes nothing. A key the source lacks reads as
// zero and sets the baseline to zero: call it for keys the source is known to carry.
template <class T>
void TakeAccepted(engine::Dictionary* baseline, const std::string& key, engine::Dictionary* source) {
    if (!baseline || !source) return;
    if (const std::optional<T> value = ValueAt<T>(source, key)) baseline->setObject(Typed(*value), key);
}

}  // namespace

// ---- Life ------------------------------------------------------------------------------

KSUserData::KSUserData()
    : m_parameters(new engine::Dictionary()),
      m_modifiedDict(new engine::Dictionary()),
      m_offsetDict(new engine::Dictionary()),
      m_rewards(new engine::Array()),
      m_dailyChallengeDetails(new engine::Dictionary()),
      m_leaderboardLevelBucket(new engine::Dictionary()),
      m_giftSendList(new engine::Dictionary()),
      m_giftRequestList(new engine::Dictionary()),
      m_giftClaimList(new engine::Dictionary()),
      m_appsFlayerEvents(new engine::Array()) {}

// Gives back the one reference held by each pointer, whether it came from the constructor, from a
// setter, or from a typed read that found the field null. Collections of the layers above are
// theirs to release.
KSUserData::~KSUserData() {
    engine::safeRelease(m_parameters);
    engine::safeRelease(m_modifiedDict);
    engine::safeRelease(m_offsetDict);
    engine::safeRelease(m_rewards);
    engine::safeRelease(m_dailyChallengeDetails);
    engine::safeRelease(m_leaderboardLevelBucket);
    engine::safeRelease(m_giftSendList);
    engine::safeRelease(m_giftRequestList);
    engine::safeRelease(m_giftClaimList);
    engine::safeRelease(m_appsFlayerEvents);
}

// ---- Loading and the baseline ----------------------------------------------------------

void KSUserData::InitWithDictionary(engine::Dictionary* blob) {
    // Without a blob nothing happens at all: a pending refresh stays pending and OnRefreshUpdate
    // is not called.
    if (!blob) return;
    if (!blob->objectForKey("firstName")) {
        // A player the server has no profile for yet: the layers apply their defaults.
        zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
        // These marks are only ever raised here; a blob that has a "firstName" does not clear
        // them.
        settings->setBool(true, "isFreshUser");
        settings->setBool(true, "trackNewUser");
        settings->synchronize();
        // Written into the caller's blob, and before the baseline is updated, so that the version
        // 0 reaches m_parameters with the other entries.
        blob->setObject(zobrin::ZBRString::createWithInt(0), "blobVersion");
    }
    // The baseline comes first because InitUserData reads the fields from it. On a record that is
    // not live the blob stops here, and the fields are filled when InitUserData is called.
    UpdateParameterDict(blob);
    if (m_initialised) InitUserData();
    if (m_refreshPending) {
        // Cleared before the hook runs, so that a refresh asked for inside OnRefreshUpdate stays
        // pending.
        m_refreshPending = false;
        OnRefreshUpdate();
    }
}

// Entries that accepted lacks stay in the baseline, so a partial answer can be passed as well as a
// whole blob.
void KSUserData::UpdateParameterDict(engine::Dictionary* accepted) {
    if (!accepted) return;
    if (!m_parameters) {
        m_parameters = new engine::Dictionary();
    }
    EntrySnapshot entries(accepted);
    for (const auto& entry : entries) {
        auto* text = dynamic_cast<engine::String*>(entry.object);
        // Before the fields were first read no keys are noted and every text passes. An unreadable
        // one that gets in that way is caught later: ReadInto keeps the field, and the compare and
        // delta steps record nothing for the key.
        if (text && !ReadsAsItsField(entry.key, text->getString())) {
            engine::log("[KSUserData] \"%s\" is no number of its kind: the baseline keeps its own",
                        entry.key.c_str());
            continue;
        }
        StoreCopy(m_parameters, entry.object, entry.key);
    }
}

// A key that was never noted passes, as texts, bools and unknown entries have no number check to
// fail.
bool KSUserData::ReadsAsItsField(const std::string& key, const std::string& text) const {
    const auto kind = m_numberKeys.find(key);
    return kind == m_numberKeys.end() || kind->second(text);
}

// emplace leaves an existing entry alone, so noting a key on every read costs little. The first
// kind noted for a key is the one that stays, so a key must be read as one kind throughout.
void KSUserData::NoteNumberKey(const std::string& key, bool (*reads)(const std::string&)) {
    m_numberKeys.emplace(key, reads);
}

void KSUserData::InitUserData() {
    // The layer does two steps in this call: it puts its defaults into m_parameters, then reads
    // all fields back from it. On a live record this replaces the fields' values with the
    // baseline's.
    SetDefaultVariables(m_parameters);
    m_initialised = true;
    // The values are the baseline's: credits no offset save carried yet are
    // gone from them, and go back on top.
    if (KSUserDataManager* users = KSUserDataManager::GetInstance()) users->RestoreCreditsForNextSave(this);
}

// What the target already holds under a key decides how the entry is taken. Merging {"a": {"y":
// "2"}} into {"a": {"x": "1"}} leaves the same inner object holding both x and y; a list ["3"]
// merged over ["1", "2"] leaves ["3"].
void KSUserData::UpdateDictionary(engine::Dictionary* source, engine::Dictionary* target) {
    if (!source || !target) return;
    // The snapshot lets source and target be the same dictionary: setObject below would otherwise
    // change what is being walked.
    EntrySnapshot entries(source);
    for (const auto& entry : entries) {
        engine::Object* copy = entry.object->copy();
        engine::Object* current = target->objectForKey(entry.key);
        if (auto* nested = dynamic_cast<engine::Dictionary*>(current)) {
            // Callers may hold the nested collections: they keep their identity.
            UpdateDictionary(dynamic_cast<engine::Dictionary*>(copy), nested);
        } else if (auto* list = dynamic_cast<engine::Array*>(current)) {
            // Needs its own check, unlike the dictionary case: UpdateArray takes a null source as
            // an order to empty the list.
            if (auto* copiedList = dynamic_cast<engine::Array*>(copy)) UpdateArray(copiedList, list);
        } else {
            target->setObject(copy, entry.key);
        }
        // Drops the reference from copy() on every path. After a merge the copy goes away, since
        // the nested call made its own copies; after setObject the target keeps it.
        copy->release();
    }
}

void KSUserData::UpdateArray(engine::Array* source, engine::Array* target) {
    if (!target) return;
    // Copies first: the source may be the target itself.
    std::vector<engine::Object*> copies;
    if (source) {
        copies.reserve(source->count());
        for (engine::Object* element : *source) copies.push_back(element->copy());
    }
    target->removeAllObjects();
    for (engine::Object* copy : copies) {
        target->addObject(copy);
        // The array holds its own reference by now, so the one from copy() is given back.
        copy->release();
    }
}

// ---- Typed reads ------------------------------------------------------------------------

void KSUserData::SetUserDataVariable(bool& field, const std::string& key, engine::Dictionary* dict) {
    // No key is noted: every text reads as a bool, so there would be nothing to refuse.
    ReadInto(field, dict, key);
}
void KSUserData::SetUserDataVariable(int& field, const std::string& key, engine::Dictionary* dict) {
    // Noted even when the read below fails, so that UpdateParameterDict refuses an unreadable text
    // for this key from the next blob on. The other number overloads do the same with their own
    // check.
    NoteNumberKey(key, Reads<int>);
    ReadInto(field, dict, key);
}
void KSUserData::SetUserDataVariable(float& field, const std::string& key, engine::Dictionary* dict) {
    NoteNumberKey(key, Reads<float>);
    ReadInto(field, dict, key);
}
void KSUserData::SetUserDataVariable(double& field, const std::string& key, engine::Dictionary* dict) {
    NoteNumberKey(key, Reads<double>);
    ReadInto(field, dict, key);
}
void KSUserData::SetUserDataVariable(long& field, const std::string& key, engine::Dictionary* dict) {
    NoteNumberKey(key, Reads<long>);
    ReadInto(field, dict, key);
}
void KSUserData::SetUserDataVariable(long long& field, const std::string& key, engine::Dictionary* dict) {
    NoteNumberKey(key, Reads<long long>);
    ReadInto(field, dict, key);
}
void KSUserData::SetUserDataVariable(std::string& field, const std::string& key, engine::Dictionary* dict) {
    ReadInto(field, dict, key);
}

void KSUserData::SetUserDataVariable(engine::Dictionary*& field, const std::string& key,
                                     engine::Dictionary* dict) {
    // A layer may pass a field it never allocated. The reference made here stays with the field.
    if (!field) field = new engine::Dictionary();
    // A missing key and an entry of another kind both end as a null source, which UpdateDictionary
    // ignores. A dictionary field is therefore never emptied by a read, unlike an array field.
    auto* source = dict ? dynamic_cast<engine::Dictionary*>(dict->objectForKey(key)) : nullptr;
    UpdateDictionary(source, field);
}

void KSUserData::SetUserDataVariable(engine::Array*& field, const std::string& key,
                                     engine::Dictionary* dict) {
    if (!field) field = new engine::Array();
    // Value and cast are kept apart to tell two cases: no entry at all goes on to UpdateArray with
    // null and empties the list, while an entry of another kind returns early.
    engine::Object* value = dict ? dict->objectForKey(key) : nullptr;
    auto* source = dynamic_cast<engine::Array*>(value);
    // Something other than an array under the key is no list: the field stays.
    if (value && !source) return;
    UpdateArray(source, field);
}

// ---- Defaults ------------------------------------------------------------------------------

void KSUserData::SetDefaultUserDataVariable(bool&, const std::string& key, bool value) {
    // The field only selects the overload; it gets the value when the fields are read from the
    // baseline afterwards. The store is unconditional and replaces what the server sent, so the
    // layer decides when a default applies. m_parameters must not be null here.
    m_parameters->setObject(Typed(value), key);
}
void KSUserData::SetDefaultUserDataVariable(int&, const std::string& key, int value) {
    // The kind is noted here too, so a key is checked even if its default is set before its first
    // read.
    NoteNumberKey(key, Reads<int>);
    m_parameters->setObject(Typed(value), key);
}
void KSUserData::SetDefaultUserDataVariable(float&, const std::string& key, float value) {
    NoteNumberKey(key, Reads<float>);
    m_parameters->setObject(Typed(value), key);
}
void KSUserData::SetDefaultUserDataVariable(double&, const std::string& key, double value) {
    NoteNumberKey(key, Reads<double>);
    m_parameters->setObject(Typed(value), key);
}
void KSUserData::SetDefaultUserDataVariable(long&, const std::string& key, long value) {
    NoteNumberKey(key, Reads<long>);
    m_parameters->setObject(Typed(value), key);
}
void KSUserData::SetDefaultUserDataVariable(long long&, const std::string& key, long long value) {
    NoteNumberKey(key, Reads<long long>);
    m_parameters->setObject(Typed(value), key);
}
void KSUserData::SetDefaultUserDataVariable(std::string&, const std::string& key, const std::string& value) {
    m_parameters->setObject(Typed(value), key);
}
void KSUserData::SetDefaultUserDataVariable(engine::Dictionary*&, const std::string& key,
                                            engine::Dictionary* value) {
    // No copy is made, so the baseline and the caller share this object. A live field's own
    // collection must not be passed: field and baseline would be one object, and a change to it
    // would never show as a difference.
    m_parameters->setObject(value, key);
}
void KSUserData::SetDefaultUserDataVariable(engine::Array*&, const std::string& key, engine::Array* value) {
    m_parameters->setObject(value, key);
}

// ---- Writes into a given dictionary ----------------------------------------------------------

void KSUserData::SetUserDataDict(bool value, const std::string& key, engine::Dictionary* dict) {
    if (dict) dict->setObject(Typed(value), key);
}
void KSUserData::SetUserDataDict(int value, const std::string& key, engine::Dictionary* dict) {
    if (dict) dict->setObject(Typed(value), key);
}
void KSUserData::SetUserDataDict(float value, const std::string& key, engine::Dictionary* dict) {
    if (dict) dict->setObject(Typed(value), key);
}
void KSUserData::SetUserDataDict(double value, const std::string& key, engine::Dictionary* dict) {
    if (dict) dict->setObject(Typed(value), key);
}
void KSUserData::SetUserDataDict(long value, const std::string& key, engine::Dictionary* dict) {
    if (dict) dict->setObject(Typed(value), key);
}
void KSUserData::SetUserDataDict(long long value, const std::string& key, engine::Dictionary* dict) {
    if (dict) dict->setObject(Typed(value), key);
}
void KSUserData::SetUserDataDict(const std::string& value, const std::string& key, engine::Dictionary* dict) {
    if (dict) dict->setObject(Typed(value), key);
}
// Without this overload a literal would go to the bool one and be stored as true. A null pointer
// is written as the empty text.
void KSUserData::SetUserDataDict(const char* value, const std::string& key, engine::Dictionary* dict) {
    SetUserDataDict(std::string(value ? value : ""), key, dict);
}
void KSUserData::SetUserDataDict(engine::Object* value, const std::string& key, engine::Dictionary* dict) {
    if (!dict) return;
    // Null means absence: an entry left from an earlier write is removed rather than kept.
    if (!value) {
        dict->removeObjectForKey(key);
        return;
    }
    // The copy keeps the written dictionary apart from the live collection, which may go on
    // changing.
    StoreCopy(dict, value, key);
}

// ---- Change tracking ------------------------------------------------------------------------

void KSUserData::CheckAndSetModifiedDictionary(bool value, const std::string& key) {
    StoreIfChanged(m_parameters, value, key, m_modifiedDict);
}
// The type of the value also picks how the baseline is read. A long field compared as a 32-bit int
// would find a baseline of "3000000000" unreadable and record nothing, so pass the field in its
// own type.
void KSUserData::CheckAndSetModifiedDictionary(int value, const std::string& key) {
    StoreIfChanged(m_parameters, value, key, m_modifiedDict);
}
void KSUserData::CheckAndSetModifiedDictionary(float value, const std::string& key) {
    StoreIfChanged(m_parameters, value, key, m_modifiedDict);
}
void KSUserData::CheckAndSetModifiedDictionary(double value, const std::string& key) {
    StoreIfChanged(m_parameters, value, key, m_modifiedDict);
}
void KSUserData::CheckAndSetModifiedDictionary(long value, const std::string& key) {
    StoreIfChanged(m_parameters, value, key, m_modifiedDict);
}
void KSUserData::CheckAndSetModifiedDictionary(long long value, const std::string& key) {
    StoreIfChanged(m_parameters, value, key, m_modifiedDict);
}
void KSUserData::CheckAndSetModifiedDictionary(const std::string& value, const std::string& key) {
    StoreIfChanged(m_parameters, value, key, m_modifiedDict);
}
// Made a std::string for the same reason as in SetUserDataDict; a null pointer compares as the
// empty text.
void KSUserData::CheckAndSetModifiedDictionary(const char* value, const std::string& key) {
    CheckAndSetModifiedDictionary(std::string(value ? value : ""), key);
}

// Every save compares every collection, and the gift lists grow with the
// friends: an unchanged one is told from the trees without writing its text.
void KSUserData::CheckAndSetModifiedDictionary(engine::Array* value, const std::string& key) {
    if (!value || !m_modifiedDict) return;
    engine::Object* baseline = m_parameters ? m_parameters->objectForKey(key) : nullptr;
    // The array goes in as the same object, not as a copy.
    if (!zobrin::ZBRJSONParser::HasSameJsonString(value, baseline)) m_modifiedDict->setObject(value, key);
}

// A copy writes the text of its original, so only a changed dictionary is copied.
void KSUserData::CheckAndSetModifiedDictionary(engine::Dictionary* value, const std::string& key) {
    if (!value || !m_modifiedDict) return;
    engine::Object* baseline = m_parameters ? m_parameters->objectForKey(key) : nullptr;
    if (zobrin::ZBRJSONParser::HasSameJsonString(value, baseline)) return;
    // The copy fixes the content at this moment: later changes to the live dictionary do not reach
    // the collected one.
    engine::Object* copy = value->copy();
    m_modifiedDict->setObject(copy, key);
    copy->release();
}

// The comparison is still with m_parameters; the given dictionary is just where a changed value is
// stored.
void KSUserData::SetModifiedUserDataDict(int value, const std::string& key, engine::Dictionary* dict) {
    StoreIfChanged(m_parameters, value, key, dict);
}
void KSUserData::SetModifiedUserDataDict(float value, const std::string& key, engine::Dictionary* dict) {
    StoreIfChanged(m_parameters, value, key, dict);
}
void KSUserData::SetModifiedUserDataDict(double value, const std::string& key, engine::Dictionary* dict) {
    StoreIfChanged(m_parameters, value, key, dict);
}
void KSUserData::SetModifiedUserDataDict(long value, const std::string& key, engine::Dictionary* dict) {
    StoreIfChanged(m_parameters, value, key, dict);
}
void KSUserData::SetModifiedUserDataDict(long long value, const std::string& key, engine::Dictionary* dict) {
    StoreIfChanged(m_parameters, value, key, dict);
}

// ---- Deltas ----------------------------------------------------------------------------------

void KSUserData::SetOffsetUserDataDict(int value, const std::string& key, engine::Dictionary* dict) {
    // The baseline stays as it was, so a second call before it moves gives the whole difference
    // again, not just what was added since.
    StoreDelta(m_parameters, value, key, dict);
}
void KSUserData::SetOffsetUserDataDict(float value, const std::string& key, engine::Dictionary* dict) {
    StoreDelta(m_parameters, value, key, dict);
}
void KSUserData::SetOffsetUserDataDict(double value, const std::string& key, engine::Dictionary* dict) {
    StoreDelta(m_parameters, value, key, dict);
}
void KSUserData::SetOffsetUserDataDict(long value, const std::string& key, engine::Dictionary* dict) {
    StoreDelta(m_parameters, value, key, dict);
}
void KSUserData::SetOffsetUserDataDict(long long value, const std::string& key, engine::Dictionary* dict) {
    StoreDelta(m_parameters, value, key, dict);
}

// The template argument is spelled out because the value is ignored. Call this once for each
// accepted delta, as it adds to the baseline each time.
void KSUserData::UpdateOffsetUserDataDict(int, const std::string& key, engine::Dictionary* accepted) {
    AddAccepted<int>(m_parameters, key, accepted);
}
void KSUserData::UpdateOffsetUserDataDict(float, const std::string& key, engine::Dictionary* accepted) {
    AddAccepted<float>(m_parameters, key, accepted);
}
void KSUserData::UpdateOffsetUserDataDict(double, const std::string& key, engine::Dictionary* accepted) {
    AddAccepted<double>(m_parameters, key, accepted);
}
void KSUserData::UpdateOffsetUserDataDict(long, const std::string& key, engine::Dictionary* accepted) {
    AddAccepted<long>(m_parameters, key, accepted);
}
void KSUserData::UpdateOffsetUserDataDict(long long, const std::string& key, engine::Dictionary* accepted) {
    AddAccepted<long long>(m_parameters, key, accepted);
}

// For answers that carry whole values. The live field is left alone, so a change made since then
// still differs from the baseline and goes into the next save.
void KSUserData::UpdateUserDataDict(int, const std::string& key, engine::Dictionary* source) {
    TakeAccepted<int>(m_parameters, key, source);
}
void KSUserData::UpdateUserDataDict(float, const std::string& key, engine::Dictionary* source) {
    TakeAccepted<float>(m_parameters, key, source);
}
void KSUserData::UpdateUserDataDict(double, const std::string& key, engine::Dictionary* source) {
    TakeAccepted<double>(m_parameters, key, source);
}
void KSUserData::UpdateUserDataDict(long, const std::string& key, engine::Dictionary* source) {
    TakeAccepted<long>(m_parameters, key, source);
}
void KSUserData::UpdateUserDataDict(long long, const std::string& key, engine::Dictionary* source) {
    TakeAccepted<long long>(m_parameters, key, source);
}

// ---- The base's blob fields ------------------------------------------------------------------------

void KSUserData::SetKSUserDataVariables(engine::Dictionary* parameters) {
    // The key texts here must match those in SetKSUserDataDictionary and
    // GetModifiedKSUserDataDictionary. A field compared under another key would meet a missing
    // baseline entry and be measured against zero.
    SetUserDataVariable(m_rewards, "rewards", parameters);
    SetUserDataVariable(m_dailyChallengeDetails, "dailyChallengeDetails", parameters);
    SetUserDataVariable(m_leaderboardLevelBucket, "leaderboardLevelBucket", parameters);
    SetUserDataVariable(m_isSweepstakesSurfacingShown, "isSweepstakesSurfacingShown", parameters);
    SetUserDataVariable(m_giftSendList, "giftSendList", parameters);
    SetUserDataVariable(m_giftRequestList, "giftRequestList", parameters);
    SetUserDataVariable(m_giftClaimList, "giftClaimList", parameters);
    SetUserDataVariable(m_totalTimeSpent, "totalTimeSpent", parameters);
    SetUserDataVariable(m_totalSinkCount, "totalSinkCount", parameters);
    SetUserDataVariable(m_appsFlayerEvents, "AppsFlayerEvents", parameters);
    // The layer reads last, when the base's fields already hold their new values.
    SetUserDataVariables(parameters);
}

void KSUserData::SetKSUserDataDictionary(engine::Dictionary* dict) {
    if (!dict) return;
    // Writes everything without comparing, unlike GetModifiedKSUserDataDictionary, and into the
    // caller's dictionary rather than the record's own.
    SetUserDataDict(m_rewards, "rewards", dict);
    SetUserDataDict(m_dailyChallengeDetails, "dailyChallengeDetails", dict);
    SetUserDataDict(m_leaderboardLevelBucket, "leaderboardLevelBucket", dict);
    SetUserDataDict(m_isSweepstakesSurfacingShown, "isSweepstakesSurfacingShown", dict);
    SetUserDataDict(m_giftSendList, "giftSendList", dict);
    SetUserDataDict(m_giftRequestList, "giftRequestList", dict);
    SetUserDataDict(m_giftClaimList, "giftClaimList", dict);
    SetUserDataDict(m_totalTimeSpent, "totalTimeSpent", dict);
    SetUserDataDict(m_totalSinkCount, "totalSinkCount", dict);
    SetUserDataDict(m_appsFlayerEvents, "AppsFlayerEvents", dict);
    // Running last, the layer's value wins if it writes a key the base has written.
    SetUserDataDictionary(dict);
}

engine::Dictionary* KSUserData::GetModifiedKSUserDataDictionary() {
    if (!m_modifiedDict) m_modifiedDict = new engine::Dictionary();
    // Entries of an earlier round would otherwise be sent again, since an unchanged value does not
    // remove its old entry.
    m_modifiedDict->removeAllObjects();
    // The layer adds straight to m_modifiedDict, so its return value is not needed. It has to run
    // after the dictionary is emptied.
    GetModifiedUserDataDictionary();
    CheckAndSetModifiedDictionary(m_rewards, "rewards");
    CheckAndSetModifiedDictionary(m_dailyChallengeDetails, "dailyChallengeDetails");
    CheckAndSetModifiedDictionary(m_leaderboardLevelBucket, "leaderboardLevelBucket");
    CheckAndSetModifiedDictionary(m_isSweepstakesSurfacingShown, "isSweepstakesSurfacingShown");
    CheckAndSetModifiedDictionary(m_giftSendList, "giftSendList");
    CheckAndSetModifiedDictionary(m_giftRequestList, "giftRequestList");
    CheckAndSetModifiedDictionary(m_giftClaimList, "giftClaimList");
    // The totals go out as whole values, not as deltas: the base adds nothing to the offset
    // dictionary.
    CheckAndSetModifiedDictionary(m_totalTimeSpent, "totalTimeSpent");
    CheckAndSetModifiedDictionary(m_totalSinkCount, "totalSinkCount");
    CheckAndSetModifiedDictionary(m_appsFlayerEvents, "AppsFlayerEvents");
    // This is the record's own dictionary, the same one each time unless replaced by its setter.
    // The next call empties it, so a caller that needs the content longer must keep a copy.
    return m_modifiedDict;
}

engine::Dictionary* KSUserData::GetOffsetKSUserDataDictionary() {
    if (!m_offsetDict) m_offsetDict = new engine::Dictionary();
    // Emptied for the same reason as the modified dictionary: a delta left from an earlier save
    // would be counted again.
    m_offsetDict->removeAllObjects();
    GetOffsetUserDataDictionary();
    return m_offsetDict;
}

// ---- Attribution events -------------------------------------------------------------------------------

void KSUserData::SetAppsFlayerEvents(const std::string& name, bool alsoOnDevice) {
    // Nothing checks for a name already there, so a second call adds it twice; ask
    // GetAppsFlayerEvents first. The longer list differs from the baseline and so goes into the
    // next full save.
    m_appsFlayerEvents->addObject(zobrin::ZBRString::createWithString(name));
    if (!alsoOnDevice) return;
    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    auto* local = dynamic_cast<engine::Array*>(settings->getEngineObject(kLocalEventsKey));
    // The first name on a device finds no list, so one is started; it reaches the settings through
    // the store below.
    if (!local) local = engine::Array::create();
    local->addObject(zobrin::ZBRString::createWithString(name));
    settings->setEngineObject(local, kLocalEventsKey);
}

namespace {

// Compares whole names, with case, and passes over elements that are not texts. A null list holds
// nothing, which covers a device without a stored list.
bool HoldsName(engine::Array* list, const std::string& name) {
    if (!list) return false;
    for (engine::Object* element : *list) {
        auto* text = dynamic_cast<engine::String*>(element);
        if (text && text->getString() == name) return true;
    }
    return false;
}

}  // namespace

bool KSUserData::GetAppsFlayerEvents(const std::string& name) {
    // The record is asked first, so the settings store is read only for names the record lacks.
    if (HoldsName(m_appsFlayerEvents, name)) return true;
    auto* local = dynamic_cast<engine::Array*>(
        zobrin::ZBRUserDefaults::standardUserDefaults()->getEngineObject(kLocalEventsKey));
    if (!HoldsName(local, name)) return false;
    // False, because the device already has the name and would list it twice. Once it is in the
    // record, later calls are answered from there and the next full save carries it to the server.
    SetAppsFlayerEvents(name, false);
    return true;
}

}  // namespace kestova
