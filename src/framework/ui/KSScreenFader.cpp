/*
 * Draws one black rectangle, measured from the window at construction and changed afterwards only
 * through ChangeRect.
 */
#include "framework/ui/KSScreenFader.h"

#include "framework/core/EngineUtils.h"
#include "framework/display/GLUtils.h"

namespace zobrin {

KSScreenFader::KSScreenFader(float alpha) : m_faderAlpha(alpha) {
    EngineUtils* utils = EngineUtils::GetInstance();
    // The origin of drawing lies inside the screen margins, so a margin of 40 makes the rectangle
    // start at -40. The size is read once; a later change of the window is not followed.
    m_rect.origin = {static_cast<float>(-utils->getscreenWidthOffset()),
                     static_cast<float>(-utils->getscreenHeightOffset())};
    m_rect.size = {static_cast<float>(utils->screenWidth), static_cast<float>(utils->screenHeight)};
    setName("KSScreenFader");
}

void KSScreenFader::Draw() {
    GLUtils::DrawRect(m_rect, engine::Color4F{0, 0, 0, m_faderAlpha});
}

void KSScreenFader::ChangeRect(int x, int y, int width, int height) {
    m_rect.origin = {static_cast<float>(x), static_cast<float>(y)};
    m_rect.size = {static_cast<float>(width), static_cast<float>(height)};
}

}  // namespace zobrin
