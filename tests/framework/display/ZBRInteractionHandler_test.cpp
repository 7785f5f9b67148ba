// Touch lists: touchables are asked from the last registered backwards until
// one handles the touch; touch-ups walk the list as it was when they arrived.
#include "framework/display/ZBRInteractionHandler.h"

#include "framework/display/ZBRTouchable.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using zobrin::ZBRInteractionHandler;
using zobrin::ZBRTouchable;

// Answers every touch with a preset result and appends its name to a string shared with the other
// touchables, so that string shows the order in which they were asked.
class ScriptedTouchable : public ZBRTouchable {
public:
    // Keeps the pointer without owning the string, which must outlive this object.
    ScriptedTouchable(std::string name, std::string* asked) : name(std::move(name)), m_asked(asked) {}
    void EnableTouch() override { enabled = true; }
    void DisableTouch() override { enabled = false; }
    bool HandleTouchAtX(int x, int y) override { return Ask("down", x, y); }
    bool HandleTouchMoveAtX(int x, int y) override { return Ask("move", x, y); }
    bool HandleTouchEndAtX(int x, int y) override {
        // The answer is taken and logged before onEnd runs, so a callback that changes the list
        // cannot alter this touchable's own result.
        bool handled = Ask("up", x, y);
        if (onEnd) onEnd();
        return handled;
    }

    std::string name;
    bool takes = false;
    bool enabled = true;
    std::string lastKind;
    int lastX = 0, lastY = 0;
    std::function<void()> onEnd;

private:
    bool Ask(const char* kind, int x, int y) {
        *m_asked += name;
        lastKind = kind;
        lastX = x;
        lastY = y;
        return takes;
    }
    std::string* m_asked;
};

// The touchables take the address of asked, so it is declared before them and destroyed after
// them. D is left out of RegisterABC so that tests can add it later or use it as an unregistered
// touchable.
class ZBRInteractionHandlerTest : public ::testing::Test {
protected:
    ZBRInteractionHandler handler;
    std::string asked;
    ScriptedTouchable a{"A", &asked}, b{"B", &asked}, c{"C", &asked}, d{"D", &asked};
    void RegisterABC() {
        handler.AddToInteractiveList(&a);
        handler.AddToInteractiveList(&b);
        handler.AddToInteractiveList(&c);
    }
};

TEST_F(ZBRInteractionHandlerTest, AsksFromTheLastRegisteredUntilOneTakesTheTouch) {
    // In the second row C declines and B takes the touch, so A is not asked and the log reads
    // "CB".
    struct Case {
        bool aTakes, bTakes, cTakes;
        const char* expectedAsked;
        bool expectedHandled;
    } cases[] = {
        {true, true, true, "C", true},
        {false, true, false, "CB", true},
        {true, false, false, "CBA", true},
        {false, false, false, "CBA", false},
    };
    RegisterABC();
    using Dispatch = bool (ZBRInteractionHandler::*)(int, int);
    // Pointers to the three dispatch methods let the same table prove that down, move and up share
    // one order and one handled flag.
    const Dispatch kinds[] = {&ZBRInteractionHandler::HandleTouchAtX,
                              &ZBRInteractionHandler::HandleTouchMoveAtX,
                              &ZBRInteractionHandler::HandleTouchEndAtX};
    for (const Case& k : cases) {
        for (Dispatch kind : kinds) {
            a.takes = k.aTakes;
            b.takes = k.bTakes;
            c.takes = k.cTakes;
            // The touchables only append, so the log is emptied before each dispatch.
            asked.clear();
            EXPECT_EQ((handler.*kind)(3, 7), k.expectedHandled);
            EXPECT_EQ(handler.getHandled(), k.expectedHandled);
            EXPECT_EQ(asked, k.expectedAsked);
            // C is registered last and so is asked in every row, which makes it the one whose
            // coordinates can always be checked.
            EXPECT_EQ(c.lastX, 3);
            EXPECT_EQ(c.lastY, 7);
        }
    }
}

TEST_F(ZBRInteractionHandlerTest, EmptyListHandlesNothingAndClearsTheFlag) {
    handler.AddToInteractiveList(&a);
    a.takes = true;
    // Sets the flag to true first, so the check after the empty dispatch shows that it was really
    // cleared.
    EXPECT_TRUE(handler.HandleTouchAtX(0, 0));
    handler.RemoveAllInteractives();
    // A would still take the touch, so the false answer comes from the empty list alone.
    EXPECT_FALSE(handler.HandleTouchAtX(0, 0));
    EXPECT_FALSE(handler.getHandled());
    EXPECT_TRUE(handler.GetInteractionList().empty());
}

