// The engine's accelerometer: the device's readings (in g along the view's
// axes, with the sensor's timestamp in seconds) handed to one delegate as they
// arrive. The director owns the one accelerometer; it does not retain its
// delegate, which takes itself off before it goes. Main thread only.
#pragma once

namespace engine {

struct Acceleration {
    double x = 0;
    double y = 0;
    double z = 0;
    double timestamp = 0;
};

class AccelerometerDelegate {
public:
    // The reading lives for the call only.
    virtual void didAccelerate(Acceleration* acceleration) = 0;

protected:
    ~AccelerometerDelegate() = default;
};

class Accelerometer {
public:
    // Replaces the delegate; null stops the readings.
    void setDelegate(AccelerometerDelegate* delegate) { m_delegate = delegate; }
    AccelerometerDelegate* getDelegate() const { return m_delegate; }
    // One reading, to the delegate; dropped without one.
    void update(double x, double y, double z, double timestamp);

private:
    AccelerometerDelegate* m_delegate = nullptr;
};

}  // namespace engine
