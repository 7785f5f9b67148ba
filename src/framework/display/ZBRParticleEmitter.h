// An engine quad particle system taking part in the framework's display lists
// as an ordinary drawable: created from "<name>.plist", drawn inside the
// drawable's transform, with scale, angle, activity, pause, auto fade and
// particle frames taken from a framework sprite sheet. It holds one reference
// to its particle system and one use of its custom sheet's texture.
// Main thread only.
#pragma once

#include "engine/ParticleSystemQuad.h"
#include "engine/String.h"
#include "framework/display/ZBRBasicObject.h"

#include <cstdint>
#include <string>

namespace zobrin {

class ZBRParticleEmitter : public ZBRBasicObject {
public:
    // Creates the particle system from "<name>.plist" and places the emitter
    // at (100, 100). A definition that cannot be read leaves the emitter
    // without a particle system (reported): it then draws and emits nothing.
    explicit ZBRParticleEmitter(engine::String* name);
    // The same without placing the emitter; the flag is not used.
    ZBRParticleEmitter(engine::String* name, bool unused);
    // Gives back the custom sheet's texture use.
    ~ZBRParticleEmitter() override;

    // Keeps the drawable's own quad from drawing.
    void PreDraw() override;
    // Follows the parallax zoom, applies the auto fade and draws the particles.
    void PostDraw() override;
    void SetScalingFactor(float factor) override;
    void SetScaleX(float scale) override;
    void SetScaleY(float scale) override;
    // Alpha 1 or 0; the particles go on either way.
    void SetVisible(bool visible) override;

    virtual engine::ParticleSystemQuad* getParticleSystem() { return m_particleSystem; }
    // Retains the new system and releases the old one.
    virtual void setParticleSystem(engine::ParticleSystemQuad* system);
    virtual bool getActive() { return m_active; }

    // The drawable's position, with the particles' source on it.
    void SetPosition(float x, float y);
    // On: emission restarts from the beginning; off: emission stops.
    void setActive(bool on);
    void stopParticleEmitter();
    // A paused emitter ignores updates but still draws its particles.
    void SetPausedState(bool paused) { m_paused = paused; }
    bool getPausedState() const { return m_paused; }
    void updateWithDelta(float seconds);
    // The value taken as seconds.
    void Update(int64_t time);
    void SetAngle(float degrees);
    // Sets the object layer to 1, whatever the number.
    void setLayer(int layer);
    // From now on every particle fades out over its life; there is no way back.
    void EnableAutoFade() { m_autoFade = true; }
    // Gives the particle system the sheet's texture; consecutive quad slots
    // show the sheet animation's frames in turn.
    void LoadCustomTexture(const std::string& sheetName);
    const std::string& getCustomTextureName() const { return m_customTextureName; }

private:
    void Create(engine::String* name);

    std::string m_customTextureName;
    bool m_paused = false;
    bool m_autoFade = false;
    engine::ParticleSystemQuad* m_particleSystem = nullptr;
    bool m_active = false;
};

}  // namespace zobrin
