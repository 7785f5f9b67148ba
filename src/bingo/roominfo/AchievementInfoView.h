// The unlock achievement area of the room info popup: a lock mark that pulses
// while the room is locked (or an unlock mark), the progress of the room's
// unlocking quest as "done/required" (kept in the settings store under
// "ProgressString" + room id), and the unlock criteria or "Unlocked". It reads
// the room's information and the player's progress itself when built; the
// model's texts are not read. The room information belongs to the product
// delegate's cache, the marks to the display list.
#pragma once

#include "framework/display/layoutData.h"
#include "framework/ui/widgets/KSWidgetView.h"

#include <cstdint>
#include <string>

namespace zobrin {
class ZBRBasicObject;
}  // namespace zobrin

namespace whitelabel {

class MachineInfoVO;

class AchievementInfoView : public zobrin::KSWidgetView {
public:
    static constexpr const char* kNamePrefix = "AchievmentInfo";
    static constexpr const char* kProgressKeyPrefix = "ProgressString";

    explicit AchievementInfoView(std::string name);

    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;

    void OnInitcompleted() override {}
    void OnViewLoad() override {}
    // The lock pulse ends with the view.
    void OnViewUnload() override;
    void OnViewUpdate() override {}

    // The lock pulse: up, down, then another pulse or a 20-frame wait.
    void TweenUpComplete();
    void TweenComplete();
    // The step's value as the lock's scale about its centre.
    void TweenUpdate(engine::Object* value);
    void IdleTweenUpdate(engine::Object*) {}

    bool GetUnlocked() const { return m_unlocked; }
    int32_t GetPulseCount() const { return m_pulseCount; }
    int32_t GetRequiredTotal() const { return m_requiredTotal; }
    int32_t GetDoneTotal() const { return m_doneTotal; }
    const std::string& GetRoomId() const { return m_roomId; }
    zobrin::ZBRBasicObject* GetLockImage() const { return m_lockImage; }

private:
    void StartPulse();
    // Also stores the text for the next time the quest is unknown.
    std::string ProgressText();

    int32_t m_pulseCount = 0;
    bool m_unlocked = false;
    int32_t m_requiredTotal = 0;
    int32_t m_doneTotal = 0;
    std::string m_roomId;
    MachineInfoVO* m_info = nullptr;
    zobrin::ZBRBasicObject* m_lockImage = nullptr;
};

}  // namespace whitelabel
