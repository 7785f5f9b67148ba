// The coin trail of one welcome reward: a few coin sprites that start around
// and below y = 0 and fly to one HUD counter, shrinking as they near it. When
// the last coin arrives the trail tells the welcome bonus screen (its
// class-wide collected flag, and "PARTICLE_SYSTEM_FINISHED"). The screen owns
// its tracers and drives them from its own update and draw; a tracer owns its
// particles. Several properties are kept for their accessors only.
#pragma once

#include "engine/Types.h"
#include "rewards/welcome/WelcomeBonus.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zobrin {
class ZBRBasicObject;
}

namespace whitelabel {

class WelcomeBonus::TrailTracer {
public:
    static constexpr const char* kFinishedNotification = "PARTICLE_SYSTEM_FINISHED";
    static constexpr const char* kParticleType = "CoinParticle";
    // Start positions, by particle index.
    static constexpr int kStartPositionCount = 22;
    static const engine::Point kStartPositions[kStartPositionCount];

    TrailTracer() = default;
    virtual ~TrailTracer();
    TrailTracer(const TrailTracer&) = delete;
    TrailTracer& operator=(const TrailTracer&) = delete;

    virtual int32_t getMinParticles() { return minParticles; }
    virtual void setMinParticles(int32_t value) { minParticles = value; }
    virtual int32_t getMaxParticles() { return maxParticles; }
    virtual void setMaxParticles(int32_t value) { maxParticles = value; }
    virtual float getMinScale() { return minScale; }
    virtual void setMinScale(float value) { minScale = value; }
    virtual float getMaxScale() { return maxScale; }
    virtual void setMaxScale(float value) { maxScale = value; }
    virtual bool getIsReducing() { return isReducing; }
    virtual void setIsReducing(bool value) { isReducing = value; }
    virtual int32_t getSpawnRate() { return spawnRate; }
    virtual void setSpawnRate(int32_t value) { spawnRate = value; }
    virtual int32_t getDuration() { return duration; }
    virtual void setDuration(int32_t value) { duration = value; }
    virtual int32_t getLifeSpan() { return lifeSpan; }
    virtual void setLifeSpan(int32_t value) { lifeSpan = value; }
    virtual int32_t getLiveParticles() { return liveParticles; }
    virtual void setLiveParticles(int32_t value) { liveParticles = value; }
    virtual int32_t getMinDelay() { return minDelay; }
    virtual void setMinDelay(int32_t value) { minDelay = value; }
    virtual int32_t getMaxDelay() { return maxDelay; }
    virtual void setMaxDelay(int32_t value) { maxDelay = value; }
    virtual std::string getFrameName() { return frameName; }
    virtual void setFrameName(std::string value) { frameName = std::move(value); }
    virtual bool getIsAnim() { return isAnim; }
    virtual void setIsAnim(bool value) { isAnim = value; }
    virtual float getAnimSpeed() { return animSpeed; }
    virtual void setAnimSpeed(float value) { animSpeed = value; }
    virtual engine::Point getEndPos() { return endPos; }
    virtual void setEndPos(engine::Point value) { endPos = value; }
    virtual int32_t getVelocity() { return velocity; }
    virtual void setVelocity(int32_t value) { velocity = value; }
    virtual engine::Rect getSafeArea() { return safeArea; }
    virtual void setSafeArea(engine::Rect value) { safeArea = value; }
    virtual float getRotation() { return rotation; }
    virtual void setRotation(float value) { rotation = value; }

    // Creates `minParticles` coins at their start positions (at most one per
    // start position: there are no more places to start from).
    void InitialiseSystem();
    void PlayAnimation() { isPlaying = true; }
    bool IsPlaying() const { return isPlaying; }
    // One step of every flying coin; nothing while idle.
    void Update();
    void Draw();
    const std::vector<zobrin::ZBRBasicObject*>& GetParticles() const { return particles; }

private:
    void ReleaseParticles();

    std::vector<zobrin::ZBRBasicObject*> particles;
    bool isPlaying = false;
    int32_t minParticles = 1;
    int32_t maxParticles = 1;
    float minScale = 1.0f;
    float maxScale = 1.0f;
    bool isReducing = false;
    int32_t spawnRate = 1;
    int32_t duration = 180;
    int32_t lifeSpan = 1;
    int32_t liveParticles = 0;
    int32_t minDelay = 0;
    int32_t maxDelay = 0;
    std::string frameName;
    bool isAnim = false;
    float animSpeed = 0.5f;
    engine::Point endPos{0, 0};
    int32_t velocity = 1;
    engine::Rect safeArea{{0, 0}, {0, 0}};
    float rotation = 0;
};

}  // namespace whitelabel
