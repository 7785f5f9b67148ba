// The in-flight registry of JSON-RPC calls.
#include "net/jsonrpc/ZBRDataConnectionContainer.h"

#include <gtest/gtest.h>

namespace {

using zobrin::ZBRDataConnectionContainer;

// Walks the static registry of calls in flight through adding, checking and removing method
// strings. The registry outlives a single test, so counts are compared with the one taken at the
// start, and the test removes what it added.
TEST(ZBRDataConnectionContainer, KeepsWholeMethodStringsOnce) {
    const unsigned int before = ZBRDataConnectionContainer::GetConnectionCount();
    ZBRDataConnectionContainer::SetCurrentZBRDataConnections("User.getData|refresh");
    ZBRDataConnectionContainer::SetCurrentZBRDataConnections("User.getData|refresh");
    ZBRDataConnectionContainer::SetCurrentZBRDataConnections("User.getData|inloading");
    // Three calls add two entries, because the second "User.getData|refresh" is already there.
    EXPECT_EQ(ZBRDataConnectionContainer::GetConnectionCount(), before + 2);
    EXPECT_TRUE(ZBRDataConnectionContainer::CheckCurrentZBRDataConnections("User.getData|refresh"));
    // The tag is part of the key: the bare method is not in flight.
    EXPECT_FALSE(ZBRDataConnectionContainer::CheckCurrentZBRDataConnections("User.getData"));

    ZBRDataConnectionContainer::RemoveCurrentZBRDataConnections("User.getData|refresh");
    EXPECT_FALSE(ZBRDataConnectionContainer::CheckCurrentZBRDataConnections("User.getData|refresh"));
    EXPECT_TRUE(ZBRDataConnectionContainer::CheckCurrentZBRDataConnections("User.getData|inloading"));
    // An empty string and a string that was not registered are both accepted and change nothing:
    // after the last removal the count is back at its start, not below it.
    ZBRDataConnectionContainer::RemoveCurrentZBRDataConnections("");
    ZBRDataConnectionContainer::RemoveCurrentZBRDataConnections("Never.sent");
    ZBRDataConnectionContainer::RemoveCurrentZBRDataConnections("User.getData|inloading");
    EXPECT_EQ(ZBRDataConnectionContainer::GetConnectionCount(), before);
}

}  // namespace
