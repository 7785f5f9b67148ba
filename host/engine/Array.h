// The engine's array: an ordered list of engine objects, holding one
// reference to each element.
#pragma once

#include "engine/BlockAllocator.h"
#include "engine/Object.h"

#include <cstddef>
#include <vector>

namespace engine {

class Array : public Object {
public:
    using Items = std::vector<Object*, BlockAllocator<Object*>>;

    Array() = default;
    ~Array() override;

    // Autoreleased.
    static Array* create();
    static Array* createWithCapacity(size_t capacity);

    size_t count() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    // Null for an index outside the array.
    Object* objectAtIndex(size_t index) const;
    Object* lastObject() const;

    void addObject(Object* object);
    // Appends the object, taking over a reference the caller holds instead of
    // adding one (for an object just made). A null object is ignored.
    void adoptObject(Object* object) {
        if (object) m_items.push_back(object);
    }
    // An index at or past the end appends.
    void insertObject(Object* object, size_t index);
    // Removes the first element that is this exact object.
    void removeObject(Object* object);
    void removeObjectAtIndex(size_t index);
    void removeLastObject();
    void removeAllObjects();
    // Inline, as a parsed array reserves its room before its elements come.
    void reserve(size_t capacity) { m_items.reserve(capacity); }

    bool containsObject(const Object* object) const;
    // Position of the first element that is this exact object, or -1.
    long indexOfObject(const Object* object) const;

    Items::const_iterator begin() const { return m_items.begin(); }
    Items::const_iterator end() const { return m_items.end(); }

    // A new array holding copies of the elements; one reference owned by the caller.
    Object* copyWithZone(Zone* zone) const override;

private:
    Items m_items;
};

}  // namespace engine
