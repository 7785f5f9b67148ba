#include "rewards/welcome/WelcomeBonusTrailTracer.h"

#include "framework/core/ZBRNotificationCenter.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/display/ZBRTextureCache.h"

#include <algorithm>
#include <cmath>

namespace whitelabel {

const engine::Point WelcomeBonus::TrailTracer::kStartPositions[kStartPositionCount] = {
    {10, -80},   {300, -10}, {500, -5},   {640, -180}, {580, 10},   {1200, 5},  {180, -200}, {224, -83},
    {900, -120}, {737, -17}, {60, -17},   {937, -80},  {821, -117}, {899, -19}, {21, -11},   {-33, -74},
    {-17, -116}, {194, -16}, {246, -246}, {418, -164}, {977, -133}, {1500, 12}};

WelcomeBonus::TrailTracer::~TrailTracer() {
    ReleaseParticles();
}

void WelcomeBonus::TrailTracer::ReleaseParticles() {
    for (zobrin::ZBRBasicObject* particle : particles) particle->release();
    particles.clear();
}

void WelcomeBonus::TrailTracer::InitialiseSystem() {
    ReleaseParticles();
    const int32_t count = std::max<int32_t>(0, std::min<int32_t>(minParticles, kStartPositionCount));
    liveParticles = count;
    for (int32_t i = 0; i < count; ++i) {
        auto* particle = new zobrin::ZBRBasicObject();
        if (isAnim)
            particle->PlayAnimationWithName(frameName, animSpeed);
        else
            particle->LoadFrameWithName(frameName);
        if (engine::String* texture = particle->GetTextureName())
            particle->SetTexture(zobrin::ZBRTextureCache::GetTextureWithName(texture));
        particle->setName(std::string(kParticleType) + std::to_string(i));
        particle->setType(kParticleType);
        particle->SetCenter(kStartPositions[i].x, kStartPositions[i].y);
        const int frames = particle->GetMaxFrames();
        particle->SetFrame(frames > 0 ? i % frames : i);
        particle->SetRotation(-90);
        particles.push_back(particle);
    }
}

namespace {

// A coordinate already at its end does not move: stepping it away (and back
// the next frame) kept a coin level with or beside its counter from ever
// arriving, and the trail from ever finishing.
float SignOf(float delta) {
    return delta < 0 ? -1.0f : delta > 0 ? 1.0f : 0.0f;
}

// The new coordinate, held at the end when the step would pass it.
float StepTowards(float delta, float next, float end) {
    if ((delta < 0 && next < end) || (delta > 0 && next > end)) return end;
    return next;
}

}  // namespace

void WelcomeBonus::TrailTracer::Update() {
    if (!isPlaying) return;
    for (int32_t i = 0; i < liveParticles && i < static_cast<int32_t>(particles.size()); ++i) {
        zobrin::ZBRBasicObject* particle = particles[i];
        const float x = particle->GetCenterX();
        const float y = particle->GetCenterY();
        const float dx = endPos.x - x;
        const float dy = endPos.y - y;
        if (dx == 0 && dy == 0) {
            // Arrived. The coin that moves into this place waits for the next frame.
            particles.erase(particles.begin() + i);
            particle->release();
            --liveParticles;
            continue;
        }
        float scale = endPos.y != 0 ? maxScale - y / endPos.y : maxScale;
        if (scale < minScale) scale = minScale;
        particle->SetScaleFromCenter(scale);
        const float ratio = dy > 0 ? std::fabs(dx / dy) : 1.0f;
        const float nextX = x + ratio * static_cast<float>(velocity) * SignOf(dx);
        const float nextY = y + static_cast<float>(velocity) * SignOf(dy);
        particle->SetCenter(StepTowards(dx, nextX, endPos.x), StepTowards(dy, nextY, endPos.y));
    }
    if (liveParticles > 0) return;
    isPlaying = false;
    WelcomeBonus::_collectedCoins = true;
    // Not unique: every trail's post must arrive.
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(kFinishedNotification, false);
}

void WelcomeBonus::TrailTracer::Draw() {
    if (!isPlaying) return;
    for (int32_t i = 0; i < liveParticles && i < static_cast<int32_t>(particles.size()); ++i)
        particles[i]->Draw();
}

}  // namespace whitelabel
