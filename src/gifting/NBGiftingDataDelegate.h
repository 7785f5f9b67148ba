// What the gifting screens ask of the product about the player's record:
// how many of a gift the record holds, the gift's object, and the record's
// gift data after a gift was sent or collected.
#pragma once

#include "engine/Dictionary.h"
#include "engine/Object.h"

#include <cstdint>
#include <string>

namespace lvb {

class NBGiftingDataDelegate {
public:
    virtual int AvailableCountInUserBlob(const std::string& type, const std::string& id) = 0;
    virtual engine::Object* GetGiftObject(const std::string& type, const std::string& id,
                                          const std::string& name) = 0;
    virtual void UpdateUserBlobGiftData(int64_t coins, engine::Dictionary* coinData, int64_t energy,
                                        engine::Dictionary* energyData) = 0;

protected:
    ~NBGiftingDataDelegate() = default;
};

}  // namespace lvb
