// Named callback registrations: the first stays, triggering keeps it, and a
// callback may remove its own registration while it runs.
#include "game/data/KSDelegateManager.h"

#include "engine/AutoreleasePool.h"
#include "engine/Dictionary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kestova::delegate_selector;
using kestova::KSCustomDelegate;
using kestova::KSDelegateManager;

// Logs each callback as "name:kind" in order of arrival, so one comparison checks who was called,
// how often and by which of the two selectors.
class Recorder : public KSCustomDelegate {
public:
    explicit Recorder(std::string name, KSDelegateManager* manager = nullptr)
        : m_name(std::move(name)), m_manager(manager) {}
    void Success(engine::Dictionary* answer) { Record("success", answer); }
    void Failure(engine::Dictionary* answer) { Record("failure", answer); }

    std::vector<std::string> calls;
    // Runs parallel to calls, one entry per callback. The pointers are not retained, so compare
    // them before the pool is drained.
    std::vector<engine::Dictionary*> answers;
    bool removeWhenCalled = false;

private:
    // The call is logged before the registration is removed, so the record is complete whatever
    // the removal does. Without a manager the removeWhenCalled flag has no effect.
    void Record(const char* kind, engine::Dictionary* answer) {
        calls.push_back(m_name + ":" + kind);
        answers.push_back(answer);
        if (removeWhenCalled && m_manager) m_manager->RemoveDelegate("CCPAStatus");
    }
    std::string m_name;
    // Not owned; where set, the manager must outlive the callbacks.
    KSDelegateManager* m_manager;
};

// Uses the same name that Record removes; change one and the self-removal test no longer removes
// anything.
void Register(KSDelegateManager& manager, Recorder& target) {
    manager.AddDelegate("CCPAStatus", &target, delegate_selector(&Recorder::Success),
                        delegate_selector(&Recorder::Failure));
}

TEST(KSDelegateManager, TheFirstRegistrationStaysAndTriggeringKeepsIt) {
    KSDelegateManager manager;
    Recorder first("first"), second("second");
    Register(manager, first);
    Register(manager, second);
    engine::Dictionary* answer = engine::Dictionary::create();
    // One registration serves both outcomes, and the answer is passed through as given: first the
    // dictionary itself, then null.
    manager.TriggerSucessCall("CCPAStatus", answer);
    manager.TriggerFailCall("CCPAStatus", nullptr);
    EXPECT_EQ(first.calls, (std::vector<std::string>{"first:success", "first:failure"}));
    EXPECT_EQ(first.answers, (std::vector<engine::Dictionary*>{answer, nullptr}));
    // The second registration under a taken name is dropped, neither replacing the first nor being
    // called beside it.
    EXPECT_TRUE(second.calls.empty());
    EXPECT_TRUE(manager.HasDelegate("CCPAStatus"));

    // After removal the name can be taken again.
    manager.RemoveDelegate("CCPAStatus");
    Register(manager, second);
    manager.TriggerSucessCall("CCPAStatus", nullptr);
    EXPECT_EQ(second.calls, (std::vector<std::string>{"second:success"}));
    // Comes last because the comparison of answers above needs the dictionary alive; this test has
    // no fixture to drain for it.
    engine::AutoreleasePool::shared().drain();
}

// Triggering and removing are tried on an empty manager first, then a different name is triggered
// while one is registered, so a lookup that ignored the name would show up as a call.
TEST(KSDelegateManager, UnknownNamesDoNothing) {
    KSDelegateManager manager;
    Recorder target("t");
    manager.TriggerSucessCall("CCPAStatus", nullptr);
    manager.TriggerFailCall("CCPAStatus", nullptr);
    manager.RemoveDelegate("CCPAStatus");
    Register(manager, target);
    manager.TriggerSucessCall("Other", nullptr);
    EXPECT_TRUE(target.calls.empty());
}

TEST(KSDelegateManager, ACallbackMayRemoveItsOwnRegistration) {
    KSDelegateManager manager;
    Recorder target("t", &manager);
    target.removeWhenCalled = true;
    Register(manager, target);
    // The failure callback removes the entry while TriggerFailCall is still running, so the
    // manager must cope with losing it mid-call.
    manager.TriggerFailCall("CCPAStatus", nullptr);
    EXPECT_FALSE(manager.HasDelegate("CCPAStatus"));
    // Removal from the failure callback takes the success selector with it, so this finds nothing
    // and the log keeps its single entry.
    manager.TriggerSucessCall("CCPAStatus", nullptr);
    EXPECT_EQ(target.calls, (std::vector<std::string>{"t:failure"}));
}

}  // namespace
