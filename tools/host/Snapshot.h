// The desktop host's pictures of a frame: the draws the GL stand-in recorded
// since the frame began (gl/GLRecorder.h) rasterised in software into an
// RGBA image of the window's size, and written as a PNG. Triangles, strips
// and fans are filled with their vertex colours times the bound texture
// (times the mask texture's alpha when a mask is drawn), blended and
// scissored as recorded; points and lines are left out. What the platform
// draws itself over the frame (a web view's page, as its browser renders it)
// comes from an overlay source the host installs, composed over the frame.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace snapshot {

enum class Sampling { Nearest, Bilinear };

struct Picture {
    int width = 0;
    int height = 0;
    // RGBA, rows from the top as a PNG keeps them (GL's window rows run upwards).
    std::vector<unsigned char> rgba;
    // Draws filled, and draws left out: points and lines, no positions, a
    // texture without pixels, a position that is not a number or is too far out.
    size_t drawn = 0;
    size_t skipped = 0;

    // The pixel at window position (x, y), y up as GL counts it; null outside.
    const unsigned char* At(int x, int y) const;
};

// A draw with a vertex further out than this (in pixels, either way from the
// window's origin) is left out: positions are taken in 1/256 pixel steps in
// 64-bit integers, whose products must not overflow.
constexpr float kMaxCoordinate = 1 << 20;

// The frame recorded so far, drawn over an opaque black window of width ×
// height pixels. Textures are clamped at their edges.
Picture RasteriseFrame(int width, int height, Sampling sampling);

// A picture the platform draws over the frame: its RGBA pixels (rows from
// the top, straight alpha) and its place in window pixels, counted from the
// window's top left corner as the platform places its views; the pixels are
// scaled to the place.
struct Overlay {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
    int x = 0;
    int y = 0;
    int placeWidth = 0;
    int placeHeight = 0;
};

// Draws the overlay over the picture, nearest pixel, cut at the window's
// edges. False, with the picture unchanged, when the overlay has no pixels,
// fewer pixels than its size says, or an empty place.
bool ComposeOverlay(const Overlay& overlay, Picture* picture);

// What is drawn over the frame when it is pictured, asked each time a
// picture is taken (none without a source). The desktop host installs the
// web view's; null removes it.
using OverlaySource = std::function<std::vector<Overlay>()>;
void SetOverlaySource(OverlaySource source);

// The frame recorded so far (RasteriseFrame) with the source's overlays over
// it; *overlaid, when given, counts the overlays drawn.
Picture PictureOfFrame(int width, int height, Sampling sampling, size_t* overlaid = nullptr);

// False with the reason in *error when WritePNG would refuse the path
// outright: a name not ending in ".png" or a folder that does not exist.
bool CheckPNGPath(const std::string& path, std::string* error);
// Writes the picture as an opaque PNG file; false with the reason in *error
// when CheckPNGPath refuses the path or the write fails.
bool WritePNG(const Picture& picture, const std::string& path, std::string* error);

}  // namespace snapshot
