// The room info popup ("MachineInfo:" + room id): the room's picture with its
// card cost and payout, its collectible reward with the collectible's
// picture, and its unlock achievement, each area a view of its own placed on
// the popup's layout. The room picture's tap starts the room and closes the
// popup. The popup queue owns the popup; the views and the close button
// belong to its display list; the room information to the product delegate.
#pragma once

#include "bingo/roominfo/RoomInfoViewDelegate.h"
#include "framework/display/layoutData.h"
#include "framework/ui/KSPopupScreen.h"

#include <string>

namespace whitelabel {

class MachineInfoVO;

class MachineInfoPopup : public zobrin::KSPopupScreen, public RoomInfoViewDelegate {
public:
    static constexpr const char* kPopupPrefix = "MachineInfo:";

    explicit MachineInfoPopup(std::string roomId);

    // Finds the room's pictures and information, then lays the popup out and
    // hides the web-game views.
    void LoadContent() override;
    // Adds what it builds itself; always null.
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;
    // The room is being started: the popup closes.
    void OnRoomIconTapped(std::string name) override;
    void CloseButtonPressed(engine::Object* sender);

    const std::string& GetRoomId() const { return m_roomId; }
    const std::string& GetRoomPicturePath() const { return m_roomPicturePath; }
    const std::string& GetCollectiblePicturePath() const { return m_collectiblePicturePath; }
    MachineInfoVO* GetRoomInfo() const { return m_roomInfo; }

private:
    void AddCollectibleArea(const zobrin::layoutData& entry);
    void AddAchievementArea(const zobrin::layoutData& entry);
    void AddRoomArea(const zobrin::layoutData& entry);

    std::string m_roomId;
    std::string m_roomPicturePath;
    std::string m_collectiblePicturePath;
    std::string m_collectiblePictureName;
    MachineInfoVO* m_roomInfo = nullptr;
    std::string m_roomPictureName;
};

}  // namespace whitelabel
