// The engine's own notification center: immediate posts in registration order, and
// observers added or removed during a post.
#include "engine/NotificationCenter.h"

#include "engine/String.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::NotificationCenter;

// Records what it hears under its label into a shared log.
class Listener : public engine::Object {
public:
    Listener(std::string label, std::vector<std::string>* log) : m_label(std::move(label)), m_log(log) {}
    // The center is shared by all tests, so a listener takes itself off when it dies; otherwise a
    // later post could call a destroyed object.
    ~Listener() override { NotificationCenter::getInstance()->removeAllObservers(this); }

    // A post without an object, or with one that is not a String, is written as "null". The line
    // is logged before onHeard runs, so a hook may change the registrations, or post again, with
    // this call already on record.
    void Heard(engine::Object* object) {
        auto* text = dynamic_cast<engine::String*>(object);
        m_log->push_back(m_label + ":" + (text ? text->getString() : "null"));
        if (onHeard) onHeard();
    }
    void Listen(const std::string& name) {
        NotificationCenter::getInstance()->addObserver(this, engine::callfuncO_selector(&Listener::Heard),
                                                       name);
    }

    std::function<void()> onHeard;

private:
    std::string m_label;
    std::vector<std::string>* m_log;
};

TEST(NotificationCenter, PostCallsEveryObserverOfTheNameAtOnceInRegistrationOrder) {
    std::vector<std::string> log;
    Listener a("a", &log), b("b", &log), other("other", &log);
    // b registers before a, so the expected order cannot come from the labels or from the order of
    // construction.
    b.Listen("Done");
    a.Listen("Done");
    a.Listen("Done");  // once only
    other.Listen("Else");

    engine::String* payload = engine::String::create("7");
    NotificationCenter::getInstance()->postNotification("Done", payload);
    EXPECT_EQ(log, (std::vector<std::string>{"b:7", "a:7"}));
    NotificationCenter::getInstance()->postNotification("Done");
    EXPECT_EQ(log.back(), "a:null");
    EXPECT_EQ(NotificationCenter::getInstance()->observerCount("Done"), 2u);
}

TEST(NotificationCenter, ObserversRemovedOrAddedDuringAPostAreHandledSafely) {
    std::vector<std::string> log;
    Listener* first = new Listener("first", &log);
    Listener* second = new Listener("second", &log);
    Listener late("late", &log);
    first->Listen("Ping");
    second->Listen("Ping");
    // The first removes and destroys the second, then adds a late observer.
    first->onHeard = [&] {
        // The hook runs again on the second post, when second is already gone; the null check
        // keeps it from being released twice.
        if (second) {
            second->release();  // its destructor removes it
            second = nullptr;
        }
        // Also reached twice, but a repeated registration adds nothing, so "late" is heard once in
        // the second post.
        late.Listen("Ping");
    };
    NotificationCenter::getInstance()->postNotification("Ping");
    // The second listener was registered when the post began and still is not called; the late one
    // has to wait for the next post.
    EXPECT_EQ(log, std::vector<std::string>{"first:null"});
    NotificationCenter::getInstance()->postNotification("Ping");
    EXPECT_EQ(log, (std::vector<std::string>{"first:null", "first:null", "late:null"}));

    NotificationCenter::getInstance()->removeObserver(first, "Ping");
    NotificationCenter::getInstance()->postNotification("Ping");
    EXPECT_EQ(log.back(), "late:null");
    // Gives up the reference made by new. The hook refers to this function's locals, so the
    // listener must go before they do.
    first->release();
}

}  // namespace
