// One font record of a font configuration file: which bitmap font, at which
// scale, alignment, rotation and colour, and whether the font ships with the
// app or was downloaded. Owned by its font manager's fonts table.
#pragma once

#include "engine/Dictionary.h"
#include "framework/core/KSBasicVO.h"

#include <string>

namespace zobrin {

class CustomFontVO : public kestova::KSBasicVO {
public:
    void SetVOVariables() override;
    // Writes nothing back: the records are read-only configuration.
    void SetVODictionary() override {}

    const std::string& getId() const { return m_id; }
    // Without extension; the label adds "-hd.fnt" or ".fnt".
    const std::string& getFontName() const { return m_fontName; }
    bool getIsLocal() const { return m_isLocal; }
    // Scale about the label's centre; 0 when missing.
    float getFontSize() const { return m_fontSize; }
    // Negative left, 0 centre, positive right.
    int getFontAlign() const { return m_fontAlign; }
    // Degrees in the screen plane.
    int getRotation() const { return m_rotation; }
    // "r", "g", "b", "a" from 0 to 1; an empty dictionary (inside the
    // record's parameters) when missing.
    engine::Dictionary* getFontColor() const { return m_fontColor; }

private:
    std::string m_id;
    std::string m_fontName;
    bool m_isLocal = false;
    float m_fontSize = 0;
    int m_fontAlign = 0;
    int m_rotation = 0;
    engine::Dictionary* m_fontColor = nullptr;
};

}  // namespace zobrin
