// The server-driven rewarding system. The hub creates the one system, empty,
// and owns it; its configuration and pending rewards arrive with the rewards.
#pragma once

namespace kestova {

class KSRewardingSystem {
public:
    KSRewardingSystem() = default;
};

}  // namespace kestova
