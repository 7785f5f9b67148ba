// The widget registry: created by its first registration, registration calls the controller's hook, lookups
// by name (plain and typed), replacement under a taken name, and removal that erases, notifies and deletes.
#include "framework/ui/widgets/KSWidgetsManager.h"

#include "framework/core/ZBRProcessState.h"
#include "framework/ui/widgets/KSWidgetController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zobrin::KSWidgetController;
using zobrin::KSWidgetsManager;

class RecordingController : public KSWidgetController {
public:
    RecordingController(const std::string& name, std::vector<std::string>* events)
        : KSWidgetController(nullptr, nullptr, name), m_events(events) {}
    ~RecordingController() override { m_events->push_back("deleted " + GetControllerName()); }
    void OnControllerAdded() override {
        // Not yet stored while the hook runs.
        m_events->push_back(
            std::string("added ") +
            (KSWidgetsManager::GetController(GetControllerName()) == this ? "stored" : "new"));
    }
    void OnControllerRemoved() override {
        m_events->push_back(std::string("removed ") + (KSWidgetsManager::GetController(GetControllerName())
                                                           ? "still stored"
                                                           : "erased"));
    }

private:
    std::vector<std::string>* m_events;
};

class OtherController : public RecordingController {
public:
    using RecordingController::RecordingController;
};

// Runs before anything asked for the registry (CTest gives each test its own
// process): the first registration must create it rather than be dropped.
TEST(KSWidgetsManagerFirstUse, TheFirstRegistrationCreatesTheRegistry) {
    std::vector<std::string> events;
    auto* controller = new RecordingController("FirstController", &events);
    KSWidgetsManager::AddController(controller, "FirstController");
    EXPECT_EQ(KSWidgetsManager::GetController("FirstController"), controller);
    KSWidgetsManager::RemoveController(controller);
    EXPECT_EQ(events, (std::vector<std::string>{"added new", "removed erased", "deleted FirstController"}));
}

class KSWidgetsManagerTest : public ::testing::Test {
protected:
    void SetUp() override { registry = KSWidgetsManager::GetInstance(); }
    KSWidgetsManager* registry = nullptr;
    std::vector<std::string> events;
};

TEST_F(KSWidgetsManagerTest, GetInstanceIsOneRegistry) {
    EXPECT_NE(registry, nullptr);
    EXPECT_EQ(KSWidgetsManager::GetInstance(), registry);
}

TEST_F(KSWidgetsManagerTest, UnknownNameYieldsNullAndChangesNothing) {
    EXPECT_EQ(KSWidgetsManager::GetController("NeverRegistered"), nullptr);
    EXPECT_EQ(KSWidgetsManager::GetController<OtherController>("NeverRegistered"), nullptr);
    auto* controller = new RecordingController("NeverRegistered", &events);
    registry->AddController(controller, "NeverRegistered");
    EXPECT_EQ(registry->GetController("NeverRegistered"), controller);
    EXPECT_EQ(KSWidgetsManager::GetController("NeverRegisteredEither"), nullptr);
    KSWidgetsManager::RemoveController(controller);
}

TEST_F(KSWidgetsManagerTest, AddCallsTheHookBeforeStoring) {
    auto* controller = new RecordingController("SettingsController", &events);
    KSWidgetsManager::AddController(controller, "SettingsController");
    EXPECT_EQ(events, std::vector<std::string>{"added new"});
    EXPECT_EQ(KSWidgetsManager::GetController("SettingsController"), controller);
    KSWidgetsManager::RemoveController(controller);
}

TEST_F(KSWidgetsManagerTest, TypedLookupTestsTheClass) {
    auto* plain = new RecordingController("Plain", &events);
    auto* other = new OtherController("Other", &events);
    KSWidgetsManager::AddController(plain, "Plain");
    KSWidgetsManager::AddController(other, "Other");
    EXPECT_EQ(KSWidgetsManager::GetController<OtherController>("Plain"), nullptr);
    EXPECT_EQ(KSWidgetsManager::GetController<RecordingController>("Plain"), plain);
    EXPECT_EQ(KSWidgetsManager::GetController<OtherController>("Other"), other);
    EXPECT_EQ(KSWidgetsManager::GetController<RecordingController>("Other"), other);
    KSWidgetsManager::RemoveController(plain);
    KSWidgetsManager::RemoveController(other);
}

TEST_F(KSWidgetsManagerTest, SecondControllerUnderATakenNameReplacesTheFirstWithoutDestroyingIt) {
    auto* first = new RecordingController("CartController", &events);
    auto* second = new RecordingController("CartController", &events);
    KSWidgetsManager::AddController(first, "CartController");
    KSWidgetsManager::AddController(second, "CartController");
    EXPECT_EQ(KSWidgetsManager::GetController("CartController"), second);
    // The first was neither told nor deleted.
    EXPECT_EQ(events, (std::vector<std::string>{"added new", "added new"}));
    KSWidgetsManager::RemoveController(second);
    EXPECT_EQ(KSWidgetsManager::GetController("CartController"), nullptr);
    delete first;
}

TEST_F(KSWidgetsManagerTest, RemoveErasesThenNotifiesThenDeletes) {
    auto* controller = new RecordingController("TabController", &events);
    KSWidgetsManager::AddController(controller, "TabController");
    events.clear();
    KSWidgetsManager::RemoveController(controller);
    EXPECT_EQ(events, (std::vector<std::string>{"removed erased", "deleted TabController"}));
    EXPECT_EQ(KSWidgetsManager::GetController("TabController"), nullptr);
    // Removing nothing is harmless.
    KSWidgetsManager::RemoveController(nullptr);
    KSWidgetsManager::Draw("TabController");
}

TEST_F(KSWidgetsManagerTest, RemovalLooksUpTheControllersOwnName) {
    // Registered under a name that is not its own: removal erases the own
    // name's entry, so the stored one stays behind.
    auto* controller = new RecordingController("OwnName", &events);
    KSWidgetsManager::AddController(controller, "OtherName");
    KSWidgetsManager::RemoveController(controller);
    EXPECT_EQ(events.back(), "deleted OwnName");
    // The entry now dangles; take it out before anything reads it.
    EXPECT_NE(KSWidgetsManager::GetController("OtherName"), nullptr);
    auto* placeholder = new RecordingController("OtherName", &events);
    KSWidgetsManager::AddController(placeholder, "OtherName");
    KSWidgetsManager::RemoveController(placeholder);
    EXPECT_EQ(KSWidgetsManager::GetController("OtherName"), nullptr);
}

// Between tests the registry forgets every controller, so a later test finds
// none of an earlier one's; none is told or deleted, since a view may still
// point to it and deletes it when it goes.
TEST_F(KSWidgetsManagerTest, TheProcessStateResetForgetsControllersWithoutDeletingThem) {
    auto* left = new RecordingController("LeftController", &events);
    KSWidgetsManager::AddController(left, "LeftController");
    events.clear();
    zobrin::ZBRProcessState::Reset();
    EXPECT_EQ(KSWidgetsManager::GetController("LeftController"), nullptr);
    EXPECT_TRUE(events.empty()) << events.front();

    auto* next = new RecordingController("LeftController", &events);
    KSWidgetsManager::AddController(next, "LeftController");
    EXPECT_EQ(KSWidgetsManager::GetController("LeftController"), next);
    KSWidgetsManager::RemoveController(next);
    delete left;
    EXPECT_EQ(events, (std::vector<std::string>{"added new", "removed erased", "deleted LeftController",
                                                "deleted LeftController"}));
}

}  // namespace
