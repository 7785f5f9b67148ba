// The player's power-ups list at its least: the model keeps the player's
// counts and the power-up descriptions (one reference to each dictionary
// while it lives) and whether the list tweens; the view keeps its font
// configuration, the item icon layout and whether the description column is
// laid out the changed way. The rows arrive with the store. The view owns its
// model; the delegate is not owned and may be none.
#pragma once

#include "framework/ui/widgets/KSLayoutOnlyWidgetView.h"
#include "framework/ui/widgets/KSWidgetModel.h"

#include <set>
#include <string>

namespace engine {
class Dictionary;
}  // namespace engine

namespace kestova {

// Told of the list's item taps once the rows arrive.
class UserPowerUpsViewDelegate {
protected:
    ~UserPowerUpsViewDelegate() = default;
};

class UserPowerUpsModel : public zobrin::KSWidgetModel {
public:
    UserPowerUpsModel() = default;
    UserPowerUpsModel(const UserPowerUpsModel&) = delete;
    UserPowerUpsModel& operator=(const UserPowerUpsModel&) = delete;
    ~UserPowerUpsModel() override;
    void OnModelLoad() override {}
    void OnModelUnload() override {}

    // Power-up id to count.
    void setUserPowerUps(engine::Dictionary* powerUps);
    engine::Dictionary* getUserPowerUps() const { return m_userPowerUps; }
    // Power-up id to its KSPowerUpsVO.
    void setPowerUpDescriptions(engine::Dictionary* descriptions);
    engine::Dictionary* getPowerUpDescriptions() const { return m_descriptions; }
    void setTweening(bool on) { m_tweening = on; }
    bool getTweening() const { return m_tweening; }

private:
    engine::Dictionary* m_userPowerUps = nullptr;
    engine::Dictionary* m_descriptions = nullptr;
    bool m_tweening = true;
};

class UserPowerUpsView : public zobrin::KSLayoutOnlyWidgetView {
public:
    UserPowerUpsView(const std::string& fontConfiguration, UserPowerUpsViewDelegate* delegate,
                     const std::string& name, const std::string& itemIconLayout)
        : KSLayoutOnlyWidgetView(name),
          m_fontConfiguration(fontConfiguration),
          m_delegate(delegate),
          m_itemIconLayout(itemIconLayout) {}

    void SetDescriptionColoumnChange(bool on) { m_descriptionColumnChange = on; }
    bool GetDescriptionColoumnChange() const { return m_descriptionColumnChange; }
    const std::string& GetFontConfiguration() const { return m_fontConfiguration; }
    UserPowerUpsViewDelegate* GetDelegate() const { return m_delegate; }
    const std::string& GetItemIconLayout() const { return m_itemIconLayout; }

    // The items drawn highlighted (a purchase's power-ups); the item widgets
    // arrive with the store, so far the view keeps which ids they are.
    void ClearAllHighlightedPowerUpItems() { m_highlighted.clear(); }
    // Highlights the power-up ids of the items' "powerup" dictionary, keeping
    // those already highlighted; items without one highlight nothing. The
    // flag asks for the highlight to be animated.
    void HighlightPowerUpItems(engine::Dictionary* items, bool animated);
    const std::set<std::string>& GetHighlightedPowerUpItems() const { return m_highlighted; }
    bool GetHighlightAnimated() const { return m_highlightAnimated; }

private:
    std::set<std::string> m_highlighted;
    bool m_highlightAnimated = false;
    std::string m_fontConfiguration;
    UserPowerUpsViewDelegate* m_delegate;
    std::string m_itemIconLayout;
    bool m_descriptionColumnChange = false;
};

}  // namespace kestova
