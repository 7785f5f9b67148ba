// How a configuration share that the share-sheet manager ran for a client
// (the gift center's invite tile) ended. A link failure tells nothing.
#pragma once

namespace kestova {

class ActionSheetShareLinkDelegate {
public:
    virtual void SharedSuccessfully() = 0;
    virtual void SharedCanceled() = 0;

protected:
    ~ActionSheetShareLinkDelegate() = default;
};

}  // namespace kestova
