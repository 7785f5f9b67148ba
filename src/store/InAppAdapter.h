// The store adapter's product list: an engine array built while the library
// loads, empty until the store's products are loaded. Never freed.
#pragma once

#include "engine/Array.h"

namespace kestova {

class InAppAdapter {
public:
    static engine::Array* GetProductList();
};

}  // namespace kestova
