/*
 * Redraws the recorded GL draw calls in software and saves the result as a PNG. RasteriseFrame
 * turns each usable call into a Fill, cuts it into triangles for FillTriangle, and Shade samples,
 * masks and blends each covered pixel. PictureOfFrame then lays the installed source's overlays on
 * top, and WritePNG stores an opaque copy. Draw positions count y from the bottom, while the
 * picture's rows and the overlays count from the top.
 */
#include "host/Snapshot.h"

#include "engine/Image.h"
#include "gl/GLRecorder.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>

namespace snapshot {

namespace {

namespace hosttest = gl::hosttest;

// Positions in 1/256 pixel: integer edge functions give the two triangles
// of a quad the same verdict on their shared edge, so no pixel is blended twice.
constexpr int kSubBits = 8;
constexpr int64_t kOne = 1 << kSubBits;
// Pixel centres lie half a pixel in: pixel 3 has its centre at 3 * 256 + 128 = 896.
constexpr int64_t kHalf = kOne / 2;

// A borrowed view of a recorded texture, four bytes a texel. Null pixels mean there is nothing
// usable to sample.
struct Texture {
    const unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
};

Texture TextureOf(gl::GLuint name) {
    Texture t;
    t.pixels = hosttest::TexturePixels(name);
    if (!t.pixels) return t;
    const auto size = hosttest::TextureSize(name);
    t.width = size.first;
    t.height = size.second;
    // An empty size also clears pixels, so callers need to test that one field only. Texel could
    // not clamp into an empty texture.
    if (t.width <= 0 || t.height <= 0) t.pixels = nullptr;
    return t;
}

// The cast cuts towards zero, so negative fractions need one less: -0.5 becomes 0 and then -1. The
// value must fit an int, which InTexels sees to.
int FloorToInt(float value) {
    const int i = static_cast<int>(value);
    return value < static_cast<float>(i) ? i - 1 : i;
}

const unsigned char* Texel(const Texture& t, int x, int y) {
    x = x < 0 ? 0 : (x >= t.width ? t.width - 1 : x);
    y = y < 0 ? 0 : (y >= t.height ? t.height - 1 : y);
    return t.pixels + (static_cast<size_t>(y) * static_cast<size_t>(t.width) + static_cast<size_t>(x)) * 4;
}

// Texels past the edges repeat the edge, so coordinates far out (or not a
// number) are brought in before they become integers.
float InTexels(float coordinate, int size) {
    const float texels = coordinate * static_cast<float>(size);
    // Written as a negated test so that NaN, which fails every comparison, lands here too. For a
    // size of 64 the result stays within -1 to 65, enough for both samples to reach the edge
    // texel.
    if (!(texels > -1)) return -1;
    return texels < static_cast<float>(size) + 1 ? texels : static_cast<float>(size) + 1;
}

void Sample(const Texture& t, Sampling sampling, float u, float v, float out[4]) {
    constexpr float kByte = 1.0f / 255.0f;
    u = InTexels(u, t.width);
    v = InTexels(v, t.height);
    if (sampling == Sampling::Nearest) {
        const unsigned char* p = Texel(t, FloorToInt(u), FloorToInt(v));
        for (int c = 0; c < 4; ++c) out[c] = p[c] * kByte;
        return;
    }
    // Texel centres lie at halves, hence the shift. In a texture 4 wide, coordinate 0.5 is 2.0
    // texels; less 0.5 that is 1.5, so texels 1 and 2 count half each.
    const float fx = u - 0.5f;
    const float fy = v - 0.5f;
    const int ix = FloorToInt(fx);
    const int iy = FloorToInt(fy);
    const float ax = fx - static_cast<float>(ix);
    const float ay = fy - static_cast<float>(iy);
    const unsigned char* p00 = Texel(t, ix, iy);
    const unsigned char* p10 = Texel(t, ix + 1, iy);
    const unsigned char* p01 = Texel(t, ix, iy + 1);
    const unsigned char* p11 = Texel(t, ix + 1, iy + 1);
    for (int c = 0; c < 4; ++c) {
        const float top = p00[c] + (p10[c] - p00[c]) * ax;
        const float bottom = p01[c] + (p11[c] - p01[c]) * ax;
        out[c] = (top + (bottom - top) * ay) * kByte;
    }
}

// The factor a blend function gives each channel, from the fragment (s) and
// the window's pixel (d).
void Factor(gl::GLenum f, const float s[4], const float d[4], float out[4]) {
    for (int c = 0; c < 4; ++c) {
        switch (f) {
            case gl::kZero:
                out[c] = 0;
                break;
            case gl::kSrcColor:
                out[c] = s[c];
                break;
            case gl::kOneMinusSrcColor:
                out[c] = 1 - s[c];
                break;
            case gl::kSrcAlpha:
                out[c] = s[3];
                break;
            case gl::kOneMinusSrcAlpha:
                out[c] = 1 - s[3];
                break;
            case gl::kDstAlpha:
                out[c] = d[3];
                break;
            case gl::kOneMinusDstAlpha:
                out[c] = 1 - d[3];
                break;
            case gl::kDstColor:
                out[c] = d[c];
                break;
            case gl::kOneMinusDstColor:
                out[c] = 1 - d[c];
                break;
            // Any factor not listed above also ends up here and counts as one.
            default:  // kOne
                out[c] = 1;
                break;
        }
    }
}

// 0 to 1, and 0 for what is not a number.
float Clamp01(float value) {
    return value > 0 ? (value < 1 ? value : 1) : 0;
}

// Adding a half rounds to the nearest byte: 0.5 gives 127.5, then 128.
unsigned char ToByte(float value) {
    return static_cast<unsigned char>(Clamp01(value) * 255.0f + 0.5f);
}

// The blend functions the engine draws with have a path of their own.
enum class Blend { Replace, PremultipliedOver, AlphaOver, Other };

// What one draw fills with: its state and textures, and the window part it may touch.
struct Fill {
    const hosttest::DrawCall* call = nullptr;
    bool hasColour = false;
    bool textured = false;
    bool masked = false;
    Texture texture;
    Texture mask;
    Sampling sampling = Sampling::Bilinear;
    Blend blend = Blend::Replace;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // pixels x0 <= x < x1, y0 <= y < y1
};

// A corner in 1/256 pixel, with a pointer to the recorded vertex whose colour and coordinates
// belong to it.
struct Vertex {
    int64_t x = 0, y = 0;
    const hosttest::RecordedVertex* in = nullptr;
};

// Twice the signed area of a, b and the point: positive when the point is left of the way from a
// to b, with y upwards. For a (0,0), b (256,0) and the point (0,256) it is 65536.
int64_t Edge(const Vertex& a, const Vertex& b, int64_t px, int64_t py) {
    return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
}

// Pixels exactly on an edge go to the triangle the edge leaves on its left
// going up (or going left when level): of two triangles sharing it, one only.
bool OwnsEdge(const Vertex& a, const Vertex& b) {
    // FillTriangle winds every triangle counter-clockwise, so two neighbours walk their shared
    // edge in opposite directions and this holds for just one of them.
    return b.y > a.y || (b.y == a.y && b.x < a.x);
}

// Rounds down for negative values too, where plain division cuts towards zero: -5 by 4 gives -2.
// Callers get rounding up from -FloorDiv(-a, b).
int64_t FloorDiv(int64_t a, int64_t b) {  // b > 0
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// The vertex values a draw interpolates: colour, texture and mask coordinates.
constexpr int kValues = 8;
void ValuesOf(const hosttest::RecordedVertex& v, float out[kValues]) {
    // Shade reads these by position: 0 to 3 colour, 4 and 5 texture, 6 and 7 mask. Changing the
    // order here means changing it there.
    const float values[kValues] = {v.r, v.g, v.b, v.a, v.u, v.v, v.mu, v.mv};
    std::memcpy(out, values, sizeof values);
}

void Shade(const Fill& fill, const float* values, unsigned char* p) {
    // Without a colour attribute the fragment starts as opaque black, which is also GL's default
    // for a disabled attribute.
    float s[4] = {0, 0, 0, 1};
    if (fill.hasColour) std::memcpy(s, values, sizeof s);
    if (fill.textured) {
        float t[4];
        Sample(fill.texture, fill.sampling, values[4], values[5], t);
        for (int k = 0; k < 4; ++k) s[k] *= t[k];
    }
    if (fill.masked) {
        float m[4];
        Sample(fill.mask, fill.sampling, values[6], values[7], m);
        // Only the mask's alpha counts, and it scales colour and alpha alike.
        for (int k = 0; k < 4; ++k) s[k] *= m[3];
    }
    // Limited before blending, as GL does for a window with byte channels; otherwise a colour
    // above 1 would add too much to the pixel.
    for (float& channel : s) channel = Clamp01(channel);
    constexpr float kByte = 1.0f / 255.0f;
    switch (fill.blend) {
        case Blend::Replace:
            for (int k = 0; k < 4; ++k) p[k] = ToByte(s[k]);
            break;
        case Blend::PremultipliedOver:
            // The colour already carries its alpha. Half-transparent red (0.5, 0, 0, 0.5) over
            // white leaves red at 255 and green at 128.
            for (int k = 0; k < 4; ++k) p[k] = ToByte(s[k] + p[k] * kByte * (1 - s[3]));
            break;
        case Blend::AlphaOver:
            // Alpha goes through the same formula, so the pixel's own alpha can drop: 0.5 over an
            // opaque pixel gives 0.25 + 0.5, stored as 191. WritePNG sets it back to 255 in the
            // file.
            for (int k = 0; k < 4; ++k) p[k] = ToByte(s[k] * s[3] + p[k] * kByte * (1 - s[3]));
            break;
        case Blend::Other: {
            // A copy of the pixel, since both factors and the sum need its old values while p is
            // being overwritten.
            const float d[4] = {p[0] * kByte, p[1] * kByte, p[2] * kByte, p[3] * kByte};
            float fs[4], fd[4];
            Factor(fill.call->blendSource, s, d, fs);
            Factor(fill.call->blendDestination, s, d, fd);
            for (int k = 0; k < 4; ++k) p[k] = ToByte(s[k] * fs[k] + d[k] * fd[k]);
            break;
        }
    }
}

// Snaps the corners to the 1/256 grid, then solves for the run of covered pixels in each row
// instead of testing every pixel. Colour and coordinates are interpolated linearly across the
// window, without perspective.
void FillTriangle(const Fill& fill, const hosttest::RecordedVertex& r0, const hosttest::RecordedVertex& r1,
                  const hosttest::RecordedVertex& r2, Picture* picture) {
    Vertex v[3];
    const hosttest::RecordedVertex* in[3] = {&r0, &r1, &r2};
    for (int i = 0; i < 3; ++i) {
        v[i].x = std::llround(static_cast<double>(in[i]->x) * kOne);
        v[i].y = std::llround(static_cast<double>(in[i]->y) * kOne);
        v[i].in = in[i];
    }
    int64_t area = Edge(v[0], v[1], v[2].x, v[2].y);
    if (area == 0) return;  // a strip's joining triangles have none
    if (area < 0) {
        // Swapping two corners makes a clockwise triangle counter-clockwise, so both windings are
        // drawn and inside means positive for all three edges. The recorded vertices move along
        // with their positions.
        std::swap(v[1], v[2]);
        area = -area;
    }
    // Pixel centres inside the triangle's bounds and the fill's part of the window.
    const int64_t minX = std::min({v[0].x, v[1].x, v[2].x});
    const int64_t maxX = std::max({v[0].x, v[1].x, v[2].x});
    const int64_t minY = std::min({v[0].y, v[1].y, v[2].y});
    const int64_t maxY = std::max({v[0].y, v[1].y, v[2].y});
    // Pixel p's centre is at p * kOne + kHalf.
    const int x0 = static_cast<int>(std::max<int64_t>(fill.x0, -FloorDiv(kHalf - minX, kOne)));
    const int x1 = static_cast<int>(std::min<int64_t>(fill.x1 - 1, FloorDiv(maxX - kHalf, kOne)));
    const int y0 = static_cast<int>(std::max<int64_t>(fill.y0, -FloorDiv(kHalf - minY, kOne)));
    const int y1 = static_cast<int>(std::min<int64_t>(fill.y1 - 1, FloorDiv(maxY - kHalf, kOne)));
    if (x0 > x1 || y0 > y1) return;

    // Edge k faces vertex k: its value there is the area, and it is the weight
    // of vertex k times the area everywhere. Values at pixel x0 of each row,
    // and their steps per pixel across and per row up.
    const Vertex* from[3] = {&v[1], &v[2], &v[0]};
    const Vertex* to[3] = {&v[2], &v[0], &v[1]};
    int64_t bias[3], stepX[3], stepY[3], rowStart[3];
    const int64_t startX = x0 * kOne + kHalf;
    const int64_t startY = y0 * kOne + kHalf;
    for (int k = 0; k < 3; ++k) {
        // Edge values are whole numbers, so taking 1 off turns "at least 0" into "above 0" for an
        // edge this triangle does not own.
        bias[k] = OwnsEdge(*from[k], *to[k]) ? 0 : -1;
        stepX[k] = -(to[k]->y - from[k]->y) * kOne;
        stepY[k] = (to[k]->x - from[k]->x) * kOne;
        rowStart[k] = Edge(*from[k], *to[k], startX, startY) + bias[k];
    }
    // Values as planes over the window: value at (x0, y) and its step per pixel.
    float va[kValues], vb[kValues], vc[kValues];
    ValuesOf(*v[0].in, va);
    ValuesOf(*v[1].in, vb);
    ValuesOf(*v[2].in, vc);
    // Dividing by the area turns edge values 1 and 2 into the weights of corners 1 and 2. Corner
    // 0's weight is the rest to 1, so it needs no term of its own.
    const double inverseArea = 1.0 / static_cast<double>(area);
    const double wbX = static_cast<double>(stepX[1]) * inverseArea;
    const double wcX = static_cast<double>(stepX[2]) * inverseArea;
    float perPixel[kValues];
    for (int k = 0; k < kValues; ++k)
        perPixel[k] = static_cast<float>((vb[k] - va[k]) * wbX + (vc[k] - va[k]) * wcX);

    const size_t rowBytes = static_cast<size_t>(picture->width) * 4;
    for (int y = y0; y <= y1;
         ++y, rowStart[0] += stepY[0], rowStart[1] += stepY[1], rowStart[2] += stepY[2]) {
        // The pixels of this row inside all three edges: E + i * stepX >= 0.
        int64_t first = 0;
        int64_t last = x1 - x0;
        for (int k = 0; k < 3 && first <= last; ++k) {
            // A rising edge value sets the first pixel, a falling one the last. With -700 at the
            // row's start and a step of 256, first is 3, as -700 + 768 is the first sum not below
            // 0. A level edge below 0 empties the row.
            if (stepX[k] > 0)
                first = std::max(first, -FloorDiv(rowStart[k], stepX[k]));
            else if (stepX[k] < 0)
                last = std::min(last, FloorDiv(rowStart[k], -stepX[k]));
            else if (rowStart[k] < 0)
                last = -1;
        }
        if (first > last) continue;
        // The bias only serves the coverage test and is taken off again, so that it does not shift
        // the weights.
        const double wb = static_cast<double>(rowStart[1] - bias[1]) * inverseArea;
        const double wc = static_cast<double>(rowStart[2] - bias[2]) * inverseArea;
        float atRow[kValues];
        for (int k = 0; k < kValues; ++k)
            atRow[k] = static_cast<float>(va[k] + (vb[k] - va[k]) * wb + (vc[k] - va[k]) * wc);
        // y counts from the bottom but the picture's top row is stored first, so the row is turned
        // over.
        unsigned char* p = picture->rgba.data() + static_cast<size_t>(picture->height - 1 - y) * rowBytes +
                           static_cast<size_t>(x0 + first) * 4;
        for (int64_t i = first; i <= last; ++i, p += 4) {
            float values[kValues];
            // Worked out from i each time rather than added up, so rounding errors do not grow
            // along a long row.
            for (int k = 0; k < kValues; ++k) values[k] = atRow[k] + perPixel[k] * static_cast<float>(i);
            Shade(fill, values, p);
        }
    }
}

// One bad vertex rules out the whole draw, not just its triangle. Rounding to the 1/256 grid needs
// finite positions of limited size.
bool Drawable(const hosttest::DrawCall& call) {
    if (call.mode != gl::kTriangles && call.mode != gl::kTriangleStrip && call.mode != gl::kTriangleFan)
        return false;
    // Bit 0 stands for the position attribute; without it there is nothing to place.
    if (!(call.enabledAttribs & 1u)) return false;
    const hosttest::RecordedVertex* vertices = hosttest::Vertices(call);
    for (size_t i = 0; i < call.vertexCount; ++i) {
        const float x = vertices[i].x;
        const float y = vertices[i].y;
        if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > kMaxCoordinate ||
            std::fabs(y) > kMaxCoordinate)
            return false;
    }
    return true;
}

}  // namespace

const unsigned char* Picture::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return nullptr;
    // Row 0 is the top one in memory: in a picture 10 high, y 0 reads row 9.
    return rgba.data() + (static_cast<size_t>(height - 1 - y) * width + x) * 4;
}

