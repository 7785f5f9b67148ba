// The scroller of a collectible set's items in the bonus game, one cell per
// collectible in set order, each with its state: 0 missing, 1 collected, 2
// placed. A touch that begins on a cell tells the delegate the collectible
// was touched; a lift on the cell where it began is a tap. States come from
// the player's record (its collectible states, and a souvenir count above 0
// as collected) and a tick
// writes the placed state back into it. The delegate is not owned; the
// collectible ids are copied.
#pragma once

#include "engine/Array.h"
#include "framework/ui/widgets/KSWidgetPanel.h"

#include <map>
#include <string>
#include <vector>

namespace kestova {

class CollectibleContainerViewDelegate {
public:
    virtual void OnCollectibleTouched(std::string id) = 0;
    virtual void OnCollectibleTap(std::string id) = 0;

protected:
    ~CollectibleContainerViewDelegate() = default;
};

class CollectibleContainerView : public zobrin::KSWidgetPanel {
public:
    enum ItemState { kMissing = 0, kCollected = 1, kPlaced = 2 };

    // The states are read from the player's record at once.
    CollectibleContainerView(const std::string& name, const std::string& setId, engine::Array* collectibles);

    void SetDelegate(CollectibleContainerViewDelegate* delegate) { m_delegate = delegate; }
    void SetScrollerLayout(const std::string& layout) { m_scrollerLayout = layout; }
    const std::string& GetScrollerLayout() const { return m_scrollerLayout; }
    const std::string& GetSetId() const { return m_setId; }
    const std::vector<std::string>& GetCollectibleIds() const { return m_ids; }

    // 0 for an id not in the set.
    int GetCollectibleState(const std::string& id) const;
    // Placed, here and in the player's record.
    void SetTick(const std::string& id);
    // Every collectible of the set placed (false for an empty set).
    bool CheckAllPlaced() const;
    void ResetCollectibleStates();
    void SetCollectiblesState();
    // The cell of a collectible in this view's own coordinates (the view's
    // width shared out in set order).
    engine::Rect GetCellRect(const std::string& id) const;

    bool HandleTouchAtX(int x, int y) override;
    bool HandleTouchMoveAtX(int x, int y) override;
    bool HandleTouchEndAtX(int x, int y) override;

private:
    // The collectible whose cell holds the point (parent coordinates), or empty.
    std::string CellAt(int x, int y) const;

    CollectibleContainerViewDelegate* m_delegate = nullptr;
    std::string m_setId;
    std::string m_scrollerLayout;
    std::vector<std::string> m_ids;
    std::map<std::string, int> m_states;
    std::string m_touchedId;
};

}  // namespace kestova
