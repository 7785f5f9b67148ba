// The framework's sprite: draws one rectangle of a texture (a cell of a grid
// laid over it, or a named frame of a sprite sheet) with position, scale,
// rotation about a pivot, flips, tint and alpha, and animates frames and
// motion tweens while it is drawn. A reference-counted engine object; Destroy
// gives up one reference. It owns its vectors and rectangles, and holds a
// reference to the texture, sprite animation and motion tween it uses (the
// caches own them; the reference keeps one alive while it is shown).
#pragma once

#include "engine/Object.h"
#include "engine/String.h"
#include "engine/Types.h"
#include "framework/core/ZBRVector2.h"
#include "framework/display/ZBRDrawable.h"
#include "framework/display/ZBRGLTexture.h"
#include "framework/display/ZBRRectangle.h"

#include <optional>
#include <string>

namespace zobrin {

class ZBRMotionTween;
class ZBRSpriteAnimation;
class ZBRSpriteFrame;
class ZBRTexture2D;
struct layoutData;

// 0: extra rotation about the x axis; 1: about the y axis; anything else: none.
enum ZBRRotationAxes : int { kRotationAxisX = 0, kRotationAxisY = 1, kRotationAxisNone = 2 };

// The float SetCenter below hides the drawable interface's integer one on
// purpose: called on a sprite, integers take the float one and move it, while
// the interface's integer one stays a no-op on a sprite. A using-declaration
// would send a sprite's integer calls to that no-op, and an override would
// make the interface's one move it, so the warning on the hiding is turned
// off for this class alone: around the class, since inside it the formatter
// no longer keeps the members' layout.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"
class ZBRBasicObject : public engine::Object, public ZBRDrawable {
public:
    ZBRBasicObject();
    ~ZBRBasicObject() override;

    // ---- Initialisation ----
    void Initialize(bool animated, int firstFrame, int frameCount, int framesPerRow, float width,
                    float height, float speed);
    // A still image of one texture rectangle.
    void InitializeSimple(float x, float y, float width, float height, ZBRTexture2D* texture);
    // A grid animation starting at (baseX, baseY) in the texture.
    void InitializeAnimationWithbaseX(float baseX, float baseY, float width, float height, int firstFrame,
                                      int frameCount, float speed, int framesPerRow, ZBRTexture2D* texture);
    // Shows the sheet frame (or plays the animation endlessly at half speed)
    // named by `frameName`, with the sheet's texture, centred on the entry.
    virtual void InitFromLayout(engine::String* frameName, const layoutData& entry, bool animated);
    // A texture without an image hides the object and is reported.
    void SetTexture(ZBRTexture2D* texture);
    ZBRTexture2D* GetTexture() const { return m_texture; }

    // ---- Skew ----
    virtual bool getEnableSkew() { return m_skewEnabled; }
    virtual void setEnableSkew(bool enabled) { m_skewEnabled = enabled; }
    virtual ZBRSkewParams getSkewParams() { return m_skewParams; }
    void setSkewParams(ZBRSkewParams params) { m_skewParams = params; }

    // ---- Frames ----
    virtual float getCurrentFrame() { return m_currentFrame; }
    void SetFrame(int frame) override;
    void SetCurrentFrame(float frame);
    int GetFrame() const { return static_cast<int>(m_currentFrame); }
    void SetRect(float x, float y, float width, float height);
    void SetBasePoint(float x, float y);
    void SetAnimationLoopCount(int count) override { m_loopCount = count; }
    void PlayAnimationWithName(const std::string& name, float speed);
    void PlayAnimationWithName(const std::string& name, float speed, int loopCount);
    void PlayAnimationWithName(const std::string& name, float speed, int firstFrame, int endFrame,
                               int loopCount);
    // "animation/frame"; a path without a folder names a frame of "ZBRDefaultRootFolder".
    void LoadFrameWithName(const std::string& path);
    // The sheet image's name of the current sprite animation; null in grid mode.
    engine::String* GetTextureName() const;
    void Pause() { m_paused = true; }
    void UnPause() { m_paused = false; }
    bool GetAnimReverse() const { return m_reverse; }

