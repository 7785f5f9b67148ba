// A running total and count, summed while gifts are reported.
#pragma once

#include "framework/core/ZBRSaturating.h"

#include <cstdint>

namespace kestova {

struct LocalGiftData {
    int64_t total = 0;
    int64_t count = 0;

    void AddValue(int64_t v) {
        ++count;
        total = zobrin::SaturatingAdd(total, v);
    }
};

}  // namespace kestova
