// The desktop host's snapshots: a small screen drawn through the framework's
// quads compared with a stored picture, and the rasteriser's blend functions,
// scissor boxes, primitive kinds, texture sampling, window orientation, odd
// draws, a TrueType label's text, the overlays composed over a frame (a
// fixture page picture) and PNG files.
#include "host/Snapshot.h"

#include "engine/AutoreleasePool.h"
#include "engine/DrawPrimitives.h"
#include "engine/GLStateCache.h"
#include "engine/Image.h"
#include "engine/LabelTTF.h"
#include "engine/MatrixStack.h"
#include "engine/Texture2D.h"
#include "framework/core/ZBRVector2.h"
#include "framework/display/ZBRGLTexture.h"
#include "framework/display/ZBRRectangle.h"
#include "gl/GL.h"
#include "gl/GLRecorder.h"
#include "support/TestImages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;
namespace hosttest = gl::hosttest;

namespace {

// Channels as the GL calls take them, 1 being full strength. Draw hands them on unclamped, which
// lets a test send a value that is not a number.
struct Colour {
    float r, g, b, a;
};

// A rectangle given by its lower left (x0, y0) and upper right (x1, y1) corners, y running upwards
// as in the GL window. The defaults make a plain coloured strip, so most tests give just the
// corners and a colour.
struct Quad {
    float x0, y0, x1, y1;
    Colour colour;
    // The name 0 means no texture: Draw then switches the texture coordinates off.
    gl::GLuint texture = 0;
    gl::GLenum mode = gl::kTriangleStrip;
};

// The shader bodies are empty, yet the tests expect pixels: what a draw shows here comes from its
// vertex arrays, textures and GL state. By the tests' convention array 0 is the position, 1 the
// colour, 2 the texture coordinates and 3 the mask's coordinates.
gl::GLuint BuildProgram() {
    const char* vertex = "attribute vec4 a_position;\nvoid main() {}\n";
    const char* fragment = "uniform sampler2D u_texture;\nvoid main() {}\n";
    gl::GLuint vs = gl::CreateShader(gl::kVertexShader);
    gl::GLuint fs = gl::CreateShader(gl::kFragmentShader);
    gl::ShaderSource(vs, 1, &vertex, nullptr);
    gl::ShaderSource(fs, 1, &fragment, nullptr);
    gl::CompileShader(vs);
    gl::CompileShader(fs);
    gl::GLuint program = gl::CreateProgram();
    gl::AttachShader(program, vs);
    gl::AttachShader(program, fs);
    gl::LinkProgram(program);
    return program;
}

// Leaves the new texture bound to the active unit, which one of the odd draws relies on. Empty
// rgba gives a texture that has a size but no pixels.
gl::GLuint MakeTexture(int width, int height, const std::vector<unsigned char>& rgba) {
    gl::GLuint name = 0;
    gl::GenTextures(1, &name);
    gl::BindTexture(gl::kTexture2D, name);
    gl::TexImage2D(gl::kTexture2D, 0, gl::kRGBA, width, height, 0, gl::kRGBA, gl::kUnsignedByte,
                   rgba.empty() ? nullptr : rgba.data());
    return name;
}

// Draws through the GL stand-in straight, positions in window pixels. Texture
// rows run from the top of the quad, as the engine draws images.
void Draw(const Quad& q) {
    // Corners in strip order: bottom left, bottom right, top left, top right.
    const float corners[4][4] = {
        {q.x0, q.y0, 0, 1}, {q.x1, q.y0, 1, 1}, {q.x0, q.y1, 0, 0}, {q.x1, q.y1, 1, 0}};
    // As a strip these four corners make the triangles 0-1-2 and 2-1-3, split along the diagonal
    // from bottom right to top left.
    std::vector<int> order = {0, 1, 2, 3};
    // The same two triangles as the strip's, written out corner by corner.
    if (q.mode == gl::kTriangles) order = {0, 1, 2, 2, 1, 3};
    // A fan needs its corners in order round the quad. Its triangles are 0-1-3 and 0-3-2, so it is
    // split along the other diagonal.
    if (q.mode == gl::kTriangleFan) order = {0, 1, 3, 2};
    std::vector<float> positions, colours, texCoords;
    for (int i : order) {
        positions.insert(positions.end(), {corners[i][0], corners[i][1]});
        colours.insert(colours.end(), {q.colour.r, q.colour.g, q.colour.b, q.colour.a});
        texCoords.insert(texCoords.end(), {corners[i][2], corners[i][3]});
    }
    // Also done for texture 0, so that a texture left bound by MakeTexture or an earlier draw does
    // not colour a plain quad.
    gl::BindTexture(gl::kTexture2D, q.texture);
    gl::EnableVertexAttribArray(0);
    gl::EnableVertexAttribArray(1);
    // Array switches stay as the last draw left them, so a plain quad has to turn the coordinates
    // off itself.
    if (q.texture)
        gl::EnableVertexAttribArray(2);
    else
        gl::DisableVertexAttribArray(2);
    // These arrays are gone once Draw returns, while the frame is rasterised later, so the vertex
    // values have to be taken during DrawArrays. Textures differ: they must still exist when the
    // picture is made.
    gl::VertexAttribPointer(0, 2, gl::kFloat, 0, 0, positions.data());
    gl::VertexAttribPointer(1, 4, gl::kFloat, 0, 0, colours.data());
    gl::VertexAttribPointer(2, 2, gl::kFloat, 0, 0, texCoords.data());
    gl::DrawArrays(q.mode, 0, static_cast<gl::GLsizei>(order.size()));
}

// Goes to GL directly, past the engine's state cache. The fixture invalidates that cache before
// and after each test for this reason.
void SetBlend(gl::GLenum source, gl::GLenum destination) {
    gl::Enable(gl::kBlend);
    gl::BlendFunc(source, destination);
}

// Drops the alpha byte. The pointer must not be null, so the pixel has to lie inside the picture:
// At gives null for one outside.
std::vector<unsigned char> Rgb(const unsigned char* p) {
    return {p[0], p[1], p[2]};
}

// Gives each test a new frame with the scissor test off and a program in use. Tests record draws
// and then call Take, which turns the frame recorded so far into pixels.
class Snapshot : public ::testing::Test {
protected:
    void SetUp() override {
        // The engine's cached state forgets what direct GL calls of earlier
        // tests changed, and switches its blending on again.
        gl::Disable(gl::kScissorTest);
        // Follows the direct Disable above, so the cache holds nothing older than that call.
        engine::invalidateStateCache();
        hosttest::BeginFrame();
        gl::UseProgram(BuildProgram());
    }
    // Leaves later tests no scissor box and no cached state that this test's direct GL calls have
    // made untrue.
    void TearDown() override {
        gl::Disable(gl::kScissorTest);
        engine::invalidateStateCache();
    }

