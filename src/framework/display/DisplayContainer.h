// The framework's display list: drawables drawn first to last (the last is on
// top). Adding a child hands one of its references to the container, which
// gives it up through the child's Destroy when the child is removed and
// destroyed, or when the container goes. Removals asked for while a touch is
// being dispatched wait in a destroy pool until the touch-up has ended.
#pragma once

#include <string>
#include <vector>

namespace zobrin {

class ZBRDrawable;

class DisplayContainer {
public:
    DisplayContainer() = default;
    virtual ~DisplayContainer();

    DisplayContainer(const DisplayContainer&) = delete;
    DisplayContainer& operator=(const DisplayContainer&) = delete;

    // Appends (drawn last). Null is ignored.
    void addDisplayChild(ZBRDrawable* drawable);
    // Takes every occurrence out of the list and hands the reference back to
    // the caller. Null is ignored.
    void removeDisplayChild(ZBRDrawable* drawable);
    // Removes and destroys the child, or, while the screen manager reports a
    // touch in progress, keeps it drawn until the touch-up has been dispatched.
    void removeAndDestroyDisplayChild(ZBRDrawable* drawable);
    // Removes and destroys the children pooled during the touch, in pool order.
    void clearDestroyPool();
    // Destroys every child, first to last.
    void removeAllDisplayChildren();

    // Moves the drawable so that it sits at the position (0: first, drawn at
    // the bottom; at or past the end: appended).
    void setIndex(int position, ZBRDrawable* drawable);
    void setToTop(ZBRDrawable* drawable);
    // First occurrence, or -1.
    int getIndexOfDisplayChild(const ZBRDrawable* drawable) const;

    std::vector<ZBRDrawable*> getChildren() const { return m_children; }
    int getNumberOfChildren() const { return static_cast<int>(m_children.size()); }
    // Children whose type is exactly `type`, in drawing order.
    std::vector<ZBRDrawable*> getChildrenByType(const std::string& type) const;
    void logDraworder() const;

    void SetColor(float r, float g, float b, float a);
    void UpdateAlpha(float a);

    // Draws every child in list order; each child decides whether it shows.
    virtual void Draw();

private:
    static void Erase(std::vector<ZBRDrawable*>& list, const ZBRDrawable* drawable);

    std::vector<ZBRDrawable*> m_destroyPool;
    std::vector<ZBRDrawable*> m_children;
};

}  // namespace zobrin
