/*
 * Keeps the typed bytes in m_content and derives from them what the label shows; with a password,
 * m_displayText holds the mask instead. Input arrives through insertText and deleteBackward, which
 * ask the delegate before they change content and display. m_cursorTick drives the blink: -1 is
 * off, and attaching the keyboard or setting non-empty content starts it from 0. A tap inside asks
 * for the keyboard, and a tap outside ends editing through RemoveCursor, which swaps the tail
 * shown while typing for the shortened start.
 */
#include "framework/ui/text/ZBRTextFieldTTF.h"

#include "engine/GLView.h"
#include "framework/core/ZBRNotificationCenter.h"

namespace zobrin {

namespace {

// Ticks 5 to 29 show the cursor; 30 to 49 and 0 to 4 hide it, which makes 25 calls each way.
constexpr int kCursorOnTick = 5;
constexpr int kCursorOffTick = 30;
constexpr int kCursorCycle = 50;
const char kCursor[] = "|";
const char kEllipsis[] = "...";

bool IsContinuation(unsigned char c) {
    return c >= 0x80 && c <= 0xBF;
}

int CountUTF8(const std::string& text) {
    int count = 0;
    for (unsigned char c : text) {
        if (c == 0) break;
        if (!IsContinuation(c)) ++count;
    }
    return count;
}

// The last `limit` bytes at most, starting on a character.
std::string Tail(const std::string& text, size_t limit) {
    // The limit must not exceed the size, or the unsigned subtraction wraps; setString checks this
    // first. With "a" and two two-byte characters, a limit of 3 starts inside the first and moves
    // on to the second, giving 2 bytes.
    size_t start = text.size() - limit;
    while (start < text.size() && IsContinuation(static_cast<unsigned char>(text[start]))) ++start;
    return text.substr(start);
}

// The first `limit` bytes at most, ending before a character.
std::string Head(const std::string& text, size_t limit) {
    size_t end = limit;
    while (end > 0 && IsContinuation(static_cast<unsigned char>(text[end]))) --end;
    return text.substr(0, end);
}

void PostDetached() {
    ZBRNotificationCenter::sharedNotificationCenter()->postNotification(
        ZBRTextFieldTTF::kKeyboardDetachedNotification);
}

}  // namespace

ZBRTextFieldTTF::ZBRTextFieldTTF(const std::string& fontName, float fontSize, int alignment)
    : ZBRTTFLabel(fontName, fontSize, alignment) {}

ZBRTextFieldTTF::ZBRTextFieldTTF() = default;

ZBRTextFieldTTF::~ZBRTextFieldTTF() = default;

void ZBRTextFieldTTF::Show(const std::string& text, engine::Color3B colour) {
    setText(text);
    SetColor(colour);
}

void ZBRTextFieldTTF::ShowPlaceholder() {
    Show(m_placeholder, m_placeholderColour);
}

// ---- Keyboard ----

bool ZBRTextFieldTTF::attachWithIME() {
    bool attached = IMEDelegate::attachWithIME();
    if (attached) {
        engine::GLView::getInstance()->setIMEKeyboardState(true);
        m_cursorTick = 0;
        // The blink shows the display text with the cursor from here on.
        setText("");
    }
    return attached;
}

bool ZBRTextFieldTTF::detachWithIME() {
    bool detached = IMEDelegate::detachWithIME();
    if (detached) {
        PostDetached();
        engine::GLView::getInstance()->setIMEKeyboardState(false);
    }
    return detached;
}

bool ZBRTextFieldTTF::canAttachWithIME() {
    return !m_delegate || !m_delegate->onTextFieldAttachWithIME(this);
}

bool ZBRTextFieldTTF::canDetachWithIME() {
    return !m_delegate || !m_delegate->onTextFieldDetachWithIME(this);
}

void ZBRTextFieldTTF::keyboardWillHide(engine::IMEKeyboardNotificationInfo&) {
    detachWithIME();
    m_editing = false;
    if (m_delegate) m_delegate->onKeyboardWillHide(this);
    PostDetached();
}

// Everything after the first newline is dropped: "ab\ncd" inserts "ab" and then counts as Return.
// If the delegate refuses the "ab", the Return is not handled either.
void ZBRTextFieldTTF::insertText(const char* text, size_t length) {
    if (!text) return;
    std::string typed(text, length);
    size_t newline = typed.find('\n');
    bool returnTyped = newline != std::string::npos;
    if (returnTyped) typed.resize(newline);

    if (!typed.empty()) {
        if (m_delegate &&
            m_delegate->onTextFieldInsertText(this, typed.c_str(), static_cast<int>(typed.size()))) {
            return;
        }
        // With a password, setString shows the old mask and the lines below add the new input:
        // typing "c" after "**" shows "**c" while the mask becomes "***". The mask grows by bytes,
        // so a two-byte character adds two stars.
        setString((m_content + typed).c_str());
        if (m_password) {
            // The new characters show in clear until the cursor next hides.
            setText(m_displayText + typed);
            m_displayText.append(typed.size(), '*');
        }
    }
    if (returnTyped) {
        if (m_delegate && m_delegate->onTextFieldInsertText(this, "\n", 1)) return;
        detachWithIME();
        m_editing = false;
    }
}

void ZBRTextFieldTTF::deleteBackward() {
    if (m_content.empty()) return;
    size_t start = m_content.size() - 1;
    while (start > 0 && IsContinuation(static_cast<unsigned char>(m_content[start]))) --start;
    size_t size = m_content.size() - start;
    if (m_delegate &&
        m_delegate->onTextFieldDeleteBackward(this, m_content.c_str() + start, static_cast<int>(size))) {
        return;
    }
    if (m_content.size() > size) {
        setString(m_content.substr(0, start).c_str());
        if (m_password) {
            // Takes off as many stars as the character had bytes, matching how insertText added
            // them, and stops at zero if the mask is shorter.
            m_displayText.resize(m_displayText.size() > size ? m_displayText.size() - size : 0);
            setText(m_displayText);
        }
        return;
    }
    // Cleared by hand because setString would show the placeholder and set the tick to -1.
    m_content.clear();
    m_charCount = 0;
    m_cursorTick = 0;
    m_displayText.clear();
    // Not the placeholder: the cursor keeps blinking over an empty field.
    setText("");
}

// ---- Content ----

int ZBRTextFieldTTF::setString(const char* text) {
    m_content = text ? text : "";
    if (!m_content.empty()) {
        if (!m_password) {
            m_displayText = m_content;
            if (m_charLimit >= 0 && m_content.size() > static_cast<size_t>(m_charLimit)) {
                // The tail stays visible while typing.
                m_displayText = Tail(m_content, static_cast<size_t>(m_charLimit));
            }
        }
        // In password mode the display text is the mask.
        setText(m_displayText);
        SetColor(m_textColour);
        m_cursorTick = 0;
    } else {
        ShowPlaceholder();
        m_cursorTick = -1;
    }
    m_charCount = CountUTF8(m_content);
    return m_charCount;
}

void ZBRTextFieldTTF::setPlaceHolder(const char* text) {
    m_placeholder = text ? text : "";
    if (m_content.empty()) ShowPlaceholder();
}

void ZBRTextFieldTTF::ResetTextField() {
    // setString leaves the display text alone when the content is empty, so an old mask would
    // survive and be extended by the next password.
    m_displayText.clear();
    setString("");
}

// ---- Cursor ----

void ZBRTextFieldTTF::UpdateCursor() {
    if (m_cursorTick == -1) return;
    ++m_cursorTick;
    if (m_cursorTick == kCursorOnTick) {
        // With a password the label may still show the latest input in clear, so the cursor is
        // added to that; the next hide puts back the mask alone.
        std::string shown = m_password ? getText() : m_displayText;
        Show(shown + kCursor, m_textColour);
    } else if (m_cursorTick == kCursorOffTick) {
        Show(m_displayText, m_textColour);
    } else if (m_cursorTick == kCursorCycle) {
        m_cursorTick = 0;
    }
}

void ZBRTextFieldTTF::RemoveCursor() {
    if (m_cursorTick == -1) return;
    if (!m_content.empty()) {
        if (!m_password) {
            m_displayText = m_content;
            if (m_charLimit >= 0 && m_content.size() > static_cast<size_t>(m_charLimit)) {
                // A limit of 10 keeps at most 8 bytes before the dots. Limits up to 2 keep none;
                // for 0 or 1 the subtraction would go negative and become a huge size_t.
                size_t head = m_charLimit > 2 ? static_cast<size_t>(m_charLimit - 2) : 0;
                m_displayText = Head(m_content, head) + kEllipsis;
            }
        }
        setText(m_displayText);
    } else {
        ShowPlaceholder();
    }
    m_cursorTick = -1;
}

// ---- Touches ----

bool ZBRTextFieldTTF::HandleTouchAtX(int x, int y) {
    return ContainsPoint(x, y);
}

bool ZBRTextFieldTTF::HandleTouchMoveAtX(int x, int y) {
    return ContainsPoint(x, y);
}

bool ZBRTextFieldTTF::HandleTouchEndAtX(int x, int y) {
    HandleTouchEnd(x, y);
    return false;
}

// m_editing keeps a second tap inside from attaching again, and limits the closing steps to a
// field being edited.
void ZBRTextFieldTTF::HandleTouchEnd(int x, int y) {
    if (ContainsPoint(x, y)) {
        if (!m_editing) {
            m_editing = true;
            attachWithIME();
        }
    } else if (m_editing) {
        detachWithIME();
        m_editing = false;
        RemoveCursor();
    }
}

}  // namespace zobrin
