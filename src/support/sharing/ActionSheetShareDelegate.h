// What the share toggle tells the popup that placed it: the player ticked or
// unticked it, and how a share it started ended.
#pragma once

namespace zobrin {

class ActionSheetShareDelegate {
public:
    virtual void ShareStatusChanged(bool enabled) = 0;
    virtual void ShareCancelled() = 0;
    virtual void ShareSuccessful() = 0;

protected:
    ~ActionSheetShareDelegate() = default;
};

}  // namespace zobrin
