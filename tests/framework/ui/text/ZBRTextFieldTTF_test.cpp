// The text field driven as the keyboard drives it: taps that take and give up
// the keyboard, typed UTF-8 text and Return, deletions, password masking,
// the 25-on 25-off cursor, the display cut of long content (on character
// boundaries) and the delegate's refusals.
#include "framework/ui/text/ZBRTextFieldTTF.h"

#include "engine/IMEDispatcher.h"
#include "engine/LogCapture.h"
#include "engine/TextControl.h"
#include "support/DisplayTestScene.h"
#include "support/NotificationCatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::IMEDispatcher;
using zobrin::ZBRTextFieldDelegate;
using zobrin::ZBRTextFieldTTF;

// The two colours differ, so a test can tell from the node's colour whether it shows content or
// the placeholder.
const engine::Color3B kInk{10, 20, 30};
const engine::Color3B kHint{200, 200, 200};

// Records what it is told and refuses what the test asks.
class RecordingDelegate : public ZBRTextFieldDelegate {
public:
    // With every flag false the delegate allows everything. The field reads true as a refusal for
    // attach, detach, insert and delete, while for Return it means that the delegate has dealt
    // with the key.
    bool refuseAttach = false, refuseDetach = false, refuseInsert = false, refuseDelete = false,
         takeReturn = false;
    std::vector<std::string> inserted;
    std::vector<std::string> deleted;
    int keyboardHides = 0;

    bool onTextFieldAttachWithIME(ZBRTextFieldTTF*) override { return refuseAttach; }
    bool onTextFieldDetachWithIME(ZBRTextFieldTTF*) override { return refuseDetach; }
    void onKeyboardWillHide(ZBRTextFieldTTF*) override { ++keyboardHides; }
    bool onTextFieldInsertText(ZBRTextFieldTTF*, const char* text, int length) override {
        // The string is built from pointer and length, so the record does not depend on a
        // terminating zero.
        inserted.emplace_back(text, static_cast<size_t>(length));
        // Return comes through the same callback as typed text and has its own flag. Answering
        // true here keeps the field in editing instead of blocking an insertion.
        if (inserted.back() == "\n") return takeReturn;
        return refuseInsert;
    }
    // The text passed in is the character about to be removed, and it is recorded even when the
    // deletion is then refused.
    bool onTextFieldDeleteBackward(ZBRTextFieldTTF*, const char* text, int length) override {
        deleted.emplace_back(text, static_cast<size_t>(length));
        return refuseDelete;
    }
};

class ZBRTextFieldTTFTest : public zbrtest::DisplayTestScene {
protected:
    // The standard display makes points and pixels equal. Resetting the keyboard brings the
    // request count back to zero, and delivering queued notifications now keeps leftovers from an
    // earlier test out of this one's catchers.
    void SetUp() override {
        DisplayTestScene::SetUp();
        SetHD(false);
        engine::ResetKeyboard();
        zbrtest::NotificationCatcher::DeliverQueued();
    }
    void TearDown() override {
        // Fields leave the input-method service when the pool releases them.
        DisplayTestScene::TearDown();
        // The dispatcher is shared by all tests, so a field still attached here would carry over
        // into the next one.
        EXPECT_FALSE(IMEDispatcher::sharedDispatcher()->isAnyDelegateAttachedWithIME());
    }
    // A 100 × 30 field centred at (100, 100).
    static ZBRTextFieldTTF* Make() {
        auto* field = new ZBRTextFieldTTF("Arial", 12, 0);
        field->autorelease();
        field->SetDimensions(engine::Size{100, 30});
        // The field covers x 50 to 150 and y 85 to 115. Taps at (100, 100) and (110, 105)
        // therefore hit it, and taps at (300, 100) miss.
        field->SetCenter(engine::Point{100, 100});
        field->setTextFieldFontColor(kInk);
        field->setColorSpaceHolder(kHint);
        field->setPlaceHolder("Your e-mail");
        return field;
    }
    // Editing starts through a tap, as for a user, and no delegate is set yet that could refuse
    // it. The field returned holds the keyboard and has its cursor at tick 0.
    static ZBRTextFieldTTF* Editing() {
        ZBRTextFieldTTF* field = Make();
        field->HandleTouchEndAtX(100, 100);
        return field;
    }
    // This is what the node draws, which can differ from getString: it may be the placeholder, a
    // mask, a shortened text or text with the cursor.
    static std::string Shown(ZBRTextFieldTTF* field) { return field->getZBRLabelTTF()->getString(); }
    static engine::Color3B Colour(ZBRTextFieldTTF* field) { return field->getZBRLabelTTF()->getColor(); }
    // Text goes through the dispatcher and reaches whichever field holds the keyboard, so a field
    // must be attached first.
    static void Type(const std::string& text) {
        IMEDispatcher::sharedDispatcher()->dispatchInsertText(text.data(), text.size());
    }
    static void Delete() { IMEDispatcher::sharedDispatcher()->dispatchDeleteBackward(); }
    // One UpdateCursor call stands for one frame and moves the tick by one while the cursor is
    // running.
    static void Frames(ZBRTextFieldTTF* field, int count) {
        for (int i = 0; i < count; ++i) field->UpdateCursor();
    }
};

