// The engine's audio engine: one background music track and any number of
// sound effects, addressed by the ids that playEffect returns. This stand-in
// plays nothing; it keeps the state a player would have and records every call
// (see audio/AudioRecorder.h, for tests and the desktop host).
#pragma once

#include <string>

namespace engine {

class AudioEngine {
public:
    static AudioEngine& getInstance();

    // Replaces whatever music was playing.
    void playBackgroundMusic(const std::string& path, bool loop);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void stopBackgroundMusic();
    // Stops and, with releaseData, lets go of the track's data (recorded as
    // "stopBackgroundMusicReleaseData"; the track is forgotten).
    void stopBackgroundMusic(bool releaseData);
    bool isBackgroundMusicPlaying() const;

    // Loads the effect's data ahead of its first play (recorded; nothing plays).
    void preloadEffect(const std::string& path);
    // Returns the new effect's id: increasing, never 0 (0 means "no effect").
    unsigned int playEffect(const std::string& path, bool loop);
    // Unknown or stopped ids are ignored.
    void pauseEffect(unsigned int effectId);
    void resumeEffect(unsigned int effectId);
    void stopEffect(unsigned int effectId);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();

    // Volumes from 0 to 1; values outside are clamped.
    float getBackgroundMusicVolume() const;
    void setBackgroundMusicVolume(float volume);
    float getEffectsVolume() const;
    void setEffectsVolume(float volume);

private:
    AudioEngine() = default;
};

}  // namespace engine