    // Does not end or clear the frame: a test may take it, draw more and take it again, and the
    // second picture holds both. The default 16 × 8 window is the size most quads here are laid
    // out for.
    static snapshot::Picture Take(int width = 16, int height = 8,
                                  snapshot::Sampling sampling = snapshot::Sampling::Nearest) {
        return snapshot::RasteriseFrame(width, height, sampling);
    }
};

// ---- The fixture screen ---------------------------------------------------------------------

// 8-bit RGBA pixels of a width × height texture from a function of (x, y from the top).
template <typename F>
std::vector<unsigned char> Pixels(int width, int height, F pixel) {
    // Filled row by row from the top, the order the texture upload expects. The pixel function
    // must return exactly four bytes, or the pixels after it shift.
    std::vector<unsigned char> rgba;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::vector<unsigned char> p = pixel(x, y);
            rgba.insert(rgba.end(), p.begin(), p.end());
        }
    return rgba;
}

// The caller owns the returned texture and must release it. A failed upload is reported with
// EXPECT, since ASSERT cannot be used in a function that returns a value.
engine::Texture2D* FixtureTexture(int width, int height, const std::vector<unsigned char>& rgba) {
    auto* texture = new engine::Texture2D();
    EXPECT_TRUE(texture->initWithData(rgba.data(), width, height,
                                      engine::Size{static_cast<float>(width), static_cast<float>(height)}));
    // Done once here through a passing wrapper: DrawFramed wraps the texture anew for its draw and
    // sets no program itself.
    zobrin::ZBRGLTexture(texture).SetShaderProgram();
    return texture;
}

// Draws the whole texture, its size multiplied by scale: the 4 pixel wide tile at scale 5 is 20
// pixels wide. A mask of 0 takes the plain path, another value is the GL name of the texture whose
// alpha weighs the draw.
void DrawFramed(engine::Texture2D* texture, float x, float y, float scale, engine::Color4F colour,
                gl::GLuint mask = 0) {
    zobrin::ZBRRectangle source;
    source.CreateFrom(0, 0, static_cast<float>(texture->getPixelsWide()),
                      static_cast<float>(texture->getPixelsHigh()));
    zobrin::ZBRVector2 at(x, y);
    zobrin::ZBRGLTexture quad(texture);
    if (mask)
        quad.drawStretchedTextureAtPositionWithMask(&source, &at, scale, scale, false, false, 1, false, {},
                                                    false, colour, mask);
    else
        quad.drawStretchedTextureAtPosition(&source, &at, scale, scale, false, false, 1, false, {}, false,
                                            colour);
}

