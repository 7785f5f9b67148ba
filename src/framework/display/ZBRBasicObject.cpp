/*
 * Shows a piece of a texture as a sprite: it places, scales, rotates, masks and draws the piece,
 * steps its animations and tests touches against it. The piece comes either from a named sprite
 * sheet animation or from a plain grid of equal cells, and UpdateSourceRect turns the current
 * frame number into a source rectangle in both modes. Each Draw first applies the motion tween,
 * then draws the quad, then advances the frame. Position, pivot and source rectangle are reached
 * through pointers that start at the object's own members and move to shared heap objects on
 * demand. The frame has to be set before the centre, because centring uses the frame's size.
 */
#include "framework/display/ZBRBasicObject.h"

#include "engine/DrawPrimitives.h"
#include "engine/MatrixStack.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ErrorReporter.h"
#include "framework/core/ZBRUtils.h"
#include "framework/core/ZBRVector2.h"
#include "framework/display/ZBRMotionTween.h"
#include "framework/display/ZBRMotionTweenCache.h"
#include "framework/display/ZBRRectangle.h"
#include "framework/display/ZBRSpriteFrame.h"
#include "framework/display/ZBRSpriteFrameCache.h"
#include "framework/display/ZBRTexture2D.h"
#include "framework/display/ZBRTextureCache.h"
#include "framework/display/ZBRTweener.h"
#include "framework/display/layoutData.h"

#include <cstdio>
#include <cstdlib>

