// The sprite-frame cache: reads sprite sheets' frame files (JSON in the
// texture-packing tool's layout) into named frames grouped by folder into
// sprite animations, each file once. The singleton owns its animations;
// callers never own what they get. Main thread only.
#pragma once

#include "engine/Dictionary.h"
#include "engine/Object.h"
#include "framework/display/ZBRSpriteFrame.h"

#include <string>

namespace zobrin {

class ZBRSpriteFrameCache : public engine::Object {
public:
    // The animation of frames whose file names have no folder.
    static constexpr const char* kDefaultRootFolder = "ZBRDefaultRootFolder";

    // Created on first use, never destroyed.
    static ZBRSpriteFrameCache* GetInstance();

    // Each forwards to the singleton's operation of the same name with a lower-case initial.
    // Reads the sheet's "-hd.json" file in HD mode (an HD display, or automatic
    // non-retina support without the standard-definition flag), else its
    // ".json" file; HD coordinates are halved. A file already read is not read again.
    static void LoadSpriteFramesFromFile(const std::string& sheetName, bool standardDefinition);
    static ZBRSpriteAnimation* SpriteAnimationByName(const std::string& name);
    // "animation/frame": true when that animation holds a frame of that name.
    static bool ContainsSpriteFramesWithName(const std::string& path);
    // Forgets the animations the sheet's file created, and the file.
    static void RemoveSpriteAnimationByName(const std::string& sheetName, bool standardDefinition);
    static void PurgeCachedData();
    // Gives up the animations; the cache is unusable (and inert) afterwards.
    static void Dealloc();

    void loadSpriteFramesFromFile(const std::string& sheetName, bool standardDefinition);
    ZBRSpriteAnimation* spriteAnimationByName(const std::string& name) const;
    bool containsSpriteFramesWithName(const std::string& path) const;
    void removeSpriteAnimationByName(const std::string& sheetName, bool standardDefinition);
    void purgeCachedData();
    void dealloc();

    // Whether the frame file (with its ending) has been read.
    bool isFileLoaded(const std::string& fileName) const;

private:
    ZBRSpriteFrameCache();
    ~ZBRSpriteFrameCache() override;
    static bool hdMode(bool standardDefinition);
    // "-hd.json" or ".json", as the display asks.
    static const char* frameFileEnding(bool standardDefinition);
    static std::string frameFileName(const std::string& sheetName, bool standardDefinition);
    // The names of the animations created, or null when the file is malformed.
    engine::Array* parse(const std::string& text, const std::string& fileName, float divisor);

    engine::Dictionary* m_animations;
    engine::Dictionary* m_loadedFiles;
};

}  // namespace zobrin