// A 64 × 48 screen: a dark ground and a solid triangle, a four-colour tile
// scaled up, a tinted copy, a soft glow over them (premultiplied), a
// half-clear quad blended by its alpha, a tall bar cut by a scissor box and
// the tile through the glow as a mask. The textures are the caller's to release
// once the frame is rasterised.
std::vector<engine::Texture2D*> DrawFixtureScreen() {
    // Four blocks of 2 × 2 pixels: red and green on top, blue and white below. No two corners are
    // alike, so a picture flipped either way differs from the stored one.
    engine::Texture2D* tile = FixtureTexture(4, 4, Pixels(4, 4, [](int x, int y) {
                                                 const bool right = x >= 2, top = y < 2;
                                                 if (top)
                                                     return right
                                                                ? std::vector<unsigned char>{0, 200, 0, 255}
                                                                : std::vector<unsigned char>{220, 0, 0, 255};
                                                 return right ? std::vector<unsigned char>{255, 255, 255, 255}
                                                              : std::vector<unsigned char>{0, 0, 230, 255};
                                             }));
    engine::Texture2D* glow =
        FixtureTexture(8, 8, Pixels(8, 8, [](int x, int y) {
                           // 3.5 is the middle of the pixel indices 0 to 7, which makes the glow
                           // symmetrical.
                           const float dx = x - 3.5f, dy = y - 3.5f;
                           // Falls from the centre to 0 at a distance of 4. Pixel (3, 3) lies 0.71
                           // away and gets 0.82, stored as 210; the corner (0, 0) lies 4.95 away
                           // and would go below 0 without the max, which the byte cast below could
                           // not hold.
                           const float a = std::max(0.0f, 1 - std::sqrt(dx * dx + dy * dy) / 4);
                           const auto v = static_cast<unsigned char>(std::lround(a * 255));
                           // The colour channels never exceed the alpha, as premultiplied blending
                           // needs.
                           return std::vector<unsigned char>{v, v, static_cast<unsigned char>(v / 2), v};
                       }));
    // One pixel wide, two high: orange above violet.
    engine::Texture2D* bar = FixtureTexture(1, 2, {255, 128, 0, 255, 128, 0, 255, 255});

    // The ground, triangle, tiles and glow have colours already multiplied by their alpha, so the
    // source is added whole. Set through the engine so that its cache agrees with GL.
    engine::blendFunc(gl::kOne, gl::kOneMinusSrcAlpha);
    engine::Point ground[4] = {{0, 0}, {64, 0}, {64, 48}, {0, 48}};
    // Drawn first and over all 64 × 48 pixels, so the later blends mix with a known colour and not
    // with the empty window.
    engine::drawSolidPoly(ground, 4, engine::Color4F{0.1f, 0.1f, 0.2f, 1});
    engine::Point triangle[3] = {{40, 4}, {62, 4}, {51, 20}};
    engine::drawSolidPoly(triangle, 3, engine::Color4F{0.9f, 0.8f, 0.1f, 1});

    DrawFramed(tile, 2, 2, 5, engine::Color4F{1, 1, 1, 1});
    DrawFramed(tile, 26, 26, 4, engine::Color4F{1, 0.5f, 0.25f, 1});
    DrawFramed(glow, 12, 10, 3, engine::Color4F{1, 1, 1, 1});

    // The veil's colour is not multiplied by its alpha of 0.5, so the blend has to do it: its
    // green of 0.9 adds 0.45 to half of what lies below.
    engine::blendFunc(gl::kSrcAlpha, gl::kOneMinusSrcAlpha);
    engine::Point veil[4] = {{30, 30}, {60, 30}, {60, 44}, {30, 44}};
    engine::drawSolidPoly(veil, 4, engine::Color4F{0.2f, 0.9f, 0.9f, 0.5f});
    // Back to premultiplied blending for the bar and the masked tile.
    engine::blendFunc(gl::kOne, gl::kOneMinusSrcAlpha);

    gl::Enable(gl::kScissorTest);
    // Counted from the window's lower left: columns 44 to 49 and rows from 22 up, the box reaching
    // past the window's top at 48.
    gl::Scissor(44, 22, 6, 40);
    DrawFramed(bar, 40, 0, 14, engine::Color4F{1, 1, 1, 1});
    // Off before the masked tile, which lies outside the box and would be cut away entirely.
    gl::Disable(gl::kScissorTest);

    DrawFramed(tile, 4, 28, 4, engine::Color4F{1, 1, 1, 1}, glow->getName());

    return {tile, glow, bar};
}

TEST_F(Snapshot, TheFixtureScreenMatchesItsStoredPicture) {
    const std::vector<engine::Texture2D*> textures = DrawFixtureScreen();
    const snapshot::Picture picture = Take(64, 48, snapshot::Sampling::Bilinear);
    // Not before the picture is taken: a draw whose texture is deleted by then is left out and
    // counted as skipped.
    for (engine::Texture2D* t : textures) t->release();
    EXPECT_EQ(picture.skipped, 0u);

    // Next to the test program in the build, for a look when it differs.
    const fs::path actual =
        fs::read_symlink("/proc/self/exe").parent_path() / "Snapshot_FixtureScreen_actual.png";
    std::string error;
    // The picture is compared after a trip through a PNG file, so both sides come from the same
    // reader, with the same row order and channels.
    ASSERT_TRUE(snapshot::WritePNG(picture, actual.string(), &error)) << error;
    engine::Image written, stored;
    ASSERT_TRUE(zbrtest::ReadImageFile(actual, &written));
    const fs::path expected = fs::path(ZBR_FIXTURES_DIR) / "snapshots" / "FixtureScreen.png";
    ASSERT_TRUE(zbrtest::ReadImageFile(expected, &stored)) << expected;
    // The sizes must agree before the loop, which walks both images by the stored one's length.
    ASSERT_EQ(written.getWidth(), stored.getWidth());
    ASSERT_EQ(written.getHeight(), stored.getHeight());
    // Per channel, out of 255: small rounding differences pass, a changed colour or a moved edge
    // does not.
    const int tolerance = 2;
    size_t differing = 0;
    std::string first;
    for (size_t i = 0; i < stored.getDataLen(); ++i) {
        // The bytes become ints before the subtraction, so a darker pixel gives a negative
        // difference and does not wrap.
        if (std::abs(written.getData()[i] - stored.getData()[i]) <= tolerance) continue;
        if (differing++ == 0) {
            // Four bytes make a pixel and 64 pixels a row: byte 1000 belongs to pixel 250, which
            // is (58, 3).
            const size_t pixel = i / 4;
            first = "(" + std::to_string(pixel % 64) + ", " + std::to_string(pixel / 64) + " from the top)";
        }
    }
    EXPECT_EQ(differing, 0u) << "first at " << first << "; the picture taken is " << actual;
    // The file stays only when the pictures differ, for the message above to point at.
    if (differing == 0) fs::remove(actual);
}

// ---- Blending ---------------------------------------------------------------------------------

struct BlendCase {
    const char* name;
    // When false the function is still set, but blending stays off, so the fragment must replace
    // the ground.
    bool enabled;
    gl::GLenum source, destination;
    Colour fragment;
    std::vector<unsigned char> expected;  // over an opaque (100, 40, 200) ground
};

