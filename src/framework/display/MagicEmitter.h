// A general emitter of sprite elements with velocity, acceleration, rotation,
// scaling, life time and a random variance per element, keeping a constant
// population while it runs; the base of the coin-collection emitter. It owns
// its elements and holds one use of its sheet's texture; the delegate is not
// owned. Its owner calls Update and Draw once per frame. Random values come
// from the C library's rand(). Main thread only.
#pragma once

#include "engine/Array.h"
#include "engine/Types.h"
#include "framework/display/ZBRBasicObject.h"

#include <cstdint>
#include <memory>
#include <string>

namespace lvb {

class MagicEmiterDelegate {
public:
    // The tag given to StartEmitter.
    virtual void OnTweenComplete(std::string tag) = 0;
    // Expires with the delegate: an emitter that outlives its delegate (a
    // popup closed while its coins still fly) tells nobody.
    std::weak_ptr<const void> GetLifetime() const { return m_lifetime; }

protected:
    MagicEmiterDelegate() = default;
    // A copy is a delegate of its own, with its own lifetime.
    MagicEmiterDelegate(const MagicEmiterDelegate&) {}
    MagicEmiterDelegate& operator=(const MagicEmiterDelegate&) { return *this; }
    ~MagicEmiterDelegate() = default;

private:
    std::shared_ptr<const void> m_lifetime = std::make_shared<char>(0);
};

class MagicEmitterElement : public zobrin::ZBRBasicObject {
public:
    MagicEmitterElement() = default;

    // One frame: moves by the velocity, accelerates, ages, turns and scales
    // (within the minimum and maximum) when scaling is on.
    virtual void Update();

    float velocityX = 0, velocityY = 0;
    float accelerationX = 0, accelerationY = 0;
    int64_t life = 0;
    int64_t age = 0;
    float scaleSpeed = 0;
    // Frames before the element moves and shows.
    float startDelay = 0;
    float rotationSpeed = 0;
    float minimumScale = 0;
    float maximumScale = 1;
    bool scaling = true;
};

class MagicEmitter : public zobrin::ZBRBasicObject {
public:
    // Loads the sheet's texture and frames.
    MagicEmitter(const std::string& sheetName, const std::string& frameName, bool animated,
                 bool randomStartFrame, float animationSpeed);
    // Releases the elements, gives back the texture use and forgets the
    // sheet's animations.
    ~MagicEmitter() override;

    virtual float getVelocityX() { return m_velocityX; }
    virtual void setVelocityX(float value) { m_velocityX = value; }
    virtual float getVelocityY() { return m_velocityY; }
    virtual void setVelocityY(float value) { m_velocityY = value; }
    virtual float getAccelerationX() { return m_accelerationX; }
    virtual void setAccelerationX(float value) { m_accelerationX = value; }
    virtual float getAccelerationY() { return m_accelerationY; }
    virtual void setAccelerationY(float value) { m_accelerationY = value; }
    virtual int64_t getLifeTime() { return m_lifeTime; }
    virtual void setLifeTime(int64_t value) { m_lifeTime = value; }
    virtual float getScaleSpeed() { return m_scaleSpeed; }
    virtual void setScaleSpeed(float value) { m_scaleSpeed = value; }
    virtual float getRotationSpeed() { return m_rotationSpeed; }
    virtual void setRotationSpeed(float value) { m_rotationSpeed = value; }
    virtual float getOrginXVariance() { return m_originXVariance; }
    virtual void setOrginXVariance(float value) { m_originXVariance = value; }
    virtual float getOrginYVariance() { return m_originYVariance; }
    virtual void setOrginYVariance(float value) { m_originYVariance = value; }
    virtual float getVelocityXVariance() { return m_velocityXVariance; }
    virtual void setVelocityXVariance(float value) { m_velocityXVariance = value; }
    virtual float getVelocityYVariance() { return m_velocityYVariance; }
    virtual void setVelocityYVariance(float value) { m_velocityYVariance = value; }
    virtual float getAccelerationXVariance() { return m_accelerationXVariance; }
    virtual void setAccelerationXVariance(float value) { m_accelerationXVariance = value; }
    virtual float getAccelerationYVariance() { return m_accelerationYVariance; }
    virtual void setAccelerationYVariance(float value) { m_accelerationYVariance = value; }
    virtual int64_t getLifeTimeVariance() { return m_lifeTimeVariance; }
    virtual void setLifeTimeVariance(int64_t value) { m_lifeTimeVariance = value; }
    virtual float getScaleSpeedVariance() { return m_scaleSpeedVariance; }
    virtual void setScaleSpeedVariance(float value) { m_scaleSpeedVariance = value; }
    virtual int64_t getStartVariance() { return m_startVariance; }
    virtual void setStartVariance(int64_t value) { m_startVariance = value; }
    virtual float getRotationSpeedVariance() { return m_rotationSpeedVariance; }
    virtual void setRotationSpeedVariance(float value) { m_rotationSpeedVariance = value; }
    virtual float getMinimumScale() { return m_minimumScale; }
    virtual void setMinimumScale(float value) { m_minimumScale = value; }
    virtual float getMaximumScale() { return m_maximumScale; }
    virtual void setMaximumScale(float value) { m_maximumScale = value; }
    virtual int getNumberOfElements() { return m_numberOfElements; }
    virtual void setNumberOfElements(int value) { m_numberOfElements = value; }
    // When false the emitter neither updates nor draws.
    virtual bool getIsVisible() { return m_isVisible; }
    virtual void setIsVisible(bool value) { m_isVisible = value; }