    // ---- Masking and drawing ----
    virtual void SetMaskRect(int x, int y, int w, int h);
    // Cuts the current frame to the mask rectangle.
    virtual void Clip();
    virtual void PreDraw();
    void Draw() override;
    virtual void PostDraw() {}
    // Debug overlay: fills the drawn quad's box, from the pivot offset, in a
    // faint random colour (alpha 0.1), scaled by the screen zoom (doubled on
    // an HD iPad). Nothing calls it; call it under the draw's matrix, from
    // PostDraw, to see where an object sits.
    virtual void SpecDraw();
    // Called after a sheet frame change.
    virtual void OnUpdateRect() {}
    void SetFlipHorizontal(bool flip) override { m_flipHorizontal = flip; }
    void SetFlipVertical(bool flip) override { m_flipVertical = flip; }
    bool IsFlipHorizontal() const { return m_flipHorizontal; }
    bool IsFlipVertical() const { return m_flipVertical; }
    // One animation step.
    virtual void NextFrame();
    void SetAnimSpeed(float speed) override { m_animationSpeed = speed; }
    float GetAnimSpeed() const { return m_animationSpeed; }

    // ---- Touch ----
    // Hit test in design points, touch margins included.
    virtual bool ContainsPoint(int x, int y);
    void SetTouchExtraOffsetX(float margin) { m_touchMargins.x = margin; }
    void SetTouchExtraOffsetY(float margin) { m_touchMargins.y = margin; }
    float GetTouchExtraOffsetX() const { return m_touchMargins.x; }
    float GetTouchExtraOffsetY() const { return m_touchMargins.y; }
    float GetImageTouchStartX() const;
    float GetImageTouchStartY() const;
    float GetImageTouchHeight() const;
    float GetImageTouchWidth() const;
    // Against a fixed 320 × 480 screen.
    bool IsRectangleOutsideScreen(float x, float y, float w, float h) const;

    // ---- Geometry (design points) ----
    void SetPosition(float x, float y);
    void MovePosition(float dx, float dy);
    void MoveX(float dx);
    void MoveY(float dy);
    float GetX() const;
    float GetY() const;
    void SetX(float x);
    void SetY(float y);
    float GetCenterX() override;
    float GetCenterY() override;
    // Hides the interface's integer SetCenter on purpose (see the class).
    virtual void SetCenter(float x, float y);
    void SetCenterX(float x) override;
    void SetCenterY(float y) override;
    float GetWidth() const;
    float GetHeight() const;
    float GetDrawRectWidth() const;
    float GetDrawRectHeight() const;
    float GetOffsetX() const { return m_frameOffset.x; }
    float GetOffsetY() const { return m_frameOffset.y; }
    void SetRotationCenter(float x, float y);
    // These replace or return the object's own vectors and rectangle; the
    // object keeps a reference to what it is given. What they return is the
    // object's live one: changes to it move the object and the object's
    // changes show in it, and a holder may retain it past the object.
    void SetRotationCenter(ZBRVector2* pivot);
    ZBRVector2* GetRotationCenter() const;
    void SetObjectLocation(ZBRVector2* position);
    ZBRVector2* GetObjectLocation() const;
    void SetDrawRect(ZBRRectangle* rect);
    ZBRRectangle* GetDrawRect() const;

    // ---- Scale and rotation ----
    virtual void SetScalingFactor(float scale);
    float GetScaleFromCenter() override { return m_centreScale; }
    virtual void SetScaleX(float scale) { m_xScale = scale; }
    virtual void SetScaleY(float scale) { m_yScale = scale; }
    void SetScaleFromCenter(float scale) override;
    void SetYScaleFromCenter(float scale) override;
    void SetXScaleFromCenter(float scale) override;
    float GetXScale() override { return m_xScale; }
    float GetYScale() override { return m_yScale; }
    float GetScale() override { return (m_xScale + m_yScale) / 2; }
    void SetRotation(float degrees) override { m_rotation = degrees; }
    float GetRotation() override { return m_rotation; }
    // Extra rotation about the x or y axis, applied by PreDraw.
    virtual void RotateAboutAxis(float degrees, ZBRRotationAxes axis);

    // ---- Colour and visibility ----
    void SetColor(float r, float g, float b, float a) override;
    void SetColorWith(float r, float g, float b);
    void SetAlpha(float a) override { m_alpha = a; }
    float GetAlpha() const { return m_alpha; }
    // The colour last given to SetColor or SetColorWith.
    engine::Color4F GetColor() override { return m_colour; }
    void SetVisible(bool visible) override { m_visible = visible; }
    virtual bool IsVisible() { return m_visible; }
    int GetMaxFrames() override { return static_cast<int>(m_endFrame); }
    void SetAnimReverse(bool reverse) override { m_reverse = reverse; }
    void SetAnimated(bool animated) override { m_animated = animated; }
    virtual bool IsAnimated() { return m_animated; }
    void SetObjectLayer(float layer) { setObjectLayer(layer); }

    // ---- Drag ----
    // Stops the drag of any other object, then records this one's centre as
    // the point to glide back to.
    void StartDrag();
    // Glides back to the drag start (a tenth of the way per frame).
    void StopDrag();