Picture RasteriseFrame(int width, int height, Sampling sampling) {
    Picture picture;
    if (width <= 0 || height <= 0) return picture;
    picture.width = width;
    picture.height = height;
    picture.rgba.assign(static_cast<size_t>(width) * height * 4, 0);
    // The frame starts as opaque black, which draws that read the window's alpha will see as 255.
    for (size_t i = 3; i < picture.rgba.size(); i += 4) picture.rgba[i] = 255;

    for (const hosttest::DrawCall& call : hosttest::DrawCalls()) {
        if (!Drawable(call)) {
            ++picture.skipped;
            continue;
        }
        Fill fill;
        fill.call = &call;
        fill.sampling = sampling;
        // Bits 1, 2 and 3 say whether the draw supplies colour, texture coordinates and mask
        // coordinates.
        fill.hasColour = (call.enabledAttribs & (1u << 1)) != 0;
        fill.textured = (call.enabledAttribs & (1u << 2)) != 0;
        fill.masked = (call.enabledAttribs & (1u << 3)) != 0;
        if (fill.textured) fill.texture = TextureOf(call.textures[0]);
        if (fill.masked) fill.mask = TextureOf(call.textures[1]);
        // Shade samples without checking for null, so a draw whose texture or mask has no pixels
        // must stop here.
        if ((fill.textured && !fill.texture.pixels) || (fill.masked && !fill.mask.pixels)) {
            ++picture.skipped;
            continue;
        }
        if (!call.blend || (call.blendSource == gl::kOne && call.blendDestination == gl::kZero))
            fill.blend = Blend::Replace;
        else if (call.blendSource == gl::kOne && call.blendDestination == gl::kOneMinusSrcAlpha)
            fill.blend = Blend::PremultipliedOver;
        else if (call.blendSource == gl::kSrcAlpha && call.blendDestination == gl::kOneMinusSrcAlpha)
            fill.blend = Blend::AlphaOver;
        else
            fill.blend = Blend::Other;
        fill.x1 = width;
        fill.y1 = height;
        if (call.scissor) {
            // Widened to 64 bits so that corner plus size cannot overflow. A box at x -10 that is
            // 50 wide keeps pixels 0 to 39.
            const int64_t sx = call.scissorBox[0];
            const int64_t sy = call.scissorBox[1];
            fill.x0 = static_cast<int>(std::clamp<int64_t>(sx, 0, width));
            fill.y0 = static_cast<int>(std::clamp<int64_t>(sy, 0, height));
            fill.x1 = static_cast<int>(std::clamp<int64_t>(sx + call.scissorBox[2], 0, width));
            fill.y1 = static_cast<int>(std::clamp<int64_t>(sy + call.scissorBox[3], 0, height));
        }
        // A draw whose scissor box leaves no pixel still counts as drawn, not as skipped.
        ++picture.drawn;
        if (fill.x0 >= fill.x1 || fill.y0 >= fill.y1) continue;

        const hosttest::RecordedVertex* vertices = hosttest::Vertices(call);
        const size_t n = call.vertexCount;
        if (call.mode == gl::kTriangles) {
            // Written as i + 2 < n because n is unsigned and n - 2 would wrap for fewer than two
            // vertices. One or two left-over vertices are dropped.
            for (size_t i = 0; i + 2 < n; i += 3)
                FillTriangle(fill, vertices[i], vertices[i + 1], vertices[i + 2], &picture);
        } else if (call.mode == gl::kTriangleStrip) {
            // Each vertex after the second makes a triangle with the two before it. The winding
            // alternates, which FillTriangle evens out.
            for (size_t i = 0; i + 2 < n; ++i)
                FillTriangle(fill, vertices[i], vertices[i + 1], vertices[i + 2], &picture);
        } else {
            // Vertex 0 is a corner of every triangle in the fan.
            for (size_t i = 1; i + 1 < n; ++i)
                FillTriangle(fill, vertices[0], vertices[i], vertices[i + 1], &picture);
        }
    }
    return picture;
}