// Expected bytes are source × its factor + ground × its factor, rounded and held at 255.
// Premultiplied red: 0.25 × 255 + 100 × 0.75 = 138.75, so 139. Additive red: 255 + 100 stops at
// 255, while green gives 102 + 40 = 142. Inverse red: 255 − 100 = 155.
TEST_F(Snapshot, BlendFunctionsMixTheFragmentWithTheWindow) {
    const BlendCase cases[] = {
        {"premultiplied", true, gl::kOne, gl::kOneMinusSrcAlpha, {0.25f, 0, 0, 0.25f}, {139, 30, 150}},
        {"by alpha", true, gl::kSrcAlpha, gl::kOneMinusSrcAlpha, {1, 0, 0, 0.25f}, {139, 30, 150}},
        {"replace when enabled", true, gl::kOne, gl::kZero, {0, 1, 0, 0.5f}, {0, 255, 0}},
        {"off ignores the function",
         false,
         gl::kSrcAlpha,
         gl::kOneMinusSrcAlpha,
         {0, 1, 0, 0.5f},
         {0, 255, 0}},
        {"additive saturates", true, gl::kOne, gl::kOne, {1, 0.4f, 0.2f, 1}, {255, 142, 251}},
        {"multiply", true, gl::kDstColor, gl::kZero, {0.5f, 1, 0, 1}, {50, 40, 0}},
        {"inverse", true, gl::kOneMinusDstColor, gl::kZero, {1, 1, 1, 1}, {155, 215, 55}},
    };
    for (const BlendCase& c : cases) {
        SCOPED_TRACE(c.name);
        hosttest::BeginFrame();
        // The ground must replace the window whatever function the previous case left set.
        gl::Disable(gl::kBlend);
        Draw({0, 0, 16, 8, {100 / 255.0f, 40 / 255.0f, 200 / 255.0f, 1}});
        if (c.enabled)
            SetBlend(c.source, c.destination);
        else
            gl::BlendFunc(c.source, c.destination);
        // Covers columns 4 to 11 only, so column 1 still shows the bare ground and proves that the
        // blend stayed inside its quad.
        Draw({4, 0, 12, 8, c.fragment});
        const snapshot::Picture picture = Take();
        EXPECT_EQ(Rgb(picture.At(8, 4)), c.expected);
        EXPECT_EQ(Rgb(picture.At(1, 4)), (std::vector<unsigned char>{100, 40, 200}));
    }
}

TEST_F(Snapshot, TheWindowStartsOpaqueBlackAndDestinationAlphaIsWhatWasDrawn) {
    EXPECT_EQ(Rgb(Take().At(3, 3)), (std::vector<unsigned char>{0, 0, 0}));
    EXPECT_EQ(Take().At(3, 3)[3], 255);
    // A replacing draw leaves its alpha; a draw weighted by the window's alpha then reads it.
    gl::Disable(gl::kBlend);
    Draw({0, 0, 16, 8, {0, 0, 0, 0.25f}});
    // The white draw is weighted by the 0.25 the first draw left in the window: 255 × 0.25 =
    // 63.75, so 64. Were the window's alpha kept at 1, this would be 255.
    SetBlend(gl::kDstAlpha, gl::kZero);
    Draw({0, 0, 16, 8, {1, 1, 1, 1}});
    EXPECT_EQ(Rgb(Take().At(3, 3)), (std::vector<unsigned char>{64, 64, 64}));
}

// ---- Scissor boxes ----------------------------------------------------------------------------

