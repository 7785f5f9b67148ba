// The engine's autorelease pool. Objects handed to it keep one reference until
// the main loop drains the pool at the end of the frame. Adding is thread-safe;
// draining belongs to the main loop.
#pragma once

#include <mutex>
#include <vector>

namespace engine {

class Object;

class AutoreleasePool {
public:
    static AutoreleasePool& shared();

    void add(Object* object);
    // Releases every object added so far (objects released during the drain may
    // add new ones; those are drained too).
    void drain();
    size_t pending() const;

private:
    AutoreleasePool() = default;
    mutable std::mutex m_lock;
    std::vector<Object*> m_objects;
};

}  // namespace engine
