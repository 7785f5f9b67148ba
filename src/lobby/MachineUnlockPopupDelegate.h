// What the machine-unlock popup asks of the product: the model of the popup
// for a room in one of its unlock states.
#pragma once

#include <string>

namespace zobrin {
class KSWidgetModel;
}  // namespace zobrin

namespace kestova {

// 0 the unlocked room, 1 the next room (still locked).
enum RoomUnlockStatus { kRoomUnlocked = 0, kRoomNextLocked = 1 };

class MachineUnlockPopupDelegate {
public:
    // Owned by the caller, or null.
    virtual zobrin::KSWidgetModel* GetMachineUnlockPopupModel(const std::string& roomId,
                                                              RoomUnlockStatus status) = 0;

protected:
    ~MachineUnlockPopupDelegate() = default;
};

}  // namespace kestova
