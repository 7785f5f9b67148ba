// A small intrusive doubly linked list of engine objects, used by the timer
// pool. The list owns its sentinel head, and each node owns the node after
// it; the nodes never retain the objects they carry.
#pragma once

#include "engine/Object.h"

#include <memory>

namespace zobrin {

// One node, owned by the node before it (the head by its list).
class LinkedObject {
public:
    explicit LinkedObject(engine::Object* object = nullptr) : m_object(object) {}
    // The nodes after this one go with it.
    ~LinkedObject();

    LinkedObject(const LinkedObject&) = delete;
    LinkedObject& operator=(const LinkedObject&) = delete;

    // Creates a node for the object right after this one and returns it (used
    // on the last node; a following node is linked after the new one).
    LinkedObject* Add(engine::Object* object);
    // Links the previous node to the next one and hands this node back, so
    // that it is deleted as soon as the caller drops the result (at the end of
    // a plain `node->Remove();`). A node without a previous one, the head, is
    // left as it is.
    std::unique_ptr<LinkedObject> Remove();
    engine::Object* Get() const { return m_object; }

    LinkedObject* getNext() const { return m_next.get(); }
    LinkedObject* getPrevious() const { return m_previous; }

private:
    engine::Object* m_object;
    std::unique_ptr<LinkedObject> m_next;
    LinkedObject* m_previous = nullptr;
};

class LinkedArray {
public:
    LinkedArray();
    // Deletes every node; the objects are left alone.
    ~LinkedArray() = default;

    LinkedArray(const LinkedArray&) = delete;
    LinkedArray& operator=(const LinkedArray&) = delete;

    // Appends a node after the tail and returns it.
    LinkedObject* Add(engine::Object* object);
    // Removes a node of this list and returns the node before it, so a walk
    // can go on from there. The head (and null) are never removed: returned as is.
    LinkedObject* RemoveCurrent(LinkedObject* node);
    int Count() const { return m_count; }

    // The sentinel: its next node is the first element.
    LinkedObject* GetHead() const { return m_head.get(); }
    // The last node; the head while the list is empty.
    LinkedObject* GetTail() const { return m_tail; }

private:
    int m_count = 0;
    std::unique_ptr<LinkedObject> m_head;
    LinkedObject* m_tail;
};

}  // namespace zobrin
