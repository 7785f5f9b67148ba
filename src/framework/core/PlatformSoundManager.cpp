/*
 * Loads a JSON list of sounds into a dictionary keyed by id and drives the shared audio engine
 * from its entries. Play, pause and stop each look the entry up first and then branch on its type:
 * background music is one channel addressed without an id, while an effect is addressed by the id
 * the engine gave when it started. That id lives in the entry, so PlaySound has to store it before
 * PauseSound or StopSound can reach the effect.
 */
#include "framework/core/PlatformSoundManager.h"

#include "audio/AudioEngine.h"
#include "engine/Array.h"
#include "engine/Log.h"
#include "framework/core/CustomSoundVO.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRJSONParser.h"

namespace zobrin {

PlatformSoundManager::~PlatformSoundManager() {
    engine::safeRelease(m_sounds);
}

void PlatformSoundManager::LoadSoundConfigFile(const std::string& file, const std::string& customPath) {
    m_soundConfigFile = file;
    m_customPath = customPath;
    if (file.empty()) return;
    PurgeData();

    std::string text = ZBRFileSaverAdapter::GetFileFileContent(file);
    engine::Object* parsed = text.empty() ? nullptr : ZBRJSONParser::ParseData(text);
    if (parsed) {
        engine::Array* sounds = nullptr;
        if (auto* root = dynamic_cast<engine::Dictionary*>(parsed)) {
            sounds = dynamic_cast<engine::Array*>(root->objectForKey("sounds"));
        }
        // With no "sounds" array this gets null and yields an empty dictionary, which still counts
        // as loaded. The result is autoreleased, so the manager has to retain it. Of two entries
        // with the same "id", the later one wins.
        engine::assignRetained(m_sounds, kestova::KSBasicVO::GetVODictionary<CustomSoundVO>(sounds, "id"));
    }
    ValidateLoadedData();
}

CustomSoundVO* PlatformSoundManager::GetCustomSoundVOFromConfig(const std::string& id) {
    if (!m_sounds) {
        engine::log("***********************************************************");
        engine::log("* ERROR :  No matching sound id found in sound config!!!! *");
        engine::log("***********************************************************");
        return nullptr;
    }
    return dynamic_cast<CustomSoundVO*>(m_sounds->objectForKey(id));
}

void PlatformSoundManager::PlaySound(const std::string& id) {
    // Skip only holds back new sounds; pausing and stopping still work while it is set.
    if (m_skip) return;
    CustomSoundVO* sound = GetCustomSoundVOFromConfig(id);
    if (!sound) return;
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    switch (sound->getSoundType()) {
        case CustomSoundVO::kBackgroundMusic:
            audio.playBackgroundMusic(sound->getSoundFileName(), sound->getIsLoop());
            break;
        case CustomSoundVO::kSoundEffect:
            // Playing the same entry again overwrites the id, so later calls reach only the newest
            // effect.
            sound->setEffectId(audio.playEffect(sound->getSoundFileName(), sound->getIsLoop()));
            break;
        default:
            break;
    }
}

void PlatformSoundManager::PauseSound(const std::string& id) {
    CustomSoundVO* sound = GetCustomSoundVOFromConfig(id);
    if (!sound) return;
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    if (sound->getSoundType() == CustomSoundVO::kBackgroundMusic) {
        // An effect id of 0 means there is nothing to address, as after StopSound. Pausing keeps
        // the id, so the effect can still be stopped afterwards.
        audio.pauseBackgroundMusic();
    } else if (sound->getSoundType() == CustomSoundVO::kSoundEffect && sound->getEffectId() != 0) {
        audio.pauseEffect(sound->getEffectId());
    }
}

void PlatformSoundManager::StopSound(const std::string& id) {
    CustomSoundVO* sound = GetCustomSoundVOFromConfig(id);
    if (!sound) return;
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    if (sound->getSoundType() == CustomSoundVO::kBackgroundMusic) {
        audio.stopBackgroundMusic();
    } else if (sound->getSoundType() == CustomSoundVO::kSoundEffect) {
        if (sound->getEffectId() != 0) audio.stopEffect(sound->getEffectId());
        // Cleared so that a later pause or stop does not use the id of an effect already stopped.
        sound->setEffectId(0);
    }
}

// Drops the entries only; the two stored names and the skip flag stay.
void PlatformSoundManager::PurgeData() {
    engine::safeRelease(m_sounds);
}

bool PlatformSoundManager::ValidateLoadedData() {
    if (m_sounds) return true;
    engine::log("Please check sound config file....");
    return false;
}

}  // namespace zobrin
