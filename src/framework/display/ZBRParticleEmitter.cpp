/*
 * Wraps an engine particle system in a framework drawable, forwarding scale, activity and time to
 * it. PreDraw hides the drawable's own quad and PostDraw visits the particle system in its place.
 * Since the system may be missing after a failed load, the methods test the pointer before using
 * it, while state kept in the drawable is still updated. A custom sheet can replace the particle
 * texture, with its use recorded by name until the next sheet or destruction.
 */
#include "framework/display/ZBRParticleEmitter.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ErrorReporter.h"
#include "framework/display/ZBRRectangle.h"
#include "framework/display/ZBRSpriteFrameCache.h"
#include "framework/display/ZBRTextureCache.h"

namespace zobrin {

ZBRParticleEmitter::ZBRParticleEmitter(engine::String* name) {
    Create(name);
    // Comes after Create so that the new particle system is placed too, not just the drawable.
    SetPosition(100, 100);
}

ZBRParticleEmitter::ZBRParticleEmitter(engine::String* name, bool) {
    Create(name);
}

void ZBRParticleEmitter::Create(engine::String* name) {
    // A null name is treated as empty, which makes the file name ".plist".
    std::string file = (name ? name->getString() : std::string()) + ".plist";
    setParticleSystem(engine::ParticleSystemQuad::create(file));
    if (!m_particleSystem) {
        zobrin::ErrorReporter::ReportFramework("File Unavailable", "Particle file " + file + " unavailable");
    }
    m_customTextureName.clear();
}

ZBRParticleEmitter::~ZBRParticleEmitter() {
    if (!m_customTextureName.empty()) ZBRTextureCache::UnloadTexture(m_customTextureName);
    engine::safeRelease(m_particleSystem);
}

void ZBRParticleEmitter::setParticleSystem(engine::ParticleSystemQuad* system) {
    engine::assignRetained(m_particleSystem, system);
}

void ZBRParticleEmitter::SetPosition(float x, float y) {
    ZBRBasicObject::SetPosition(x, y);
    if (!m_particleSystem) return;
    engine::Size size = m_particleSystem->getContentSize();
    // The system sits at half its own content size within the drawable: a 200 by 100 system goes
    // to (100, 50), whatever x and y are.
    m_particleSystem->setPosition(engine::Point{size.width / 2, size.height / 2});
}

void ZBRParticleEmitter::setActive(bool on) {
    m_active = on;
    if (!m_particleSystem) return;
    if (on) {
        m_particleSystem->resetSystem();
    } else {
        m_particleSystem->stopSystem();
    }
}

void ZBRParticleEmitter::stopParticleEmitter() {
    // Leaves m_active as it was, unlike setActive(false).
    if (m_particleSystem) m_particleSystem->stopSystem();
}

void ZBRParticleEmitter::updateWithDelta(float seconds) {
    if (!m_paused && m_particleSystem) m_particleSystem->update(seconds);
}

void ZBRParticleEmitter::Update(int64_t time) {
    updateWithDelta(static_cast<float>(time));
}

void ZBRParticleEmitter::SetScalingFactor(float factor) {
    ZBRBasicObject::SetScalingFactor(factor);
    if (m_particleSystem) m_particleSystem->setScale(factor);
}

void ZBRParticleEmitter::SetScaleX(float scale) {
    ZBRBasicObject::SetScaleX(scale);
    if (m_particleSystem) m_particleSystem->setScaleX(scale);
}

void ZBRParticleEmitter::SetScaleY(float scale) {
    ZBRBasicObject::SetScaleY(scale);
    if (m_particleSystem) m_particleSystem->setScaleY(scale);
}

void ZBRParticleEmitter::SetAngle(float degrees) {
    if (m_particleSystem) m_particleSystem->setAngle(degrees);
}

void ZBRParticleEmitter::SetVisible(bool visible) {
    // Works through alpha because PreDraw switches the base visibility flag off at each draw,
    // whatever was set here.
    SetAlpha(visible ? 1 : 0);
}

void ZBRParticleEmitter::setLayer(int) {
    // A layer other than 0 makes PostDraw apply the screen zoom.
    setObjectLayer(1);
}

// The base call is qualified on purpose: a plain SetVisible(false) would reach this class's
// override and set the alpha to 0 instead.
void ZBRParticleEmitter::PreDraw() {
    // Nor is the inherited rotation about the x or y axis applied.
    ZBRBasicObject::SetVisible(false);
}

void ZBRParticleEmitter::PostDraw() {
    if (!m_particleSystem) return;
    if (getObjectLayer() != 0) {
        // Computed afresh from the drawable's scale at each draw, so the zoom does not build up:
        // scale 1.5 at zoom 2 gives 3 every time. On layer 0 the system keeps the scale last given
        // by the setters.
        float zoom = EngineUtils::GetInstance()->getScreenZoomFactor();
        m_particleSystem->setScaleX(GetXScale() * zoom);
        m_particleSystem->setScaleY(GetYScale() * zoom);
    }
    if (m_autoFade) m_particleSystem->setEndColor(engine::Color4F{1, 1, 1, 0});
    m_particleSystem->visit();
    // Visiting the system can change the blend state, so alpha blending is turned on again for
    // whatever is drawn next.
    engine::Director::getInstance().setAlphaBlending(true);
}

void ZBRParticleEmitter::LoadCustomTexture(const std::string& sheetName) {
    // A second sheet gives back the first one's texture use: the destructor
    // gives back only one.
    if (!m_customTextureName.empty()) ZBRTextureCache::UnloadTexture(m_customTextureName);
    m_customTextureName = sheetName;
    ZBRTexture2D* texture = ZBRTextureCache::LoadTexture(sheetName, false, "png", false);
    ZBRSpriteFrameCache::LoadSpriteFramesFromFile(sheetName, false);
    ZBRSpriteAnimation* animation = ZBRSpriteFrameCache::SpriteAnimationByName(sheetName);
    // The sheet name is already recorded, so its texture use is given back later even without a
    // particle system.
    if (!m_particleSystem) return;
    m_particleSystem->setTexture(texture ? texture->getTexture() : nullptr);
    if (!animation) return;
    const unsigned total = m_particleSystem->getTotalParticles();
    const int count = animation->count();
    // Frame i goes to slots i, i + count, i + 2 * count and so on: with 4 frames and 10 particles,
    // frame 0 fills slots 0, 4 and 8, and frame 3 fills 3 and 7. An animation with no frames skips
    // the outer loop, so the inner one never runs with a step of 0.
    for (int i = 0; i < count; ++i) {
        const ZBRRectangle* rect = animation->FrameAtIndex(i)->getRect();
        // The sheet's rectangles are in points, the texture in pixels.
        engine::Rect pixels{{rect->x * 2, rect->y * 2}, {rect->width * 2, rect->height * 2}};
        for (unsigned slot = static_cast<unsigned>(i); slot < total; slot += static_cast<unsigned>(count))
            m_particleSystem->setTextureRectForQuad(slot, pixels);
    }
}

}  // namespace zobrin
