// The engine's touch dispatcher: hands every touch event to the registered
// layers in registration order. Dispatching can be switched off (the game
// does it while a loading spinner is up); events arriving meanwhile are
// dropped. The dispatcher does not retain its layers. Main thread only.
#pragma once

#include "engine/Array.h"
#include "engine/Touch.h"

#include <vector>

namespace engine {

class Layer;

class TouchDispatcher {
public:
    enum class Phase { Began, Moved, Ended, Cancelled };

    bool isDispatchEvents() const { return m_dispatchEvents; }
    void setDispatchEvents(bool dispatch) { m_dispatchEvents = dispatch; }

    void addStandardDelegate(Layer* layer);
    void removeDelegate(Layer* layer);
    bool hasDelegate(const Layer* layer) const;

    // Nothing while dispatching is off or for an empty array.
    void touches(Phase phase, Array* touches, Event* event);

private:
    bool m_dispatchEvents = true;
    std::vector<Layer*> m_delegates;
};

// The engine's keypad dispatcher: the back and menu keys, to the registered
// layers. Does not retain them.
class KeypadDispatcher {
public:
    enum class Key { Back, Menu };

    void addDelegate(Layer* layer);
    void removeDelegate(Layer* layer);
    // True when a layer took the key.
    bool dispatchKeypadMSG(Key key);

private:
    std::vector<Layer*> m_delegates;
};

}  // namespace engine