TEST_F(ZBRTextFieldTTFTest, TapsTakeAndGiveUpTheKeyboard) {
    zbrtest::NotificationCatcher detached(ZBRTextFieldTTF::kKeyboardDetachedNotification);
    ZBRTextFieldTTF* field = Make();
    EXPECT_EQ(Shown(field), "Your e-mail");
    EXPECT_EQ(Colour(field), kHint);
    EXPECT_TRUE(field->canAttachWithIME());
    EXPECT_TRUE(field->HandleTouchAtX(100, 100));
    EXPECT_FALSE(field->HandleTouchAtX(300, 100));

    // A tap outside while idle changes nothing.
    field->HandleTouchEndAtX(300, 100);
    EXPECT_EQ(engine::KeyboardRequests(), 0);

    // The return value is false even though this tap starts editing, so it cannot be used to tell
    // whether the keyboard was taken.
    EXPECT_FALSE(field->HandleTouchEndAtX(100, 100));
    EXPECT_TRUE(field->IsEditing());
    EXPECT_EQ(IMEDispatcher::sharedDispatcher()->getCurrentDelegate(), field);
    EXPECT_TRUE(engine::IsKeyboardOpen());
    // Tick 0 means that the cursor has just started, and -1 that there is none.
    EXPECT_EQ(field->GetCursorTick(), 0);
    // The placeholder goes as soon as editing starts, before anything is typed.
    EXPECT_EQ(Shown(field), "");

    // A tap inside while editing changes nothing.
    field->HandleTouchEndAtX(110, 105);
    // The count stays at the one request from the first tap, so the keyboard was not asked for
    // twice.
    EXPECT_EQ(engine::KeyboardRequests(), 1);

    field->HandleTouchEndAtX(300, 100);
    EXPECT_FALSE(field->IsEditing());
    EXPECT_FALSE(IMEDispatcher::sharedDispatcher()->isAnyDelegateAttachedWithIME());
    EXPECT_FALSE(engine::IsKeyboardOpen());
    EXPECT_EQ(field->GetCursorTick(), -1);
    EXPECT_EQ(Shown(field), "Your e-mail");
    // The notification waits in a queue, so it has to be delivered before the catcher can count
    // it.
    zbrtest::NotificationCatcher::DeliverQueued();
    ASSERT_EQ(detached.Count(), 1u);
    EXPECT_EQ(detached.ObjectAt(0), nullptr);
}

TEST_F(ZBRTextFieldTTFTest, TypedTextIsKeptWholeAndCountedInCharacters) {
    ZBRTextFieldTTF* field = Editing();
    Type("ab");
    EXPECT_EQ(field->getString(), "ab");
    EXPECT_EQ(Shown(field), "ab");
    EXPECT_EQ(Colour(field), kInk);
    EXPECT_EQ(field->getCharCount(), 2);
    // Two-, three- and four-byte characters.
    Type("\xC3\xA9");
    Type("\xE6\x97\xA5\xF0\x9F\x98\x80");
    EXPECT_EQ(field->getString(), "ab\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80");
    EXPECT_EQ(std::string(field->getContentText()), field->getString());
    // Two letters and three longer characters make 5, although the content is 2 + 2 + 3 + 4 = 11
    // bytes long.
    EXPECT_EQ(field->getCharCount(), 5);
    EXPECT_EQ(Shown(field), field->getString());

    struct Step {
        std::string left;
        int count;
    } steps[] = {{"ab\xC3\xA9\xE6\x97\xA5", 4}, {"ab\xC3\xA9", 3}, {"ab", 2}, {"a", 1}};
    // A deletion takes one whole character, here four, three, two and then one byte. Removing a
    // fixed number of bytes would leave broken UTF-8 behind.
    for (const Step& s : steps) {
        Delete();
        EXPECT_EQ(field->getString(), s.left);
        EXPECT_EQ(field->getCharCount(), s.count);
        EXPECT_EQ(Shown(field), s.left);
    }
    // The last character: an empty node, not the placeholder, while the cursor blinks.
    Delete();
    EXPECT_EQ(field->getString(), "");
    EXPECT_EQ(field->getCharCount(), 0);
    EXPECT_EQ(field->GetCursorTick(), 0);
    EXPECT_EQ(Shown(field), "");
    // The cursor appears on the fifth tick after the last key.
    Frames(field, 5);
    EXPECT_EQ(Shown(field), "|");
    // Deleting from empty content must do nothing, and in particular must not step back before the
    // start of the string.
    Delete();
    EXPECT_EQ(field->getString(), "");
    field->RemoveCursor();
    EXPECT_EQ(Shown(field), "Your e-mail");
    EXPECT_EQ(Colour(field), kHint);
}

