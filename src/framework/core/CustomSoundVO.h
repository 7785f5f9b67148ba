// One entry of a sound configuration file: the id code plays it by, the audio
// file, background music (0) or effect (1), looping, and the id of the effect
// last started from it. Owned by its sound manager's dictionary.
#pragma once

#include "framework/core/KSBasicVO.h"

#include <string>

namespace zobrin {

class CustomSoundVO : public kestova::KSBasicVO {
public:
    enum SoundType { kBackgroundMusic = 0, kSoundEffect = 1 };

    void SetVOVariables() override;
    void SetVODictionary() override;

    const std::string& getId() const { return m_id; }
    void setId(const std::string& id) { m_id = id; }
    const std::string& getSoundFileName() const { return m_soundFileName; }
    void setSoundFileName(const std::string& name) { m_soundFileName = name; }
    int getSoundType() const { return m_soundType; }
    void setSoundType(int type) { m_soundType = type; }
    bool getIsLoop() const { return m_isLoop; }
    void setIsLoop(bool loop) { m_isLoop = loop; }
    // 0 when no effect was started from this entry.
    unsigned int getEffectId() const { return m_effectId; }
    void setEffectId(unsigned int effectId) { m_effectId = effectId; }

private:
    std::string m_id;
    std::string m_soundFileName;
    int m_soundType = 0;
    bool m_isLoop = false;
    unsigned int m_effectId = 0;
};

}  // namespace zobrin