TEST_F(Snapshot, ScissorBoxesLimitDrawsWhileTheTestIsOn) {
    // A box is x, y, width and height from the window's lower left; its right and top edges are
    // outside. {2, 1, 3, 2} therefore covers columns 2 to 4 and rows 1 and 2, and the outside
    // pixels are its direct neighbours.
    struct Case {
        const char* name;
        bool on;
        gl::GLint box[4];
        std::vector<std::pair<int, int>> inside, outside;
    };
    const Case cases[] = {
        {"box", true, {2, 1, 3, 2}, {{2, 1}, {4, 2}}, {{1, 1}, {5, 1}, {2, 0}, {2, 3}}},
        {"box partly outside the window", true, {-4, 6, 8, 10}, {{0, 6}, {3, 7}}, {{4, 6}, {0, 5}}},
        {"empty box", true, {3, 3, 0, 4}, {}, {{3, 3}, {2, 3}}},
        {"box set, test off", false, {2, 1, 3, 2}, {{0, 0}, {15, 7}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hosttest::BeginFrame();
        if (c.on)
            gl::Enable(gl::kScissorTest);
        else
            gl::Disable(gl::kScissorTest);
        // Set in the last case too, with the test off, to show that a box alone cuts nothing.
        gl::Scissor(c.box[0], c.box[1], c.box[2], c.box[3]);
        Draw({0, 0, 16, 8, {1, 1, 1, 1}});
        const snapshot::Picture picture = Take();
        for (auto [x, y] : c.inside) EXPECT_EQ(picture.At(x, y)[0], 255) << x << ", " << y;
        for (auto [x, y] : c.outside) EXPECT_EQ(picture.At(x, y)[0], 0) << x << ", " << y;
        // A draw that the box cuts away entirely still counts as drawn, not as skipped.
        EXPECT_EQ(picture.drawn, 1u);
    }
}

// ---- Primitive kinds and coverage -------------------------------------------------------------

TEST_F(Snapshot, StripsTrianglesAndFansOfAQuadFillTheSamePixelsOnce) {
    // Half-clear white over black: a pixel blended twice (the diagonal) would be lighter.
    SetBlend(gl::kOne, gl::kOneMinusSrcAlpha);
    // The first kind's picture; the other kinds must give the same bytes, alpha included, although
    // the fan is split along the other diagonal.
    std::vector<unsigned char> reference;
    for (gl::GLenum mode : {gl::kTriangleStrip, gl::kTriangles, gl::kTriangleFan}) {
        SCOPED_TRACE(mode);
        hosttest::BeginFrame();
        // Corners off the pixel grid, and a neighbour sharing the right edge.
        Draw({1.3f, 0.6f, 9.5f, 7.2f, {0.5f, 0.5f, 0.5f, 0.5f}, 0, mode});
        // The shared edge at 9.5 runs exactly through the centres of column 9, so those pixels
        // must go to one quad and not to both or neither.
        Draw({9.5f, 0.6f, 14.8f, 7.2f, {0.5f, 0.5f, 0.5f, 0.5f}, 0, mode});
        const snapshot::Picture picture = Take();
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 16; ++x) {
                // Pixel centres inside [1.3, 14.8) × [0.6, 7.2) are covered once.
                const bool inside =
                    x + 0.5f >= 1.3f && x + 0.5f < 14.8f && y + 0.5f >= 0.6f && y + 0.5f < 7.2f;
                // That leaves columns 1 to 14 and rows 1 to 6. Covered once a pixel is 0.5 × 255,
                // rounded to 128; covered twice it would be 0.5 + 0.5 × 0.5 = 0.75, or 191.
                EXPECT_EQ(picture.At(x, y)[0], inside ? 128 : 0) << x << ", " << y;
            }
        if (reference.empty()) reference = picture.rgba;
        EXPECT_EQ(picture.rgba, reference);
    }
}

TEST_F(Snapshot, ColoursBlendAcrossATriangleFromItsCorners) {
    // Strip order again: the left corners are red and the right ones blue, so the colour changes
    // with x alone.
    const float positions[] = {0, 0, 16, 0, 0, 8, 16, 8};
    const float colours[] = {1, 0, 0, 1, 0, 0, 1, 1, 1, 0, 0, 1, 0, 0, 1, 1};
    gl::EnableVertexAttribArray(0);
    gl::EnableVertexAttribArray(1);
    gl::DisableVertexAttribArray(2);
    gl::VertexAttribPointer(0, 2, gl::kFloat, 0, 0, positions);
    gl::VertexAttribPointer(1, 4, gl::kFloat, 0, 0, colours);
    gl::DrawArrays(gl::kTriangleStrip, 0, 4);
    const snapshot::Picture picture = Take();
    // Red on the left, blue on the right, half and half at x = 8 (centre 8.5).
    EXPECT_EQ(Rgb(picture.At(0, 3)), (std::vector<unsigned char>{247, 0, 8}));
    // The colour is taken at the pixel's centre: 8.5 / 16 of the way gives a blue of 135.5, stored
    // as 135, and a red of 119.5, stored as 120.
    EXPECT_EQ(Rgb(picture.At(8, 3)), (std::vector<unsigned char>{120, 0, 135}));
    EXPECT_EQ(Rgb(picture.At(15, 3)), (std::vector<unsigned char>{8, 0, 247}));
}

// ---- Textures ---------------------------------------------------------------------------------

TEST_F(Snapshot, TexturesAreSampledNearestOrBilinearAndTintedByTheColour) {
    // Red then blue across, stretched over 4 × 2 pixels.
    const gl::GLuint texture = MakeTexture(2, 1, {255, 0, 0, 255, 0, 0, 255, 255});
    struct Case {
        snapshot::Sampling sampling;
        Colour colour;
        // The four pixels from left to right, as RGB.
        std::vector<std::vector<unsigned char>> row;
    };
    const Case cases[] = {
        {snapshot::Sampling::Nearest, {1, 1, 1, 1}, {{255, 0, 0}, {255, 0, 0}, {0, 0, 255}, {0, 0, 255}}},
        // Clamped at the edges, mixed in between.
        {snapshot::Sampling::Bilinear, {1, 1, 1, 1}, {{255, 0, 0}, {191, 0, 64}, {64, 0, 191}, {0, 0, 255}}},
        {snapshot::Sampling::Nearest, {0.5f, 1, 1, 1}, {{128, 0, 0}, {128, 0, 0}, {0, 0, 255}, {0, 0, 255}}},
    };
    // Bilinear, pixel 1: its centre is 1.5 / 4 of the way across, 0.75 in texels, which is a
    // quarter of the way from the red texel's centre to the blue one's. That gives 191 red and 64
    // blue. Pixel 0 lies before the first texel's centre and stays pure red.
    for (const Case& c : cases) {
        hosttest::BeginFrame();
        Draw({0, 0, 4, 2, c.colour, texture});
        const snapshot::Picture picture = Take(4, 2, c.sampling);
        for (int x = 0; x < 4; ++x) EXPECT_EQ(Rgb(picture.At(x, 1)), c.row[x]) << x;
    }
}

TEST_F(Snapshot, TheTexturesFirstRowIsAtTheQuadsTopAndTheWindowsTopIsThePicturesFirstRow) {
    // Two rows: white on top, green below, drawn into the window's lower left corner.
    const gl::GLuint texture = MakeTexture(1, 2, {255, 255, 255, 255, 0, 255, 0, 255});
    Draw({0, 0, 2, 2, {1, 1, 1, 1}, texture});
    const snapshot::Picture picture = Take(4, 4);
    // At counts y upwards, so row 1 is the upper half of the 2 × 2 quad and must show the
    // texture's first row.
    EXPECT_EQ(Rgb(picture.At(0, 1)), (std::vector<unsigned char>{255, 255, 255}));
    EXPECT_EQ(Rgb(picture.At(0, 0)), (std::vector<unsigned char>{0, 255, 0}));
    // Window row 0 is the picture's last row.
    const unsigned char* lastRow = picture.rgba.data() + 3 * 4 * 4;
    EXPECT_EQ(Rgb(lastRow), (std::vector<unsigned char>{0, 255, 0}));
    // The quad fills just the two lower rows, so the picture's first row stays black.
    EXPECT_EQ(Rgb(picture.rgba.data()), (std::vector<unsigned char>{0, 0, 0}));
    // One step past the right edge, and one below the window: At answers null and does not read a
    // neighbouring pixel.
    EXPECT_EQ(picture.At(4, 0), nullptr);
    EXPECT_EQ(picture.At(0, -1), nullptr);
}

TEST_F(Snapshot, AMaskTexturesAlphaWeighsTheDraw) {
    const gl::GLuint white = MakeTexture(1, 1, {255, 255, 255, 255});
    // Clear on the left half, opaque on the right.
    const gl::GLuint mask = MakeTexture(2, 1, {0, 0, 0, 0, 0, 0, 0, 255});
    // The mask is read from texture unit 1. Unit 0 must be active again before Draw, which binds
    // its own texture to whichever unit is active.
    gl::ActiveTexture(gl::kTexture0 + 1);
    gl::BindTexture(gl::kTexture2D, mask);
    gl::ActiveTexture(gl::kTexture0);
    const float maskCoords[] = {0, 0, 1, 0, 0, 1, 1, 1};
    // Enabling array 3 is what makes the draw a masked one. Draw itself never touches this array,
    // so it can be set up beforehand.
    gl::EnableVertexAttribArray(3);
    gl::VertexAttribPointer(3, 2, gl::kFloat, 0, 0, maskCoords);
    SetBlend(gl::kOne, gl::kOneMinusSrcAlpha);
    Draw({0, 0, 16, 8, {1, 1, 1, 1}, white});
    // Off again so that later draws are not masked. The picture is taken afterwards and still
    // shows the mask, so the switch counts as it stood at the draw.
    gl::DisableVertexAttribArray(3);
    const snapshot::Picture picture = Take();
    EXPECT_EQ(picture.At(2, 4)[0], 0);
    EXPECT_EQ(picture.At(13, 4)[0], 255);
}

// ---- Odd draws --------------------------------------------------------------------------------

TEST_F(Snapshot, OddDrawsAreLeftOutAndCounted) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const gl::GLuint empty = MakeTexture(2, 2, {});
    gl::GLuint gone = MakeTexture(1, 1, {255, 255, 255, 255});
    gl::DeleteTextures(1, &gone);
    struct Case {
        const char* name;
        Quad quad;
        size_t skipped;
    };
    // The last case marks the limit: a corner exactly at kMaxCoordinate is still drawn.
    const Case cases[] = {
        {"points", {0, 0, 16, 8, {1, 1, 1, 1}, 0, gl::kPoints}, 1},
        {"lines", {0, 0, 16, 8, {1, 1, 1, 1}, 0, gl::kLines}, 1},
        {"line strip", {0, 0, 16, 8, {1, 1, 1, 1}, 0, gl::kLineStrip}, 1},
        {"texture without pixels", {0, 0, 16, 8, {1, 1, 1, 1}, empty}, 1},
        {"not a number", {0, 0, nan, 8, {1, 1, 1, 1}}, 1},
        {"far out", {0, 0, 1e30f, 8, {1, 1, 1, 1}}, 1},
        {"just within reach", {-snapshot::kMaxCoordinate, 0, snapshot::kMaxCoordinate, 8, {1, 1, 1, 1}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hosttest::BeginFrame();
        Draw(c.quad);
        const snapshot::Picture picture = Take();
        EXPECT_EQ(picture.skipped, c.skipped);
        EXPECT_EQ(picture.drawn, 1 - c.skipped);
        // Pixel (5, 5) lies inside the quads, so it tells a draw that was left out from one that
        // was merely counted.
        EXPECT_EQ(picture.At(5, 5)[0], c.skipped ? 0 : 255);
    }

    // A texture deleted after its draw and a draw without positions are left
    // out; too few vertices draw nothing, and a triangle list's spare vertices are ignored.
    hosttest::BeginFrame();
    gl::GLuint later = MakeTexture(1, 1, {255, 255, 255, 255});
    Draw({0, 0, 16, 8, {1, 1, 1, 1}, later});
    // Deleted between the draw and the picture. This is the first of the two draws counted as
    // skipped below.
    gl::DeleteTextures(1, &later);
    const float positions[] = {0, 0, 16, 0, 16, 8, 0, 8, 0, 0};
    const std::vector<float> colours(5 * 4, 1.0f);
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 4, gl::kFloat, 0, 0, colours.data());
    gl::DisableVertexAttribArray(2);
    // Without array 0 the next draw has no positions and is the second one skipped.
    gl::DisableVertexAttribArray(0);
    gl::DrawArrays(gl::kTriangles, 0, 3);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 2, gl::kFloat, 0, 0, positions);
    // Two vertices make no triangle. The draw fills nothing but still counts as drawn, as does the
    // next one.
    gl::DrawArrays(gl::kTriangleStrip, 0, 2);
    // The first three vertices make the triangle (0, 0), (16, 0), (16, 8); the two left over are
    // too few for another.
    gl::DrawArrays(gl::kTriangles, 0, 5);
    const snapshot::Picture picture = Take();
    EXPECT_EQ(picture.skipped, 2u);
    EXPECT_EQ(picture.drawn, 2u);
    EXPECT_EQ(picture.At(14, 1)[0], 255);  // the lower-right triangle only
    EXPECT_EQ(picture.At(1, 6)[0], 0);

    // Colours that are not numbers count as 0, texture coordinates far out as the edge.
    hosttest::BeginFrame();
    MakeTexture(2, 1, {0, 0, 0, 255, 255, 255, 255, 255});  // bound for the draw below
    // Only the first corner's red is not a number.
    const std::vector<float> odd = {nan, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    // Far beyond the right edge, so the white second texel must be read; wrapping round or reading
    // from the left could give black.
    const float farOut[] = {1e30f, 0, 1e30f, nan, 1e30f, 0};
    gl::EnableVertexAttribArray(2);
    gl::VertexAttribPointer(1, 4, gl::kFloat, 0, 0, odd.data());
    gl::VertexAttribPointer(2, 2, gl::kFloat, 0, 0, farOut);
    // The positions set above are still in force, so this fills the same lower right triangle.
    gl::DrawArrays(gl::kTriangles, 0, 3);
    const snapshot::Picture oddPicture = Take();
    EXPECT_EQ(oddPicture.skipped, 0u);
    EXPECT_EQ(oddPicture.drawn, 1u);
    // Red is 0 even here, close to the two corners whose red is 1: one corner that is not a number
    // spoils the mix across the triangle, and the mixed value then counts as 0.
    EXPECT_EQ(Rgb(oddPicture.At(15, 0)), (std::vector<unsigned char>{0, 255, 255}));
    // A window without width gives an empty picture.
    EXPECT_TRUE(snapshot::RasteriseFrame(0, 10, snapshot::Sampling::Nearest).rgba.empty());
}

// ---- Labels ---------------------------------------------------------------------------------

// A TrueType label's glyphs show in its colour inside its quad, and only there.
TEST_F(Snapshot, ALabelsTextShowsInItsColourAtItsPlace) {
    // The label is placed through the engine's matrices, so a transform left by an earlier test
    // would move it out of the box checked below.
    engine::resetMatrixStacks();
    engine::LabelTTF* label =
        engine::LabelTTF::create("HI", "Font.ttf", 24, engine::Size{60, 30}, engine::TextAlignment::Center,
                                 engine::VerticalTextAlignment::Center);
    label->setColor(engine::Color3B{255, 40, 0});
    label->setPosition(engine::Point{50, 30});  // the box spans (20, 15) to (80, 45)
    label->visit();
    const snapshot::Picture picture = Take(100, 60);
    int red = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 100; ++x) {
            const unsigned char* p = picture.At(x, y);
            if (p[0] == 0 && p[1] == 0 && p[2] == 0) continue;
            // ASSERT stops at the first stray pixel, where EXPECT could report thousands.
            ASSERT_TRUE(x >= 20 && x < 80 && y >= 15 && y < 45) << x << ", " << y;
            // Coverage scales the colour: the ink's channels keep its proportions.
            EXPECT_EQ(p[2], 0);
            // Full ink is (255, 40, 0); an edge pixel with red 128 should have a green near 20.
            // The 2 allows for rounding.
            EXPECT_NEAR(p[1], p[0] * 40 / 255, 2);
            // Counts fully covered pixels, so faint smears do not pass for text.
            red += p[0] == 255;
        }
    // Two capitals of about 17 pixels: solid stems, centred in the box.
    EXPECT_GT(red, 40);
    // The box's first 15 columns must stay empty, which text aligned to the left would fill.
    for (int y = 15; y < 45; ++y)
        for (int x = 20; x < 35; ++x) EXPECT_EQ(picture.At(x, y)[0], 0) << x << ", " << y;
    // Comes after the picture is taken, since objects freed here could take along a texture that
    // the recorded draw still needs.
    engine::AutoreleasePool::shared().drain();
}

