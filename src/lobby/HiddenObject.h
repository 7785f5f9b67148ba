// A hidden place in a bonus-game picture: a sprite that knows the id of the
// collectible it takes and reports to its delegate when a touch comes close
// enough to it. Touches are tested where the dragged copy is drawn (offset
// from the finger), so a begin and a move use different offsets; an end
// never hits. A reference-counted engine object; the display list owns it.
#pragma once

#include "framework/display/ZBRBasicObject.h"
#include "framework/display/ZBRTouchable.h"

#include <string>
#include <utility>

namespace kestova {

class HiddenObjectDelegate {
public:
    virtual void HandleCollision(std::string id) = 0;

protected:
    ~HiddenObjectDelegate() = default;
};

class HiddenObject : public zobrin::ZBRBasicObject, public zobrin::ZBRTouchable {
public:
    static constexpr float kDefaultDistance = 2;

    // The origin is where the object stands now.
    HiddenObject();
    // The origin stays (0, 0) until set.
    HiddenObject(const std::string& id, HiddenObjectDelegate* delegate) : m_delegate(delegate), m_id(id) {}

    void SetDelegate(HiddenObjectDelegate* delegate) { m_delegate = delegate; }
    void SetId(const std::string& id) { m_id = id; }
    const std::string& GetId() const { return m_id; }
    // The place the object rests at in the unscaled picture.
    void SetOrigin(float x, float y) { m_origin = {x, y}; }
    std::pair<float, float> GetOrigin() const { return m_origin; }
    void SetDistance(float distance) { m_distance = distance; }
    float GetDistance() const { return m_distance; }
    // The name of the sheet frame shown now (empty in grid mode), so that a
    // copy can show the same image.
    std::string GetFrameName() const;

    // A hit calls the delegate and consumes the touch.
    bool HandleTouchAtX(int x, int y) override;
    bool HandleTouchMoveAtX(int x, int y) override;
    bool HandleTouchEndAtX(int, int) override { return false; }
    void EnableTouch() override {}
    void DisableTouch() override {}

private:
    bool HitAt(float x, float y);

    HiddenObjectDelegate* m_delegate = nullptr;
    std::string m_id;
    std::pair<float, float> m_origin{0, 0};
    float m_distance = kDefaultDistance;
};

}  // namespace kestova
