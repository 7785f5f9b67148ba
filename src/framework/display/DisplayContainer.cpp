#include "framework/display/DisplayContainer.h"

#include "framework/core/EngineUtils.h"
#include "framework/display/ZBRDrawable.h"
#include "framework/ui/ZBRScreenManager.h"

#include <algorithm>
#include <cstdio>

namespace zobrin {

namespace {

const size_t kFirstRoom = 8;

}  // namespace

DisplayContainer::~DisplayContainer() {
    clearDestroyPool();
    if (ZBRScreenManager* manager = EngineUtils::GetInstance()->screenManager)
        manager->RemoveDestroyPool(this);
    removeAllDisplayChildren();
}

void DisplayContainer::Erase(std::vector<ZBRDrawable*>& list, const ZBRDrawable* drawable) {
    list.erase(std::remove(list.begin(), list.end(), drawable), list.end());
}

void DisplayContainer::addDisplayChild(ZBRDrawable* drawable) {
    if (!drawable) return;
    // Every row of a list is a container of a few children, built anew on
    // each change of the list: room for several at once instead of growing
    // one, two, four.
    if (m_children.capacity() == 0) m_children.reserve(kFirstRoom);
    m_children.push_back(drawable);
}

void DisplayContainer::removeDisplayChild(ZBRDrawable* drawable) {
    if (!drawable) return;
    Erase(m_children, drawable);
    // The caller has the reference back; a pending destruction would be one too many.
    Erase(m_destroyPool, drawable);
}

void DisplayContainer::removeAndDestroyDisplayChild(ZBRDrawable* drawable) {
    if (!drawable) return;
    ZBRScreenManager* manager = EngineUtils::GetInstance()->screenManager;
    if (manager && manager->getTouchInProgress()) {
        // Asked twice during one touch, it is still destroyed once.
        if (std::find(m_destroyPool.begin(), m_destroyPool.end(), drawable) == m_destroyPool.end())
            m_destroyPool.push_back(drawable);
        manager->HandleDestroyPool(this);
        return;
    }
    Erase(m_children, drawable);
    drawable->Destroy();
}

void DisplayContainer::clearDestroyPool() {
    if (m_destroyPool.empty()) return;
    // A child's destruction may reach back into this container.
    std::vector<ZBRDrawable*> pool;
    pool.swap(m_destroyPool);
    for (ZBRDrawable* drawable : pool) {
        Erase(m_children, drawable);
        drawable->Destroy();
    }
}

void DisplayContainer::removeAllDisplayChildren() {
    std::vector<ZBRDrawable*> children;
    children.swap(m_children);
    for (ZBRDrawable* child : children) Erase(m_destroyPool, child);
    for (ZBRDrawable* child : children) child->Destroy();
}

void DisplayContainer::setIndex(int position, ZBRDrawable* drawable) {
    if (!drawable) return;
    Erase(m_children, drawable);
    size_t at = position < 0 ? 0 : static_cast<size_t>(position);
    if (at > m_children.size()) at = m_children.size();
    m_children.insert(m_children.begin() + static_cast<long>(at), drawable);
}

void DisplayContainer::setToTop(ZBRDrawable* drawable) {
    if (!drawable) return;
    Erase(m_children, drawable);
    m_children.push_back(drawable);
}

int DisplayContainer::getIndexOfDisplayChild(const ZBRDrawable* drawable) const {
    auto it = std::find(m_children.begin(), m_children.end(), drawable);
    return it == m_children.end() ? -1 : static_cast<int>(it - m_children.begin());
}

std::vector<ZBRDrawable*> DisplayContainer::getChildrenByType(const std::string& type) const {
    std::vector<ZBRDrawable*> found;
    for (ZBRDrawable* child : m_children) {
        if (child->getType() == type) found.push_back(child);
    }
    return found;
}

void DisplayContainer::logDraworder() const {
    fputs("\n[DisplayContainer] : ====== Draworder =======", stdout);
    for (ZBRDrawable* child : m_children) printf("\n[DisplayContainer] : %s", child->getName().c_str());
    fflush(stdout);
}

void DisplayContainer::SetColor(float r, float g, float b, float a) {
    for (size_t i = 0; i < m_children.size(); ++i) m_children[i]->SetColor(r, g, b, a);
}

void DisplayContainer::UpdateAlpha(float a) {
    for (size_t i = 0; i < m_children.size(); ++i) m_children[i]->SetAlpha(a);
}

void DisplayContainer::Draw() {
    // By index: a child's drawing may end an animation whose callback changes the list.
    for (size_t i = 0; i < m_children.size(); ++i) m_children[i]->Draw();
}

}  // namespace zobrin
