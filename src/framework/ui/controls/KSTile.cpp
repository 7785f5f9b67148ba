/*
 * Deals out a tile type's offsets in a repeating cycle and picks between a tile's own size and its
 * type's.
 */
#include "framework/ui/controls/KSTile.h"

namespace zobrin {

void KSTileType::AddOffset(int32_t offset, int32_t newWidth, int32_t newHeight) {
    offsets.push_back(offset);
    width = newWidth;
    height = newHeight;
}

int32_t KSTileType::GenerateOffset() {
    wrapped = false;
    if (offsets.empty()) return 0;
    if (nextIndex < 0 || static_cast<size_t>(nextIndex) >= offsets.size()) nextIndex = 0;
    const int32_t offset = offsets[static_cast<size_t>(nextIndex)];
    ++nextIndex;
    // With offsets 0, 50 and 100 the third call returns 100, sets wrapped and rewinds. A type with
    // one offset wraps on every call, so each of its tiles completes a column or row.
    if (static_cast<size_t>(nextIndex) == offsets.size()) {
        wrapped = true;
        nextIndex = 0;
    }
    return offset;
}

int32_t KSTile::CalculateWidth(const KSTileType& type) {
    const int32_t own = GetWidth();
    return own != 0 ? own : type.GetWidth();
}

int32_t KSTile::CalculateHeight(const KSTileType& type) {
    const int32_t own = GetHeight();
    return own != 0 ? own : type.GetHeight();
}

void KSTile::SetActualPosition(float x, float y, float top, float bottom, float size) {
    hasActualPosition = true;
    actualX = x;
    actualY = y;
    pinTop = top;
    pinBottom = bottom;
    pinSize = size;
}

}  // namespace zobrin
