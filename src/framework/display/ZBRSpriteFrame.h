// Sprite-sheet frames and the animations they form: a frame is one named
// rectangle of a sheet image (in design points) with its trimming; an
// animation is the frames of one sheet folder, in sheet order. The animation
// holds its frames; both own their rectangles and names.
#pragma once

#include "engine/Array.h"
#include "engine/Object.h"
#include "engine/String.h"
#include "engine/Types.h"
#include "framework/display/ZBRRectangle.h"

#include <string>

namespace zobrin {

class ZBRSpriteFrame : public engine::Object {
public:
    ZBRSpriteFrame();
    ~ZBRSpriteFrame() override;

    // Stores the four; the rectangle's components are truncated to whole numbers.
    void InitializeSpriteFrameWithRect(const ZBRRectangle* rectangle, engine::Size untrimmedSize,
                                       engine::Point offset, bool rotated);
    // Exact comparison with the frame's name.
    bool CheckFrameName(const std::string& name) const;

    // The frame inside the sheet image, design points.
    const ZBRRectangle* getRect() const { return m_rect; }
    // Stored turned by 90 degrees in the sheet.
    bool isRotated() const { return m_rotated; }
    // Where the trimmed image lies inside the untrimmed frame, from the lower-left corner.
    engine::Point getOffset() const { return m_offset; }
    engine::Size getUntrimmedSize() const { return m_untrimmedSize; }
    engine::String* getName() const { return m_name; }
    void setName(const std::string& name);

private:
    ZBRRectangle* m_rect;
    bool m_rotated = false;
    engine::Point m_offset;
    engine::Size m_untrimmedSize;
    engine::String* m_name;
};

class ZBRSpriteAnimation : public engine::Object {
public:
    ZBRSpriteAnimation();
    ~ZBRSpriteAnimation() override;

    virtual float getSourceWidth() const { return m_sourceWidth; }
    virtual void setSourceWidth(float width) { m_sourceWidth = width; }
    virtual float getSourceHeight() const { return m_sourceHeight; }
    virtual void setSourceHeight(float height) { m_sourceHeight = height; }

    int count() const { return static_cast<int>(m_frames->count()); }
    // Appends the frame and takes over the caller's reference to it.
    void AddFramesToAnimation(ZBRSpriteFrame* frame);
    // The first frame of that name, or -1.
    int FrameIndexWithName(const std::string& name) const;
    // Null outside 0 to count() - 1.
    ZBRSpriteFrame* FrameAtIndex(int index) const;

    const std::string& getName() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }
    // The sheet image (without extension and "-hd") of the sheet that created the animation.
    engine::String* getTextureName() const { return m_textureName; }
    void setTextureName(const std::string& name);
    engine::Array* getFrames() const { return m_frames; }

private:
    engine::Array* m_frames;
    std::string m_name;
    engine::String* m_textureName;
    float m_sourceWidth = 0;
    float m_sourceHeight = 0;
};

}  // namespace zobrin
