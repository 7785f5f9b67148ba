/*
 * Loads motion tweens from XML and files them in one reference-counting dictionary under the name
 * they were asked for. The static entry points go through GetInstance, which builds the cache on
 * first use, while the registered reset empties the dictionary but keeps the instance.
 */
#include "framework/display/ZBRMotionTweenCache.h"

#include "framework/core/ZBRProcessState.h"
#include "framework/display/ZBRMotionTween.h"

#include <cstdio>

namespace zobrin {

namespace {

ZBRMotionTweenCache* g_cache = nullptr;

const ZBRResetEntry kReset(ZBRResetLayer::kFrameworkDisplay, "ZBRMotionTweenCache",
                           &ZBRMotionTweenCache::RemoveAllMotionTweens);

}  // namespace

ZBRMotionTweenCache* ZBRMotionTweenCache::GetInstance() {
    if (!g_cache) g_cache = new ZBRMotionTweenCache();  // lives for the process
    return g_cache;
}

void ZBRMotionTweenCache::RemoveAllMotionTweens() {
    // Tests the pointer rather than calling GetInstance, so a reset before first use creates
    // nothing.
    if (g_cache) g_cache->m_tweens->removeAllObjects();
}

ZBRMotionTweenCache::ZBRMotionTweenCache() : m_tweens(new engine::Dictionary()) {}

ZBRMotionTweenCache::~ZBRMotionTweenCache() {
    m_tweens->release();
}

bool ZBRMotionTweenCache::loadMotionTween(const std::string& name) {
    if (m_tweens->objectForKey(name)) {
        // Drawables still playing the old tween hold their own reference to it.
        fputs("ZBRMotionTweenCache: Overwriting an existing tween animation!\n", stderr);
        // The old tween goes before the new file is read, so a failed reload leaves the name
        // unfiled.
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
