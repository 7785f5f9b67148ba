// The input-method service stand-in: consent to attach and detach, switching
// receivers, where typed text and keyboard notices go, and receivers that
// are destroyed while attached.
#include "engine/IMEDispatcher.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::IMEDelegate;
using engine::IMEDispatcher;

// Exercises the input-method dispatcher with receivers that count their callbacks and collect the
// text they are given. Attaching takes the newcomer's consent and, when another receiver is
// attached, that one's consent to leave. The dispatcher is a single shared instance, so each test
// ends with nobody attached, either by detaching or by destroying the receiver.
class Receiver : public IMEDelegate {
public:
    bool mayAttach = true, mayDetach = true;
    std::string typed;
    int deletes = 0, hides = 0, attaches = 0, detaches = 0;

    bool canAttachWithIME() override { return mayAttach; }
    bool canDetachWithIME() override { return mayDetach; }
    void didAttachWithIME() override { ++attaches; }
    void didDetachWithIME() override { ++detaches; }
    // Takes exactly length bytes, as the text may run on past them.
    void insertText(const char* text, size_t length) override { typed.append(text, length); }
    void deleteBackward() override { ++deletes; }
    const char* getContentText() override { return typed.c_str(); }
    void keyboardWillHide(engine::IMEKeyboardNotificationInfo&) override { ++hides; }
};

IMEDispatcher* Service() {
    return IMEDispatcher::sharedDispatcher();
}

TEST(IMEDispatcherTest, AttachingNeedsTheConsentOfBoth) {
    Receiver a, b;
    a.mayAttach = false;
    EXPECT_FALSE(a.attachWithIME());
    EXPECT_FALSE(Service()->isAnyDelegateAttachedWithIME());
    a.mayAttach = true;
    EXPECT_TRUE(a.attachWithIME());
    // Attaching again while attached succeeds but does not repeat the callback, so the count stays
    // at 1.
    EXPECT_TRUE(a.attachWithIME());
    EXPECT_EQ(a.attaches, 1);
    // The current receiver must agree to leave.
    a.mayDetach = false;
    EXPECT_FALSE(b.attachWithIME());
    EXPECT_EQ(Service()->getCurrentDelegate(), &a);
    EXPECT_FALSE(a.detachWithIME());
    a.mayDetach = true;
    EXPECT_TRUE(b.attachWithIME());
    // Switching detached the old receiver without a call to its detachWithIME.
    EXPECT_EQ(a.detaches, 1);
    EXPECT_EQ(Service()->getCurrentDelegate(), &b);
    // Only the current receiver can detach.
    EXPECT_FALSE(a.detachWithIME());
    EXPECT_TRUE(b.detachWithIME());
    EXPECT_FALSE(Service()->isAnyDelegateAttachedWithIME());
    EXPECT_FALSE(Service()->attachDelegateWithIME(nullptr));
}

TEST(IMEDispatcherTest, TextGoesToTheCurrentReceiverAndNoticesToAll) {
    Receiver a, b;
    // With nobody attached the text is dropped, not kept for the next receiver, and the content
    // reads as an empty string.
    Service()->dispatchInsertText("lost", 4);
    EXPECT_EQ(std::string(Service()->getContentText()), "");
    ASSERT_TRUE(b.attachWithIME());
    // The length counts bytes: 3 covers "h" and the two bytes of the accented letter, leaving out
    // "llo".
    Service()->dispatchInsertText("h\xC3\xA9llo", 3);
    Service()->dispatchInsertText("x", 0);
    Service()->dispatchDeleteBackward();
    EXPECT_EQ(b.typed, "h\xC3\xA9");
    EXPECT_EQ(std::string(Service()->getContentText()), "h\xC3\xA9");
    EXPECT_EQ(b.deletes, 1);
    EXPECT_EQ(a.typed, "");
    engine::IMEKeyboardNotificationInfo info;
    Service()->dispatchKeyboardWillHide(info);
    // This receiver never attached; being alive is enough to get keyboard notices.
    EXPECT_EQ(a.hides, 1);
    EXPECT_EQ(b.hides, 1);
    EXPECT_TRUE(b.detachWithIME());
}

TEST(IMEDispatcherTest, ADestroyedReceiverLeavesTheService) {
    {
        // Destroyed at the end of the block while still attached. If the service kept its pointer,
        // the dispatches below would call into a dead object.
        Receiver gone;
        ASSERT_TRUE(gone.attachWithIME());
    }
    EXPECT_FALSE(Service()->isAnyDelegateAttachedWithIME());
    Service()->dispatchInsertText("safe", 4);
    engine::IMEKeyboardNotificationInfo info;
    Service()->dispatchKeyboardWillHide(info);
}

}  // namespace
