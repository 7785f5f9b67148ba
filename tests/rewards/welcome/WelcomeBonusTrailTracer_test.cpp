// The welcome bonus's coin trail: its defaults, the coins it creates, how they
// move (straight up, sideways, in proportion) and stop at the end, their
// shrinking, the arrival of each, and the one finish notice per trail.
#include "rewards/welcome/WelcomeBonusTrailTracer.h"

#include "framework/core/ZBRNotificationCenter.h"
#include "framework/display/ZBRBasicObject.h"
#include "support/NotificationCatcher.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Trail = whitelabel::WelcomeBonus::TrailTracer;

class WelcomeBonusTrailTracerTest : public ::testing::Test {
protected:
    void SetUp() override {
        whitelabel::WelcomeBonus::_collectedCoins = false;
        zbrtest::NotificationCatcher::DeliverQueued();
    }
    void TearDown() override { whitelabel::WelcomeBonus::_collectedCoins = false; }

    // A playing trail of one coin started at (x, y).
    static void OneCoinAt(Trail& trail, float x, float y, engine::Point end, int velocity) {
        trail.setMinParticles(1);
        trail.setVelocity(velocity);
        trail.setEndPos(end);
        trail.InitialiseSystem();
        trail.GetParticles()[0]->SetCenter(x, y);
        trail.PlayAnimation();
    }
};

TEST_F(WelcomeBonusTrailTracerTest, ANewTrailHasItsDefaultsAndStaysIdle) {
    Trail trail;
    EXPECT_EQ(trail.getMinParticles(), 1);
    EXPECT_EQ(trail.getMaxParticles(), 1);
    EXPECT_EQ(trail.getDuration(), 180);
    EXPECT_EQ(trail.getVelocity(), 1);
    EXPECT_FLOAT_EQ(trail.getAnimSpeed(), 0.5f);
    EXPECT_FALSE(trail.getIsAnim());
    EXPECT_FALSE(trail.IsPlaying());
    trail.InitialiseSystem();
    const float x = trail.GetParticles()[0]->GetCenterX();
    trail.Update();  // idle: nothing moves
    EXPECT_FLOAT_EQ(trail.GetParticles()[0]->GetCenterX(), x);
}

TEST_F(WelcomeBonusTrailTracerTest, FifteenCoinsStartAtTheFirstFifteenPlacesTurnedAQuarter) {
    Trail trail;
    trail.setMinParticles(15);
    trail.InitialiseSystem();
    ASSERT_EQ(trail.GetParticles().size(), 15u);
    EXPECT_EQ(trail.getLiveParticles(), 15);
    for (int i = 0; i < 15; ++i) {
        zobrin::ZBRBasicObject* coin = trail.GetParticles()[i];
        EXPECT_EQ(coin->getName(), "CoinParticle" + std::to_string(i));
        EXPECT_EQ(coin->getType(), "CoinParticle");
        EXPECT_FLOAT_EQ(coin->GetCenterX(), Trail::kStartPositions[i].x) << i;
        EXPECT_FLOAT_EQ(coin->GetCenterY(), Trail::kStartPositions[i].y) << i;
        EXPECT_FLOAT_EQ(coin->GetRotation(), -90);
    }
    // The table has 22 places: a bigger trail gets no coin without one.
    trail.setMinParticles(30);
    trail.InitialiseSystem();
    EXPECT_EQ(trail.GetParticles().size(), 22u);
    EXPECT_EQ(trail.getLiveParticles(), 22);
}

struct Step {
    const char* name;
    float x, y;  // start
    engine::Point end;
    int velocity;
    float nextX, nextY;  // after one update
};

TEST_F(WelcomeBonusTrailTracerTest, ACoinStepsTowardsItsEndAndStopsThere) {
    const Step steps[] = {
        // Straight below the end: the ratio is 0, only y moves.
        {"below", 100, -50, {100, 300}, 8, 100, -42},
        // Both coordinates arrive together: x moves |dx / dy| of the step.
        {"in proportion", 0, 0, {200, 400}, 8, 4, 8},
        {"to the left", 300, 0, {100, 400}, 8, 296, 8},
        // At or above the end's height the ratio is 1.
        {"level", 0, 400, {200, 400}, 8, 8, 400},
        {"above", 0, 410, {200, 400}, 8, 8, 402},
        // A step that would pass the end stops on it.
        {"passing x", 195, 400, {200, 400}, 8, 200, 400},
        {"passing y", 100, 296, {100, 300}, 8, 100, 300},
        // A coordinate on its end stays there while the other one moves.
        {"level, beside", 0, 400, {200, 400}, 8, 8, 400},
        {"above, on x", 200, 420, {200, 400}, 8, 200, 412},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        Trail trail;
        OneCoinAt(trail, step.x, step.y, step.end, step.velocity);
        trail.Update();
        ASSERT_EQ(trail.GetParticles().size(), 1u);
        EXPECT_FLOAT_EQ(trail.GetParticles()[0]->GetCenterX(), step.nextX);
        EXPECT_FLOAT_EQ(trail.GetParticles()[0]->GetCenterY(), step.nextY);
    }
}

