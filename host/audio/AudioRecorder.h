// Test and desktop-host hook of the audio stand-in: what was asked of the
// audio engine, in order, and the state it is in. Never used from the
// library's own code.
#pragma once

#include <string>
#include <vector>

namespace engine {
namespace hosttest {

struct AudioCall {
    // The AudioEngine member that was called, e.g. "playBackgroundMusic", "stopEffect".
    std::string action;
    // The file for the play calls, empty otherwise.
    std::string path;
    bool loop = false;
    // The effect returned by playEffect or addressed by the effect calls; 0 otherwise.
    unsigned int effectId = 0;
    // The value given to the volume setters (after clamping); 0 otherwise.
    float volume = 0;
};

enum class AudioPlayState { Stopped, Playing, Paused };

struct AudioTrack {
    std::string path;
    bool loop = false;
    AudioPlayState state = AudioPlayState::Stopped;
};

// Every call since the last reset, oldest first.
std::vector<AudioCall> audioCalls();
// The background music (Stopped with an empty path when none was played).
AudioTrack backgroundMusic();
// The effect of that id (Stopped with an empty path when unknown).
AudioTrack effect(unsigned int effectId);
// Forgets calls, music and effects, restores full volumes and restarts effect ids at 1.
void resetAudio();

}  // namespace hosttest
}  // namespace engine
