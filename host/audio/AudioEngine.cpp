/*
 * Turns playback and volume calls into entries of a call log and into state changes on one music
 * track and a map of effects. All of it sits in a single AudioState shared by the whole process
 * and guarded by one mutex. The public functions take that mutex and then use the small helpers,
 * which do no locking of their own. Volume getters, the is-playing query and the hosttest readers
 * return copies and log nothing. No sound ends by itself: a track stays Playing until a later call
 * changes it.
 */
#include "audio/AudioEngine.h"

#include "audio/AudioRecorder.h"

#include <map>
#include <mutex>

namespace engine {

namespace {

using hosttest::AudioPlayState;

// The mutex is not recursive, so a function holding it must not call another one that locks.
// Effects stay in the map after they stop, until resetAudio clears it.
struct AudioState {
    std::mutex lock;
    std::vector<hosttest::AudioCall> calls;
    hosttest::AudioTrack music;
    std::map<unsigned int, hosttest::AudioTrack> effects;
    unsigned int nextEffectId = 1;
    float musicVolume = 1.0f;
    float effectsVolume = 1.0f;
};

// A function-local static is built on first use, and that is thread-safe, so audio calls made
// during another file's static initialisation also find it ready.
AudioState& State() {
    static AudioState state;
    return state;
}

float Clamp(float volume) {
    return volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume);
}

// The caller must already hold s.lock. Arguments left out give the empty path and zero values that
// the log shows for calls they do not apply to.
void Record(AudioState& s, const char* action, const std::string& path = std::string(), bool loop = false,
            unsigned int effectId = 0, float volume = 0) {
    hosttest::AudioCall call;
    call.action = action;
    call.path = path;
    call.loop = loop;
    call.effectId = effectId;
    call.volume = volume;
    s.calls.push_back(std::move(call));
}

// Changes the state only when the effect is in `from`, which is how resuming a stopped effect does
// nothing. Uses find, since operator[] would add an entry for an unknown id.
void MoveEffect(AudioState& s, unsigned int effectId, AudioPlayState from, AudioPlayState to) {
    auto found = s.effects.find(effectId);
    if (found != s.effects.end() && found->second.state == from) found->second.state = to;
}

void MoveAllEffects(AudioState& s, AudioPlayState from, AudioPlayState to) {
    for (auto& e : s.effects) {
        if (e.second.state == from) e.second.state = to;
    }
}

}  // namespace

AudioEngine& AudioEngine::getInstance() {
    static AudioEngine engine;
    return engine;
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    AudioState& s = State();
    std::lock_guard<std::mutex> hold(s.lock);
    Record(s, "playBackgroundMusic", path, loop);
    // Path, loop flag and state are overwritten together, so paused or stopped music gives way to
    // the new track at once.
    s.music = {path, loop, AudioPlayState::Playing};
}

void AudioEngine::pauseBackgroundMusic() {
    AudioState& s = State();
    std::lock_guard<std::mutex> hold(s.lock);
    Record(s, "pauseBackgroundMusic");
    // The call is logged even when the state does not change; the log tells what was asked, the
    // track what came of it.
    if (s.music.state == AudioPlayState::Playing) s.music.state = AudioPlayState::Paused;
}

void AudioEngine::resumeBackgroundMusic() {
    AudioState& s = State();
    std::lock_guard<std::mutex> hold(s.lock);
    Record(s, "resumeBackgroundMusic");
    if (s.music.state == AudioPlayState::Paused) s.music.state = AudioPlayState::Playing;
}

void AudioEngine::stopBackgroundMusic() {
    AudioState& s = State();
    std::lock_guard<std::mutex> hold(s.lock);
    Record(s, "stopBackgroundMusic");
    // The path and loop flag are kept. A later resume has no effect, because it acts on Paused
    // music only.
    s.music.state = AudioPlayState::Stopped;
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
    // Hands over before taking the lock, as the other overload locks the same mutex and would
    // deadlock. The log then shows a plain "stopBackgroundMusic".
    if (!releaseData) {
        stopBackgroundMusic();
        return;
    }
    AudioState& s = State();
    std::lock_guard<std::mutex> hold(s.lock);
    Record(s, "stopBackgroundMusicReleaseData");
    s.music = hosttest::AudioTrack{};
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    AudioState& s = State();
    std::lock_guard<std::mutex> hold(s.lock);
    return s.music.state == AudioPlayState::Playing;
}

// Adds no entry to the effects map and uses up no id.
void AudioEngine::preloadEffect(const std::string& path) {
    AudioState& s = State();
    std::lock_guard<std::mutex> hold(s.lock);
    Record(s, "preloadEffect", path, false, 0);
}