// ---- Overlays ---------------------------------------------------------------------------------

// The pixel (x, y from the top) of a picture.
std::vector<unsigned char> FromTop(const snapshot::Picture& picture, int x, int y) {
    // Reads the bytes directly, the picture's rows being stored top first, whereas At counts y
    // from the bottom. The pixel must lie inside the picture.
    const unsigned char* p = picture.rgba.data() + (static_cast<size_t>(y) * picture.width + x) * 4;
    return {p[0], p[1], p[2]};
}

// The fixture page picture: 4 × 2, red, green, blue and white over half
// transparent yellow, black, clear and grey.
snapshot::Overlay FixturePage(int x, int y, int placeWidth, int placeHeight) {
    // Places are in window pixels from the top left; x and y may be negative, and a place larger
    // than 4 × 2 stretches the page.
    engine::Image image;
    EXPECT_TRUE(zbrtest::ReadImageFile(fs::path(ZBR_FIXTURES_DIR) / "snapshots" / "PagePicture.png", &image));
    snapshot::Overlay overlay;
    overlay.width = image.getWidth();
    overlay.height = image.getHeight();
    overlay.rgba.assign(image.getData(), image.getData() + image.getDataLen());
    overlay.x = x;
    overlay.y = y;
    overlay.placeWidth = placeWidth;
    overlay.placeHeight = placeHeight;
    return overlay;
}

