// How one scratch card asks its holder for the amount it reveals and tells it
// that its scratch animation has played out.
#pragma once

#include <cstdint>

namespace zobrin {

class ScratchCardObjectDelegate {
public:
    virtual ~ScratchCardObjectDelegate() = default;

    // The amount the card shows; 0 shows nothing.
    virtual int64_t OnScratchInitiate() = 0;
    virtual void OnScratchComplete() = 0;
};

}  // namespace zobrin
