// The engine's dictionary: text keys to engine objects, iterated in insertion
// order (a replaced value keeps its key's place). Holds one reference to each
// value.
#pragma once

#include "engine/BlockAllocator.h"
#include "engine/Object.h"
#include "engine/TextCache.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class Array;

class Dictionary : public Object {
public:
    struct Entry {
        Entry(std::string key, Object* object) : key(std::move(key)), object(object) {}
        // The key's text made in place, a long one in a buffer of the text cache.
        Entry(std::string_view key, Object* object) : key(makeText(key.data(), key.size())), object(object) {}

        std::string key;
        Object* object;
    };
    using Entries = std::vector<Entry, BlockAllocator<Entry>>;

    Dictionary() = default;
    ~Dictionary() override;

    // Autoreleased.
    static Dictionary* create();

    size_t count() const { return m_entries.size(); }
    // Null when the key is absent.
    Object* objectForKey(const std::string& key) const;
    // Stores the object under the key, replacing (and releasing) the old value.
    // A null object removes the key.
    void setObject(Object* object, const std::string& key);
    // The same, taking the key's text over instead of copying it.
    void setObject(Object* object, std::string&& key);
    // Stores the object as setObject does, taking over a reference the caller
    // holds instead of adding one (for an object just made). Inline for keys
    // that come in ascending order into reserved room, as a parsed object's do.
    void adoptObject(Object* object, std::string_view key) {
        if (object && m_sorted && m_entries.size() < m_entries.capacity() &&
            (m_entries.empty() || keyBefore(m_entries.back().key, key))) {
            m_entries.emplace_back(key, object);
            return;
        }
        adoptObjectSlowly(object, key);
    }
    void removeObjectForKey(const std::string& key);
    void removeAllObjects();
    // Inline, as a parsed object reserves its room before its keys come.
    void reserve(size_t capacity) { m_entries.reserve(capacity); }

    // The keys in iteration order.
    std::vector<std::string> keys() const;
    // Autoreleased array of engine strings, in iteration order.
    Array* allKeys() const;

    Entries::const_iterator begin() const { return m_entries.begin(); }
    Entries::const_iterator end() const { return m_entries.end(); }

    // A new dictionary holding copies of the values; one reference owned by the caller.
    Object* copyWithZone(Zone* zone) const override;

private:
    // std::string's operator<, deciding on the first byte where it can: the
    // keys of one dictionary mostly differ there.
    static bool keyBefore(std::string_view a, std::string_view b) {
        if (!a.empty() && !b.empty() && a[0] != b[0])
            return static_cast<unsigned char>(a[0]) < static_cast<unsigned char>(b[0]);
        return a < b;
    }
    void adoptObjectSlowly(Object* object, std::string_view key);
    long find(const std::string& key) const;
    void rebuildIndex();
    template <class Key>
    void store(Object* object, Key&& key);

    // While the keys were added in ascending order (as parsed JSON objects
    // give them) lookups bisect the entries and need no index. Declared first,
    // it sits in the room the object's count leaves.
    bool m_sorted = true;
    Entries m_entries;
    // Built once an unsorted dictionary outgrows a linear scan.
    std::unique_ptr<std::unordered_map<std::string, size_t>> m_index;
};

}  // namespace engine
