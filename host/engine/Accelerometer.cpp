/*
 * Passes a reading straight on to the delegate, if set, and stores nothing.
 */
#include "engine/Accelerometer.h"

namespace engine {

void Accelerometer::update(double x, double y, double z, double timestamp) {
    if (!m_delegate) return;
    Acceleration reading{x, y, z, timestamp};
    m_delegate->didAccelerate(&reading);
}

}  // namespace engine