TEST_F(ZBRTextFieldTTFTest, ReturnEndsEditingUnlessTheDelegateTakesIt) {
    for (bool takeReturn : {false, true}) {
        SCOPED_TRACE(takeReturn);
        RecordingDelegate delegate;
        delegate.takeReturn = takeReturn;
        ZBRTextFieldTTF* field = Editing();
        field->setDelegate(&delegate);
        // The input is split at the line break: "ab" is inserted, "\n" is offered to the delegate,
        // and "cd" is dropped whichever way the delegate answers.
        Type("ab\ncd");
        EXPECT_EQ(field->getString(), "ab");
        EXPECT_EQ(delegate.inserted, (std::vector<std::string>{"ab", "\n"}));
        EXPECT_EQ(field->IsEditing(), takeReturn);
        EXPECT_EQ(IMEDispatcher::sharedDispatcher()->isAnyDelegateAttachedWithIME(), takeReturn);
        EXPECT_EQ(engine::IsKeyboardOpen(), takeReturn);
        // A lone Return inserts nothing.
        if (takeReturn) {
            Type("\n");
            EXPECT_EQ(field->getString(), "ab");
            // When the delegate took Return the field is still attached, so a tap outside gives
            // the keyboard up.
            field->HandleTouchEndAtX(300, 100);
        }
        // The delegate ends with this round of the loop, but the field lives on in the pool, so
        // the pointer has to be cleared first.
        field->setDelegate(nullptr);
    }
}

TEST_F(ZBRTextFieldTTFTest, ThePasswordShowsTypedCharactersUntilTheCursorHides) {
    // Capturing starts before the field exists, so the check at the end sees what is logged during
    // the whole session.
    engine::hosttest::LogCapture log;
    zbrtest::NotificationCatcher detached(ZBRTextFieldTTF::kKeyboardDetachedNotification);
    ZBRTextFieldTTF* field = Make();
    field->setIsPassword(true);
    field->HandleTouchEndAtX(100, 100);
    Type("s3");
    EXPECT_EQ(field->getString(), "s3");
    // The display text is masked from the start. The clear text is in the node alone, for as long
    // as the characters count as freshly typed.
    EXPECT_EQ(field->GetDisplayText(), "**");
    EXPECT_EQ(Shown(field), "s3");
    Frames(field, 4);
    EXPECT_EQ(Shown(field), "s3");
    Frames(field, 1);
    EXPECT_EQ(Shown(field), "s3|");
    // These frames lead to tick 29, the last one on which the cursor shows.
    Frames(field, 24);
    EXPECT_EQ(Shown(field), "s3|");
    // Tick 30: the cursor hides and the mask takes over.
    Frames(field, 1);
    EXPECT_EQ(Shown(field), "**");
    // The next cursor phase starts at tick 55, and by then the mask stays.
    Frames(field, 25);
    EXPECT_EQ(Shown(field), "**|");

    // A new character shows in clear beside the mask of the earlier ones.
    Type("\xC3\xA9");
    EXPECT_EQ(Shown(field), "**\xC3\xA9");
    // The mask has one star per byte and not per character: "s3" gives two and the two-byte letter
    // two more.
    EXPECT_EQ(field->GetDisplayText(), "****");
    Frames(field, 30);
    EXPECT_EQ(Shown(field), "****");
    // Deleting a two-byte character takes two stars.
    Delete();
    EXPECT_EQ(field->getString(), "s3");
    EXPECT_EQ(field->GetDisplayText(), "**");
    EXPECT_EQ(Shown(field), "**");
    Type("cr3t");
    // Leaving the field masks the new characters at once, without waiting for tick 30.
    field->HandleTouchEndAtX(300, 100);
    EXPECT_EQ(Shown(field), "******");
    EXPECT_EQ(field->getString(), "s3cr3t");
    zbrtest::NotificationCatcher::DeliverQueued();
    EXPECT_EQ(detached.Count(), 1u);
    EXPECT_EQ(detached.ObjectAt(0), nullptr);
    // Neither part of the password may turn up in a log line, so a trace of the typed text added
    // to the field would fail here.
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find("s3"), std::string::npos) << line;
        EXPECT_EQ(line.find("cr3t"), std::string::npos) << line;
    }
}

