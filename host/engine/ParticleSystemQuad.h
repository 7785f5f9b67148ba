// The engine's quad particle system: a node that emits textured, coloured
// quads from a particle definition (the engine's property-list format, read
// through the SAX parser), moves them in gravity or radius mode over their
// life and draws them under the current matrix, one quad slot per particle.
// Random draws come from the C library's rand(), so a run is repeatable from
// the seed given to srand(). The system holds one reference to its texture.
// Main thread only.
#pragma once

#include "engine/Object.h"
#include "engine/Texture2D.h"
#include "engine/Types.h"
#include "gl/GL.h"

#include <string>
#include <vector>

namespace engine {

class ParticleSystemQuad;

// One living particle (positions in the system's own space, angles in degrees
// except the radius mode's running angle).
struct QuadParticle {
    Point position;
    Point direction;
    float radialAccel = 0;
    float tangentialAccel = 0;
    float angle = 0;
    float degreesPerSecond = 0;
    float radius = 0;
    float deltaRadius = 0;
    Color4F color;
    Color4F deltaColor;
    // The draws of the end colour's variance, kept for course changes.
    Color4F endVariance;
    float size = 0;
    float deltaSize = 0;
    float rotation = 0;
    float deltaRotation = 0;
    float timeToLive = 0;
};

namespace hosttest {
// Test hook (engine/ParticleSystemProbe.h).
const std::vector<QuadParticle>& livingParticles(const ParticleSystemQuad& system);
}  // namespace hosttest

class ParticleSystemQuad : public Object {
public:
    // Autoreleased; null (logged) when the file cannot be read or parsed, or
    // defines no particles. The texture is "textureFileName" (next to the
    // file, else as named), or else the embedded "textureImageData"; a
    // definition whose texture cannot be had still runs and draws untextured.
    static ParticleSystemQuad* create(const std::string& plistFile);
    ~ParticleSystemQuad() override;

    // Emission starts again from the beginning; living particles are dropped.
    void resetSystem();
    // No more particles are emitted; living ones live out their life.
    void stopSystem();
    bool isActive() const { return m_active; }
    // Emits for and advances every particle by the time, in seconds.
    void update(float seconds);

    void setPosition(Point position) { m_position = position; }
    Point getPosition() const { return m_position; }
    // A particle node has no extent of its own.
    Size getContentSize() const { return Size(); }
    void setScale(float scale) { m_scaleX = m_scaleY = scale; }
    void setScaleX(float scale) { m_scaleX = scale; }
    void setScaleY(float scale) { m_scaleY = scale; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    // Degrees of the emission direction (counter-clockwise from +x).
    void setAngle(float degrees) { m_angle = degrees; }
    float getAngle() const { return m_angle; }

    Color4F getStartColor() const { return m_startColor; }
    Color4F getEndColor() const { return m_endColor; }
    // Particles emitted from now on end at this colour (plus their variance),
    // and so do living ones: they change course to reach it when their life ends.
    void setEndColor(Color4F colour);

    Texture2D* getTexture() const { return m_texture; }
    // Retains the new texture; every quad slot shows the whole texture again.
    void setTexture(Texture2D* texture);
    // The part of the texture, in pixels, that quad slot `index` shows. Slots
    // at or past the total are ignored.
    void setTextureRectForQuad(unsigned index, Rect pixels);

    unsigned getTotalParticles() const { return static_cast<unsigned>(m_slots.size()); }
    unsigned getParticleCount() const { return static_cast<unsigned>(m_particles.size()); }
    // Seconds of emission; -1 emits until stopped.
    float getDuration() const { return m_duration; }

    // Draws the living particles, translated to the position and scaled,
    // with the definition's blend function; nothing when none lives.
    void visit();

private:
    friend const std::vector<QuadParticle>& hosttest::livingParticles(const ParticleSystemQuad& system);
    ParticleSystemQuad() = default;
    bool initWithDefinition(const std::string& plistFile);
    void addParticle();

    enum class Mode { Gravity, Radius };
    Mode m_mode = Mode::Gravity;
    bool m_active = true;
    float m_duration = -1;
    float m_elapsed = 0;
    float m_emitCounter = 0;
    float m_emissionRate = 0;
    Point m_position;
    float m_scaleX = 1, m_scaleY = 1;
    float m_angle = 0, m_angleVar = 0;
    float m_life = 0, m_lifeVar = 0;
    Point m_sourcePosition, m_positionVar;
    float m_startSize = 0, m_startSizeVar = 0, m_endSize = 0, m_endSizeVar = 0;
    float m_startSpin = 0, m_startSpinVar = 0, m_endSpin = 0, m_endSpinVar = 0;
    Color4F m_startColor, m_startColorVar, m_endColor, m_endColorVar;
    // Gravity mode.
    Point m_gravity;
    float m_speed = 0, m_speedVar = 0;
    float m_radialAccel = 0, m_radialAccelVar = 0, m_tangentialAccel = 0, m_tangentialAccelVar = 0;
    // Radius mode.
    float m_startRadius = 0, m_startRadiusVar = 0, m_endRadius = 0;
    float m_rotatePerSecond = 0, m_rotatePerSecondVar = 0;
    gl::GLenum m_blendSource = gl::kOne;
    gl::GLenum m_blendDestination = gl::kOneMinusSrcAlpha;
    Texture2D* m_texture = nullptr;
    // The texture rectangle of each quad slot, in pixels.
    std::vector<Rect> m_slots;
    std::vector<QuadParticle> m_particles;
    // Drawing buffers, kept between frames.
    std::vector<float> m_positions, m_colours, m_texCoords;
};

}  // namespace engine