namespace zobrin {

namespace {

// The animation that holds frames whose path has no folder part.
const char kDefaultRootFolder[] = "ZBRDefaultRootFolder";

float HDFactor() {
    return EngineUtils::GetInstance()->getIsHDDisplay() ? 2.0f : 1.0f;
}

}  // namespace

ZBRBasicObject::ZBRBasicObject() {
    // Initialize writes through m_source and m_pivot, so both have to point at their own members
    // before this body runs.
    Initialize(false, 0, 1, 1, 0, 0, 0);
}

namespace {

// The object's own vector or rectangle becomes one of the heap, with the
// same values, the first time a caller is to share it.
ZBRVector2* Shared(ZBRVector2*& slot, const ZBRVector2& own) {
    // A slot still pointing at the member has not been shared. Later calls return the same heap
    // vector, so all callers see one set of values; the object keeps the reference from new and
    // drops it in its destructor.
    if (slot == &own) slot = new ZBRVector2(own.x, own.y);
    return slot;
}

ZBRRectangle* Shared(ZBRRectangle*& slot, const ZBRRectangle& own) {
    if (slot == &own) {
        slot = new ZBRRectangle();
        slot->CopyFromRectangle(&own);
    }
    return slot;
}

// Like assignRetained, but the object's own one is never released.
template <class T>
void AdoptShared(T*& slot, const T& own, T* value) {
    if (slot == value) return;
    // Retained before the old one is released, so the new value cannot vanish in between. Callers
    // have already ruled out null.
    value->retain();
    if (slot != &own) slot->release();
    slot = value;
}

template <class T>
void ReleaseShared(T* slot, const T& own) {
    // The object's own one is a member and not a heap object, so it must not be released.
    if (slot != &own) slot->release();
}

}  // namespace

ZBRBasicObject::~ZBRBasicObject() {
    // Neither the glide engine nor the drag record keeps the object alive.
    ZBRTweener::RemoveTweenOfObject(this);
    EngineUtils* utils = EngineUtils::GetInstance();
    // The record is a plain pointer. Left in place, it would make the next StartDrag call StopDrag
    // on a destroyed object.
    if (utils->draggedObject == this) utils->draggedObject = nullptr;
    ReleaseMotionTween();
    engine::safeRelease(m_spriteAnimation);
    engine::safeRelease(m_texture);
    ReleaseShared(m_pivot, m_ownPivot);
    ReleaseShared(m_position, m_ownPosition);
    ReleaseShared(m_source, m_ownSource);
}

// ---- Initialisation ----

void ZBRBasicObject::Initialize(bool animated, int firstFrame, int frameCount, int framesPerRow, float width,
                                float height, float speed) {
    m_rotatedFrame = false;
    m_frameBox.width = width;
    m_frameBox.height = height;
    m_source->width = width;
    m_source->height = height;
    m_animated = animated;
    m_firstFrame = firstFrame;
    // The end is exclusive: from frame 0 a count of 6 shows frames 0 to 5.
    m_endFrame = static_cast<float>(frameCount);
    m_animationSpeed = speed;
    m_framesPerRow = framesPerRow;
    // -1 repeats without end; NextFrame checks for this value.
    m_loopCount = -1;
    m_pivot->x = width / 2;
    m_pivot->y = height / 2;
}

// x and y are the place within the texture, not on the screen; the position is left alone.
void ZBRBasicObject::InitializeSimple(float x, float y, float width, float height, ZBRTexture2D* texture) {
    Initialize(false, 0, 1, 1, width, height, 0);
    SetTexture(texture);
    SetRect(x, y, width, height);
}

void ZBRBasicObject::InitializeAnimationWithbaseX(float baseX, float baseY, float width, float height,
                                                  int firstFrame, int frameCount, float speed,
                                                  int framesPerRow, ZBRTexture2D* texture) {
    // The cell size and the number of frames per row have to be stored first, because SetBasePoint
    // at the end computes the source rectangle from them.
    Initialize(true, firstFrame, frameCount, framesPerRow, width, height, speed);
    SetTexture(texture);
    SetBasePoint(baseX, baseY);
}

void ZBRBasicObject::InitFromLayout(engine::String* frameName, const layoutData& entry, bool animated) {
    static const std::string kNoName;
    // Read in place: every sprite of every list row comes through here.
    const std::string& name = frameName ? frameName->getString() : kNoName;
    // The name means a whole animation here, but a single frame written as folder/frame in the
    // other branch.
    if (animated) {
        // 30 frames per second at the engine's 60.
        PlayAnimationWithName(name, 0.5f, -1);
    } else {
        LoadFrameWithName(name);
    }
    // The texture follows from the sheet just loaded. If none was found it becomes null, and Draw
    // then leaves out the quad.
    engine::String* textureName = GetTextureName();
    SetTexture(textureName ? ZBRTextureCache::GetTextureWithName(textureName) : nullptr);
    // Needs the frame's size, so it comes after the frame is loaded.
    SetCenter(entry.x, entry.y);
    setName(entry.name);
    setType(entry.type);
}

void ZBRBasicObject::SetTexture(ZBRTexture2D* texture) {
    engine::assignRetained(m_texture, texture);
    // A null texture is accepted. A texture object with nothing loaded behind it hides the object,
    // and setting another texture does not show it again.
    if (texture && !texture->getTexture()) {
        m_visible = false;
        zobrin::ErrorReporter::ReportFramework("Set_Texture_Error",
                                               "called with null texture " + texture->getName());
    }
}

// ---- Frames ----

void ZBRBasicObject::SetSpriteAnimation(ZBRSpriteAnimation* animation) {
    // m_spriteFrame is not retained and belongs to the old animation, so it is dropped before that
    // animation is released.
    if (animation != m_spriteAnimation) m_spriteFrame = nullptr;
    engine::assignRetained(m_spriteAnimation, animation);
}

// On a sheet the number goes through the wrapping in SetCurrentFrame; in grid mode it is taken as
// it is.
void ZBRBasicObject::SetFrame(int frame) {
    if (ShowsSheet()) {
        SetCurrentFrame(static_cast<float>(frame));
        return;
    }
    m_currentFrame = static_cast<float>(frame);
    UpdateSourceRect();
}

void ZBRBasicObject::SetCurrentFrame(float frame) {
    m_currentFrame = frame;
    if (m_animated) {
        // Wraps by one span at most, so the frame has to lie within one span of the range: with
        // frames 0 to 5, 7 becomes 1 and -1 becomes 5.
        float span = m_endFrame - static_cast<float>(m_firstFrame);
        if (m_currentFrame >= m_endFrame) m_currentFrame -= span;
        if (m_currentFrame < static_cast<float>(m_firstFrame)) m_currentFrame += span;
    }
    UpdateSourceRect();
}

void ZBRBasicObject::SetRect(float x, float y, float width, float height) {
    m_source->CreateFrom(x, y, width, height);
    m_frameBox.width = width;
    m_frameBox.height = height;
}

void ZBRBasicObject::SetBasePoint(float x, float y) {
    m_baseX = x;
    m_baseY = y;
    UpdateSourceRect();
}

// Grid mode computes the cell anew on each call; sheet mode looks up the frame and does work only
// when the whole frame number has changed.
void ZBRBasicObject::UpdateSourceRect() {
    if (!ShowsSheet()) {
        int index = static_cast<int>(static_cast<float>(m_firstFrame) + m_currentFrame);
        int column = index;
        int row = 0;
        // With 4 frames per row, index 6 is column 2 of row 1; cells of 32 by 48 from base (10,
        // 20) then start at (74, 68). 0 per row means a single row.
        if (m_framesPerRow != 0) {
            column = index % m_framesPerRow;
            row = index / m_framesPerRow;
        }
        m_source->x =
            static_cast<float>(static_cast<int>(m_baseX + static_cast<float>(column) * m_frameBox.width));
        m_source->y =
            static_cast<float>(static_cast<int>(m_baseY + static_cast<float>(row) * m_frameBox.height));
        return;
    }
    int index = static_cast<int>(m_currentFrame);
    // At a speed of 0.5 every other call ends here. Setting m_shownFrame to -1 forces the lookup.
    if (index == m_shownFrame) return;
    m_shownFrame = index;
    ZBRSpriteFrame* frame = m_spriteAnimation->FrameAtIndex(index);
    // The previous picture stays. m_shownFrame is already set, so the same missing index is not
    // looked up again on each draw.
    if (!frame) return;
    m_spriteFrame = frame;
    m_source->CopyFromRectangle(frame->getRect());
    m_rotatedFrame = frame->isRotated();
    // The box takes the untrimmed size, so centre and pivot do not jump when frames of one
    // animation are trimmed differently.
    engine::Size untrimmed = frame->getUntrimmedSize();
    m_frameBox.width = untrimmed.width;
    m_frameBox.height = untrimmed.height;
    m_frameOffset = frame->getOffset();
    // Mirrors the trimmed margin: untrimmed height 100, trimmed height 60 and offset 10 give 100 -
    // (60 + 10) = 30.
    if (m_flipVertical) m_frameOffset.y = untrimmed.height - (frame->getRect()->height + m_frameOffset.y);
    if (m_flipHorizontal) m_frameOffset.x = untrimmed.width - (frame->getRect()->width + m_frameOffset.x);
    // Runs last, when rectangle, size and offset all belong to the new frame.
    OnUpdateRect();
}

// Draw calls this after the quad, so a frame is shown before it is left.
void ZBRBasicObject::NextFrame() {
    if (!m_animated || m_paused) return;
    float first = static_cast<float>(m_firstFrame);
    float span = m_endFrame - first;
    m_currentFrame += m_reverse ? -m_animationSpeed : m_animationSpeed;
    // Taking off the span keeps the fraction, and with it an even pace: over 5 frames at speed
    // 0.75, 4.5 moves to 5.25 and wraps to 0.25.
    if (m_currentFrame >= m_endFrame) {
        m_currentFrame -= span;
        ++m_loopsPlayed;
    }
    if (m_currentFrame < first) {
        m_currentFrame += span;
        ++m_loopsPlayed;
    }
    // The count is of repeats after the first pass: 0 stops at the end of the first pass, 2 after
    // the third. The last frame stays on show, and clearing m_animated keeps later calls from
    // moving it.
    if (m_loopCount != -1 && m_loopsPlayed > m_loopCount) {
        m_animated = false;
        m_currentFrame = m_endFrame - 1;
        m_loopsPlayed = 0;
    }
    UpdateSourceRect();
}

// Leaves the loop count as it was; the longer forms set it. When the name is unknown the old
// animation has already been let go.
void ZBRBasicObject::PlayAnimationWithName(const std::string& name, float speed) {
    ZBRSpriteAnimation* animation = ZBRSpriteFrameCache::SpriteAnimationByName(name);
    SetSpriteAnimation(animation);
    if (!animation) {
        fprintf(stderr, "\nanimation not found %s", name.c_str());
        return;
    }
    m_pivot->x = animation->getSourceWidth() / 2;
    m_pivot->y = animation->getSourceHeight() / 2;
    m_firstFrame = 0;
    m_endFrame = static_cast<float>(animation->count());
    // Frame 0 of the new animation has to be loaded even if frame 0 of the old one was showing.
    m_shownFrame = -1;
    m_animationSpeed = speed;
    // A single frame is a still picture and needs no stepping.
    m_animated = animation->count() >= 2;
    SetCurrentFrame(0);
}

void ZBRBasicObject::PlayAnimationWithName(const std::string& name, float speed, int loopCount) {
    PlayAnimationWithName(name, speed);
    m_loopCount = loopCount;
    m_loopsPlayed = 0;
}

void ZBRBasicObject::PlayAnimationWithName(const std::string& name, float speed, int firstFrame, int endFrame,
                                           int loopCount) {
    // Sets the full range and shows frame 0; the lines below narrow the range and move to its
    // start. The end is exclusive: 3 and 6 play frames 3, 4 and 5.
    PlayAnimationWithName(name, speed);
    m_firstFrame = firstFrame;
    m_endFrame = static_cast<float>(endFrame);
    m_loopCount = loopCount;
    m_loopsPlayed = 0;
    SetCurrentFrame(static_cast<float>(firstFrame));
}

void ZBRBasicObject::LoadFrameWithName(const std::string& path) {
    // Split at the last slash: "ui/buttons/ok" is frame "ok" of animation "ui/buttons", while "ok"
    // alone is looked up in the default root.
    size_t slash = path.find_last_of('/');
    std::string animationName = slash == std::string::npos ? kDefaultRootFolder : path.substr(0, slash);
    std::string frameName = slash == std::string::npos ? path : path.substr(slash + 1);
    ZBRSpriteAnimation* animation = ZBRSpriteFrameCache::SpriteAnimationByName(animationName);
    SetSpriteAnimation(animation);
    int index = animation ? animation->FrameIndexWithName(frameName) : -1;
    if (index < 0) {
        fprintf(stderr, "\nframe not found %s", path.c_str());
        return;
    }
    // Cleared before SetCurrentFrame, which would otherwise wrap the index against the end of 1
    // set below.
    m_animated = false;
    m_endFrame = 1;
    m_firstFrame = index;
    m_shownFrame = -1;
    SetCurrentFrame(static_cast<float>(index));
    // The frame box has just taken this frame's size, so the pivot lands in its middle.
    SetRotationCenter(m_frameBox.width / 2, m_frameBox.height / 2);
}

engine::String* ZBRBasicObject::GetTextureName() const {
    return m_spriteAnimation ? m_spriteAnimation->getTextureName() : nullptr;
}

// ---- Masking and drawing ----

void ZBRBasicObject::SetMaskRect(int x, int y, int w, int h) {
    // Kept as edges in the same coordinates as m_position: x 10 and width 100 give 10 and 110.
    // Clip applies them.
    m_maskLeft = static_cast<float>(x);
    m_maskBottom = static_cast<float>(y);
    m_maskRight = static_cast<float>(x + w);
    m_maskTop = static_cast<float>(y + h);
}

void ZBRBasicObject::Clip() {
    // The frame as stored: the sheet frame, or in grid mode the current cell untrimmed.
    ZBRRectangle frameRect;
    bool rotated = false;
    engine::Size untrimmed{m_frameBox.width, m_frameBox.height};
    engine::Point offset;
    if (ShowsSheet()) {
        if (!m_spriteFrame) return;
        // Starts again from the stored frame, so cuts made for an earlier mask or position do not
        // add up.
        frameRect.CopyFromRectangle(m_spriteFrame->getRect());
        rotated = m_spriteFrame->isRotated();
        untrimmed = m_spriteFrame->getUntrimmedSize();
        offset = m_spriteFrame->getOffset();
    } else {
        frameRect.CopyFromRectangle(m_source);
    }
    m_source->CopyFromRectangle(&frameRect);
    m_rotatedFrame = rotated;
    m_frameBox.width = untrimmed.width;
    m_frameBox.height = untrimmed.height;
    m_frameOffset = offset;

    float left = m_position->x + m_frameOffset.x;
    float bottom = m_position->y + m_frameOffset.y;
    float right = left + m_source->width;
    float top = bottom + m_source->height;
    float w = m_source->width;
    float h = m_source->height;
    // With the sprite from 0 to 100 and the mask ending at 70, the width loses 30. A sprite wholly
    // beyond the edge gets width 0.
    if (m_maskRight < right) w = m_maskRight < left ? 0 : w - (right - m_maskRight);
    if (m_maskTop < top) {
        if (m_maskTop < bottom) {
            h = 0;
        } else {
            h -= top - m_maskTop;
            // Texture rows run downwards.
            if (!rotated) m_source->y += top - m_maskTop;
        }
    }
    if (m_maskLeft > left) {
        if (m_maskLeft > right) {
            w = 0;
        } else {
            float d = m_maskLeft - left;
            // A rotated frame lies on its side in the texture, so a cut from the left on screen
            // moves along the texture's y.
            if (rotated) {
                m_source->y += d;
            } else {
                m_source->x += d;
            }
            // The offset moves by the same amount as the source, so what remains stays in place on
            // screen: a cut of 20 skips 20 of the picture and draws 20 further right.
            m_frameOffset.x = offset.x + d;
            w -= d;
        }
    }
    if (m_maskBottom > bottom) {
        if (m_maskBottom > top) {
            h = 0;
        } else {
            float d = m_maskBottom - bottom;
            // An upright frame needs no shift: its bottom rows come last in the texture, and the
            // smaller height drops them.
            if (rotated) m_source->x += d;
            m_frameOffset.y = offset.y + d;
            h -= d;
        }
    }
    m_source->width = w;
    m_source->height = h;
}

// Tilts the quad about x or y. Draw calls it inside its own pushed matrix, so the tilt does not
// reach other objects.
void ZBRBasicObject::PreDraw() {
    if (m_axis == kRotationAxisX) {
        engine::rotate(m_axisAngle, 1, 0, 0);
    } else if (m_axis == kRotationAxisY) {
        engine::rotate(m_axisAngle, 0, 1, 0);
    }
}

void ZBRBasicObject::Draw() {
    // First, so that the position, scale and alpha used below are those of this frame.
    if (m_motionPlaying) MotionStep();
    EngineUtils* utils = EngineUtils::GetInstance();
    float zoom = 1;
    float cameraX = 0;
    float cameraY = 0;
    float layer = getObjectLayer();
    // Layer 0 ignores camera and zoom, and testing for it also keeps the divisions below from
    // dividing by zero.
    if (layer != 0) {
        // Parallax: far layers follow the camera less.
        zoom = utils->getScreenZoomFactor();
        cameraX = utils->getCameraX() / layer;
        cameraY = utils->getCameraY() / layer;
    }
    float f = utils->getIsHDDisplay() ? 2.0f : 1.0f;
    float anchorX = m_position->x + m_pivot->x * m_xScale;
    float anchorY = m_position->y + m_pivot->y * m_yScale;
    m_scaledSource =
        engine::Rect{{m_source->x * f, m_source->y * f}, {m_source->width * f, m_source->height * f}};
    // With anchor 100, zoom 2, camera 50 and an HD display: (100 * 2 - 50) * 2 = 300.
    m_drawPosition.x = (anchorX * zoom - cameraX) * f;
    m_drawPosition.y = (anchorY * zoom - cameraY) * f;
    // The colour channels are multiplied by alpha beforehand: red 1 at alpha 0.5 is passed as 0.5.
    engine::Color4F colour{m_red * m_alpha, m_green * m_alpha, m_blue * m_alpha, m_alpha};

    engine::pushMatrix();
    // The origin moves to the pivot before the rotation, so the sprite turns about its pivot.
    engine::translate(m_drawPosition.x, m_drawPosition.y, static_cast<float>(m_depth));
    engine::rotate(m_rotation, 0, 0, 1);
    // The quad's corner relative to the pivot. Without rotation the pivot cancels out against the
    // anchor, so the picture starts at position plus scaled offset, and scaling grows it away from
    // the position.
    m_pivotOffset.x = (m_frameOffset.x - m_pivot->x) * zoom * f * m_xScale;
    m_pivotOffset.y = (m_frameOffset.y - m_pivot->y) * zoom * f * m_yScale;
    // This and PostDraw run even when no quad is drawn.
    PreDraw();
    bool drawn = m_visible && m_alpha > 0 && m_texture;
    if (drawn) {
        if (!m_quadSource) {
            m_quadSource.emplace();
            m_quadPosition.emplace();
        }
        m_quadSource->CreateFrom(m_scaledSource.origin.x, m_scaledSource.origin.y, m_scaledSource.size.width,
                                 m_scaledSource.size.height);
        m_quadPosition->x = m_pivotOffset.x;
        m_quadPosition->y = m_pivotOffset.y;
        ZBRGLTexture quad(m_texture->getTexture());
        DrawQuad(quad, &*m_quadSource, &*m_quadPosition, m_xScale * zoom, m_yScale * zoom, m_flipHorizontal,
                 m_flipVertical, m_alpha, m_skewEnabled, m_skewParams, m_rotatedFrame, colour);
    }
    PostDraw();
    engine::popMatrix();
    // Hidden and fully transparent objects hold their frame.
    if (drawn) NextFrame();
}

// Lays a faint rectangle of random tint over the sprite's area. It relies on the offset and source
// size that the latest Draw stored.
void ZBRBasicObject::SpecDraw() {
    EngineUtils* utils = EngineUtils::GetInstance();
    float zoom = utils->getScreenZoomFactor();
    if (utils->getIsHDIpad()) zoom *= 2;
    float left = static_cast<float>(static_cast<int>(m_pivotOffset.x));
    float bottom = static_cast<float>(static_cast<int>(m_pivotOffset.y));
    float right =
        static_cast<float>(static_cast<int>(m_pivotOffset.x + m_scaledSource.size.width * zoom * m_xScale));
    float top =
        static_cast<float>(static_cast<int>(m_pivotOffset.y + m_scaledSource.size.height * zoom * m_yScale));
    engine::Color4F colour;
    // Gives 0 to 0.254, so the tint stays dark.
    colour.r = static_cast<float>(std::rand() % 255) / 1000;
    colour.g = static_cast<float>(std::rand() % 255) / 1000;
    colour.b = static_cast<float>(std::rand() % 255) / 1000;
    colour.a = 0.1f;
    const engine::Point corners[4] = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
    engine::drawSolidPoly(corners, 4, colour);
}

void ZBRBasicObject::DrawQuad(ZBRGLTexture& quad, const ZBRRectangle* source, const ZBRVector2* position,
                              float scaleX, float scaleY, bool flipX, bool flipY, float alpha, bool skew,
                              ZBRSkewParams skewParams, bool rotated, engine::Color4F colour) {
    quad.drawStretchedTextureAtPosition(source, position, scaleX, scaleY, flipX, flipY, alpha, skew,
                                        skewParams, rotated, colour);
}

// ---- Touch ----

bool ZBRBasicObject::ContainsPoint(int x, int y) {
    EngineUtils* utils = EngineUtils::GetInstance();
    float mx = m_touchMargins.x;
    float my = m_touchMargins.y;
    bool portrait = utils->getGameInPortraitMode() ||
                    (utils->getAutoRotateMode() && utils->getIsCurrentAutoRotateLayoutPortrait());
    // Adds 10 on each side in portrait: width 50 at scale 2 with margin 5 is 110 wide to the
    // touch, or 130 here.
    if (portrait) {
        mx += 10;
        my += 10;
    }
    float w = m_source->width * m_xScale + 2 * mx;
    float h = m_source->height * m_yScale + 2 * my;
    float px = static_cast<float>(x);
    float py = static_cast<float>(y);
    if (m_rotation == 0) {
        float left = m_position->x - mx + m_frameOffset.x;
        float bottom = m_position->y - my + m_frameOffset.y;
        return px >= left && px <= left + w && py >= bottom && py <= bottom + h;
    }
    ZBRVector2 centre(m_position->x + m_pivot->x, m_position->y + m_pivot->y);
    ZBRVector2 origin(m_position->x + m_frameOffset.x, m_position->y + m_frameOffset.y);
    // The edge vectors span half the width and half the height, so the test below runs from 0 to 2
    // along each.
    ZBRVector2 alongX(origin.x + w / 2, origin.y);
    ZBRVector2 alongY(origin.x, origin.y + h / 2);
    float radians = m_rotation * 3.14159265f / 180;
    ZBRVector2* o = ZBRUtils::RotatePoint(&origin, &centre, radians);
    ZBRVector2* uPoint = ZBRUtils::RotatePoint(&alongX, &centre, radians);
    ZBRVector2* vPoint = ZBRUtils::RotatePoint(&alongY, &centre, radians);
    float ux = uPoint->x - o->x, uy = uPoint->y - o->y;
    float vx = vPoint->x - o->x, vy = vPoint->y - o->y;
    float qx = px - o->x, qy = py - o->y;
    // Dot products for solving q = s * u + t * v, which tells how far the point lies along each
    // turned edge.
    float uu = ux * ux + uy * uy;
    float uv = ux * vx + uy * vy;
    float up = ux * qx + uy * qy;
    float vv = vx * vx + vy * vy;
    float vp = vx * qx + vy * qy;
    float denominator = uu * vv - uv * uv;
    // A rectangle of no area holds no point.
    if (denominator == 0) return false;
    float d = 1 / denominator;
    float s = (vv * up - uv * vp) * d;
    float t = (uu * vp - uv * up) * d;
    // In half lengths, s = 1 and t = 1 is the middle; 75 along a width of 100 is s = 1.5. The last
    // condition leaves out only the far corner, where both are 2.
    return s >= 0 && s <= 2 && t >= 0 && t <= 2 && s + t < 4;
}

float ZBRBasicObject::GetImageTouchStartX() const {
    return m_position->x - m_touchMargins.x + m_frameOffset.x;
}

float ZBRBasicObject::GetImageTouchStartY() const {
    return m_position->y - m_touchMargins.y + m_frameOffset.y;
}

// Measures along x: width 50 with a margin of 5 gives 60, or 120 on an HD display.
float ZBRBasicObject::GetImageTouchHeight() const {
    return (m_source->width * m_xScale + 2 * m_touchMargins.x) * HDFactor();
}

// Measures along y, from the source height and the y scale.
float ZBRBasicObject::GetImageTouchWidth() const {
    return (m_source->height * m_yScale + 2 * m_touchMargins.y) * HDFactor();
}

// Tests against an area of 320 by 480. Touching an edge still counts as inside, so x = 320 is not
// outside.
bool ZBRBasicObject::IsRectangleOutsideScreen(float x, float y, float w, float h) const {
    return x > 320 || x + w < 0 || y > 480 || y + h < 0;
}

// ---- Geometry ----

void ZBRBasicObject::SetPosition(float x, float y) {
    // Writes through the pointer, so any holder of a shared location vector sees the move.
    m_position->x = x;
    m_position->y = y;
}

void ZBRBasicObject::MovePosition(float dx, float dy) {
    m_position->x += dx;
    m_position->y += dy;
}

void ZBRBasicObject::MoveX(float dx) {
    m_position->x += dx;
}

void ZBRBasicObject::MoveY(float dy) {
    m_position->y += dy;
}

float ZBRBasicObject::GetX() const {
    return m_position->x;
}

float ZBRBasicObject::GetY() const {
    return m_position->y;
}

void ZBRBasicObject::SetX(float x) {
    m_position->x = x;
}

void ZBRBasicObject::SetY(float y) {
    m_position->y = y;
}

// Uses the untrimmed box, so trimming does not shift the centre: position 10, width 60 and scale 2
// give 70.
float ZBRBasicObject::GetCenterX() {
    return m_position->x + m_frameBox.width * m_xScale / 2;
}

float ZBRBasicObject::GetCenterY() {
    return m_position->y + m_frameBox.height * m_yScale / 2;
}

void ZBRBasicObject::SetCenter(float x, float y) {
    SetCenterX(x);
    SetCenterY(y);
}

// The inverse of GetCenterX. It depends on the current scale and frame size, so both are set
// before it.
void ZBRBasicObject::SetCenterX(float x) {
    m_position->x = x - m_frameBox.width * m_xScale / 2;
}

void ZBRBasicObject::SetCenterY(float y) {
    m_position->y = y - m_frameBox.height * m_yScale / 2;
}

// Untrimmed and unscaled, unlike GetDrawRectWidth, which gives the scaled width of the source
// rectangle.
float ZBRBasicObject::GetWidth() const {
    return m_frameBox.width;
}

float ZBRBasicObject::GetHeight() const {
    return m_frameBox.height;
}

float ZBRBasicObject::GetDrawRectWidth() const {
    return m_source->width * m_xScale;
}

float ZBRBasicObject::GetDrawRectHeight() const {
    return m_source->height * m_yScale;
}

void ZBRBasicObject::SetRotationCenter(float x, float y) {
    m_pivot->x = x;
    m_pivot->y = y;
    // Draw computes this again with frame offset, zoom and scale; until then it holds the plain
    // pivot.
    m_pivotOffset.x = -x;
    m_pivotOffset.y = -y;
}

void ZBRBasicObject::SetRotationCenter(ZBRVector2* pivot) {
    // The caller's vector itself is kept, so later changes to it move this pivot too. Null is
    // ignored.
    if (pivot) AdoptShared(m_pivot, m_ownPivot, pivot);
}

ZBRVector2* ZBRBasicObject::GetRotationCenter() const {
    return Shared(m_pivot, m_ownPivot);
}

void ZBRBasicObject::SetObjectLocation(ZBRVector2* position) {
    // Objects given the same vector move together.
    if (position) AdoptShared(m_position, m_ownPosition, position);
}

ZBRVector2* ZBRBasicObject::GetObjectLocation() const {
    return Shared(m_position, m_ownPosition);
}

void ZBRBasicObject::SetDrawRect(ZBRRectangle* rect) {
    if (rect) AdoptShared(m_source, m_ownSource, rect);
}

ZBRRectangle* ZBRBasicObject::GetDrawRect() const {
    return Shared(m_source, m_ownSource);
}

// ---- Scale and rotation ----

void ZBRBasicObject::SetScalingFactor(float scale) {
    m_xScale = scale;
    m_yScale = scale;
    m_centreScale = scale;
}

void ZBRBasicObject::SetScaleFromCenter(float scale) {
    // Read before the scale changes, because the centre depends on it: with width 60 and centre
    // 70, going from scale 2 to 1 moves the position from 10 to 40.
    float x = GetCenterX();
    float y = GetCenterY();
    SetScalingFactor(scale);
    SetCenter(x, y);
}

void ZBRBasicObject::SetXScaleFromCenter(float scale) {
    float x = GetCenterX();
    float y = GetCenterY();
    SetScaleX(scale);
    SetCenter(x, y);
}

void ZBRBasicObject::SetYScaleFromCenter(float scale) {
    float x = GetCenterX();
    float y = GetCenterY();
    SetScaleY(scale);
    SetCenter(x, y);
}

void ZBRBasicObject::RotateAboutAxis(float degrees, ZBRRotationAxes axis) {
    // Only stored here; PreDraw applies it on each draw.
    m_axisAngle = degrees;
    m_axis = axis;
}

// ---- Colour ----

void ZBRBasicObject::SetColor(float r, float g, float b, float a) {
    m_red = r;
    m_green = g;
    m_blue = b;
    m_alpha = a;
    m_colour = engine::Color4F{r, g, b, a};
}

void ZBRBasicObject::SetColorWith(float r, float g, float b) {
    m_red = r;
    m_green = g;
    m_blue = b;
    // Alpha keeps its value and is copied in, so the two records of the colour agree.
    m_colour = engine::Color4F{r, g, b, m_alpha};
}

// ---- Drag ----

void ZBRBasicObject::StartDrag() {
    EngineUtils* utils = EngineUtils::GetInstance();
    // One drag runs at a time: the previous object is sent back first, while the record still
    // holds its origin.
    if (utils->draggedObject && utils->draggedObject != this) utils->draggedObject->StopDrag();
    utils->draggedObject = this;
    utils->dragOriginX = static_cast<int>(GetCenterX());
    utils->dragOriginY = static_cast<int>(GetCenterY());
}

void ZBRBasicObject::StopDrag() {
    EngineUtils* utils = EngineUtils::GetInstance();
    // Sends the object back to where its drag began. The origin is read here, before it is cleared
    // below.
    ZBRTweener::AddTween(this, static_cast<float>(utils->dragOriginX), static_cast<float>(utils->dragOriginY),
                         10, nullptr, nullptr, nullptr);
    utils->draggedObject = nullptr;
    utils->dragOriginX = 0;
    utils->dragOriginY = 0;
}

// ---- Motion tweens ----

void ZBRBasicObject::ReleaseMotionTween() {
    engine::safeRelease(m_motionTween);
}

void ZBRBasicObject::PlayMotionTweenWithName(const std::string& name, int loopCount) {
    ZBRMotionTween* tween = ZBRMotionTweenCache::GetMotionTweenByName(name);
    // An unknown name leaves a motion already playing untouched.
    if (!tween) return;
    // Held while it plays: the cache may replace it meanwhile.
    engine::assignRetained(m_motionTween, tween);
    // The tween's rotation is added to this one, so the sprite keeps the angle it had at the
    // start.
    m_motionBaseRotation = m_rotation;
    m_motionPlaying = true;
    m_motionFrame = 0;
    SetRotationCenter(m_frameBox.width / 2, m_frameBox.height / 2);
    m_motionLoopsPlayed = 0;
    m_motionLoopCount = loopCount;
    m_motionPaused = false;
}

void ZBRBasicObject::PlayMotionTweenWithName(const std::string& name, int loopCount, float x, float y) {
    // Checked first because the call below returns silently on an unknown name, and m_motionTween
    // could then be null or another tween.
    if (!ZBRMotionTweenCache::GetMotionTweenByName(name)) return;
    PlayMotionTweenWithName(name, loopCount);
    // Chosen so that frame 0 is centred on x: with x 100 and a first offset of 20 this is 80, and
    // a later offset of 35 gives 115.
    m_motionOffsetX = x - m_motionTween->GetCenterXOffset(0);
    m_motionOffsetY = y - m_motionTween->GetCenterYOffset(0);
}

// The bool is not read; it only selects this form, which starts from the current centre.
void ZBRBasicObject::PlayMotionTweenWithName(const std::string& name, int loopCount, bool) {
    PlayMotionTweenWithName(name, loopCount, GetCenterX(), GetCenterY());
}

void ZBRBasicObject::StopMotionTween() {
    m_motionPlaying = false;
    ReleaseMotionTween();
}

void ZBRBasicObject::MotionStep() {
    if (m_motionPaused || !m_motionTween) return;
    // Counts before applying, so the first draw shows frame 1, and frame 0 appears only after a
    // wrap.
    ++m_motionFrame;
    int duration = m_motionTween->getDuration();
    if (m_motionFrame >= duration) {
        ++m_motionLoopsPlayed;
        // The count is of whole passes, unlike in NextFrame: 1 plays once. The return keeps the
        // values of the last applied frame.
        if (m_motionLoopCount != -1 && m_motionLoopsPlayed >= m_motionLoopCount) {
            m_motionPlaying = false;
            ReleaseMotionTween();
            return;
        }
        m_motionFrame -= duration;
    }
    // The scale goes first, because SetCenterX and SetCenterY compute the position from it.
    SetScaleX(m_motionTween->GetScaleX(m_motionFrame));
    SetScaleY(m_motionTween->GetScaleY(m_motionFrame));
    SetCenterX(m_motionOffsetX + m_motionTween->GetCenterXOffset(m_motionFrame));
    SetCenterY(m_motionOffsetY + m_motionTween->GetCenterYOffset(m_motionFrame));
    SetRotation(m_motionBaseRotation + m_motionTween->GetRotation(m_motionFrame));
    SetAlpha(m_motionTween->GetAlpha(m_motionFrame));
}

}  // namespace zobrin
