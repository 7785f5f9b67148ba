// The engine's plain geometry and colour values: points, sizes, rectangles,
// RGBA float colours and RGB byte colours, passed and returned by value.
#pragma once

#include <cstdint>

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

// Components 0..255; the text nodes' tint, white unless set.
struct Color3B {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
};

inline bool operator==(const Color3B& a, const Color3B& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

}  // namespace engine
