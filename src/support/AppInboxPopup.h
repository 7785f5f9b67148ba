// The app-inbox popup, at its least: it lists the marketing-automation
// service's inbox messages when it opens, marks each one read, and hides the
// web-game views while it is open. The popup queue and then the screen stack
// own it.
#pragma once

#include "framework/ui/KSPopupScreen.h"

#include <string>
#include <vector>

namespace kestova {

class AppInboxPopup : public zobrin::KSPopupScreen {
public:
    AppInboxPopup();
    ~AppInboxPopup() override = default;

    void LoadContent() override;
    void UnloadContent() override;

    // The ids of the messages listed, in the inbox's order.
    const std::vector<std::string>& GetListedMessageIds() const { return m_messageIds; }

private:
    std::vector<std::string> m_messageIds;
};

}  // namespace kestova
