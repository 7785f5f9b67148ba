// A toggle button: each completed tap flips its selection, which its image
// shows as frame 1 (selected) or frame 0; the callback sees the new
// selection. There is no group: the owner reads each toggle. Main thread only.
#pragma once

#include "framework/ui/controls/KSButton.h"

namespace zobrin {

class KSRadioButton : public KSButton {
public:
    KSRadioButton() = default;
    KSRadioButton(engine::Object* target, engine::SEL_CallFuncO callback, engine::Object* value)
        : KSButton(target, callback, value) {}

    bool GetSelectionState() const { return m_selected; }
    // Selected and frame 1, without calling the callback.
    void EnableSelection();

    // Stores the state only: the image keeps showing the selection.
    void SetButtonState(int32_t state) override;
    void ProcessButton() override;

private:
    bool m_selected = false;
};

}  // namespace zobrin
