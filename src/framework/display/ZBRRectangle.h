// The display layer's rectangle in design points: frames and source rectangles
// of sprites, sheet frames, touch areas. A reference-counted engine object;
// holders retain it as usual.
#pragma once

#include "engine/Object.h"

namespace zobrin {

struct layoutData;

class ZBRRectangle : public engine::Object {
public:
    ZBRRectangle() = default;
    // Autoreleased.
    static ZBRRectangle* create();

    void CreateFrom(float x, float y, float width, float height);
    // The entry's centre and HD-pixel size become a design-point rectangle.
    void CreateFrom(const layoutData& entry);
    void CopyFromRectangle(const ZBRRectangle* other);
    // Edges included.
    bool ContainsPoint(float px, float py) const;

    // Lower-left corner.
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

}  // namespace zobrin
