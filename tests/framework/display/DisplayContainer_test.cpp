// Display lists: drawing order, reordering, ownership of children, and
// destruction deferred while a touch is being dispatched.
#include "framework/display/DisplayContainer.h"

#include "framework/core/EngineUtils.h"
#include "framework/display/ZBRDrawable.h"
#include "framework/display/ZBRInteractionHandler.h"
#include "framework/display/ZBRTouchable.h"
#include "framework/ui/ZBRScreenManager.h"

#include "support/TempAppFolders.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using zobrin::DisplayContainer;
using zobrin::ZBRDrawable;

// Writes its name into a shared log when drawn; counts its destructions.
class LoggingDrawable : public ZBRDrawable {
public:
    // The log is borrowed and must outlive the drawable. Several drawables write to the same one,
    // which is what makes their relative order visible.
    LoggingDrawable(std::string name, std::vector<std::string>* log) : m_log(log) {
        setName(std::move(name));
    }
    // Kept by value in the fixture's vector and derived from below.
    virtual ~LoggingDrawable() = default;
    void Draw() override { m_log->push_back(getName()); }
    // Frees nothing, so a test can still read the drawable after a container has given it up. An
    // unset hook is skipped because calling an empty std::function throws.
    void Destroy() override {
        ++destroyed;
        if (onDestroy) onDestroy();
    }
    void SetColor(float r, float g, float b, float a) override { color = {r, g, b, a}; }
    void SetAlpha(float a) override { alpha = a; }

    int destroyed = 0;
    std::function<void()> onDestroy;
    std::vector<float> color;
    // Starts outside the range 0 to 1, so an alpha that was never passed on can't pass for a real
    // one.
    float alpha = -1;

private:
    std::vector<std::string>* m_log;
};

// The members are public because the lambdas in the reordering table reach Get through a plain
// fixture pointer, which protected access would refuse.
class DisplayContainerTest : public zbrtest::TempAppFoldersTest {
public:
    void SetUp() override {
        TempAppFoldersTest::SetUp();
        manager = zobrin::EngineUtils::GetInstance()->screenManager;
        // All drawables are created before any pointer into the vector is handed out. Adding one
        // later could reallocate the vector and leave containers with dangling pointers.
        for (const char* name : {"A", "B", "C", "D", "X"}) drawables.emplace_back(name, &log);
    }
    // The manager comes from a singleton and outlives the test, so a test that stops in mid-touch
    // would otherwise leave the flag set for the next one.
    void TearDown() override { manager->setTouchInProgress(false); }

    // The pointer stays owned by the vector and must not be deleted. An unknown name gives null.
    LoggingDrawable* Get(const std::string& name) {
        for (auto& d : drawables)
            if (d.getName() == name) return &d;
        return nullptr;
    }
    // Adds one child per letter, the first letter at the bottom. A repeated letter passes the same
    // pointer again, as "XAX" does further down.
    void Add(DisplayContainer& container, const std::string& names) {
        for (char c : names) container.addDisplayChild(Get(std::string(1, c)));
    }
    // Takes the order from a real Draw, not from the child list. It wipes the shared log first, so
    // read anything you need from the log before calling it.
    std::string Order(DisplayContainer& container) {
        log.clear();
        container.Draw();
        std::string order;
        for (const auto& n : log) order += n;
        return order;
    }

    zobrin::ZBRScreenManager* manager = nullptr;
    std::vector<std::string> log;
    std::vector<LoggingDrawable> drawables;
};

