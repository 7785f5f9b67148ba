// How the marketing placements ask the game for a named popup. The game
// delegate implements it; the delegate is itself the engine object that
// holders retain, so the interface carries no reference count of its own.
#pragma once

#include <string>

namespace kestova {

class KSPlacementDelegateHandler {
public:
    virtual void LoadPopup(const std::string& name) = 0;

protected:
    ~KSPlacementDelegateHandler() = default;
};

}  // namespace kestova
