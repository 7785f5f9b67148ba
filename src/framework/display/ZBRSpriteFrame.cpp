#include "framework/display/ZBRSpriteFrame.h"

namespace zobrin {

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
    m_name->release();
    m_name = new engine::String(name);
}

ZBRSpriteAnimation::ZBRSpriteAnimation()
    : m_frames(new engine::Array()), m_textureName(new engine::String()) {}

ZBRSpriteAnimation::~ZBRSpriteAnimation() {
    engine::safeRelease(m_frames);
    engine::safeRelease(m_textureName);
}

void ZBRSpriteAnimation::AddFramesToAnimation(ZBRSpriteFrame* frame) {
    if (!frame) return;
    m_frames->addObject(frame);
    frame->release();
}

int ZBRSpriteAnimation::FrameIndexWithName(const std::string& name) const {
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
