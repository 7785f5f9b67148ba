// The engine's plain geometry and colour values: points, sizes, rectangles and
// RGBA float colours, passed and returned by value.
#pragma once

namespace engine {

struct Point {
    float x = 0;
    float y = 0;
};

struct Size {
    float width = 0;
    float height = 0;
};

struct Rect {
    Point origin;
    Size size;
};

// Components 0..1.
struct Color4F {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;
};

}  // namespace engine