namespace {

OverlaySource& InstalledOverlaySource() {
    // Made at first use, so it does not depend on the order in which static objects are set up.
    static OverlaySource source;
    return source;
}

}  // namespace

// Places the overlay with its top left corner at x, y, scaled to the place by taking one source
// pixel for each window pixel. False means a bad size or too few bytes; a place wholly outside the
// picture draws nothing and is still true.
bool ComposeOverlay(const Overlay& overlay, Picture* picture) {
    if (overlay.width <= 0 || overlay.height <= 0 || overlay.placeWidth <= 0 || overlay.placeHeight <= 0)
        return false;
    const size_t needed = static_cast<size_t>(overlay.width) * static_cast<size_t>(overlay.height) * 4;
    if (overlay.rgba.size() < needed) return false;
    // Clipping to the picture keeps every write inside its rows; the source position is still
    // measured from the overlay's own corner.
    const int left = std::max(0, overlay.x);
    const int top = std::max(0, overlay.y);
    const int right =
        static_cast<int>(std::min<int64_t>(picture->width, int64_t{overlay.x} + overlay.placeWidth));
    const int bottom =
        static_cast<int>(std::min<int64_t>(picture->height, int64_t{overlay.y} + overlay.placeHeight));
    for (int y = top; y < bottom; ++y) {
        // With an overlay 200 high in a place 100 high, the 30th row down reads source row 60. The
        // result stays below the overlay's height, as the offset is below placeHeight.
        const int64_t sourceRow = (int64_t{y - overlay.y} * overlay.height) / overlay.placeHeight;
        unsigned char* row =
            picture->rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(picture->width) * 4;
        for (int x = left; x < right; ++x) {
            const int64_t sourceColumn = (int64_t{x - overlay.x} * overlay.width) / overlay.placeWidth;
            const unsigned char* s =
                overlay.rgba.data() + (static_cast<size_t>(sourceRow) * static_cast<size_t>(overlay.width) +
                                       static_cast<size_t>(sourceColumn)) *
                                          4;
            unsigned char* d = row + static_cast<size_t>(x) * 4;
            // Colour is taken as not yet multiplied by alpha, and 127 rounds the division. A value
            // of 200 at alpha 128 over 100 is 38427 / 255, so 150.
            const int a = s[3];
            for (int c = 0; c < 3; ++c)
                d[c] = static_cast<unsigned char>((s[c] * a + d[c] * (255 - a) + 127) / 255);
            d[3] = static_cast<unsigned char>(a + (d[3] * (255 - a) + 127) / 255);
        }
    }
    return true;
}

