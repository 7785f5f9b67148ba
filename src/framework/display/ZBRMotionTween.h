// One key-frame motion tween: per-frame tracks (centre offset, scale,
// rotation, alpha) read once from a motion XML file and then only read by the
// drawables that play it. Reference-counted; the motion-tween cache holds the
// filed reference and a drawable playing it holds one of its own.
#pragma once

#include "engine/Object.h"
#include "engine/SAXParser.h"

#include <string>

namespace zobrin {

class ZBRMotionTween : public engine::Object, public engine::SAXDelegator {
public:
    // Frame indexes run from 0 to kMaxFrames - 1.
    static constexpr int kMaxFrames = 1000;

    ZBRMotionTween();

    // Reads the file into the tracks. Null when the path has no ".xml" (case
    // ignored) or the parser cannot be set up; otherwise this tween, even when
    // parsing stopped early (what was read stays).
    ZBRMotionTween* LoadMotionFromFile(const std::string& path);

    void startElement(void* ctx, const char* name, const char** atts) override;
    void endElement(void* ctx, const char* name) override;
    void textHandler(void* ctx, const char* s, int len) override;

    // Frames of one pass, 1 to kMaxFrames.
    int getDuration() const { return m_duration; }

    // Track values at a frame; 0 outside 0 to kMaxFrames - 1.
    float GetCenterXOffset(int frame) const { return Read(m_centreX, frame); }
    float GetCenterYOffset(int frame) const { return Read(m_centreY, frame); }
    float GetScaleX(int frame) const { return Read(m_scaleX, frame); }
    float GetScaleY(int frame) const { return Read(m_scaleY, frame); }
    // Degrees, the engine's (counter-clockwise) direction.
    float GetRotation(int frame) const { return Read(m_rotation, frame); }
    float GetAlpha(int frame) const { return Read(m_alpha, frame); }

private:
    static float Read(const float* track, int frame) {
        return frame >= 0 && frame < kMaxFrames ? track[frame] : 0.0f;
    }
    void ReadSource(const char** atts);
    void ReadKeyframe(const char** atts);
    void ReadColor(const char** atts);

    float m_centreX[kMaxFrames];
    float m_centreY[kMaxFrames];
    float m_scaleX[kMaxFrames];
    float m_scaleY[kMaxFrames];
    float m_rotation[kMaxFrames];
    float m_alpha[kMaxFrames];
    int m_duration = 1;
    // Index of the last keyframe read; -1 when there is none or it was out of range.
    int m_currentKeyframe = -1;
};

}  // namespace zobrin
