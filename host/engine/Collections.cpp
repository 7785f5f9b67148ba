/*
 * Implements the engine's reference-counted string, array and dictionary, whose containers hold
 * one reference to each element until it is removed or the container is destroyed. The create
 * functions return autoreleased objects, while copyWithZone hands its caller a reference to
 * release. A dictionary keeps its entries in one vector, and find chooses between a hash index,
 * bisection and a linear scan by what earlier changes left in m_index and m_sorted. Code that
 * changes the entries must keep those two in step, or lookups miss keys or return the wrong value.
 */
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Format.h"
#include "engine/String.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace engine {

// The small members declared first take the room the object's count leaves.
static_assert(sizeof(String) == sizeof(Object) + sizeof(std::string), "a string is its object and its text");
static_assert(sizeof(Dictionary) == sizeof(Object) + sizeof(Dictionary::Entries) + sizeof(void*),
              "a dictionary is its object, its entries and its index");

namespace {
// How many elements ahead of the one released are fetched.
constexpr size_t kFetchAhead = 4;
}  // namespace

// ---- String -------------------------------------------------------------

String* String::create(const std::string& text) {
    String* s = new String(text.data(), text.size());
    s->autorelease();
    return s;
}

String* String::createWithFormat(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = formatv(format, args);
    va_end(args);
    return create(text);
}

int String::intValue() const {
    return m_text.empty() ? 0 : atoi(m_text.c_str());
}

unsigned int String::uintValue() const {
    return m_text.empty() ? 0u : static_cast<unsigned int>(atoi(m_text.c_str()));
}

float String::floatValue() const {
    // Layout files hold mostly whole numbers: those of up to nine digits are
    // read directly, exactly as atof reads them; everything else goes to atof.
    const size_t sign = !m_text.empty() && m_text[0] == '-' ? 1 : 0;
    // Nine digits at most keep the value at or below 999999999, which fits even a 32-bit long and
    // is exact in a double, so rounding happens once, in the cast to float, as it does after atof.
    const size_t digits = m_text.size() - sign;
    if (digits > 0 && digits <= 9) {
        long value = 0;
        size_t i = sign;
        for (; i < m_text.size() && m_text[i] >= '0' && m_text[i] <= '9'; ++i)
            value = value * 10 + (m_text[i] - '0');
        // Text with anything but digits after the sign stops the loop early and goes to atof:
        // "12px" stops at 2 of 4 characters. So does "-0", because an integer has no negative zero
        // and atof returns -0.0.
        if (i == m_text.size() && (value != 0 || !sign))
            return static_cast<float>(static_cast<double>(sign ? -value : value));
    }
    return m_text.empty() ? 0.0f : static_cast<float>(atof(m_text.c_str()));
}

double String::doubleValue() const {
    return m_text.empty() ? 0.0 : atof(m_text.c_str());
}

bool String::boolValue() const {
    // The match is exact and case-sensitive: "False", "no" and "0.0" all count as true.
    return !(m_text.empty() || m_text == "0" || m_text == "false");
}

Object* String::copyWithZone(Zone*) const {
    return new String(m_text);
}

bool String::isEqual(const Object* other) const {
    if (this == other) return true;
    // The cast gives null for a null argument or an object that is not a String, and both compare
    // as unequal.
    const String* s = dynamic_cast<const String*>(other);
    return s && s->m_text == m_text;
}

// ---- Array --------------------------------------------------------------

Array::~Array() {
    removeAllObjects();
}

Array* Array::create() {
    // The pool takes over the reference from new, so a caller that keeps the array past the next
    // drain must retain it.
    Array* a = new Array();
    a->autorelease();
    return a;
}

Array* Array::createWithCapacity(size_t capacity) {
    Array* a = create();
    a->m_items.reserve(capacity);
    return a;
}

Object* Array::objectAtIndex(size_t index) const {
    return index < m_items.size() ? m_items[index] : nullptr;
}

Object* Array::lastObject() const {
    return m_items.empty() ? nullptr : m_items.back();
}

void Array::addObject(Object* object) {
    if (!object) return;
    object->retain();
    m_items.push_back(object);
}

