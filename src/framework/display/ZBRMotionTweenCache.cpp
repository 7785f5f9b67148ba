#include "framework/display/ZBRMotionTweenCache.h"

#include "framework/display/ZBRMotionTween.h"

#include <cstdio>

namespace zobrin {

ZBRMotionTweenCache* ZBRMotionTweenCache::GetInstance() {
    static ZBRMotionTweenCache* cache = new ZBRMotionTweenCache();  // lives for the process
    return cache;
}

ZBRMotionTweenCache::ZBRMotionTweenCache() : m_tweens(new engine::Dictionary()) {}

ZBRMotionTweenCache::~ZBRMotionTweenCache() {
    m_tweens->release();
}

bool ZBRMotionTweenCache::loadMotionTween(const std::string& name) {
    if (m_tweens->objectForKey(name)) {
        // Drawables still playing the old tween hold their own reference to it.
        fputs("ZBRMotionTweenCache: Overwriting an existing tween animation!\n", stderr);
        m_tweens->removeObjectForKey(name);
    }
    auto* tween = new ZBRMotionTween();
    if (!tween->LoadMotionFromFile(name + ".xml")) {
        tween->release();
        return false;
    }
    m_tweens->setObject(tween, name);
    tween->release();
    return true;
}

ZBRMotionTween* ZBRMotionTweenCache::getMotionTweenByName(const std::string& name) const {
    return static_cast<ZBRMotionTween*>(m_tweens->objectForKey(name));
}

}  // namespace zobrin
