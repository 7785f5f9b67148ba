// The engine's touch: one finger on the view, identified by the platform's
// pointer id, with its current and previous location in view points (origin
// top left, y downward). The engine owns each touch from finger down to up
// and hands it to the touch delegates inside an array.
#pragma once

#include "engine/Object.h"
#include "engine/Types.h"

namespace engine {

class Touch : public Object {
public:
    Touch(int id, Point locationInView) : m_id(id), m_location(locationInView), m_previous(locationInView) {}

    int getID() const { return m_id; }
    Point getLocationInView() const { return m_location; }
    Point getPreviousLocationInView() const { return m_previous; }
    // A move: the current location becomes the previous one.
    void setLocationInView(Point location) {
        m_previous = m_location;
        m_location = location;
    }

private:
    int m_id;
    Point m_location;
    Point m_previous;
};

// The platform event that came with the touches; the game never reads it.
class Event : public Object {};

}  // namespace engine
