// The engine's layer: a node that can take touches and keypad keys. Enabling
// touches registers it with the director's touch dispatcher (all touches of an
// event at once); enabling the keypad registers it with the keypad
// dispatcher. The dispatchers do not retain the layer; it unregisters itself
// when disabled, when it leaves the scene and when it is destroyed.
#pragma once

#include "engine/Array.h"
#include "engine/Node.h"
#include "engine/Touch.h"

namespace engine {

class Layer : public Node {
public:
    ~Layer() override;

    bool init() override { return true; }
    void onEnter() override;
    void onExit() override;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchEnabled; }
    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return m_keypadEnabled; }

    // Touch delegate: arrays of Touch, with the event they came in.
    virtual void touchesBegan(Array* touches, Event* event);
    virtual void touchesMoved(Array* touches, Event* event);
    virtual void touchesEnded(Array* touches, Event* event);
    virtual void touchesCancelled(Array* touches, Event* event);
    // Keypad delegate.
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}

private:
    void Register(bool touches, bool keypad);
    bool m_touchEnabled = false;
    bool m_keypadEnabled = false;
};

}  // namespace engine
