// The motion tweens of the game, filed by name: each is read once from its
// XML file and kept for the run. A singleton created on first use and never
// destroyed (the process-state reset empties it); the cache holds one
// reference to each filed tween, and callers that keep a tween beyond the
// current frame retain it.
#pragma once

#include "engine/Dictionary.h"
#include "engine/Object.h"

#include <string>

namespace zobrin {

class ZBRMotionTween;

class ZBRMotionTweenCache : public engine::Object {
public:
    static ZBRMotionTweenCache* GetInstance();

    // Reads "<name>.xml" into a new tween and files it under the name,
    // replacing a tween filed before; true when filed.
    static bool LoadMotionTween(const std::string& name) { return GetInstance()->loadMotionTween(name); }
    // The tween filed under the name, or null; not owned by the caller.
    static ZBRMotionTween* GetMotionTweenByName(const std::string& name) {
        return GetInstance()->getMotionTweenByName(name);
    }

    // Forgets every filed tween; a drawable playing one keeps its own reference.
    static void RemoveAllMotionTweens();

    bool loadMotionTween(const std::string& name);
    ZBRMotionTween* getMotionTweenByName(const std::string& name) const;

private:
    ZBRMotionTweenCache();
    ~ZBRMotionTweenCache() override;

    engine::Dictionary* m_tweens;
};

}  // namespace zobrin
