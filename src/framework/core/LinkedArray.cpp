/*
 * Links and unlinks the nodes of a list whose forward links own and whose back links only point.
 * The sentinel head gives each element a previous node, so adding and removing need no special
 * case for the first one. The tail and the count belong to LinkedArray, so elements must leave
 * through RemoveCurrent and not through the node's own Remove.
 */
#include "framework/core/LinkedArray.h"

#include <utility>

namespace zobrin {

// ---- LinkedObject -------------------------------------------------------------

LinkedObject::~LinkedObject() {
    // One node at a time, so that a long list does not recurse.
    std::unique_ptr<LinkedObject> next = std::move(m_next);
    while (next) next = std::move(next->m_next);
    m_object = nullptr;
    m_previous = nullptr;
}

LinkedObject* LinkedObject::Add(engine::Object* object) {
    auto node = std::make_unique<LinkedObject>(object);
    node->m_previous = this;
    node->m_next = std::move(m_next);
    if (node->m_next) node->m_next->m_previous = node.get();
    m_next = std::move(node);
    return m_next.get();
}

std::unique_ptr<LinkedObject> LinkedObject::Remove() {
    if (!m_previous) return nullptr;
    // Ownership is taken first; otherwise the assignment to m_previous->m_next below would delete
    // this node while it is still running.
    std::unique_ptr<LinkedObject> self = std::move(m_previous->m_next);
    if (m_next) m_next->m_previous = m_previous;
    m_previous->m_next = std::move(m_next);
    m_previous = nullptr;
    return self;
}

// ---- LinkedArray --------------------------------------------------------------

LinkedArray::LinkedArray() : m_head(std::make_unique<LinkedObject>()), m_tail(m_head.get()) {}

LinkedObject* LinkedArray::Add(engine::Object* object) {
    m_tail = m_tail->Add(object);
    ++m_count;
    return m_tail;
}

LinkedObject* LinkedArray::RemoveCurrent(LinkedObject* node) {
    if (!node || node == m_head.get()) return node;
    LinkedObject* previous = node->getPrevious();
    // Must happen before Remove, whose dropped result deletes the node.
    if (node == m_tail) m_tail = previous;
    node->Remove();
    --m_count;
    return previous;
}

}  // namespace zobrin
