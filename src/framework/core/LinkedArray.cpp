#include "framework/core/LinkedArray.h"

namespace zobrin {

// ---- LinkedObject -------------------------------------------------------------

LinkedObject::~LinkedObject() {
    m_object = nullptr;
    m_next = nullptr;
    m_previous = nullptr;
}

LinkedObject* LinkedObject::Add(engine::Object* object) {
    LinkedObject* node = new LinkedObject(object);
    node->m_previous = this;
    node->m_next = m_next;
    if (m_next) m_next->m_previous = node;
    m_next = node;
    return node;
}

void LinkedObject::Remove() {
    if (m_previous) m_previous->m_next = m_next;
    if (m_next) m_next->m_previous = m_previous;
    delete this;
}

// ---- LinkedArray --------------------------------------------------------------

LinkedArray::LinkedArray() : m_head(new LinkedObject()), m_tail(m_head) {}

LinkedArray::~LinkedArray() {
    LinkedObject* node = m_head;
    while (node) {
        LinkedObject* next = node->getNext();
        delete node;
        node = next;
    }
}

LinkedObject* LinkedArray::Add(engine::Object* object) {
    m_tail = m_tail->Add(object);
    ++m_count;
    return m_tail;
}

LinkedObject* LinkedArray::RemoveCurrent(LinkedObject* node) {
    if (!node || node == m_head) return node;
    LinkedObject* previous = node->getPrevious();
    if (node == m_tail) m_tail = previous;
    node->Remove();
    --m_count;
    return previous;
}

}  // namespace zobrin
