#include "framework/display/ZBRRectangle.h"

#include "framework/display/layoutData.h"

namespace zobrin {

ZBRRectangle* ZBRRectangle::create() {
    auto* rect = new ZBRRectangle();
    rect->autorelease();
    return rect;
}

void ZBRRectangle::CreateFrom(float newX, float newY, float newWidth, float newHeight) {
    x = newX;
    y = newY;
    width = newWidth;
    height = newHeight;
}

void ZBRRectangle::CreateFrom(const layoutData& entry) {
    // Entry sizes are HD pixels, twice the design size: a quarter of them is half the design size.
    x = entry.x - entry.w / 4;
    y = entry.y - entry.h / 4;
    width = entry.w / 2;
    height = entry.h / 2;
}

void ZBRRectangle::CopyFromRectangle(const ZBRRectangle* other) {
    if (!other) return;
    CreateFrom(other->x, other->y, other->width, other->height);
}

bool ZBRRectangle::ContainsPoint(float px, float py) const {
    return x <= px && px <= x + width && y <= py && py <= y + height;
}

}  // namespace zobrin
