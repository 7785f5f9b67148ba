// The audio engine stand-in: background music, effects with their ids and state, and
// volumes.
#include "audio/AudioEngine.h"
#include "audio/AudioRecorder.h"

#include <gtest/gtest.h>

using engine::AudioEngine;
using engine::hosttest::AudioPlayState;

namespace {
// Drives the shared AudioEngine through music, effect and volume calls, then reads the outcome
// back through the engine's getters and the hosttest functions. Those functions expose the current
// state and an ordered log of the calls made. The engine is a single instance that outlives each
// test, so SetUp resets it first; without that, log sizes and effect ids would depend on which
// tests ran before.
class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override { engine::hosttest::resetAudio(); }
    AudioEngine& audio = AudioEngine::getInstance();
};
}  // namespace

TEST_F(AudioEngineTest, MusicPlayPauseResumeStopAndReplace) {
    audio.playBackgroundMusic("lobby.mp3", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(engine::hosttest::backgroundMusic().state, AudioPlayState::Paused);
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    // Playing while other music is still playing replaces it: the path and loop flag now describe
    // the new track alone.
    audio.playBackgroundMusic("room.mp3", false);
    EXPECT_EQ(engine::hosttest::backgroundMusic().path, "room.mp3");
    EXPECT_FALSE(engine::hosttest::backgroundMusic().loop);
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    // Resuming stopped music does not start it again.
    audio.resumeBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());

    auto calls = engine::hosttest::audioCalls();
    // Six entries: play, pause, resume, play, stop, resume. The isBackgroundMusicPlaying queries
    // leave no entry, while the last resume is logged although it changed nothing.
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[0].action, "playBackgroundMusic");
    EXPECT_EQ(calls[0].path, "lobby.mp3");
    EXPECT_TRUE(calls[0].loop);
    EXPECT_EQ(calls[1].action, "pauseBackgroundMusic");
    EXPECT_EQ(calls[3].path, "room.mp3");
    EXPECT_EQ(calls[4].action, "stopBackgroundMusic");
}

TEST_F(AudioEngineTest, EffectsHaveIncreasingIdsAndOwnState) {
    unsigned int a = audio.playEffect("click.wav", false);
    unsigned int b = audio.playEffect("spin.wav", true);
    EXPECT_EQ(a, 1u);
    EXPECT_GT(b, a);
    audio.pauseEffect(b);
    EXPECT_EQ(engine::hosttest::effect(b).state, AudioPlayState::Paused);
    EXPECT_EQ(engine::hosttest::effect(a).state, AudioPlayState::Playing);
    audio.resumeEffect(b);
    audio.stopEffect(a);
    EXPECT_EQ(engine::hosttest::effect(a).state, AudioPlayState::Stopped);
    EXPECT_EQ(engine::hosttest::effect(b).state, AudioPlayState::Playing);
    EXPECT_TRUE(engine::hosttest::effect(b).loop);
    // Unknown ids are recorded but change nothing.
    audio.stopEffect(999);
    // Looking up an id that was never handed out yields a record with an empty path.
    EXPECT_EQ(engine::hosttest::effect(999).path, "");
    audio.pauseAllEffects();
    EXPECT_EQ(engine::hosttest::effect(b).state, AudioPlayState::Paused);
    // Pausing all effects leaves a stopped one stopped, so the resume that follows cannot bring it
    // back.
    EXPECT_EQ(engine::hosttest::effect(a).state, AudioPlayState::Stopped);
    audio.resumeAllEffects();
    audio.stopAllEffects();
    EXPECT_EQ(engine::hosttest::effect(b).state, AudioPlayState::Stopped);

    auto calls = engine::hosttest::audioCalls();
    // Indexes run in call order: two plays (0, 1), pause and resume of b (2, 3), stop a (4), stop
    // 999 (5), then the three calls for all effects (6 to 8).
    ASSERT_EQ(calls.size(), 9u);
    EXPECT_EQ(calls[1].action, "playEffect");
    EXPECT_EQ(calls[1].effectId, b);
    EXPECT_EQ(calls[5].action, "stopEffect");
    EXPECT_EQ(calls[5].effectId, 999u);
}

TEST_F(AudioEngineTest, VolumesAreClampedAndResetRestoresThem) {
    audio.setBackgroundMusicVolume(0.25f);
    audio.setEffectsVolume(3.0f);
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 1.0f);
    audio.setEffectsVolume(-1.0f);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.0f);
    // The log holds the clamped volume, 0, and not the -1 that was passed in.
    EXPECT_FLOAT_EQ(engine::hosttest::audioCalls().back().volume, 0.0f);

    audio.playEffect("x.wav", false);
    engine::hosttest::resetAudio();
    EXPECT_TRUE(engine::hosttest::audioCalls().empty());
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 1.0f);
    // The reset also restarts numbering, so the next effect gets id 1 again although "x.wav" had
    // already used it.
    EXPECT_EQ(audio.playEffect("y.wav", false), 1u);
}