TEST_F(WelcomeBonusTrailTracerTest, ACoinShrinksAsItNearsTheCounter) {
    Trail trail;
    trail.setMinScale(0.5f);
    trail.setMaxScale(1.5f);
    OneCoinAt(trail, 100, 0, {100, 300}, 8);
    trail.Update();
    EXPECT_FLOAT_EQ(trail.GetParticles()[0]->GetScaleFromCenter(), 1.5f);
    trail.GetParticles()[0]->SetCenter(100, 240);
    trail.Update();
    EXPECT_FLOAT_EQ(trail.GetParticles()[0]->GetScaleFromCenter(), 1.5f - 240.0f / 300.0f);
    trail.GetParticles()[0]->SetCenter(100, 330);
    trail.Update();
    EXPECT_FLOAT_EQ(trail.GetParticles()[0]->GetScaleFromCenter(), 0.5f);  // held at the minimum
}

TEST_F(WelcomeBonusTrailTracerTest, TheLastCoinToArriveFinishesTheTrailOnce) {
    zbrtest::NotificationCatcher finished(Trail::kFinishedNotification);
    Trail trail;
    trail.setMinParticles(3);
    trail.setVelocity(8);
    trail.setEndPos(engine::Point{0, 300});
    trail.InitialiseSystem();
    trail.PlayAnimation();
    int frames = 0;
    while (trail.IsPlaying() && frames < 2000) {
        trail.Update();
        ++frames;
        EXPECT_EQ(trail.getLiveParticles(), static_cast<int>(trail.GetParticles().size()));
    }
    EXPECT_FALSE(trail.IsPlaying());
    EXPECT_TRUE(trail.GetParticles().empty());
    EXPECT_TRUE(whitelabel::WelcomeBonus::_collectedCoins);
    for (int i = 0; i < 5; ++i) trail.Update();
    zbrtest::NotificationCatcher::DeliverQueued();
    EXPECT_EQ(finished.Count(), 1u);
}

TEST_F(WelcomeBonusTrailTracerTest, ACoinStartedOnItsEndArrivesInTheFirstUpdate) {
    zbrtest::NotificationCatcher finished(Trail::kFinishedNotification);
    Trail trail;
    OneCoinAt(trail, 40, 50, {40, 50}, 8);
    EXPECT_FALSE(whitelabel::WelcomeBonus::_collectedCoins);
    trail.Update();
    EXPECT_TRUE(trail.GetParticles().empty());
    EXPECT_FALSE(trail.IsPlaying());
    zbrtest::NotificationCatcher::DeliverQueued();
    EXPECT_EQ(finished.Count(), 1u);
}

// Counters below or level with the coins' start (no HUD: every end at the
// origin) used to leave coins swinging about their end for ever.
TEST_F(WelcomeBonusTrailTracerTest, CoinsFlyingDownToTheirCounterArriveToo) {
    for (engine::Point end : {engine::Point{0, 0}, engine::Point{40, -100}, engine::Point{1000, -300}}) {
        SCOPED_TRACE(testing::Message() << end.x << "," << end.y);
        Trail trail;
        trail.setMinParticles(15);
        trail.setVelocity(8);
        trail.setEndPos(end);
        trail.InitialiseSystem();
        trail.PlayAnimation();
        for (int frame = 0; frame < 600 && trail.IsPlaying(); ++frame) trail.Update();
        EXPECT_FALSE(trail.IsPlaying());
        EXPECT_TRUE(trail.GetParticles().empty());
    }
}

TEST_F(WelcomeBonusTrailTracerTest, TwoTrailsPostTwoNotices) {
    zbrtest::NotificationCatcher finished(Trail::kFinishedNotification);
    Trail first;
    Trail second;
    OneCoinAt(first, 0, 0, {0, 0}, 8);
    OneCoinAt(second, 5, 5, {5, 5}, 8);
    first.Update();
    second.Update();
    zbrtest::NotificationCatcher::DeliverQueued();
    EXPECT_EQ(finished.Count(), 2u);
}

}  // namespace
