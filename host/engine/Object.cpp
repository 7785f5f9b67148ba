#include "engine/Object.h"

#include "engine/AutoreleasePool.h"

#include <cassert>

namespace engine {

namespace {
std::atomic<long> g_liveObjects{0};
}

Object::Object() : m_refCount(1) {
    ++g_liveObjects;
}

Object::~Object() {
    --g_liveObjects;
}

void Object::retain() {
    m_refCount.fetch_add(1, std::memory_order_relaxed);
}

void Object::release() {
    unsigned int before = m_refCount.fetch_sub(1, std::memory_order_acq_rel);
    assert(before > 0 && "release of an object without references");
    if (before == 1) delete this;
}

Object* Object::autorelease() {
    AutoreleasePool::shared().add(this);
    return this;
}

unsigned int Object::retainCount() const {
    return m_refCount.load(std::memory_order_relaxed);
}

Object* Object::copyWithZone(Zone*) const {
    Object* self = const_cast<Object*>(this);
    self->retain();
    return self;
}

bool Object::isEqual(const Object* other) const {
    return this == other;
}

long Object::liveObjects() {
    return g_liveObjects.load();
}

AutoreleasePool& AutoreleasePool::shared() {
    static AutoreleasePool* pool = new AutoreleasePool();  // lives for the process
    return *pool;
}

void AutoreleasePool::add(Object* object) {
    if (!object) return;
    std::lock_guard<std::mutex> guard(m_lock);
    m_objects.push_back(object);
}

void AutoreleasePool::drain() {
    for (;;) {
        std::vector<Object*> batch;
        {
            std::lock_guard<std::mutex> guard(m_lock);
            if (m_objects.empty()) return;
            batch.swap(m_objects);
        }
        for (Object* object : batch) object->release();
    }
}

size_t AutoreleasePool::pending() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_objects.size();
}

}  // namespace engine