unsigned int AudioEngine::playEffect(const std::string& path, bool loop) {
    AudioState& s = State();
    std::lock_guard<std::mutex> hold(s.lock);
    unsigned int id = s.nextEffectId++;
    // After the highest unsigned value the counter wraps to 0, which is skipped: 4294967295 is
    // followed by 1. An id given out again replaces the entry stored under it.
    if (s.nextEffectId == 0) s.nextEffectId = 1;
    s.effects[id] = {path, loop, AudioPlayState::Playing};
    Record(s, "playEffect", path, loop, id);
    return id;
}

void AudioEngine::pauseEffect(unsigned int effectId) {
    AudioState& s = State();
    std::lock_guard<std::mutex> hold(s.lock);
    Record(s, "pauseEffect", std::string(), false, effectId);
    MoveEffect(s, effectId, AudioPlayState::Playing, AudioPlayState::Paused);
}

void AudioEngine::resumeEffect(unsigned int effectId) {
    AudioState& s = State();
    std::lock_guard<std::mutex> hold(s.lock);
    Record(s, "resumeEffect", std::string(), false, effectId);
    MoveEffect(s, effectId, AudioPlayState::Paused, AudioPlayState::Playing);
}

void AudioEngine::stopEffect(unsigned int effectId) {
    AudioState& s = State();
    std::lock_guard<std::mutex> hold(s.lock);
    Record(s, "stopEffect", std::string(), false, effectId);
    // Two moves cover both live states, and an effect already stopped matches neither. The entry
    // remains, so effect() still returns its path.
    MoveEffect(s, effectId, AudioPlayState::Playing, AudioPlayState::Stopped);
    MoveEffect(s, effectId, AudioPlayState::Paused, AudioPlayState::Stopped);
}

void AudioEngine::pauseAllEffects() {
    AudioState& s = State();
    std::lock_guard<std::mutex> hold(s.lock);
    Record(s, "pauseAllEffects");
    MoveAllEffects(s, AudioPlayState::Playing, AudioPlayState::Paused);
}

void AudioEngine::resumeAllEffects() {
    AudioState& s = State();
    std::lock_guard<std::mutex> hold(s.lock);
    Record(s, "resumeAllEffects");
    // Wakes every paused effect, including those paused one at a time through pauseEffect; how an
    // effect came to be paused is not remembered.
    MoveAllEffects(s, AudioPlayState::Paused, AudioPlayState::Playing);
}

void AudioEngine::stopAllEffects() {
    AudioState& s = State();
    std::lock_guard<std::mutex> hold(s.lock);
    Record(s, "stopAllEffects");
    MoveAllEffects(s, AudioPlayState::Playing, AudioPlayState::Stopped);
    MoveAllEffects(s, AudioPlayState::Paused, AudioPlayState::Stopped);
}

float AudioEngine::getBackgroundMusicVolume() const {
    AudioState& s = State();
    std::lock_guard<std::mutex> hold(s.lock);
    return s.musicVolume;
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    AudioState& s = State();
    std::lock_guard<std::mutex> hold(s.lock);
    // Clamped before it is logged, so a request for 1.5 is both stored and recorded as 1.
    s.musicVolume = Clamp(volume);
    Record(s, "setBackgroundMusicVolume", std::string(), false, 0, s.musicVolume);
}

float AudioEngine::getEffectsVolume() const {
    AudioState& s = State();
    std::lock_guard<std::mutex> hold(s.lock);
    return s.effectsVolume;
}

void AudioEngine::setEffectsVolume(float volume) {
    AudioState& s = State();
    std::lock_guard<std::mutex> hold(s.lock);
    s.effectsVolume = Clamp(volume);
    Record(s, "setEffectsVolume", std::string(), false, 0, s.effectsVolume);
}

namespace hosttest {

std::vector<AudioCall> audioCalls() {
    AudioState& s = State();
    std::lock_guard<std::mutex> hold(s.lock);
    // The copy is made while the lock is held, so the caller's list does not change when later
    // calls are logged.
    return s.calls;
}

AudioTrack backgroundMusic() {
    AudioState& s = State();
    std::lock_guard<std::mutex> hold(s.lock);
    return s.music;
}

AudioTrack effect(unsigned int effectId) {
    AudioState& s = State();
    std::lock_guard<std::mutex> hold(s.lock);
    auto found = s.effects.find(effectId);
    return found == s.effects.end() ? AudioTrack() : found->second;
}

void resetAudio() {
    AudioState& s = State();
    std::lock_guard<std::mutex> hold(s.lock);
    s.calls.clear();
    s.music = AudioTrack();
    s.effects.clear();
    // Ids start over, so one kept from before the reset may name a different effect afterwards.
    s.nextEffectId = 1;
    s.musicVolume = 1.0f;
    s.effectsVolume = 1.0f;
}

}  // namespace hosttest
}  // namespace engine
