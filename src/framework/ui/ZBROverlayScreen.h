// The layer drawn above every stacked screen: named per-frame objects (the
// loading spinner, coin flights, carousel animations, tutorial widgets), each
// updated once per frame in name order, drawn in the order they were added,
// and, when added as touchable, offered touches before the top screen.
// The display list owns the objects (a removal destroys them); the name map,
// the remove pool and the touch list only point at them. The screen manager
// creates and keeps the one overlay.
#pragma once

#include "engine/Object.h"
#include "framework/display/DisplayContainer.h"
#include "framework/display/ZBRInteractionHandler.h"

#include <cstdint>
#include <map>
#include <string>

namespace zobrin {

class ZBRUpdatable;

class ZBROverlayScreen : public engine::Object, public DisplayContainer, public ZBRInteractionHandler {
public:
    ZBROverlayScreen() = default;
    ~ZBROverlayScreen() override;

    // A name already present changes nothing (the object is neither loaded
    // nor taken). Otherwise the object is loaded, kept under the name and
    // appended to the display list (which takes over the caller's reference)
    // and, when `touchable` is set and it is a touchable, to the touch list.
    void AddZBRUpdatable(ZBRUpdatable* updatable, const std::string& name, bool touchable);
    // Unknown names are ignored. `destroy`: gone at once. Otherwise hidden and
    // pooled, still updated, until ClearRemovePool (the form to use from
    // inside an updatable's own Update). UnLoad is not called.
    void RemoveZBRUpdatable(const std::string& name, bool destroy);
    // Update() on every object, in name order; `now` is not used.
    void Update(int64_t now);
    // Destroys what the deferred removals pooled.
    void ClearRemovePool();

    // The object kept under the name, or null.
    ZBRUpdatable* GetZBRUpdatable(const std::string& name) const;
    size_t GetUpdatableCount() const { return m_updatables.size(); }
    bool IsInRemovePool(const std::string& name) const { return m_removePool.count(name) != 0; }

private:
    void Forget(const std::string& name, ZBRUpdatable* updatable);

    std::map<std::string, ZBRUpdatable*> m_updatables;
    std::map<std::string, ZBRUpdatable*> m_removePool;
};

}  // namespace zobrin
