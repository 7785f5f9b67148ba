// The gift center opened on a tab ("SentTabBtn" or "RequestTabBtn") with a
// layout and a friend, at its least: a popup that keeps what it was built
// with until the gift center's pages arrive with the gifting. The popup
// queue and then the screen stack own it.
#pragma once

#include "framework/ui/KSPopupScreen.h"

#include <string>

namespace kestova {

class GiftCenterPopup : public zobrin::KSPopupScreen {
public:
    GiftCenterPopup(const std::string& tab, const std::string& layout, const std::string& friendId, bool flag)
        : KSPopupScreen(true, true), m_tab(tab), m_layout(layout), m_friendId(friendId), m_flag(flag) {}

    const std::string& GetTab() const { return m_tab; }
    const std::string& GetLayout() const { return m_layout; }
    const std::string& GetFriendId() const { return m_friendId; }
    bool GetFlag() const { return m_flag; }

private:
    std::string m_tab;
    std::string m_layout;
    std::string m_friendId;
    bool m_flag;
};

}  // namespace kestova
