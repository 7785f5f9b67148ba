/*
 * Brackets the view's two drawing passes with a clip rectangle. The setters choose whether that
 * rectangle is local or fixed on the screen, and GetScreenClipRect resolves the choice anew for
 * each pass.
 */
#include "framework/ui/widgets/KSWidgetPanel.h"

#include "framework/core/EngineUtils.h"
#include "framework/display/GLUtils.h"

namespace zobrin {

KSWidgetPanel::KSWidgetPanel(const std::string& id) : KSWidgetView(id) {
    EngineUtils* utils = EngineUtils::GetInstance();
    const float w0 = static_cast<float>(utils->getscreenWidthOffset());
    const float h0 = static_cast<float>(utils->getscreenHeightOffset());
    // With a margin of 20 and a design width of 320, the rectangle starts at -20 and is 360 wide.
    clipRect.origin = {-w0, -h0};
    clipRect.size = {static_cast<float>(utils->designWidth) + 2 * w0,
                     static_cast<float>(utils->designHeight) + 2 * h0};
}

void KSWidgetPanel::SetClipRect(engine::Rect rect) {
    clipRect = rect;
    usesDefaultClipRect = false;
}

void KSWidgetPanel::UpdateDefaultClipRect(engine::Rect rect) {
    clipRect = rect;
    usesDefaultClipRect = true;
}

void KSWidgetPanel::InitWithLayoutData(const layoutData& entry) {
    KSWidgetView::InitWithLayoutData(entry);
    clipRect.origin = {0, 0};
    // The entry's size is in HD pixels, so w = 200 clips to 100 points, matching the view's own
    // width.
    clipRect.size = {entry.w / 2, entry.h / 2};
    usesDefaultClipRect = true;
}

engine::Rect KSWidgetPanel::GetScreenClipRect() const {
    if (!usesDefaultClipRect) return clipRect;
    engine::Rect rect = clipRect;
    // Only the origin is moved; the size stays as it is.
    rect.origin = {static_cast<float>(GetWorldCoordinateX(static_cast<int>(clipRect.origin.x))),
                   static_cast<float>(GetWorldCoordinateY(static_cast<int>(clipRect.origin.y)))};
    return rect;
}

void KSWidgetPanel::Draw() {
    // Returns before the clip is enabled, so enabling and disabling stay paired.
    if (!GetVisibility()) return;
    GLUtils::EnableClippingInRect(GetScreenClipRect());
    KSWidgetView::Draw();
    GLUtils::DisableClipping();
}

void KSWidgetPanel::PostDraw() {
    if (!GetVisibility()) return;
    GLUtils::EnableClippingInRect(GetScreenClipRect());
    KSWidgetView::PostDraw();
    GLUtils::DisableClipping();
}

}  // namespace zobrin
