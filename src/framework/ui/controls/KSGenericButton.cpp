/*
 * Adds a caption to the push button by extending its virtual methods: each override runs the base
 * version and does the matching work on the caption. Both constructors make the caption, so the
 * other methods use it without a null check.
 */
#include "framework/ui/controls/KSGenericButton.h"

namespace zobrin {

KSGenericButton::KSGenericButton() {
    MakeCaption();
}

KSGenericButton::KSGenericButton(engine::Object* target, engine::SEL_CallFuncO callback,
                                 engine::Object* value)
    : KSButton(target, callback, value) {
    MakeCaption();
}

KSGenericButton::~KSGenericButton() {
    engine::safeRelease(m_caption);
}

void KSGenericButton::MakeCaption() {
    m_caption = new KSBMFontLabel();
    m_caption->SetVisible(false);
}

void KSGenericButton::LoadBtnLabel(const std::string& text, const std::string& fontFile, float scale) {
    m_caption->InitWithString(text, fontFile, 1);
    m_caption->SetScaleFromCenter(scale);
    // The caption is drawn in the button's frame, whose origin is the button's centre.
    m_caption->SetOrigin(engine::Point{0, 0});
    m_caption->SetVisible(true);
}

void KSGenericButton::SetButtonLabelText(const std::string& text) {
    m_caption->SetText(text);
}

void KSGenericButton::PostDraw() {
    // The base runs first so that the caption lands on top of whatever it draws.
    KSButton::PostDraw();
    m_caption->Draw();
}

void KSGenericButton::SetCenter(float x, float y) {
    KSButton::SetCenter(x, y);
    m_caption->SetOrigin(engine::Point{0, 0});
}

void KSGenericButton::SetVisible(bool visible) {
    KSButton::SetVisible(visible);
    m_caption->SetVisible(visible);
}

void KSGenericButton::EnableButton() {
    if (m_caption->getLabel()) m_caption->SetColor(1.0f, 1.0f, 1.0f, 1.0f);
    KSButton::EnableButton();
}

void KSGenericButton::DisableButton() {
    // The caption turns grey whether or not the button is set to disable with colour; one with no
    // label yet is left untinted.
    if (m_caption->getLabel()) m_caption->SetColor(0.5f, 0.5f, 0.5f, 1.0f);
    KSButton::DisableButton();
}

}  // namespace zobrin