    // A new element, with one reference for the caller.
    virtual MagicEmitterElement* MakeRandomElement();
    virtual void SetOrgin(float x, float y);
    // Stores the delegate and tag, runs, and adds a full population at (x, y).
    virtual void StartEmitter(float x, float y, MagicEmiterDelegate* delegate, const std::string& tag);
    // Nothing moves or draws until started again; the elements stay.
    virtual void StopEmitter();
    // One frame: ages the elements and replaces those whose life is over.
    virtual void Update();
    // Draws the elements whose start delay is over, while running and visible.
    void Draw() override;

    // Tells the delegate (once, and only while it exists) with its tag, then
    // forgets both.
    void TweenCompleted();
    // -1 when rand() is odd, else +1.
    static float RandomSign();
    // One of 0, 0.1, ..., 0.9.
    static float RandomFactor();

    bool isRunning() const { return m_running; }
    engine::Array* getElements() const { return m_elements; }
    engine::Point getOrigin() const { return m_origin; }
    const std::string& getTag() const { return m_tag; }
    MagicEmiterDelegate* getDelegate() const { return m_delegate; }

protected:
    // Adds the element to the array, which keeps it; the caller's reference goes.
    void AddElement(MagicEmitterElement* element);

    MagicEmiterDelegate* m_delegate = nullptr;
    std::weak_ptr<const void> m_delegateLifetime;
    std::string m_tag;
    bool m_running = false;
    engine::Array* m_elements;
    engine::Point m_origin;
    float m_velocityX = 0, m_velocityY = 0;
    float m_accelerationX = 0, m_accelerationY = 0;
    int64_t m_lifeTime = 0;
    float m_scaleSpeed = 0;
    float m_rotationSpeed = 0;
    float m_originXVariance = 0, m_originYVariance = 0;
    float m_velocityXVariance = 0, m_velocityYVariance = 0;
    float m_accelerationXVariance = 0, m_accelerationYVariance = 0;
    int64_t m_lifeTimeVariance = 0;
    float m_scaleSpeedVariance = 0;
    int64_t m_startVariance = 0;
    float m_rotationSpeedVariance = 0;
    float m_minimumScale = 0, m_maximumScale = 0;
    int m_numberOfElements = 0;
    float m_animationSpeed;
    bool m_animated;
    bool m_randomStartFrame;
    std::string m_frameName;
    std::string m_sheetName;
    bool m_isVisible = true;
};

}  // namespace lvb
