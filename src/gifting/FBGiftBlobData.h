// How often one gift was sent or asked for, and when last: the record under
// a gift's record key (its type, or a collectible's id) in the player's
// stored send and request lists.
#pragma once

#include "framework/core/KSBasicVO.h"

namespace lvb {

class FBGiftBlobData : public kestova::KSBasicVO {
public:
    // A new record has count 0, stamped with the server's clock now.
    FBGiftBlobData();

    void SetVOVariables() override;
    void SetVODictionary() override;

    // One more send or request, stamped now.
    void UpdateData();

    long long time = 0;  // server seconds
    long long count = 0;
};

}  // namespace lvb
