#include "framework/ui/ZBROverlayScreen.h"

#include "framework/display/ZBRDrawable.h"
#include "framework/display/ZBRTouchable.h"

#include <vector>

namespace zobrin {

ZBROverlayScreen::~ZBROverlayScreen() {
    m_removePool.clear();
    m_updatables.clear();
    RemoveAllInteractives();
    // The display container's destructor destroys the objects.
}

void ZBROverlayScreen::AddZBRUpdatable(ZBRUpdatable* updatable, const std::string& name, bool touchable) {
    if (!updatable || m_updatables.count(name)) return;
    updatable->Load();
    m_updatables[name] = updatable;
    addDisplayChild(updatable);
    if (touchable) {
        if (auto* touch = dynamic_cast<ZBRTouchable*>(updatable)) AddToInteractiveList(touch);
    }
}

void ZBROverlayScreen::Forget(const std::string& name, ZBRUpdatable* updatable) {
    m_updatables.erase(name);
    // A destroyed object must not be offered another touch.
    if (auto* touch = dynamic_cast<ZBRTouchable*>(updatable)) RemoveInteractiveList(touch);
    removeAndDestroyDisplayChild(updatable);
}

void ZBROverlayScreen::RemoveZBRUpdatable(const std::string& name, bool destroy) {
    auto it = m_updatables.find(name);
    if (it == m_updatables.end()) return;
    ZBRUpdatable* updatable = it->second;
    if (destroy) {
        // Pooled earlier and now destroyed at once: the pool must not destroy it again.
        m_removePool.erase(name);
        Forget(name, updatable);
        return;
    }
    updatable->SetVisible(false);
    m_removePool[name] = updatable;
}

void ZBROverlayScreen::Update(int64_t) {
    // An object's Update may add or remove others: walk the names as they are
    // now and skip those gone meanwhile.
    std::vector<std::pair<std::string, ZBRUpdatable*>> entries(m_updatables.begin(), m_updatables.end());
    for (const auto& entry : entries) {
        auto it = m_updatables.find(entry.first);
        if (it == m_updatables.end() || it->second != entry.second) continue;
        entry.second->Update();
    }
}

void ZBROverlayScreen::ClearRemovePool() {
    std::map<std::string, ZBRUpdatable*> pool;
    pool.swap(m_removePool);
    for (const auto& entry : pool) {
        auto it = m_updatables.find(entry.first);
        if (it == m_updatables.end() || it->second != entry.second) continue;
        Forget(entry.first, entry.second);
    }
}

ZBRUpdatable* ZBROverlayScreen::GetZBRUpdatable(const std::string& name) const {
    auto it = m_updatables.find(name);
    return it == m_updatables.end() ? nullptr : it->second;
}

}  // namespace zobrin
