// Plays the sounds of one screen or widget by id, as its JSON sound
// configuration describes them (file, music or effect, looping). Each owner
// creates its own manager, which holds the loaded entries until it is purged,
// reloaded or destroyed. Main thread only.
#pragma once

#include "engine/Dictionary.h"

#include <string>

namespace zobrin {

class CustomSoundVO;

class PlatformSoundManager {
public:
    PlatformSoundManager() = default;
    virtual ~PlatformSoundManager();
    PlatformSoundManager(const PlatformSoundManager&) = delete;
    PlatformSoundManager& operator=(const PlatformSoundManager&) = delete;

    // Stores both names; an empty file name keeps the sounds loaded before.
    // Otherwise the loaded sounds are dropped and the file is read: a missing or
    // broken file leaves the manager empty, one without a "sounds" array loads none.
    void LoadSoundConfigFile(const std::string& file, const std::string& customPath);
    // Null for an unknown id; with nothing loaded also logs an error banner.
    CustomSoundVO* GetCustomSoundVOFromConfig(const std::string& id);
    // Music replaces whatever music plays; an effect's id is kept by its entry.
    // Nothing while skip is set.
    void PlaySound(const std::string& id);
    // Music: the background music, whoever started it. Effect: the one last
    // started from the entry.
    void PauseSound(const std::string& id);
    void StopSound(const std::string& id);
    void SetSkipSatus(bool skip) { m_skip = skip; }
    void PurgeData();
    // False, with a log line, when no configuration is loaded.
    bool ValidateLoadedData();

    // The custom path is stored with each load; nothing reads it.
    virtual std::string getCustomPath() const { return m_customPath; }
    virtual void setCustomPath(const std::string& path) { m_customPath = path; }
    virtual std::string getSoundConfigFile() const { return m_soundConfigFile; }
    virtual void setSoundConfigFile(const std::string& file) { m_soundConfigFile = file; }

private:
    engine::Dictionary* m_sounds = nullptr;
    std::string m_customPath;
    std::string m_soundConfigFile;
    bool m_skip = false;
};

}  // namespace zobrin
