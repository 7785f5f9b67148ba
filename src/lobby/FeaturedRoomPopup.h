// The popup that presents the featured bingo room, at its least: a plain
// popup that keeps the room it was built for until the lobby's featured
// room pieces arrive. The popup queue and then the screen stack own it.
#pragma once

#include "framework/ui/KSPopupScreen.h"

#include <string>

namespace lvb {

class FeaturedRoomPopup : public zobrin::KSPopupScreen {
public:
    explicit FeaturedRoomPopup(const std::string& roomId) : KSPopupScreen(true, true), m_roomId(roomId) {}
    const std::string& GetRoomId() const { return m_roomId; }

private:
    std::string m_roomId;
};

}  // namespace lvb
