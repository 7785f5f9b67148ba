// Told when the player starts the Facebook, sign-on or video action of a
// free-coins widget (the level-up popup hosting one listens). Not owned.
#pragma once

namespace zobrin {

class GetFreeCoinsWidgetInteractionDelegate {
public:
    virtual void FreeCoinsActionTriggered() = 0;

protected:
    ~GetFreeCoinsWidgetInteractionDelegate() = default;
};

}  // namespace zobrin
