// A room's icon on a map tile: the room's tent (or island) button, open or
// locked with its lock and unlock-quest text, or the loading spinner while
// the room's icon files are still on their way. A tap opens the room's info
// popup while it is locked and launches the bingo room once it is open. Its
// tile's display list owns it; it owns its model.
#pragma once

#include "framework/ui/widgets/KSWidgetView.h"

#include <string>

namespace zobrin {
class KSBMFontLabel;
class ZBRBasicObject;
}  // namespace zobrin

namespace whitelabel {
class MachineInfoVO;
}  // namespace whitelabel

namespace lvb {

class MapIconsView : public zobrin::KSWidgetView {
public:
    static constexpr const char* kNamePrefix = "MapIcon_";
    static constexpr const char* kFontConfig = "MachineInfoFontConfig.json";
    static constexpr const char* kInfoPopupPrefix = "MachineInfo:";
    static constexpr float kSpinnerStep = -6.0f;
    static constexpr float kButtonAnimSpeed = 0.15f;

    // The name is kNamePrefix followed by the room's machine id; `locked` is
    // the state until the room's rules are read, which happens here.
    MapIconsView(const std::string& name, bool locked);

    void OnInitcompleted() override {}
    void OnViewLoad() override {}
    void OnViewUnload() override {}
    // Turns the spinners.
    void OnViewUpdate() override;
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;

    // Reads the room's rules again and shows or hides the lock and its text;
    // the rooms still in the works ("LWIP", "WWIP") keep what they show.
    void RefreshMapIcons();
    // Nothing for a room the catalogue does not know.
    void OnMapIconClick(const std::string& machineId);
    void IconTapped(engine::Object* sender);

    const std::string& GetMachineId() const { return m_machineId; }
    bool IsLocked() const { return m_locked; }
    whitelabel::MachineInfoVO* GetMachineInfo() const { return m_machineInfo; }
    zobrin::KSBMFontLabel* GetUnlockText() const { return m_unlockText; }
    zobrin::ZBRBasicObject* GetLockImage() const { return m_lockImage; }
    zobrin::ZBRBasicObject* GetStaticSpinner() const { return m_staticSpinner; }
    zobrin::ZBRBasicObject* GetAnimatedSpinner() const { return m_animatedSpinner; }

    // Whether a machine id names a room still in the works, which shows no
    // bubble and no lock changes.
    static bool IsWorkInProgress(const std::string& machineId);

private:
    void UpdateLock();

    std::string m_machineId;
    whitelabel::MachineInfoVO* m_machineInfo = nullptr;  // the delegate's cache
    bool m_locked;
    zobrin::KSBMFontLabel* m_unlockText = nullptr;
    zobrin::ZBRBasicObject* m_lockImage = nullptr;
    zobrin::ZBRBasicObject* m_staticSpinner = nullptr;
    zobrin::ZBRBasicObject* m_animatedSpinner = nullptr;
};

}  // namespace lvb