    // ---- Motion tweens ----
    // Nothing changes when the cache holds no tween of that name.
    void PlayMotionTweenWithName(const std::string& name, int loopCount);
    // Starts with the centre at (x, y) and moves relative to it.
    void PlayMotionTweenWithName(const std::string& name, int loopCount, float x, float y);
    // From the current centre; the flag is not used.
    void PlayMotionTweenWithName(const std::string& name, int loopCount, bool flag);
    void StopMotionTween();
    void PauseMotionTween() { m_motionPaused = true; }
    void ResumeMotionTween() { m_motionPaused = false; }
    bool IsMotionTweening() const { return m_motionPlaying; }

    void Destroy() override { release(); }

protected:
    // The sheet frame shown now (null in grid mode), and the offset at which
    // the drawn rectangle sits in the frame box: for drawables that crop
    // their frame (meters).
    ZBRSpriteFrame* GetCurrentSpriteFrame() const { return m_spriteFrame; }
    void SetDrawOffset(float x, float y) { m_frameOffset = engine::Point{x, y}; }

    // The textured quad of Draw, with every argument Draw computed; sprites
    // drawn through another program or texture (masks) replace it.
    virtual void DrawQuad(ZBRGLTexture& quad, const ZBRRectangle* source, const ZBRVector2* position,
                          float scaleX, float scaleY, bool flipX, bool flipY, float alpha, bool skew,
                          ZBRSkewParams skewParams, bool rotated, engine::Color4F colour);

private:
    void UpdateSourceRect();
    void MotionStep();
    void SetSpriteAnimation(ZBRSpriteAnimation* animation);
    void ReleaseMotionTween();
    bool ShowsSheet() const { return m_spriteAnimation != nullptr; }

    float m_maskLeft = 0, m_maskBottom = 0, m_maskRight = 0, m_maskTop = 0;
    bool m_reverse = false;
    bool m_animated = false;
    bool m_visible = true;
    bool m_paused = false;
    bool m_flipHorizontal = false;
    bool m_flipVertical = false;
    bool m_skewEnabled = false;
    bool m_rotatedFrame = false;
    bool m_motionPaused = false;
    bool m_motionPlaying = false;
    int m_shownFrame = -1;
    int m_firstFrame = 0;
    int m_framesPerRow = 1;
    int m_depth = 1;
    int m_loopsPlayed = 0;
    int m_loopCount = -1;
    int m_motionLoopCount = 0;
    int m_motionLoopsPlayed = 0;
    int m_motionFrame = 0;
    float m_alpha = 1;
    float m_red = 1, m_green = 1, m_blue = 1;
    float m_rotation = 0;
    float m_currentFrame = 0;
    float m_endFrame = 1;
    float m_animationSpeed = 0;
    float m_baseX = 0, m_baseY = 0;
    float m_xScale = 1, m_yScale = 1;
    float m_motionOffsetX = 0, m_motionOffsetY = 0;
    float m_motionBaseRotation = 0;
    float m_centreScale = 1;
    engine::Point m_frameOffset;
    engine::Point m_touchMargins;
    // Rows of sprites are made by the thousand, so the pivot, position and
    // source rectangle live in the object itself until a caller asks for
    // (or hands in) a shared one; the pointers always name the one in use.
    ZBRVector2 m_ownPivot;
    ZBRVector2 m_ownPosition;
    ZBRRectangle m_ownSource;
    mutable ZBRVector2* m_pivot = &m_ownPivot;
    mutable ZBRVector2* m_position = &m_ownPosition;
    mutable ZBRRectangle* m_source = &m_ownSource;
    engine::Point m_drawPosition;
    engine::Point m_pivotOffset;
    engine::Size m_frameBox;
    engine::Rect m_scaledSource;
    // What DrawQuad is handed, made at the first drawing: most rows of a long
    // list are made and thrown away without being drawn.
    std::optional<ZBRRectangle> m_quadSource;
    std::optional<ZBRVector2> m_quadPosition;
    ZBRMotionTween* m_motionTween = nullptr;
    ZBRSkewParams m_skewParams;
    ZBRSpriteAnimation* m_spriteAnimation = nullptr;
    // Belongs to the sprite animation.
    ZBRSpriteFrame* m_spriteFrame = nullptr;
    ZBRTexture2D* m_texture = nullptr;
    engine::Color4F m_colour{1, 1, 1, 1};
    float m_axisAngle = 0;
    ZBRRotationAxes m_axis = kRotationAxisNone;
};
#pragma GCC diagnostic pop

}  // namespace zobrin
