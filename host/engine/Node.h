// The engine's scene-graph node: an ordered list of child nodes (one reference
// each), entered and exited with its parent, and visited once per frame
// (its own draw first, then the children in order). Scene and Layer build on it.
// Main thread only.
#pragma once

#include "engine/Array.h"
#include "engine/Object.h"

namespace engine {

class Node : public Object {
public:
    Node();
    ~Node() override;

    virtual bool init() { return true; }
    // Entering and leaving the running scene; the children follow.
    virtual void onEnter();
    virtual void onExit();
    // This node's own drawing, once per visit.
    virtual void draw() {}
    // draw(), then each child's visit.
    virtual void visit();

    void addChild(Node* child);
    void removeChild(Node* child);
    Array* getChildren() const { return m_children; }
    Node* getParent() const { return m_parent; }
    bool isRunning() const { return m_running; }

private:
    Array* m_children;
    Node* m_parent = nullptr;
    bool m_running = false;
};

}  // namespace engine