TEST_F(ZBRInteractionHandlerTest, TouchUpWalksTheListAsItWasWhenItArrived) {
    RegisterABC();
    // C leaves and registers D during the touch-up: B and A are still asked, D is not.
    c.onEnd = [&] {
        // Turns the list from A, B, C into A, B, D while the touch-up is still being passed along.
        handler.RemoveInteractiveList(&c);
        handler.AddToInteractiveList(&d);
    };
    EXPECT_FALSE(handler.HandleTouchEndAtX(1, 1));
    EXPECT_EQ(asked, "CBA");
    std::vector<ZBRTouchable*> now = handler.GetInteractionList();
    EXPECT_EQ(now, (std::vector<ZBRTouchable*>{&a, &b, &d}));
    asked.clear();
    // C is no longer registered, so its callback does not run and D is not added a second time.
    EXPECT_FALSE(handler.HandleTouchEndAtX(1, 1));
    EXPECT_EQ(asked, "DBA");
}

TEST_F(ZBRInteractionHandlerTest, TouchableRegisteredTwiceIsAskedTwiceAndRemovedOnce) {
    handler.AddToInteractiveList(&a);
    handler.AddToInteractiveList(&b);
    handler.AddToInteractiveList(&a);
    handler.HandleTouchAtX(0, 0);
    EXPECT_EQ(asked, "ABA");
    // Removes the first of the two entries: A, B, A becomes B, A. Removing the last would have
    // left A, B.
    handler.RemoveInteractiveList(&a);
    EXPECT_EQ(handler.GetInteractionList(), (std::vector<ZBRTouchable*>{&b, &a}));
    // Removing a touchable that was not registered changes nothing.
    handler.RemoveInteractiveList(&c);
    EXPECT_EQ(handler.GetInteractionList().size(), 2u);
}

TEST_F(ZBRInteractionHandlerTest, EnablesAndDisablesWithExceptions) {
    RegisterABC();
    // Exceptions are switched the other way, not just skipped: B starts enabled and ends up
    // disabled.
    handler.EnableAllInteractionsExcept({&b});
    EXPECT_TRUE(a.enabled);
    EXPECT_FALSE(b.enabled);
    EXPECT_TRUE(c.enabled);

    // The exceptions need not be registered.
    handler.DisableAllInteractionsExcept({&c, &d});
    EXPECT_FALSE(a.enabled);
    EXPECT_FALSE(b.enabled);
    EXPECT_TRUE(c.enabled);
    // D is switched off first so that the next call has to turn it on, although it was never
    // registered.
    d.enabled = false;
    handler.DisableAllInteractionsExcept({&d});
    EXPECT_TRUE(d.enabled);

    handler.EnableAllInteractions();
    // D is not checked, since these two calls reach only the registered touchables.
    EXPECT_TRUE(a.enabled && b.enabled && c.enabled);
    handler.DisableAllInteractions();
    EXPECT_FALSE(a.enabled || b.enabled || c.enabled);
}

TEST_F(ZBRInteractionHandlerTest, DownHandlerThatChangesTheListDoesNotWalkPastIt) {
    RegisterABC();
    handler.AddToInteractiveList(&d);
    // Against the rules, but it must not read outside the list.
    struct Remover : ScriptedTouchable {
        using ScriptedTouchable::ScriptedTouchable;
        // Set after construction, because the inherited constructor takes only the name and the
        // log.
        ZBRInteractionHandler* owner = nullptr;
        bool HandleTouchAtX(int x, int y) override {
            owner->RemoveAllInteractives();
            return ScriptedTouchable::HandleTouchAtX(x, y);
        }
    } remover("R", &asked);
    remover.owner = &handler;
    // Registered last, so it is asked first and empties the list with four touchables still to
    // come.
    handler.AddToInteractiveList(&remover);
    // The remover declines the touch, so the walk would go on, but the list is now empty and
    // nobody else is asked. A touch-up differs: it goes on through the list as it was on arrival.
    EXPECT_FALSE(handler.HandleTouchAtX(0, 0));
    EXPECT_EQ(asked, "R");
}

}  // namespace