TEST_F(DisplayContainerTest, DrawsInListOrderAndMovesChildren) {
    // Each row builds the start order, applies one move and compares the drawing order. Indices
    // outside the list are clamped: 9 puts A at the end and -3 puts C at the front. Null children
    // leave the list as it was.
    struct Case {
        const char* start;
        std::function<void(DisplayContainerTest*, DisplayContainer&)> move;
        const char* expected;
    } cases[] = {
        {"ABC", [](DisplayContainerTest* t, DisplayContainer& c) { c.setToTop(t->Get("A")); }, "BCA"},
        {"ABCD", [](DisplayContainerTest* t, DisplayContainer& c) { c.setIndex(0, t->Get("D")); }, "DABC"},
        {"ABCD", [](DisplayContainerTest* t, DisplayContainer& c) { c.setIndex(2, t->Get("D")); }, "ABDC"},
        {"ABCD", [](DisplayContainerTest* t, DisplayContainer& c) { c.setIndex(9, t->Get("A")); }, "BCDA"},
        {"ABCD", [](DisplayContainerTest* t, DisplayContainer& c) { c.setIndex(-3, t->Get("C")); }, "CABD"},
        // X goes just under B.
        {"ABCX",
         [](DisplayContainerTest* t, DisplayContainer& c) {
             // B has index 1 and X index 3. X takes over index 1 and pushes B and C up by one;
             // taking X out first doesn't shift B, because X lies above it.
             c.setIndex(c.getIndexOfDisplayChild(t->Get("B")), t->Get("X"));
         },
         "AXBC"},
        {"ABC", [](DisplayContainerTest*, DisplayContainer& c) { c.setToTop(nullptr); }, "ABC"},
        {"ABC", [](DisplayContainerTest*, DisplayContainer& c) { c.addDisplayChild(nullptr); }, "ABC"},
    };
    for (const Case& c : cases) {
        DisplayContainer container;
        Add(container, c.start);
        c.move(this, container);
        EXPECT_EQ(Order(container), c.expected) << c.start << " -> " << c.expected;
        // The rows share the same drawables. Destroying them here again and again is harmless
        // because their Destroy only counts.
        container.removeAllDisplayChildren();
    }
}

TEST_F(DisplayContainerTest, FindsChildrenByPositionAndType) {
    DisplayContainer container;
    Add(container, "ABC");
    Get("A")->setType("bo");
    Get("C")->setType("bo");
    Get("B")->setType("Button");
    EXPECT_EQ(container.getIndexOfDisplayChild(Get("C")), 2);
    EXPECT_EQ(container.getIndexOfDisplayChild(Get("D")), -1);
    EXPECT_EQ(container.getNumberOfChildren(), 3);
    // Matches come back in list order, here from positions 0 and 2, and the type is compared with
    // case, so "BO" finds nothing.
    std::vector<ZBRDrawable*> bo = container.getChildrenByType("bo");
    ASSERT_EQ(bo.size(), 2u);
    EXPECT_EQ(bo[0], Get("A"));
    EXPECT_EQ(bo[1], Get("C"));
    EXPECT_TRUE(container.getChildrenByType("BO").empty());

    // The fourth colour component and the alpha arrive through different calls and are recorded
    // apart: 0.4 stays in the colour while the alpha becomes 0.5.
    container.SetColor(0.1f, 0.2f, 0.3f, 0.4f);
    container.UpdateAlpha(0.5f);
    for (const char* name : {"A", "B", "C"}) {
        EXPECT_EQ(Get(name)->color, (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f})) << name;
        EXPECT_FLOAT_EQ(Get(name)->alpha, 0.5f) << name;
    }
}

