/*
 * Turns the JSON files of sprite sheets into sprite animations held in one dictionary by folder
 * name. A second dictionary maps each file read to the names of the animations it created; loading
 * consults it to skip a known file, and removal uses it to find what to drop. The static methods
 * pass through the single instance. Display mode and flag choose both the file name and the
 * coordinate divisor, so a load and its later removal must agree on them. After dealloc the null
 * m_animations turns loads, lookups and removals into no-ops.
 */
#include "framework/display/ZBRSpriteFrameCache.h"

#include "engine/Array.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/String.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRJson.h"
#include "framework/core/ZBRProcessState.h"
#include "framework/core/ZBRString.h"

#include <cstdio>

namespace zobrin {

namespace {

// Called inside the per-frame try block, so a JsonError raised here costs one frame, not the file.
float number(ZBRJson::Object* object, const char* name) {
    return static_cast<float>(object->getNumber(name)->getValue());
}

}  // namespace

ZBRSpriteFrameCache* ZBRSpriteFrameCache::GetInstance() {
    static ZBRSpriteFrameCache* cache = new ZBRSpriteFrameCache();  // lives for the process
    return cache;
}

ZBRSpriteFrameCache::ZBRSpriteFrameCache()
    : m_animations(new engine::Dictionary()), m_loadedFiles(new engine::Dictionary()) {}

ZBRSpriteFrameCache::~ZBRSpriteFrameCache() {
    engine::safeRelease(m_animations);
    engine::safeRelease(m_loadedFiles);
}

void ZBRSpriteFrameCache::LoadSpriteFramesFromFile(const std::string& sheetName, bool standardDefinition) {
    GetInstance()->loadSpriteFramesFromFile(sheetName, standardDefinition);
}
ZBRSpriteAnimation* ZBRSpriteFrameCache::SpriteAnimationByName(const std::string& name) {
    return GetInstance()->spriteAnimationByName(name);
}
bool ZBRSpriteFrameCache::ContainsSpriteFramesWithName(const std::string& path) {
    return GetInstance()->containsSpriteFramesWithName(path);
}
void ZBRSpriteFrameCache::RemoveSpriteAnimationByName(const std::string& sheetName, bool standardDefinition) {
    GetInstance()->removeSpriteAnimationByName(sheetName, standardDefinition);
}
void ZBRSpriteFrameCache::PurgeCachedData() {
    GetInstance()->purgeCachedData();
}
void ZBRSpriteFrameCache::Dealloc() {
    GetInstance()->dealloc();
}

// An HD display wins over the flag. On another display with automatic support on, a false flag
// selects HD and a true one does not.
bool ZBRSpriteFrameCache::hdMode(bool standardDefinition) {
    EngineUtils* utils = EngineUtils::GetInstance();
    return utils->getIsHDDisplay() || (utils->getAutoNonRetinaTextureSupport() && !standardDefinition);
}

const char* ZBRSpriteFrameCache::frameFileEnding(bool standardDefinition) {
    return hdMode(standardDefinition) ? "-hd.json" : ".json";
}

std::string ZBRSpriteFrameCache::frameFileName(const std::string& sheetName, bool standardDefinition) {
    return sheetName + frameFileEnding(standardDefinition);
}

bool ZBRSpriteFrameCache::isFileLoaded(const std::string& fileName) const {
    return m_loadedFiles && m_loadedFiles->objectForKey(fileName) != nullptr;
}

void ZBRSpriteFrameCache::loadSpriteFramesFromFile(const std::string& sheetName, bool standardDefinition) {
    if (!m_animations) return;
    // Every row of a list loads its sheets again: the file's name is put
    // together in a buffer kept for it, and copied only for a file not read yet.
    static thread_local std::string asked;
    asked.assign(sheetName).append(frameFileEnding(standardDefinition));
    if (isFileLoaded(asked)) {
        std::fprintf(stderr, "\n%s was already loaded", asked.c_str());
        return;
    }
    const std::string fileName = asked;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::string path = files->fullPathForFilename(fileName);
    std::string text = files->getStringFromFile(fileName);
    // A missing and an empty file look alike here. Neither is recorded, so the next request tries
    // again.
    if (text.empty()) {
        engine::log(" file %s does not exists", path.c_str());
        return;
    }
    engine::Array* created = parse(text, fileName, hdMode(standardDefinition) ? 2.0f : 1.0f);
    // A file whose frames all joined existing animations gives an empty array, not null, and still
    // counts as read.
    if (created) m_loadedFiles->setObject(created, fileName);
}

// Works in two stages: the top-level fields are read first and stop everything on failure, then
// each frame is read completely before the cache is changed for it.
engine::Array* ZBRSpriteFrameCache::parse(const std::string& text, const std::string& fileName, float d) {
    // Declared outside the try block because the nodes behind frames are walked after it.
    ZBRJson::Root root;
    ZBRJson::Array* frames = nullptr;
    std::string imageName;
    try {
        root.parse(text.c_str());
        ZBRJson::Object* top = root.getObject();
        imageName = top->getObject("meta")->getString("image")->getValueStr();
        frames = top->getArray("frames");
    } catch (const ZBRJson::JsonError& error) {
        // Malformed at the top: nothing is taken, and the file is not marked read.
        engine::log("[ZBRSpriteFrameCache] %s is not a frame file: %s", fileName.c_str(), error.what());
        return nullptr;
    }
    std::string textureName =
        ZBRString::replaceString(ZBRString::getStringByDeletingPathExtension(imageName), "-hd", "");
    engine::Array* created = engine::Array::create();
    int index = 0;
    for (ZBRJson::Value* node = frames->firstChild(); node; node = node->nextSibling(), ++index) {
        std::string file;
        float x, y, w, h, untrimmedW, untrimmedH, sx, sy;
        bool rotated;
        // The fields are all read before the frame object is made, so a failure leaves nothing to
        // release and no animation without frames.
        try {
            ZBRJson::Object* element = node->toObject();
            file = element->getString("filename")->getValueStr();
            ZBRJson::Object* frame = element->getObject("frame");
            // An HD x of 101 becomes 50.5; the frame's rectangle later truncates it to 50, while
            // untrimmed size and offset keep their fractions.
            x = number(frame, "x") / d;
            y = number(frame, "y") / d;
            w = number(frame, "w") / d;
            h = number(frame, "h") / d;
            ZBRJson::Object* sourceSize = element->getObject("sourceSize");
            untrimmedW = number(sourceSize, "w") / d;
            untrimmedH = number(sourceSize, "h") / d;
            ZBRJson::Object* spriteSourceSize = element->getObject("spriteSourceSize");
            sx = number(spriteSourceSize, "x") / d;
            // Counted down from the top: with untrimmed height 100, h 40 and y 10, the offset from
            // the bottom becomes 100 - (40 + 10) = 50.
            sy = number(spriteSourceSize, "y") / d;
            rotated = element->getBoolean("rotated")->getValue();
        } catch (const ZBRJson::JsonError& error) {
            // One malformed frame is skipped; the others of the file still load.
            engine::log("[ZBRSpriteFrameCache] %s: frame %d skipped: %s", fileName.c_str(), index,
                        error.what());
            continue;
        }
        auto* frame = new ZBRSpriteFrame();
        // A stack object will do, since the frame copies the values and does not keep the pointer.
        ZBRRectangle rect;
        rect.CreateFrom(x, y, w, h);
        // The sheet counts y from the top; offsets count from the bottom.
        frame->InitializeSpriteFrameWithRect(&rect, engine::Size{untrimmedW, untrimmedH},
                                             engine::Point{sx, untrimmedH - (h + sy)}, rotated);
        std::string withoutExtension = ZBRString::getStringByDeletingPathExtension(file);
        // The last slash divides folder from frame: ui/buttons/ok.png becomes frame ok in
        // animation ui/buttons.
        size_t slash = withoutExtension.rfind('/');
        std::string animationName = kDefaultRootFolder;
        if (slash != std::string::npos) {
            frame->setName(withoutExtension.substr(slash + 1));
            animationName = withoutExtension.substr(0, slash);
        } else {
            frame->setName(withoutExtension);
        }
        // A folder already known, even from another sheet, is extended; its texture name and
        // source size stay those set with its first frame.
        auto* animation = static_cast<ZBRSpriteAnimation*>(m_animations->objectForKey(animationName));
        if (!animation) {
            animation = new ZBRSpriteAnimation();
            animation->setTextureName(textureName);
            animation->setSourceWidth(untrimmedW);
            animation->setSourceHeight(untrimmedH);
            animation->setName(animationName);
            m_animations->setObject(animation, animationName);
            animation->release();
            // Only new animations are listed, so removing this sheet later leaves alone those it
            // merely extended.
            created->addObject(engine::String::create(animationName));
        }
        // Takes over the reference from new, so frame is not released here.
        animation->AddFramesToAnimation(frame);
    }
    return created;
}

ZBRSpriteAnimation* ZBRSpriteFrameCache::spriteAnimationByName(const std::string& name) const {
    if (!m_animations) return nullptr;
    return static_cast<ZBRSpriteAnimation*>(m_animations->objectForKey(name));
}

// Does not load anything. Frames without a folder are found under kDefaultRootFolder, as a path
// without a slash gives false.
bool ZBRSpriteFrameCache::containsSpriteFramesWithName(const std::string& path) const {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return false;
    // Every entry of every row of a list asks: the two parts are cut into
    // buffers kept for them instead of new strings.
    static thread_local std::string animationName;
    static thread_local std::string frameName;
    animationName.assign(path, 0, slash);
    ZBRSpriteAnimation* animation = spriteAnimationByName(animationName);
    if (!animation) return false;
    frameName.assign(path, slash + 1);
    return animation->FrameIndexWithName(frameName) >= 0;
}

void ZBRSpriteFrameCache::removeSpriteAnimationByName(const std::string& sheetName, bool standardDefinition) {
    if (!m_animations) return;
    std::string fileName = frameFileName(sheetName, standardDefinition);
    auto* created = static_cast<engine::Array*>(m_loadedFiles->objectForKey(fileName));
    if (!created) return;
    // The array belongs to m_loadedFiles, so its record is dropped only after the walk.
    for (engine::Object* name : *created)
        m_animations->removeObjectForKey(static_cast<engine::String*>(name)->getString());
    m_loadedFiles->removeObjectForKey(fileName);
}

// Both are emptied together: a file still recorded as read would not be loaded again, and its
// animations would stay missing.
void ZBRSpriteFrameCache::purgeCachedData() {
    if (m_animations) m_animations->removeAllObjects();
    if (m_loadedFiles) m_loadedFiles->removeAllObjects();
}

void ZBRSpriteFrameCache::dealloc() {
    engine::safeRelease(m_animations);
}

namespace {

// The animations and the record of loaded sheets; sheets are read again on next use.
const ZBRResetEntry kReset(ZBRResetLayer::kFrameworkDisplay, "ZBRSpriteFrameCache",
                           &ZBRSpriteFrameCache::PurgeCachedData);

}  // namespace

}  // namespace zobrin
