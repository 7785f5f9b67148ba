/*
 * Implements the node tree, the layers that listen for input, and the touch and keypad dispatchers
 * that call them. Entering and leaving pass from a node to its children, and a layer registers
 * with the dispatchers on the way in and unregisters on the way out. The dispatchers hold plain
 * pointers without a reference, so a layer also removes itself when destroyed. Loops that call
 * overridable hooks run over a copy of the list, since a hook may change the original.
 */
#include "engine/Node.h"

#include "engine/Director.h"
#include "engine/EGLView.h"
#include "engine/Layer.h"

namespace engine {

// ---- Node ------------------------------------------------------------------

Node::Node() : m_children(new Array()) {}

// A child may outlive its parent when someone else holds a reference, so its parent pointer is
// cleared before the array lets go. Destruction does not call onExit.
Node::~Node() {
    for (Object* child : *m_children) static_cast<Node*>(child)->m_parent = nullptr;
    m_children->release();
}

void Node::onEnter() {
    // Set before the children enter: a child added by one of their hooks is then entered by
    // addChild and is absent from the copy below, so it enters once, not twice.
    m_running = true;
    // An enter hook may add children; enter those present now.
    Array* children = static_cast<Array*>(m_children->copy());
    for (Object* child : *children) static_cast<Node*>(child)->onEnter();
    children->release();
}

// The flag is cleared last, so this node still reports itself as running while its children leave.
void Node::onExit() {
    Array* children = static_cast<Array*>(m_children->copy());
    for (Object* child : *children) static_cast<Node*>(child)->onExit();
    children->release();
    m_running = false;
}

void Node::visit() {
    draw();
    Array* children = static_cast<Array*>(m_children->copy());
    for (Object* child : *children) static_cast<Node*>(child)->visit();
    children->release();
}

void Node::addChild(Node* child) {
    // A node has one parent at most. Moving it means calling removeChild on the old parent first;
    // otherwise the add is ignored.
    if (!child || child->m_parent) return;
    m_children->addObject(child);
    child->m_parent = this;
    if (m_running) child->onEnter();
}

void Node::removeChild(Node* child) {
    if (!child || child->m_parent != this) return;
    // The list may hold the last reference, so this extra one keeps the child alive until the work
    // on it is done.
    child->retain();
    // The child leaves while its parent pointer is still set, so its exit hook can reach the
    // parent.
    if (child->m_running) child->onExit();
    child->m_parent = nullptr;
    m_children->removeObject(child);
    child->release();
}

// ---- Layer -----------------------------------------------------------------

Layer::~Layer() {
    Director::getInstance().getTouchDispatcher()->removeDelegate(this);
    Director::getInstance().getKeypadDispatcher()->removeDelegate(this);
}

// Brings both registrations to the requested state. Repeating a call is harmless, as adding a
// layer twice or removing an absent one changes nothing.
void Layer::Register(bool touches, bool keypad) {
    Director& director = Director::getInstance();
    if (touches)
        director.getTouchDispatcher()->addStandardDelegate(this);
    else
        director.getTouchDispatcher()->removeDelegate(this);
    if (keypad)
        director.getKeypadDispatcher()->addDelegate(this);
    else
        director.getKeypadDispatcher()->removeDelegate(this);
}

void Layer::onEnter() {
    // Registering before the children enter puts a newly entered layer ahead of the layers beneath
    // it, so it is called first.
    Register(m_touchEnabled, m_keypadEnabled);
    Node::onEnter();
}

void Layer::onExit() {
    // The two enabled flags stay untouched, so entering again restores the same registrations.
    Register(false, false);
    Node::onExit();
}

void Layer::setTouchEnabled(bool enabled) {
    m_touchEnabled = enabled;
    // Outside the running scene only the flag is stored; onEnter applies it later.
    if (isRunning()) Register(m_touchEnabled, m_keypadEnabled);
}

void Layer::setKeypadEnabled(bool enabled) {
    m_keypadEnabled = enabled;
    if (isRunning()) Register(m_touchEnabled, m_keypadEnabled);
}

void Layer::touchesBegan(Array*, Event*) {}
void Layer::touchesMoved(Array*, Event*) {}
void Layer::touchesEnded(Array*, Event*) {}
void Layer::touchesCancelled(Array*, Event*) {}

// ---- Dispatchers -----------------------------------------------------------

void TouchDispatcher::addStandardDelegate(Layer* layer) {
    if (layer && !hasDelegate(layer)) m_delegates.push_back(layer);
}

void TouchDispatcher::removeDelegate(Layer* layer) {
    for (auto it = m_delegates.begin(); it != m_delegates.end(); ++it) {
        if (*it == layer) {
            m_delegates.erase(it);
            return;
        }
    }
}

// Only addresses are compared, so the question can be asked about a layer that has already been
// destroyed.
bool TouchDispatcher::hasDelegate(const Layer* layer) const {
    for (const Layer* delegate : m_delegates)
        if (delegate == layer) return true;
    return false;
}

void TouchDispatcher::touches(Phase phase, Array* touches, Event* event) {
    if (!m_dispatchEvents || !touches || touches->count() == 0) return;
    // A delegate may unregister while being called.
    std::vector<Layer*> delegates = m_delegates;
    // Layers run in registration order. One removed by an earlier callback is skipped, and one
    // added meanwhile waits for the next call, as it is not in the copy.
    for (Layer* layer : delegates) {
        if (!hasDelegate(layer)) continue;
        switch (phase) {
            case Phase::Began:
                layer->touchesBegan(touches, event);
                break;
            case Phase::Moved:
                layer->touchesMoved(touches, event);
                break;
            case Phase::Ended:
                layer->touchesEnded(touches, event);
                break;
            case Phase::Cancelled:
                layer->touchesCancelled(touches, event);
                break;
        }
    }
}

void KeypadDispatcher::addDelegate(Layer* layer) {
    for (Layer* delegate : m_delegates)
        if (delegate == layer) return;
    if (layer) m_delegates.push_back(layer);
}

void KeypadDispatcher::removeDelegate(Layer* layer) {
    for (auto it = m_delegates.begin(); it != m_delegates.end(); ++it) {
        if (*it == layer) {
            m_delegates.erase(it);
            return;
        }
    }
}

// True means that at least one layer was registered when the key arrived, even if callbacks
// unregister them all during the loop.
bool KeypadDispatcher::dispatchKeypadMSG(Key key) {
    if (m_delegates.empty()) return false;
    std::vector<Layer*> delegates = m_delegates;
    for (Layer* layer : delegates) {
        bool present = false;
        for (Layer* delegate : m_delegates) present = present || delegate == layer;
        if (!present) continue;
        if (key == Key::Back)
            layer->keyBackClicked();
        else
            layer->keyMenuClicked();
    }
    return true;
}

// ---- EGLView ---------------------------------------------------------------

EGLView* EGLView::sharedOpenGLView() {
    static EGLView* view = new EGLView();  // lives for the process
    return view;
}

}  // namespace engine