void SetOverlaySource(OverlaySource source) {
    InstalledOverlaySource() = std::move(source);
}

Picture PictureOfFrame(int width, int height, Sampling sampling, size_t* overlaid) {
    Picture picture = RasteriseFrame(width, height, sampling);
    size_t drawn = 0;
    // Without an installed source the frame stays as drawn. Overlays go on in the source's order,
    // a later one over an earlier one, and refused ones are not counted.
    if (const OverlaySource& source = InstalledOverlaySource())
        for (const Overlay& overlay : source()) drawn += ComposeOverlay(overlay, &picture) ? 1 : 0;
    if (overlaid) *overlaid = drawn;
    return picture;
}

bool CheckPNGPath(const std::string& path, std::string* error) {
    namespace fs = std::filesystem;
    const std::string extension = ".png";
    // The match is exact, so ".PNG" is refused, and so is a path that is nothing but the
    // extension.
    if (path.size() <= extension.size() ||
        path.compare(path.size() - extension.size(), extension.size(), extension) != 0) {
        *error = "the snapshot's file name must end in \".png\": " + path;
        return false;
    }
    const fs::path folder = fs::path(path).parent_path();
    std::error_code ignored;
    // An empty parent means the current folder and passes.
    if (!folder.empty() && !fs::is_directory(folder, ignored)) {
        *error = "no folder " + folder.string() + " for the snapshot " + path;
        return false;
    }
    return true;
}

bool WritePNG(const Picture& picture, const std::string& path, std::string* error) {
    if (!CheckPNGPath(path, error)) return false;
    // Opaque, as the window shows it: what alpha the frame leaves only matters to later blending.
    std::vector<unsigned char> opaque = picture.rgba;
    // Done on a copy, so the caller's picture keeps its alpha.
    for (size_t i = 3; i < opaque.size(); i += 4) opaque[i] = 255;
    engine::Image image;
    if (!image.initWithRawData(opaque.data(), picture.width, picture.height)) {
        *error = "no picture to write to " + path;
        return false;
    }
    // Cleared so that an error code from some earlier call is not reported as the reason for this
    // failure.
    errno = 0;
    if (!image.saveToFile(path)) {
        *error = "could not write " + path;
        if (errno != 0) *error += std::string(": ") + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace snapshot
