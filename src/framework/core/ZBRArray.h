// A fixed-capacity list of 200 untyped pointers, the filled ones at the front
// in order (the value-tween engine's list of active tweens). It takes no
// references to what it holds; emptied slots are null.
#pragma once

#include "engine/Object.h"

namespace zobrin {

class ZBRArray : public engine::Object {
public:
    static constexpr int kCapacity = 200;

    ZBRArray();

    // Both adds do nothing once all slots are filled.
    void AddObject(void* object);
    // An index at or past the end appends; a negative index inserts at the front.
    void AddObject(void* object, int index);
    // Pointer comparison.
    bool ContainsObject(const void* object) const;
    // Removes the first slot holding exactly this pointer.
    void RemoveObject(const void* object);
    // An index outside the filled range removes nothing.
    void RemoveObjectAtIndex(int index);
    void RemoveAllObjects();
    int Count() const { return m_count; }
    // Null outside the filled range.
    void* ObjectAtIndex(int index) const;
    // The first entry the object's isEqual accepts, or -1. Entries compared this way
    // must be engine objects stored as engine::Object pointers.
    int GetIndexOfObject(const engine::Object* object) const;

private:
    void* m_slots[kCapacity];
    int m_count = 0;
};

}  // namespace zobrin
