// A push button with a text caption drawn on top of it, in the widget label
// family; the caption moves and rotates with the button. The button owns its
// caption. Main thread only.
#pragma once

#include "framework/ui/controls/KSButton.h"
#include "framework/ui/text/KSBMFontLabel.h"

#include <string>

namespace zobrin {

class KSGenericButton : public KSButton {
public:
    // Each makes the caption, hidden until LoadBtnLabel.
    KSGenericButton();
    KSGenericButton(engine::Object* target, engine::SEL_CallFuncO callback, engine::Object* value);
    ~KSGenericButton() override;

    // Centred text in the font (without extension), scaled about its centre,
    // placed on the button's centre and shown.
    void LoadBtnLabel(const std::string& text, const std::string& fontFile, float scale);
    void SetButtonLabelText(const std::string& text);
    KSBMFontLabel* GetButtonLabel() const { return m_caption; }

    // Draws the caption inside the button's transform.
    void PostDraw() override;
    // Keeps the caption on the button's centre.
    void SetCenter(float x, float y) override;
    // The button and its caption.
    void SetVisible(bool visible) override;
    // The caption is tinted white (enabled) or grey (disabled) when it has text.
    void EnableButton() override;
    void DisableButton() override;

private:
    void MakeCaption();

    KSBMFontLabel* m_caption = nullptr;
};

}  // namespace zobrin