void Array::insertObject(Object* object, size_t index) {
    if (!object) return;
    object->retain();
    // An index at or past the end appends instead of failing, so inserting at 10 into three
    // elements puts the object at 3.
    if (index >= m_items.size())
        m_items.push_back(object);
    else
        m_items.insert(m_items.begin() + static_cast<long>(index), object);
}

void Array::removeObject(Object* object) {
    long index = indexOfObject(object);
    if (index >= 0) removeObjectAtIndex(static_cast<size_t>(index));
}

void Array::removeObjectAtIndex(size_t index) {
    if (index >= m_items.size()) return;
    Object* object = m_items[index];
    // The slot is erased before the release, since the release may destroy the object and run code
    // that looks at this array again.
    m_items.erase(m_items.begin() + static_cast<long>(index));
    object->release();
}

void Array::removeLastObject() {
    if (!m_items.empty()) removeObjectAtIndex(m_items.size() - 1);
}

void Array::removeAllObjects() {
    // The elements move to a local vector first, so code run by a release finds this array already
    // empty and cannot disturb the loop.
    Items items;
    items.swap(m_items);
    const size_t count = items.size();
    // The elements are mostly out of the processor's caches: fetching the
    // first few together and then a few ahead keeps each release from
    // waiting on memory.
    for (size_t i = 0; i < count && i < kFetchAhead; ++i) __builtin_prefetch(items[i], 1);
    for (size_t i = 0; i < count; ++i) {
        if (i + kFetchAhead < count) __builtin_prefetch(items[i + kFetchAhead], 1);
        items[i]->release();
    }
}

bool Array::containsObject(const Object* object) const {
    return indexOfObject(object) >= 0;
}

// Compares addresses, not isEqual, so a different String with the same text is not found. An
// object added twice is found at its first place, and removeObject takes out that one alone.
long Array::indexOfObject(const Object* object) const {
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i] == object) return static_cast<long>(i);
    return -1;
}

Object* Array::copyWithZone(Zone*) const {
    Array* copy = new Array();
    copy->m_items.reserve(m_items.size());
    // Elements are copied too, not shared. The reference that copy() returns passes straight to
    // the new array, so a retain here would leak it.
    for (Object* object : m_items) copy->m_items.push_back(object->copy());
    return copy;
}

// ---- Dictionary ---------------------------------------------------------

namespace {
// An unsorted dictionary of up to eight entries is scanned; the ninth entry brings the index. A
// sorted one has no index at any size.
constexpr size_t kLinearScanLimit = 8;
}  // namespace

Dictionary::~Dictionary() {
    removeAllObjects();
}

Dictionary* Dictionary::create() {
    Dictionary* d = new Dictionary();
    d->autorelease();
    return d;
}

// Returns the key's position in m_entries, or -1. An index, when there is one, covers every entry,
// so a miss in it is final.
long Dictionary::find(const std::string& key) const {
    if (m_index) {
        auto it = m_index->find(key);
        return it == m_index->end() ? -1 : static_cast<long>(it->second);
    }
    if (m_sorted) {
        auto it = std::lower_bound(m_entries.begin(), m_entries.end(), key,
                                   [](const Entry& e, const std::string& k) { return e.key < k; });
        // lower_bound stops at the first key not below the wanted one, so equality must still be
        // checked: looking for "b" among "a" and "c" stops at "c" and gives -1.
        return it != m_entries.end() && it->key == key ? static_cast<long>(it - m_entries.begin()) : -1;
    }
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].key == key) return static_cast<long>(i);
    return -1;
}

// Brings m_index in line with m_entries and m_sorted, dropping it where find can do without. Both
// must have their final values before the call.
void Dictionary::rebuildIndex() {
    if (m_sorted || m_entries.size() <= kLinearScanLimit) {
        m_index.reset();
        return;
    }
    if (!m_index) m_index.reset(new std::unordered_map<std::string, size_t>());
    m_index->clear();
    m_index->reserve(m_entries.size());
    for (size_t i = 0; i < m_entries.size(); ++i) (*m_index)[m_entries[i].key] = i;
}

Object* Dictionary::objectForKey(const std::string& key) const {
    long i = find(key);
    return i < 0 ? nullptr : m_entries[static_cast<size_t>(i)].object;
}

void Dictionary::setObject(Object* object, const std::string& key) {
    store(object, key);
}

