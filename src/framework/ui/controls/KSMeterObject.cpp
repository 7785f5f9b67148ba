/*
 * Crops the current sheet frame to the meter length by rewriting the draw rectangle, and adjusts
 * the draw offset where the kept part has to stay at the far edge. SetMeterTo does the work;
 * OnUpdateRect feeds the stored length back in when a new frame arrives. Sizes are read from the
 * frame, not from the earlier crop, so repeated calls do not add up.
 */
#include "framework/ui/controls/KSMeterObject.h"

#include "framework/display/ZBRRectangle.h"
#include "framework/display/ZBRSpriteFrame.h"

namespace zobrin {

KSMeterObject::KSMeterObject(KSMeterType type, ZBRBasicObject* endAnimation)
    : m_meterType(type), m_meterEndAnim(endAnimation) {}

void KSMeterObject::OnUpdateRect() {
    SetMeterTo(m_meterLength);
}

void KSMeterObject::SetMeterTo(float length) {
    // Stored before the early return, so a length set while there is no frame is applied later by
    // OnUpdateRect. It is used as given, without clamping.
    m_meterLength = length;
    ZBRSpriteFrame* frame = GetCurrentSpriteFrame();
    ZBRRectangle* drawn = GetDrawRect();
    if (!frame || !drawn) return;
    const ZBRRectangle* f = frame->getRect();
    const bool rotated = frame->isRotated();
    const engine::Point offset = frame->getOffset();
    const float L = length;
    // Sheet rows run downwards while drawing y grows upwards; a turned frame
    // keeps its width along the sheet's y axis.
    switch (m_meterType) {
        case kMeterFillLeftToRight: {
            drawn->CreateFrom(f->x, f->y, f->width * L, f->height);
            SetDrawOffset(offset.x, offset.y);
            if (m_meterEndAnim) {
                // The cropped width places the marker: a frame 200 wide at length 0.25 puts its
                // centre 50 to the right of GetX(). A length of 0 leaves its visibility as it was.
                m_meterEndAnim->SetCenterX(GetX() + drawn->width);
                if (L > 0) m_meterEndAnim->SetVisible(true);
            }
            break;
        }
        case kMeterFillRightToLeft: {
            const float w = f->width * L;
            // At width 200 and length 0.25, w is 50 and cut is 150: the crop starts 150 into the
            // image and is drawn 150 further right, so the right edge stays put.
            const float cut = f->width - w;
            if (rotated)
                drawn->CreateFrom(f->x, f->y + cut, w, f->height);
            else
                drawn->CreateFrom(f->x + cut, f->y, w, f->height);
            SetDrawOffset(offset.x + cut, offset.y);
            break;
        }
        case kMeterFillBottomToTop: {
            const float h = f->height * L;
            if (rotated)
                drawn->CreateFrom(f->x, f->y, f->width, h);
            else
                drawn->CreateFrom(f->x, f->y + (f->height - h), f->width, h);
            SetDrawOffset(offset.x, offset.y);
            break;
        }
        case kMeterFillTopToBottom: {
            const float h = f->height * L;
            // The top part is kept, so it is drawn higher by the height cut away below it.
            const float cut = f->height - h;
            if (rotated)
                drawn->CreateFrom(f->x + cut, f->y, f->width, h);
            else
                drawn->CreateFrom(f->x, f->y, f->width, h);
            SetDrawOffset(offset.x, offset.y + cut);
            break;
        }
        case kMeterSlideLeftToRight: {
            // The same crop as right to left, but the offset stays unchanged, which puts the kept
            // right part at the left edge.
            const float skipped = (1 - L) * f->width;
            if (rotated)
                drawn->CreateFrom(f->x, f->y + skipped, f->width * L, f->height);
            else
                drawn->CreateFrom(f->x + skipped, f->y, f->width * L, f->height);
            SetDrawOffset(offset.x, offset.y);
            break;
        }
        default:
            break;
    }
}

}  // namespace zobrin
