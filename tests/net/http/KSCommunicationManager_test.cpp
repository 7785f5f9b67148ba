// The registry of service calls: sending through a registered key, and the reset that forgets every handler.
#include "net/http/KSCommunicationManager.h"

#include "framework/core/ZBRProcessState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zobrin::KSCommunicationManager;

class RecordingHandler : public zobrin::KSCommunicationHandler {
public:
    RecordingHandler() : KSCommunicationHandler(nullptr, nullptr, nullptr) {}
    void SendData(std::string body) override { bodies.push_back(body); }
    std::vector<std::string> bodies;
};

TEST(KSCommunicationManager, ABodyGoesToTheHandlerUnderItsKeyOnly) {
    RecordingHandler token;
    RecordingHandler events;
    KSCommunicationManager* registry = KSCommunicationManager::GetManager();
    registry->RegisterService("api", "token", &token);
    registry->RegisterService("api", "events", &events);
    registry->SendData("api", "token", "{}");
    registry->SendData("api", "missing", "lost");
    EXPECT_EQ(token.bodies, std::vector<std::string>{"{}"});
    EXPECT_TRUE(events.bodies.empty());
}

// Handlers belong to managers that the reset lets go: one kept here would be
// called after it was freed.
TEST(KSCommunicationManager, TheProcessStateResetForgetsEveryHandler) {
    auto* handler = new RecordingHandler();
    KSCommunicationManager::GetManager()->RegisterService("api", "token", handler);
    zobrin::ZBRProcessState::Reset();
    delete handler;
    EXPECT_EQ(KSCommunicationManager::GetManager()->GetHandler("api", "token"), nullptr);
    KSCommunicationManager::GetManager()->SendData("api", "token", "{}");
}

}  // namespace
