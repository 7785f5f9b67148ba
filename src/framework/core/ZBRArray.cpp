/*
 * Keeps its entries packed at the front of the slot array, with m_count marking where the filled
 * part ends. Inserting shifts later entries up and removing shifts them down, so order is kept,
 * but an index a caller holds can point at another entry after either.
 */
#include "framework/core/ZBRArray.h"

#include "engine/Log.h"

namespace zobrin {

ZBRArray::ZBRArray() {
    for (void*& slot : m_slots) slot = nullptr;
}

void ZBRArray::AddObject(void* object) {
    AddObject(object, m_count);
}

void ZBRArray::AddObject(void* object, int index) {
    if (m_count >= kCapacity) {
        engine::log("[ZBRArray] full, entry not added");
        return;
    }
    if (index > m_count) index = m_count;
    if (index < 0) index = 0;
    // Copies from the top down so no entry is overwritten before it has moved: with 3 entries and
    // index 1, slot 2 goes to 3, then 1 to 2.
    for (int i = m_count; i > index; --i) m_slots[i] = m_slots[i - 1];
    m_slots[index] = object;
    ++m_count;
}

bool ZBRArray::ContainsObject(const void* object) const {
    for (int i = 0; i < m_count; ++i) {
        if (m_slots[i] == object) return true;
    }
    return false;
}

void ZBRArray::RemoveObject(const void* object) {
    for (int i = 0; i < m_count; ++i) {
        if (m_slots[i] == object) {
            RemoveObjectAtIndex(i);
            // Stops at the first match, so a pointer added twice stays in the list once.
            return;
        }
    }
}

void ZBRArray::RemoveObjectAtIndex(int index) {
    if (index < 0 || index >= m_count) return;
    for (int i = index; i < m_count - 1; ++i) m_slots[i] = m_slots[i + 1];
    --m_count;
    // The shift leaves the old last entry in place, so its slot is cleared here.
    m_slots[m_count] = nullptr;
}

void ZBRArray::RemoveAllObjects() {
    for (int i = 0; i < m_count; ++i) m_slots[i] = nullptr;
    m_count = 0;
}

void* ZBRArray::ObjectAtIndex(int index) const {
    if (index < 0 || index >= m_count) return nullptr;
    return m_slots[index];
}

int ZBRArray::GetIndexOfObject(const engine::Object* object) const {
    if (!object) return -1;
    for (int i = 0; i < m_count; ++i) {
        if (object->isEqual(static_cast<const engine::Object*>(m_slots[i]))) return i;
    }
    return -1;
}

}  // namespace zobrin