TEST_F(Snapshot, AnOverlayIsScaledToItsPlaceFromTheWindowsTopLeftAndBlendedOver) {
    gl::Disable(gl::kBlend);
    Draw({0, 0, 16, 8, {0, 0, 1, 1}});  // a blue window
    snapshot::Picture picture = Take();
    // Placed at (4, 2) and doubled in size, the page covers columns 4 to 11 and rows 2 to 5, each
    // of its pixels a 2 × 2 block. Window column 6 is thus the page's column (6 − 4) / 2 = 1, the
    // green one.
    ASSERT_TRUE(snapshot::ComposeOverlay(FixturePage(4, 2, 8, 4), &picture));
    using Px = std::vector<unsigned char>;
    struct Case {
        int x, y;
        Px expected;
    } cases[] = {
        {4, 2, {255, 0, 0}},      {5, 3, {255, 0, 0}},     {6, 2, {0, 255, 0}},
        {11, 3, {255, 255, 255}}, {4, 4, {128, 128, 127}},  // half yellow over blue
        {7, 5, {0, 0, 0}},        {8, 4, {0, 0, 255}},      // clear: the window shows
        {10, 5, {128, 128, 128}}, {3, 2, {0, 0, 255}},     {12, 3, {0, 0, 255}},
        {4, 6, {0, 0, 255}},      {4, 1, {0, 0, 255}},
    };
    // The last four points lie just outside the place, one on each side, and must still show the
    // blue window.
    for (const Case& c : cases) EXPECT_EQ(FromTop(picture, c.x, c.y), c.expected) << c.x << ", " << c.y;

    // A place partly outside the window is cut at its edges.
    snapshot::Picture cut = Take();
    // Two columns hang over the left edge and two rows over the bottom. Window column 0 is
    // therefore the page's (0 + 2) / 2 = 1, and column 4 its 3.
    ASSERT_TRUE(snapshot::ComposeOverlay(FixturePage(-2, 6, 8, 4), &cut));
    EXPECT_EQ(FromTop(cut, 0, 6), (Px{0, 255, 0}));      // the fixture's second column
    EXPECT_EQ(FromTop(cut, 4, 7), (Px{255, 255, 255}));  // its fourth
    EXPECT_EQ(FromTop(cut, 6, 7), (Px{0, 0, 255}));      // past the place

    // An overlay without pixels, with fewer than its size says or without a place changes nothing.
    const snapshot::Picture before = Take();
    snapshot::Overlay empty;
    snapshot::Overlay shortOfPixels = FixturePage(0, 0, 8, 4);
    // Eight bytes are two pixels, while the overlay still says 4 × 2, which needs 32.
    shortOfPixels.rgba.resize(8);
    const snapshot::Overlay noPlace = FixturePage(0, 0, 0, 4);
    const snapshot::Overlay* const bads[] = {&empty, &shortOfPixels, &noPlace};
    for (const snapshot::Overlay* bad : bads) {
        snapshot::Picture untouched = Take();
        // A refused overlay must be reported with false and must leave no partly composed pixels.
        EXPECT_FALSE(snapshot::ComposeOverlay(*bad, &untouched));
        EXPECT_EQ(untouched.rgba, before.rgba);
    }
}

