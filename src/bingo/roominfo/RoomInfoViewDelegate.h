// What the room view tells its owner: the room picture was tapped and the
// room is being started. The room info popup implements it.
#pragma once

#include <string>

namespace whitelabel {

class RoomInfoViewDelegate {
public:
    virtual void OnRoomIconTapped(std::string name) = 0;

protected:
    RoomInfoViewDelegate() = default;
    ~RoomInfoViewDelegate() = default;
};

}  // namespace whitelabel
