// The framework's one-line text input: a TrueType label that takes the
// on-screen keyboard when tapped, receives typed UTF-8 text through the
// engine's input-method service, shows a placeholder while empty, can mask
// its content as a password, shortens long content for display and blinks a
// cursor while the host calls UpdateCursor each frame. The delegate (not
// owned) is told of each step and may refuse it.
#pragma once

#include "engine/IMEDispatcher.h"
#include "engine/LabelTTF.h"
#include "framework/display/ZBRTouchable.h"
#include "framework/ui/text/ZBRTTFLabel.h"

#include <string>

namespace zobrin {

class ZBRTextFieldTTF;

// Every answer "true" refuses the step.
class ZBRTextFieldDelegate {
public:
    virtual ~ZBRTextFieldDelegate() = default;
    virtual bool onTextFieldAttachWithIME(ZBRTextFieldTTF*) { return false; }
    virtual bool onTextFieldDetachWithIME(ZBRTextFieldTTF*) { return false; }
    virtual void onKeyboardWillHide(ZBRTextFieldTTF*) {}
    // A typed Return arrives as "\n" with length 1.
    virtual bool onTextFieldInsertText(ZBRTextFieldTTF*, const char*, int) { return false; }
    // The text is the content's last character, the length its size in bytes.
    virtual bool onTextFieldDeleteBackward(ZBRTextFieldTTF*, const char*, int) { return false; }
    // The field does not call it.
    virtual bool onDraw(ZBRTextFieldTTF*) { return false; }
};

class ZBRTextFieldTTF : public ZBRTTFLabel, public engine::IMEDelegate, public ZBRTouchable {
public:
    static constexpr const char* kKeyboardDetachedNotification = "KEY_BOARD_DETACHED";

    ZBRTextFieldTTF(const std::string& fontName, float fontSize, int alignment);
    ZBRTextFieldTTF();
    ~ZBRTextFieldTTF() override;

    virtual bool getIsPassword() { return m_password; }
    virtual void setIsPassword(bool password) { m_password = password; }
    // Display limit in bytes of the content; -1 for none.
    virtual int getCharLimit() { return m_charLimit; }
    virtual void setCharLimit(int limit) { m_charLimit = limit; }
    virtual ZBRTextFieldDelegate* getDelegate() { return m_delegate; }
    virtual void setDelegate(ZBRTextFieldDelegate* delegate) { m_delegate = delegate; }
    // UTF-8 characters of the content.
    virtual int getCharCount() { return m_charCount; }
    bool attachWithIME() override;
    bool detachWithIME() override;
    bool canAttachWithIME() override;
    bool canDetachWithIME() override;
    void insertText(const char* text, size_t length) override;
    void deleteBackward() override;
    const char* getContentText() override { return m_content.c_str(); }
    // Null counts as empty. Returns the character count.
    virtual int setString(const char* text);
    virtual std::string getString() { return m_content; }
    virtual void setPlaceHolder(const char* text);
    virtual std::string getPlaceHolder() { return m_placeholder; }
    void keyboardWillHide(engine::IMEKeyboardNotificationInfo& info) override;

    // Touches: a tap inside starts editing, a tap outside ends it.
    void EnableTouch() override {}
    void DisableTouch() override {}
    bool HandleTouchAtX(int x, int y) override;
    bool HandleTouchMoveAtX(int x, int y) override;
    bool HandleTouchEndAtX(int x, int y) override;
    void SetTranslationX(float) override {}
    void SetTranslationY(float) override {}
    void HandleTouchEnd(int x, int y);

    void setTextFieldFontColor(engine::Color3B colour) { m_textColour = colour; }
    engine::Color3B getextFieldFontColor() const { return m_textColour; }
    void setColorSpaceHolder(engine::Color3B colour) { m_placeholderColour = colour; }
    engine::Color3B getColorSpaceHolder() const { return m_placeholderColour; }

    // One blink step: the cursor shows 25 frames, then hides 25.
    void UpdateCursor();
    // Ends the blink and shows the resting display.
    void RemoveCursor();
    void ResetTextField();

    bool IsEditing() const { return m_editing; }
    // -1 while the cursor is off.
    int GetCursorTick() const { return m_cursorTick; }
    const std::string& GetDisplayText() const { return m_displayText; }

private:
    void Show(const std::string& text, engine::Color3B colour);
    void ShowPlaceholder();

    int m_cursorTick = -1;
    bool m_editing = false;
    bool m_password = false;
    int m_charLimit = -1;
    std::string m_displayText;
    // Every creator sets both colours before showing the field.
    engine::Color3B m_textColour{0, 0, 0};
    engine::Color3B m_placeholderColour{127, 127, 127};
    std::string m_content;
    std::string m_placeholder;
    ZBRTextFieldDelegate* m_delegate = nullptr;
    int m_charCount = 0;
};

}  // namespace zobrin
