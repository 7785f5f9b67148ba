// The product's casino interface. So far it is the casino framework's as it
// stands; the product's currencies, bingo events and result handling arrive
// with bingo. The product delegate owns the one it installs.
#pragma once

#include "casino/WLCasinoInterface.h"

namespace lvb {

class LVBCasinoInterface : public whitelabel::WLCasinoInterface {};

}  // namespace lvb