TEST_F(DisplayContainerTest, GivesUpEachChildsReferenceExactlyOnce) {
    {
        DisplayContainer container;
        Add(container, "ABCD");
        // Plain removal hands the reference back to the caller, so A's count must stay 0 even
        // after the container has ended.
        container.removeDisplayChild(Get("A"));
        EXPECT_EQ(Get("A")->destroyed, 0);
        container.removeAndDestroyDisplayChild(Get("B"));
        EXPECT_EQ(Get("B")->destroyed, 1);
        EXPECT_EQ(Order(container), "CD");
        container.removeAndDestroyDisplayChild(nullptr);
        container.removeDisplayChild(nullptr);
    }
    // The container's end destroys what it still held.
    EXPECT_EQ(Get("A")->destroyed, 0);
    EXPECT_EQ(Get("B")->destroyed, 1);
    EXPECT_EQ(Get("C")->destroyed, 1);
    EXPECT_EQ(Get("D")->destroyed, 1);

    DisplayContainer container;
    Add(container, "XAX");
    // X was added twice, yet one removal must leave no entry of it behind.
    container.removeDisplayChild(Get("X"));
    EXPECT_EQ(Order(container), "A");
    std::vector<std::string> destroyedOrder;
    Get("A")->onDestroy = [&] { destroyedOrder.push_back("A"); };
    Get("C")->onDestroy = [&] { destroyedOrder.push_back("C"); };
    Add(container, "C");
    // Besides checking list order, this empties the container before the test ends. The hooks
    // write to destroyedOrder, which is declared after the container and so dies first; a hook run
    // from the container's destructor would use a dead vector.
    container.removeAllDisplayChildren();
    EXPECT_EQ(destroyedOrder, (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(container.getNumberOfChildren(), 0);
}

TEST_F(DisplayContainerTest, RemovalDuringATouchWaitsForTheTouchUp) {
    DisplayContainer container;
    Add(container, "ABC");
    // From here the manager reports a touch in progress, which is what makes the container pool
    // removals.
    manager->HandleTouchAtX(10, 10);
    container.removeAndDestroyDisplayChild(Get("B"));
    // Queuing B a second time must not lead to a second Destroy at the touch-up.
    container.removeAndDestroyDisplayChild(Get("B"));
    manager->HandleTouchMoveAtX(12, 12);
    EXPECT_EQ(Get("B")->destroyed, 0);
    EXPECT_EQ(Order(container), "ABC");

    // The touch-up clears the flag and empties the pools, so B leaves the list and is destroyed in
    // this call.
    manager->HandleTouchEndAtX(12, 12);
    EXPECT_FALSE(manager->getTouchInProgress());
    EXPECT_EQ(Get("B")->destroyed, 1);
    EXPECT_EQ(Order(container), "AC");

    // After the touch-up removals are immediate again, and nothing is left queued.
    container.removeAndDestroyDisplayChild(Get("C"));
    EXPECT_EQ(Get("C")->destroyed, 1);
    // A second complete touch would destroy B again if its pool entry had survived the first.
    manager->HandleTouchAtX(0, 0);
    manager->HandleTouchEndAtX(0, 0);
    EXPECT_EQ(Get("B")->destroyed, 1);
}

TEST_F(DisplayContainerTest, PooledChildTakenBackOrDestroyedMeanwhileIsNotDestroyedAgain) {
    DisplayContainer container;
    Add(container, "ABC");
    manager->HandleTouchAtX(0, 0);
    container.removeAndDestroyDisplayChild(Get("A"));
    container.removeAndDestroyDisplayChild(Get("B"));
    // A goes back to the caller; B is destroyed with all children at once.
    container.removeDisplayChild(Get("A"));
    container.removeAllDisplayChildren();
    // The counts are read after the touch-up, so a stale pool entry for A or B would show as one
    // Destroy too many.
    manager->HandleTouchEndAtX(0, 0);
    EXPECT_EQ(Get("A")->destroyed, 0);
    EXPECT_EQ(Get("B")->destroyed, 1);
    EXPECT_EQ(Get("C")->destroyed, 1);
}

TEST_F(DisplayContainerTest, ContainerDestroyedDuringATouchLeavesTheQueue) {
    auto* first = new DisplayContainer();
    auto* second = new DisplayContainer();
    Add(*first, "AB");
    Add(*second, "CD");
    manager->HandleTouchAtX(0, 0);
    first->removeAndDestroyDisplayChild(Get("A"));
    second->removeAndDestroyDisplayChild(Get("C"));
    // Destroying a child of the first container also destroys the second one,
    // which is queued after it.
    Get("A")->onDestroy = [&] { delete second; };
    // Nested destruction: the destructor destroys A, whose hook deletes the second container,
    // which destroys C and D, all before the first destructor has returned.
    delete first;
    EXPECT_EQ(Get("A")->destroyed, 1);
    EXPECT_EQ(Get("B")->destroyed, 1);
    EXPECT_EQ(Get("C")->destroyed, 1);
    EXPECT_EQ(Get("D")->destroyed, 1);
    // Both containers are gone by now, so the manager must no longer hold a pointer to either of
    // them.
    manager->HandleTouchEndAtX(0, 0);
    EXPECT_EQ(Get("C")->destroyed, 1);
}

TEST_F(DisplayContainerTest, ClearingOnePoolMayDestroyAnotherQueuedContainer) {
    DisplayContainer first;
    auto* second = new DisplayContainer();
    Add(first, "A");
    Add(*second, "CD");
    manager->HandleTouchAtX(0, 0);
    first.removeAndDestroyDisplayChild(Get("A"));
    second->removeAndDestroyDisplayChild(Get("C"));
    Get("A")->onDestroy = [&] { delete second; };
    // The manager is still going through its queued containers when A's hook deletes the second
    // one, so the walk has to cope with an entry vanishing ahead of it. D was never pooled and
    // goes with its container.
    manager->HandleTouchEndAtX(0, 0);
    EXPECT_EQ(Get("A")->destroyed, 1);
    EXPECT_EQ(Get("C")->destroyed, 1);
    EXPECT_EQ(Get("D")->destroyed, 1);
}

// A screen-like owner: a display list and a touch list over the same children.
class TouchScreen : public DisplayContainer, public zobrin::ZBRInteractionHandler {};

// A drawable that takes touches inside its square and removes a sibling on a touch-down.
class RemovingButton final : public LoggingDrawable, public zobrin::ZBRTouchable {
public:
    RemovingButton(std::string name, std::vector<std::string>* log, int left)
        : LoggingDrawable(name, log), left(left) {}
    void EnableTouch() override {}
    void DisableTouch() override {}
    // Both edges count as inside and y is ignored: with left at 5, x from 5 to 15 is a hit.
    bool HandleTouchAtX(int x, int) override {
        if (x < left || x > left + 10) return false;
        // A button without a screen or a victim just takes the touch, as the lower one does in the
        // test below.
        if (screen && victim) screen->removeAndDestroyDisplayChild(victim);
        return true;
    }
    bool HandleTouchMoveAtX(int, int) override { return false; }
    bool HandleTouchEndAtX(int x, int) override { return x >= left && x <= left + 10; }
    int left;
    TouchScreen* screen = nullptr;
    ZBRDrawable* victim = nullptr;
};

TEST_F(DisplayContainerTest, ChildRemovedByATouchHandlerStaysUntilTheTouchUp) {
    std::vector<std::string> drawn;
    TouchScreen screen;
    // Two overlapping buttons: the one registered last is asked first.
    auto* under = new RemovingButton("under", &drawn, 0);
    // The buttons cover 0 to 10 and 5 to 15, so a touch at 8 hits both. They log to their own
    // list, which keeps A's drawing apart in the fixture's log.
    auto* over = new RemovingButton("over", &drawn, 5);
    over->screen = &screen;
    over->victim = Get("A");
    screen.addDisplayChild(Get("A"));
    screen.addDisplayChild(under);
    screen.addDisplayChild(over);
    screen.AddToInteractiveList(under);
    screen.AddToInteractiveList(over);
    int destroyedUnder = 0;
    under->onDestroy = [&] { ++destroyedUnder; };
    over->onDestroy = [&] {};

    // The manager must hear of the touch before the screen does. Otherwise the handler's removal
    // would destroy A at once.
    manager->HandleTouchAtX(8, 0);
    EXPECT_TRUE(screen.HandleTouchAtX(8, 0));
    drawn.clear();
    screen.Draw();
    EXPECT_EQ(log, (std::vector<std::string>{"A"}));
    EXPECT_EQ(Get("A")->destroyed, 0);
    EXPECT_TRUE(screen.HandleTouchEndAtX(8, 0));
    // The screen has handled its touch end by now; only the manager's touch-up releases the pooled
    // child.
    manager->HandleTouchEndAtX(8, 0);
    EXPECT_EQ(Get("A")->destroyed, 1);
    log.clear();
    drawn.clear();
    screen.Draw();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(drawn, (std::vector<std::string>{"under", "over"}));

    // Outside both buttons nobody takes the touch.
    EXPECT_FALSE(screen.HandleTouchAtX(50, 0));
    // Destroy doesn't free the buttons, so they are still deleted by hand afterwards.
    screen.removeAllDisplayChildren();
    EXPECT_EQ(destroyedUnder, 1);
    delete under;
    delete over;
}

TEST_F(DisplayContainerTest, LogsTheDrawOrder) {
    DisplayContainer container;
    Add(container, "AB");
    testing::internal::CaptureStdout();
    // The expected text has a line break before each entry and none after the last, and lists the
    // bottom child first.
    container.logDraworder();
    EXPECT_EQ(
        testing::internal::GetCapturedStdout(),
        "\n[DisplayContainer] : ====== Draworder =======\n[DisplayContainer] : A\n[DisplayContainer] : B");
}

}  // namespace