TEST_F(ZBRTextFieldTTFTest, TheCursorBlinks25FramesOnAnd25Off) {
    ZBRTextFieldTTF* field = Editing();
    Type("hi");
    std::string pattern;
    for (int frame = 0; frame < 150; ++frame) {
        field->UpdateCursor();
        // Any other text gives a question mark, so a wrong display cannot pass as either phase.
        pattern += Shown(field) == "hi|" ? '1' : (Shown(field) == "hi" ? '0' : '?');
    }
    // The cursor shows on ticks 5 to 29. The 21 hidden frames that end a cycle and the 4 that
    // begin the next make up the 25 off, and 4 + 25 + 21 gives the period of 50.
    std::string cycle = std::string(4, '0') + std::string(25, '1') + std::string(21, '0');
    EXPECT_EQ(pattern, cycle + cycle + cycle);
    // Typing restarts the blink.
    Frames(field, 10);
    Type("!");
    EXPECT_EQ(field->GetCursorTick(), 0);
    // Off while idle: nothing moves.
    field->RemoveCursor();
    Frames(field, 10);
    EXPECT_EQ(field->GetCursorTick(), -1);
    EXPECT_EQ(Shown(field), "hi!");
}

TEST_F(ZBRTextFieldTTFTest, LongContentIsCutOnCharacterBoundaries) {
    const std::string e = "\xC3\xA9";        // two bytes
    const std::string sun = "\xE6\x97\xA5";  // three bytes
    auto times = [](const std::string& s, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += s;
        return out;
    };
    struct Case {
        const char* name;
        std::string content;
        int limit;
        // The limit counts bytes. While editing, the end of the text is kept, at most the limit;
        // at rest, the beginning is kept, at most the limit less 2, followed by three dots. Both
        // cuts give up bytes rather than split a character: with 15 two-byte characters and limit
        // 25, editing keeps 24 bytes (12 characters) and resting 22 of the possible 23 (11
        // characters).
        std::string editing, resting;
    } cases[] = {
        {"ASCII: the last 25 bytes, then the first 23 and ...",
         std::string("abcde") + times("0123456789", 2) + "vwxyz", 25, times("0123456789", 2) + "vwxyz",
         std::string("abcde") + "0123456789" + "01234567..."},
        {"within the limit", "short", 25, "short", "short"},
        {"exactly the limit", times("x", 25), 25, times("x", 25), times("x", 25)},
        {"two-byte characters", times(e, 15), 25, times(e, 12), times(e, 11) + "..."},
        {"three-byte characters", times(sun, 10), 25, times(sun, 8), times(sun, 7) + "..."},
        {"mixed", "a" + times(sun, 9), 10, times(sun, 3), "a" + times(sun, 2) + "..."},
        {"no limit", times(e, 40), -1, times(e, 40), times(e, 40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZBRTextFieldTTF* field = Make();
        field->setCharLimit(c.limit);
        // Setting text starts the cursor even without the keyboard, so the node shows the editing
        // form until RemoveCursor below switches it to the resting one.
        int count = field->setString(c.content.c_str());
        EXPECT_EQ(count, field->getCharCount());
        // Shortening affects what is shown, and the stored content stays complete.
        EXPECT_EQ(field->getString(), c.content);
        EXPECT_EQ(Shown(field), c.editing);
        EXPECT_EQ(field->GetDisplayText(), c.editing);
        field->RemoveCursor();
        EXPECT_EQ(Shown(field), c.resting);
    }
}

TEST_F(ZBRTextFieldTTFTest, RefusalsLeaveTheFieldAsItWas) {
    RecordingDelegate delegate;
    ZBRTextFieldTTF* field = Make();
    field->setDelegate(&delegate);
    delegate.refuseAttach = true;
    EXPECT_FALSE(field->canAttachWithIME());
    field->HandleTouchEndAtX(100, 100);
    // The tap's editing flag stays, but the keyboard is not taken.
    EXPECT_TRUE(field->IsEditing());
    EXPECT_FALSE(IMEDispatcher::sharedDispatcher()->isAnyDelegateAttachedWithIME());
    EXPECT_EQ(engine::KeyboardRequests(), 0);
    EXPECT_EQ(field->GetCursorTick(), -1);

    delegate.refuseAttach = false;
    // The field already counts as editing, so the keyboard is requested directly here instead of
    // through another tap.
    EXPECT_TRUE(field->attachWithIME());
    Type("abc");
    delegate.refuseInsert = true;
    Type("d");
    EXPECT_EQ(field->getString(), "abc");
    delegate.refuseDelete = true;
    Delete();
    EXPECT_EQ(field->getString(), "abc");
    // The delegate was asked about "c" before anything was removed, which is why the content can
    // stay at "abc".
    EXPECT_EQ(delegate.deleted, (std::vector<std::string>{"c"}));
    EXPECT_EQ(field->getCharCount(), 3);

    // A refused detach keeps the keyboard.
    delegate.refuseDetach = true;
    EXPECT_FALSE(field->canDetachWithIME());
    EXPECT_FALSE(field->detachWithIME());
    EXPECT_TRUE(engine::IsKeyboardOpen());
    delegate.refuseDetach = false;
    // The detach must succeed in the end, since the teardown expects nobody to be attached.
    EXPECT_TRUE(field->detachWithIME());
    field->setDelegate(nullptr);
}

TEST_F(ZBRTextFieldTTFTest, TheKeyboardClosingEndsEditing) {
    zbrtest::NotificationCatcher detached(ZBRTextFieldTTF::kKeyboardDetachedNotification);
    RecordingDelegate delegate;
    ZBRTextFieldTTF* field = Editing();
    field->setDelegate(&delegate);
    Type("x");
    engine::IMEKeyboardNotificationInfo info;
    // The notice arrives as if the system had closed the keyboard. The field must then leave
    // editing, detach and pass the event to its delegate once.
    IMEDispatcher::sharedDispatcher()->dispatchKeyboardWillHide(info);
    EXPECT_FALSE(field->IsEditing());
    EXPECT_FALSE(IMEDispatcher::sharedDispatcher()->isAnyDelegateAttachedWithIME());
    EXPECT_FALSE(engine::IsKeyboardOpen());
    EXPECT_EQ(delegate.keyboardHides, 1);
    zbrtest::NotificationCatcher::DeliverQueued();
    // Once for giving the keyboard up, once for the notice.
    EXPECT_EQ(detached.Count(), 2u);
    // The host removes the cursor on detach.
    field->RemoveCursor();
    EXPECT_EQ(Shown(field), "x");
    field->setDelegate(nullptr);
}

TEST_F(ZBRTextFieldTTFTest, EmptyContentShowsThePlaceholder) {
    ZBRTextFieldTTF* field = Make();
    EXPECT_EQ(field->setString("abc"), 3);
    EXPECT_EQ(field->GetCursorTick(), 0);
    // While there is content, a new placeholder is stored but not shown. It appears once the
    // content is emptied.
    field->setPlaceHolder("Other hint");
    EXPECT_EQ(Shown(field), "abc");
    EXPECT_EQ(field->getPlaceHolder(), "Other hint");
    // A null pointer counts as empty text: the count is 0, the cursor stops, and the placeholder
    // returns in its own colour.
    EXPECT_EQ(field->setString(nullptr), 0);
    EXPECT_EQ(field->getString(), "");
    EXPECT_EQ(Shown(field), "Other hint");
    EXPECT_EQ(Colour(field), kHint);
    EXPECT_EQ(field->GetCursorTick(), -1);
    field->setPlaceHolder(nullptr);
    EXPECT_EQ(field->getPlaceHolder(), "");
    EXPECT_EQ(Shown(field), "");
    field->setString("abc");
    field->ResetTextField();
    EXPECT_EQ(field->getString(), "");
    EXPECT_EQ(field->GetDisplayText(), "");
    // A field without a node (made for a layout) takes text without drawing it.
    auto* bare = new ZBRTextFieldTTF();
    bare->autorelease();
    // The result is 3 characters from 5 bytes, so counting does not need a node.
    EXPECT_EQ(bare->setString("\xC3\xA9t\xC3\xA9"), 3);
    EXPECT_EQ(bare->getZBRLabelTTF(), nullptr);
}

}  // namespace
