// What the share-sheet manager asks of a client that waits for a gifting link
// of its own (the share widget): what the link is for, and where the finished
// link goes once the game server made it.
#pragma once

#include <cstdint>
#include <string>

namespace zobrin {
class ZBRString;
}

namespace kestova {

class ActionSheetLinkDelegate {
public:
    // The message the short link follows (after one space).
    virtual std::string GetShareLinkPreText() = 0;
    virtual void SetShareLink(std::string link) = 0;
    virtual void SetLinkID(int64_t id) = 0;
    virtual void SetLinkGenerationComplete() = 0;
    virtual std::string GetActionName() = 0;
    virtual zobrin::ZBRString* GetEventID() = 0;
    virtual zobrin::ZBRString* GetEventType() = 0;
    virtual zobrin::ZBRString* GetShareLink() = 0;

protected:
    ~ActionSheetLinkDelegate() = default;
};

}  // namespace kestova