TEST_F(Snapshot, APictureOfTheFrameHasTheSourcesOverlaysOverIt) {
    gl::Disable(gl::kBlend);
    Draw({0, 0, 16, 8, {0, 1, 0, 1}});
    int asked = 0;
    // The source holds a reference to the local counter, so it has to be taken away again before
    // this test ends.
    snapshot::SetOverlaySource([&asked] {
        ++asked;
        return std::vector<snapshot::Overlay>{FixturePage(0, 0, 4, 2), snapshot::Overlay()};
    });
    size_t overlaid = 0;
    const snapshot::Picture picture = snapshot::PictureOfFrame(16, 8, snapshot::Sampling::Nearest, &overlaid);
    snapshot::SetOverlaySource(nullptr);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(overlaid, 1u);  // the empty one is left out
    EXPECT_EQ(FromTop(picture, 0, 0), (std::vector<unsigned char>{255, 0, 0}));
    EXPECT_EQ(FromTop(picture, 8, 0), (std::vector<unsigned char>{0, 255, 0}));
    // With no source the same frame comes out bare, and the count is written back to 0 rather than
    // left at 1.
    const snapshot::Picture without = snapshot::PictureOfFrame(16, 8, snapshot::Sampling::Nearest, &overlaid);
    EXPECT_EQ(overlaid, 0u);
    EXPECT_EQ(FromTop(without, 0, 0), (std::vector<unsigned char>{0, 255, 0}));
}

// ---- PNG files --------------------------------------------------------------------------------

TEST_F(Snapshot, PicturesAreWrittenAsOpaquePngFilesTopRowFirst) {
    gl::Disable(gl::kBlend);
    Draw({0, 0, 16, 4, {0, 0.5f, 1, 1}});
    Draw({0, 4, 16, 8, {1, 0, 0, 0}});  // leaves the window clear: written opaque
    // The process number keeps test programs running at the same time out of one another's folder.
    const fs::path folder = fs::temp_directory_path() / ("zbr-snapshot-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path file = folder / "frame.png";
    std::string error;
    ASSERT_TRUE(snapshot::WritePNG(Take(), file.string(), &error)) << error;
    engine::Image image;
    ASSERT_TRUE(zbrtest::ReadImageFile(file, &image));
    EXPECT_EQ(image.getWidth(), 16);
    EXPECT_EQ(image.getHeight(), 8);
    const unsigned char* top = image.getData();
    // Skips seven rows of 16 pixels with four bytes each, to the last row of the file: the lower
    // quad, its 0.5 stored as 128.
    const unsigned char* bottom = image.getData() + 7 * 16 * 4;
    EXPECT_EQ(std::vector<unsigned char>(top, top + 4), (std::vector<unsigned char>{255, 0, 0, 255}));
    EXPECT_EQ(std::vector<unsigned char>(bottom, bottom + 4), (std::vector<unsigned char>{0, 128, 255, 255}));

    struct Case {
        fs::path path;
        const char* says;
    };
    // A folder with the file's own name: the ending and the parent folder are both right, so only
    // the writing itself can fail.
    fs::create_directories(folder / "taken.png");
    const Case cases[] = {
        {folder / "frame.jpg", "must end in \".png\""},
        {folder / "missing" / "frame.png", "no folder"},
        {folder / "taken.png", "could not write"},
    };
    for (const Case& c : cases) {
        // Emptied so that a message left by the previous case cannot satisfy the checks below.
        error.clear();
        EXPECT_FALSE(snapshot::WritePNG(Take(), c.path.string(), &error)) << c.path;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_NE(error.find(c.path.string()), std::string::npos) << error;
    }
    // A path with the wrong ending is refused before a file is made.
    EXPECT_FALSE(fs::exists(folder / "frame.jpg"));
    fs::remove_all(folder);
}

}  // namespace