void Dictionary::setObject(Object* object, std::string&& key) {
    store(object, std::move(key));
}

// Takes the cases the inline adoptObject leaves: no reserved room, a key out of order or a null
// object.
void Dictionary::adoptObjectSlowly(Object* object, std::string_view key) {
    // Keys of a parsed object come in ascending order: each is appended as it is.
    if (object && m_sorted && (m_entries.empty() || keyBefore(m_entries.back().key, key))) {
        m_entries.emplace_back(key, object);
        return;
    }
    // store adds its own reference, so the caller's is released afterwards and the entry is left
    // with one. Releasing first could destroy the object before it is stored.
    store(object, std::string(key));
    if (object) object->release();
}

// Shared by both setObject overloads. The key is forwarded only when a new entry is made, so
// replacing a value or removing a key leaves an rvalue's text untouched.
template <class Key>
void Dictionary::store(Object* object, Key&& key) {
    if (!object) {
        removeObjectForKey(key);
        return;
    }
    // A key above the last one of a sorted dictionary is new and keeps it sorted.
    if (m_sorted && (m_entries.empty() || m_entries.back().key < key)) {
        object->retain();
        m_entries.push_back(Entry{std::forward<Key>(key), object});
        return;
    }
    long i = find(key);
    if (i >= 0) {
        // Only the value changes; the key and its position stay, so the sort flag and the index
        // remain valid.
        assignRetained(m_entries[static_cast<size_t>(i)].object, object);
        return;
    }
    object->retain();
    m_entries.push_back(Entry{std::forward<Key>(key), object});
    if (m_index) {
        (*m_index)[m_entries.back().key] = m_entries.size() - 1;
    } else if (m_sorted) {
        // The new key was appended below the last one, which ends bisection for good until the
        // dictionary is cleared. The flag must drop before rebuildIndex, which builds no index
        // while it is set.
        m_sorted = false;
        rebuildIndex();
    } else if (m_entries.size() > kLinearScanLimit) {
        rebuildIndex();
    }
}

void Dictionary::removeObjectForKey(const std::string& key) {
    long i = find(key);
    if (i < 0) return;
    Object* object = m_entries[static_cast<size_t>(i)].object;
    m_entries.erase(m_entries.begin() + i);
    // Erasing moves later entries down by one, so stored positions are stale: with position 3
    // gone, 4 becomes 3. Going from nine entries to eight drops the index. Sorted entries stay
    // sorted and need nothing.
    if (m_index) rebuildIndex();
    object->release();
}

void Dictionary::removeAllObjects() {
    Entries entries;
    entries.swap(m_entries);
    m_index.reset();
    // An empty dictionary counts as sorted again. Removing the keys one by one does not restore
    // this flag.
    m_sorted = true;
    const size_t count = entries.size();
    for (size_t i = 0; i < count && i < kFetchAhead; ++i) __builtin_prefetch(entries[i].object, 1);
    for (size_t i = 0; i < count; ++i) {
        if (i + kFetchAhead < count) __builtin_prefetch(entries[i + kFetchAhead].object, 1);
        recycleText(entries[i].key);
        entries[i].object->release();
    }
}

std::vector<std::string> Dictionary::keys() const {
    std::vector<std::string> keys;
    keys.reserve(m_entries.size());
    for (const Entry& e : m_entries) keys.push_back(e.key);
    return keys;
}

Array* Dictionary::allKeys() const {
    Array* keys = Array::createWithCapacity(m_entries.size());
    for (const Entry& e : m_entries) {
        // The array retains the string, so the reference from new is dropped right after and the
        // array is left as sole owner.
        String* key = new String(e.key);
        keys->addObject(key);
        key->release();
    }
    return keys;
}

Object* Dictionary::copyWithZone(Zone*) const {
    Dictionary* copy = new Dictionary();
    copy->m_entries.reserve(m_entries.size());
    for (const Entry& e : m_entries) copy->m_entries.push_back(Entry{e.key, e.object->copy()});
    // Must come before rebuildIndex: a new dictionary starts as sorted, and with that flag left
    // on, find would bisect unsorted entries.
    copy->m_sorted = m_sorted;
    copy->rebuildIndex();
    return copy;
}

}  // namespace engine
