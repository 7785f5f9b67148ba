// How the strip of scratch cards asks the game for the amount a card reveals
// and tells it that a card's scratch has played out.
#pragma once

#include <cstdint>

namespace zobrin {

class ScratchCardHolderDelegate {
public:
    virtual ~ScratchCardHolderDelegate() = default;

    // The amount won by the card being scratched; 0 shows nothing.
    virtual int64_t OnScratchInitiate() = 0;
    virtual void OnScratchComplete() = 0;
};

}  // namespace zobrin
