#include "framework/display/ZBRMotionTween.h"

#include "engine/FileUtils.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRString.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace zobrin {

namespace {

// The value of the first attribute with this name, or null.
const char* FindAttribute(const char** atts, const char* name) {
    for (int i = 0; atts && atts[i]; i += 2) {
        if (strcmp(atts[i], name) == 0) return atts[i + 1];
    }
    return nullptr;
}

// Reads as atoi does (empty or malformed text is 0), without overflowing.
int ReadInt(const char* text) {
    if (!text) return 0;
    long value = strtol(text, nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

float ReadFloat(const char* text) {
    return text ? static_cast<float>(atof(text)) : 0.0f;
}

float Divisor() {
    return EngineUtils::GetInstance()->getIsHDDisplay() ? 2.0f : 1.0f;
}

}  // namespace

ZBRMotionTween::ZBRMotionTween() : m_centreX(), m_centreY(), m_scaleX(), m_scaleY(), m_rotation(), m_alpha() {
    // Frame 0 is opaque even when the file never says so.
    m_alpha[0] = 1.0f;
}

ZBRMotionTween* ZBRMotionTween::LoadMotionFromFile(const std::string& path) {
    if (!ZBRString::containsString(ZBRString::toLower(path), ".xml")) return nullptr;
    std::string fullPath = engine::FileUtils::getInstance()->fullPathForFilename(path);
    engine::SAXParser parser;
    if (!parser.init("UTF-8")) return nullptr;
    parser.setDelegator(this);
    if (!parser.parse(fullPath)) fputs("Parsing failed in ZBRMotionTween\n", stderr);
    return this;
}

void ZBRMotionTween::startElement(void*, const char* name, const char** atts) {
    if (strcmp(name, "Motion") == 0) {
        // The tracks hold kMaxFrames frames; a pass never runs past them.
        int duration = ReadInt(FindAttribute(atts, "duration"));
        m_duration = duration < 1 ? 1 : (duration > kMaxFrames ? kMaxFrames : duration);
    } else if (strcmp(name, "Source") == 0) {
        ReadSource(atts);
    } else if (strcmp(name, "Keyframe") == 0) {
        ReadKeyframe(atts);
    } else if (strcmp(name, "Color") == 0) {
        ReadColor(atts);
    }
}

void ZBRMotionTween::endElement(void*, const char*) {}

void ZBRMotionTween::textHandler(void*, const char*, int) {}

void ZBRMotionTween::ReadSource(const char** atts) {
    float d = Divisor();
    // The file's y runs down from the top and its rotation clockwise.
    float height = static_cast<float>(EngineUtils::GetInstance()->designHeight);
    m_centreX[0] = ReadFloat(FindAttribute(atts, "x")) / d;
    m_centreY[0] = height - ReadFloat(FindAttribute(atts, "y")) / d;
    m_rotation[0] = -ReadFloat(FindAttribute(atts, "rotation"));
    m_scaleX[0] = ReadFloat(FindAttribute(atts, "scaleX"));
    m_scaleY[0] = ReadFloat(FindAttribute(atts, "scaleY"));
    m_alpha[0] = 1.0f;
}

void ZBRMotionTween::ReadKeyframe(const char** atts) {
    int index = ReadInt(FindAttribute(atts, "index"));
    if (index < 0 || index >= kMaxFrames) {
        // Outside the tracks: the keyframe and its colour are dropped.
        m_currentKeyframe = -1;
        return;
    }
    m_currentKeyframe = index;
    if (index == 0) return;
    float d = Divisor();
    int previous = index - 1;
    const char* x = FindAttribute(atts, "x");
    const char* y = FindAttribute(atts, "y");
    const char* rotation = FindAttribute(atts, "rotation");
    const char* scaleX = FindAttribute(atts, "scaleX");
    const char* scaleY = FindAttribute(atts, "scaleY");
    m_centreX[index] = x ? m_centreX[0] + ReadFloat(x) / d : m_centreX[previous];
    m_centreY[index] = y ? m_centreY[0] - ReadFloat(y) / d : m_centreY[previous];
    m_rotation[index] = rotation ? m_rotation[0] - ReadFloat(rotation) : m_rotation[previous];
    m_scaleX[index] = scaleX ? ReadFloat(scaleX) : m_scaleX[previous];
    m_scaleY[index] = scaleY ? ReadFloat(scaleY) : m_scaleY[previous];
    m_alpha[index] = m_alpha[previous];
}

void ZBRMotionTween::ReadColor(const char** atts) {
    int index = m_currentKeyframe;
    if (index < 0) return;
    const char* alpha = FindAttribute(atts, "alphaMultiplier");
    if (alpha) {
        m_alpha[index] = ReadFloat(alpha);
    } else if (index > 0) {
        m_alpha[index] = m_alpha[index - 1];
    }
    // Frame 0 has nothing before it to copy: it keeps its alpha.
}

}  // namespace zobrin
