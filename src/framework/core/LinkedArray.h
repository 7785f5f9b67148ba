// A small intrusive doubly linked list of engine objects, used by the timer
// pool. The list owns its nodes (a sentinel head plus one per element); the
// nodes never retain the objects they carry.
#pragma once

#include "engine/Object.h"

namespace zobrin {

// One node. Nodes are heap objects: Remove() deletes the node itself.
class LinkedObject {
public:
    explicit LinkedObject(engine::Object* object = nullptr) : m_object(object) {}
    ~LinkedObject();

    LinkedObject(const LinkedObject&) = delete;
    LinkedObject& operator=(const LinkedObject&) = delete;

    // Creates a node for the object right after this one and returns it (used
    // on the last node; a following node is linked after the new one).
    LinkedObject* Add(engine::Object* object);
    // Unlinks this node from its neighbours and deletes it.
    void Remove();
    engine::Object* Get() const { return m_object; }

    LinkedObject* getNext() const { return m_next; }
    LinkedObject* getPrevious() const { return m_previous; }

private:
    engine::Object* m_object;
    LinkedObject* m_next = nullptr;
    LinkedObject* m_previous = nullptr;
};

class LinkedArray {
public:
    LinkedArray();
    // Deletes every node; the objects are left alone.
    ~LinkedArray();

    LinkedArray(const LinkedArray&) = delete;
    LinkedArray& operator=(const LinkedArray&) = delete;

    // Appends a node after the tail and returns it.
    LinkedObject* Add(engine::Object* object);
    // Removes a node of this list and returns the node before it, so a walk
    // can go on from there. The head (and null) are never removed: returned as is.
    LinkedObject* RemoveCurrent(LinkedObject* node);
    int Count() const { return m_count; }

    // The sentinel: its next node is the first element.
    LinkedObject* GetHead() const { return m_head; }
    // The last node; the head while the list is empty.
    LinkedObject* GetTail() const { return m_tail; }

private:
    int m_count = 0;
    LinkedObject* m_head;
    LinkedObject* m_tail;
};

}  // namespace zobrin
