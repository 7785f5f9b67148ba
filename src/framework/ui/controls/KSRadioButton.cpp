#include "framework/ui/controls/KSRadioButton.h"

namespace zobrin {

void KSRadioButton::EnableSelection() {
    m_selected = true;
    SetFrame(1);
}

void KSRadioButton::SetButtonState(int32_t state) {
    m_currentState = state;
}

void KSRadioButton::ProcessButton() {
    m_selected = !m_selected;
    // The callback may drop the last reference to the toggle (a screen that
    // closes); it is kept until its frame is set.
    retain();
    KSButton::ProcessButton();
    SetFrame(m_selected ? 1 : 0);
    release();
}

}  // namespace zobrin
