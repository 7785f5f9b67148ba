#include "framework/display/ZBRSpriteFrame.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace zobrin {

namespace {

// Every rename of any frame, so that an index made before it is made again.
unsigned long g_frameRenames = 0;

// The animations' frame indexes by name, for animations of more than a few
// frames: every sprite of a list row looks its frame up by name. Kept beside
// the animations so that their layout stays as it is; main thread only, as
// the frame cache.
struct NameIndex {
    // The frames as indexed: the array is handed out (getFrames), so any
    // change to it, or any rename, makes the index again.
    std::vector<engine::Object*> frames;
    unsigned long renames = 0;
    std::unordered_map<std::string, int> firstIndex;
};

constexpr size_t kIndexedFrom = 8;

std::unordered_map<const ZBRSpriteAnimation*, NameIndex>& NameIndexes() {
    static auto* indexes =
        new std::unordered_map<const ZBRSpriteAnimation*, NameIndex>();  // lives for the process
    return *indexes;
}

}  // namespace

ZBRSpriteFrame::ZBRSpriteFrame() : m_rect(new ZBRRectangle()), m_name(new engine::String()) {}

ZBRSpriteFrame::~ZBRSpriteFrame() {
    engine::safeRelease(m_rect);
    engine::safeRelease(m_name);
}

void ZBRSpriteFrame::InitializeSpriteFrameWithRect(const ZBRRectangle* rectangle, engine::Size untrimmedSize,
                                                   engine::Point offset, bool rotated) {
    if (rectangle) {
        m_rect->CreateFrom(static_cast<float>(static_cast<int>(rectangle->x)),
                           static_cast<float>(static_cast<int>(rectangle->y)),
                           static_cast<float>(static_cast<int>(rectangle->width)),
                           static_cast<float>(static_cast<int>(rectangle->height)));
    }
    m_untrimmedSize = untrimmedSize;
    m_offset = offset;
    m_rotated = rotated;
}

bool ZBRSpriteFrame::CheckFrameName(const std::string& name) const {
    return m_name->getString() == name;
}

void ZBRSpriteFrame::setName(const std::string& name) {
    ++g_frameRenames;
    m_name->release();
    m_name = new engine::String(name);
}

ZBRSpriteAnimation::ZBRSpriteAnimation()
    : m_frames(new engine::Array()), m_textureName(new engine::String()) {}

ZBRSpriteAnimation::~ZBRSpriteAnimation() {
    NameIndexes().erase(this);
    engine::safeRelease(m_frames);
    engine::safeRelease(m_textureName);
}

void ZBRSpriteAnimation::AddFramesToAnimation(ZBRSpriteFrame* frame) {
    if (!frame) return;
    m_frames->addObject(frame);
    frame->release();
}

int ZBRSpriteAnimation::FrameIndexWithName(const std::string& name) const {
    const size_t count = m_frames->count();
    if (count >= kIndexedFrom) {
        NameIndex& index = NameIndexes()[this];
        if (index.renames != g_frameRenames || index.frames.size() != count ||
            !std::equal(index.frames.begin(), index.frames.end(), m_frames->begin())) {
            index.frames.assign(m_frames->begin(), m_frames->end());
            index.firstIndex.clear();
            int at = 0;
            for (engine::Object* object : *m_frames)
                index.firstIndex.emplace(static_cast<ZBRSpriteFrame*>(object)->getName()->getString(), at++);
            index.renames = g_frameRenames;
        }
        auto found = index.firstIndex.find(name);
        return found == index.firstIndex.end() ? -1 : found->second;
    }
    int index = 0;
    for (engine::Object* object : *m_frames) {
        if (static_cast<ZBRSpriteFrame*>(object)->CheckFrameName(name)) return index;
        ++index;
    }
    return -1;
}

ZBRSpriteFrame* ZBRSpriteAnimation::FrameAtIndex(int index) const {
    if (index < 0 || index >= count()) return nullptr;
    return static_cast<ZBRSpriteFrame*>(m_frames->objectAtIndex(static_cast<size_t>(index)));
}

void ZBRSpriteAnimation::setTextureName(const std::string& name) {
    m_textureName->release();
    m_textureName = new engine::String(name);
}

}  // namespace zobrin
