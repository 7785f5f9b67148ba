/*
 * Builds one room's map icon from layout entries and decides whether a tap opens an info popup or
 * launches the bingo room. The constructor takes the machine id from the widget name and reads the
 * lock rules at once, because the entries built later depend on both. CreateCustomObject keeps
 * pointers to the lock, its text and the spinners, which RefreshMapIcons and OnViewUpdate then
 * change in place. The lock state comes from the product delegate, the player's room list and the
 * player's level.
 */
#include "lobby/MapIconsView.h"

#include "bingo/data/MachineInfoVO.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "game/data/BingoMachineVO.h"
#include "game/data/KSLevelManager.h"
#include "game/data/KSMachineManager.h"
#include "game/data/KSMachineVO.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "game/user/LVBUserData.h"
#include "product/LVBGameDelegate.h"

namespace lvb {

namespace {

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

LVBGameDelegate* Product() {
    return kestova::KSGame::GetCustomeGameDelegate<LVBGameDelegate>();
}

LVBUserData* Record() {
    return dynamic_cast<LVBUserData*>(kestova::KSGame::GetUserData());
}

}  // namespace

MapIconsView::MapIconsView(const std::string& name, bool locked) : KSWidgetView(name), m_locked(locked) {
    const std::string prefix = kNamePrefix;
    // The prefix is cut off, so "MapIcon_Foo" gives the id "Foo"; a name without it is used whole.
    m_machineId = name.compare(0, prefix.size(), prefix) == 0 ? name.substr(prefix.size()) : name;
    UpdateLock();
}

bool MapIconsView::IsWorkInProgress(const std::string& machineId) {
    return Contains(machineId, "LWIP") || Contains(machineId, "WWIP");
}

// Works the lock out afresh, whatever m_locked held: a featured machine is open, otherwise the
// room must be in the player's list and enabled, and last the player's level can open a room that
// is still locked. Without a delegate or a player record the room stays locked.
void MapIconsView::UpdateLock() {
    LVBGameDelegate* product = Product();
    m_machineInfo = product ? product->GetMachineInfo(m_machineId) : nullptr;
    LVBUserData* record = Record();
    kestova::BingoMachineVO* machine = product ? product->GetMachine(m_machineId) : nullptr;
    const bool hasRoom = record && record->GetUserRoomData(m_machineId);
    if (machine && machine->machine_featured) {
        m_locked = false;
    } else {
        LVBUserMachineData* room = record ? record->GetUserRoomData(m_machineId) : nullptr;
        m_locked = !room || !room->enabled;
    }
    if (!m_machineInfo || m_machineInfo->unlockLevel == 0 || !m_locked) return;
    // Reaching the level is enough: with unlockLevel 12 a player at 11 stays locked out and one at
    // 12 gets the room.
    if (kestova::KSLevelManager::GetInstance()->GetCurrentLevel() < m_machineInfo->unlockLevel) return;
    m_locked = false;
    // The level opens the room for good: the player's room list learns it.
    if (!hasRoom && record && record->AddEnabledUserRoom(m_machineId))
        if (kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager())
            users->SaveModifiedUserData();
}

void MapIconsView::RefreshMapIcons() {
    if (IsWorkInProgress(m_machineId)) return;
    UpdateLock();
    if (m_unlockText) m_unlockText->SetVisible(m_locked);
    if (m_lockImage) m_lockImage->SetVisible(m_locked);
}

void MapIconsView::OnViewUpdate() {
    // Either pointer stays null when the layout has no such entry.
    for (zobrin::ZBRBasicObject* spinner : {m_staticSpinner, m_animatedSpinner})
        if (spinner) spinner->SetRotation(spinner->GetRotation() + kSpinnerStep);
}

zobrin::ZBRDrawable* MapIconsView::CreateCustomObject(engine::String* frameName,
                                                      const zobrin::layoutData& entry, bool animated) {
    (void)animated;
    const std::string& name = entry.name;
    // The name is tested before the type, so an entry with "Tent" or "Island" in its name becomes
    // the button whatever its type says.
    if (Contains(name, "Tent") || Contains(name, "Island")) {
        auto* button =
            new zobrin::KSButton(this, engine::callfuncO_selector(&MapIconsView::IconTapped), nullptr);
        button->InitFromLayout(frameName, entry, false);
        addDisplayChild(button);
        AddToInteractiveList(button);
        return button;
    }
    if (entry.type == "BtnAnim") {
        // Decided once, when the layout is built: a locked room gets no button animation.
        if (m_locked) return nullptr;
        auto* sparkle = zobrin::CreateObjectFromLayout<zobrin::ZBRBasicObject>(frameName, entry, true);
        sparkle->SetAnimSpeed(kButtonAnimSpeed);
        addDisplayChild(sparkle);
        return sparkle;
    }
    if (entry.type == "Text") {
        if (!m_machineInfo) return nullptr;
        m_unlockText =
            LoadAndAddLabelFromConfig<zobrin::KSBMFontLabel>(m_machineInfo->unlockQuest, frameName, entry);
        if (m_unlockText) m_unlockText->SetVisible(m_locked);
        return m_unlockText;
    }
    if (entry.type == "Lock") {
        m_lockImage = zobrin::CreateObjectFromLayout<zobrin::ZBRBasicObject>(frameName, entry, false);
        m_lockImage->SetVisible(m_locked);
        addDisplayChild(m_lockImage);
        return m_lockImage;
    }
    // One branch builds both spinners; the flag picks the pointer OnViewUpdate will find this one
    // under.
    const bool still = Contains(name, "ProgressStatic");
    if (still || Contains(name, "ProgressAnim")) {
        auto* spinner = zobrin::CreateObjectFromLayout<zobrin::ZBRBasicObject>(frameName, entry, false);
        spinner->SetFlipHorizontal(true);
        addDisplayChild(spinner);
        (still ? m_staticSpinner : m_animatedSpinner) = spinner;
        return spinner;
    }
    return nullptr;
}

void MapIconsView::IconTapped(engine::Object*) {
    OnMapIconClick(m_machineId);
}

void MapIconsView::OnMapIconClick(const std::string& machineId) {
    LVBGameDelegate* product = Product();
    if (!product || !product->GetMachine(machineId)) return;
    if (m_locked) {
        kestova::KSGame::GetInstance()->LoadPopup(kInfoPopupPrefix + machineId, false, false, nullptr);
        return;
    }
    // The old screen name has to be stored before the new one is set, or both would read
    // "Machine".
    product->setPreviousScreen(product->getCurrentScreen());
    product->setCurrentScreen("Machine");
    kestova::KSMachineManager::GetInstance()->LoadMachineViaDummyScreen(
        machineId, kestova::KSMachineCategoryBingo, true, false, "");
}

}  // namespace lvb
