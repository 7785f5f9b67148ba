/*
 * Builds the unlock popup from its layout, plays a sequence over it and reports what the player
 * does to analytics. Loading hides the web game, lays out the icons and the close button through
 * CreateCustomObject, and only then picks and starts the sequence. An icon tap and the close
 * button each track an action and end in ClosePopUp. The web game and the music come back in
 * UnloadContent, so they return however the popup was closed.
 */
#include "lobby/MachineUnlockPopup.h"

#include "analytics/KestovaAnalyticsManager.h"
#include "casino/KSCasinoManager.h"
#include "framework/display/KSAnimationSequenceV2.h"
#include "framework/ui/controls/KSButton.h"
#include "game/data/BingoMachineVO.h"
#include "game/data/KSMachineManager.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserData.h"
#include "product/LVBGameDelegate.h"
#include "quests/KSQuestManager.h"
#include "webgames/service/FennicManager.h"

namespace kestova {

namespace {

constexpr TrackingTarget kTrackingTarget = 3;
constexpr int kSheetCount = 2;
constexpr KSIconType kBigIcon = 0;

std::string Decimal(int64_t value) {
    return std::to_string(value);
}

// The analytics name of the screen shown now.
std::string ScreenAnalyticsName() {
    // Without this delegate the name is empty and the tracking calls still go out.
    auto* product = KSGame::GetCustomeGameDelegate<lvb::LVBGameDelegate>();
    return product ? product->GetAnalyticsIDForScreen(std::string()) : std::string();
}

// The cast gives null for a missing row and for a row of another type, so callers need only one
// test.
BingoMachineVO* BingoRoom(const std::string& id) {
    return dynamic_cast<BingoMachineVO*>(
        KSMachineManager::GetInstance()->GetMachineData(id, KSMachineCategoryBingo));
}

// Player actions carry the record's balances, not the casino's.
void TrackPlayerAction(const std::string& action, const std::string& name) {
    // Without a user record the three balances are sent as "0"; the action itself is still
    // tracked.
    KSUserData* record = KSGame::GetUserData();
    KestovaAnalyticsManager::GetInstance()->TrackInhousePlayerAction(
        "machine_unlock", action, name, "", Decimal(record ? record->GetPrimaryCurrency() : 0),
        Decimal(record ? record->GetXp() : 0), Decimal(record ? record->GetSecondaryCurrency() : 0),
        kTrackingTarget, "");
}

}  // namespace

MachineUnlockPopup::MachineUnlockPopup(MachineUnlockPopupDelegate* delegate, const std::string& roomId,
                                       const std::string& nextRoomId)
    : KSPopupScreen(true, true), m_delegate(delegate), m_roomId(roomId), m_nextRoomId(nextRoomId) {
    // The reference is given up by UnloadContent or, if the contents were never unloaded, by the
    // destructor.
    m_sequencer = new KSAnimationSequenceV2(this);
}

MachineUnlockPopup::~MachineUnlockPopup() {
    engine::safeRelease(m_sequencer);
}

std::string MachineUnlockPopup::RoomAnalyticsName() const {
    BingoMachineVO* room = BingoRoom(m_roomId);
    return room ? room->analyticsName : std::string();
}

bool MachineUnlockPopup::NextRoomIsFeatured() const {
    // A next room without a row counts as not featured, so it still gets the two-machine sequence.
    KSMachineVO* next = KSMachineManager::GetInstance()->GetMachineData(m_nextRoomId, KSMachineCategoryBingo);
    return next && next->machine_featured;
}

// ---- Loading ------------------------------------------------------------------------

void MachineUnlockPopup::LoadContent() {
    KSPopupScreen::LoadContent();
    fennics::FennicManager::HideGame(true);
    // Must come before the sequence starts, since it places the objects the sequence plays over.
    LoadLayout(kLayoutName, kSheetCount);
    // An unreadable file leaves every object where the layout put it.
    const bool animations = m_sequencer && m_sequencer->PreLoadAnimations(m_animConfig);
    // The whole "or" is the condition: no next room or a featured one gives the one-machine
    // sequence, a plain next room the two-machine one. A featured next room still gets its icon
    // from CreateCustomObject. The choice is stored even when the animations could not be loaded.
    m_playedSequence =
        m_nextRoomId.empty() || NextRoomIsFeatured() ? kOneMachineSequence : kTwoMachineSequence;
    if (animations) {
        // The callback does nothing, so the popup stays up after the sequence until a tap closes
        // it.
        m_sequencer->SetAnimationEndCallback(
            this, engine::callfuncO_selector(&MachineUnlockPopup::AnimationEndCallback));
        m_sequencer->PlayAnimationAndInit(m_playedSequence, 0);
    }
    KSCasinoManager* casino = KSCasinoManager::GetInstance();
    KestovaAnalyticsManager::GetInstance()->TrackGUI(
        "machine_unlock", "trigger", "open_from_bingo_lobby", Decimal(casino->GetPrimaryCurrency()),
        Decimal(casino->GetXP()), Decimal(casino->GetSecondaryCurrency()), kTrackingTarget,
        ScreenAnalyticsName(), RoomAnalyticsName());
    casino->PauseHtmlBackgroundMusic();
}

zobrin::ZBRDrawable* MachineUnlockPopup::CreateCustomObject(engine::String* frameName,
                                                            const zobrin::layoutData& entry, bool animated) {
    if (entry.type == "Holder" && entry.name == "UnlockIconHolder") {
        m_unlockIcon = PlaceIcon(CreateMachineIcon(m_roomId, kRoomUnlocked), entry);
        return m_unlockIcon;
    }
    if (entry.type == "Holder" && entry.name == "NextUnlockIconHolder") {
        // The holder then stays empty and m_nextIcon stays null.
        if (m_nextRoomId.empty()) return nullptr;
        m_nextIcon = PlaceIcon(CreateMachineIcon(m_nextRoomId, kRoomNextLocked), entry);
        return m_nextIcon;
    }
    if (entry.name == "CloseBtn") {
        auto* button = zobrin::CreateObjectFromLayout<zobrin::KSButton>(frameName, entry, animated);
        button->SetCallback(this, engine::callfuncO_selector(&MachineUnlockPopup::KeepPlaying));
        addDisplayChild(button);
        AddToInteractiveList(button);
        return button;
    }
    return nullptr;
}

KSGenericIconView* MachineUnlockPopup::CreateMachineIcon(const std::string& roomId, RoomUnlockStatus status) {
    // The status picks both the widget name and the model. Passing the popup as the icon's
    // delegate is what brings taps to OnMachineIconTapped.
    auto* icon =
        new KSGenericIconView(status == kRoomUnlocked ? "UnlockIcon" : "nextUnlockIcon", kBigIcon, this, "");
    icon->LoadFontConfig(kFontConfig, "");
    // A missing delegate and a delegate without a model for the room look the same to the icon:
    // both pass null.
    icon->initWithModel(m_delegate ? m_delegate->GetMachineUnlockPopupModel(roomId, status) : nullptr);
    return icon;
}

KSGenericIconView* MachineUnlockPopup::PlaceIcon(KSGenericIconView* icon, const zobrin::layoutData& entry) {
    // The icon is positioned and loaded before it joins the display and touch lists. The returned
    // pointer is borrowed from the display list.
    icon->InitWithLayoutData(entry);
    icon->OnViewLoad();
    addDisplayChild(icon);  // the display list takes the reference
    AddToInteractiveList(icon);
    return icon;
}

void MachineUnlockPopup::AnimationEndCallback(engine::Object*) {}

// ---- Frames -----------------------------------------------------------------------

void MachineUnlockPopup::Update(int64_t now) {
    KSPopupScreen::Update(now);
    // Null when the layout has no "UnlockIconHolder" entry.
    if (m_unlockIcon) m_unlockIcon->UpdateWidgets();
}

// ---- Buttons ----------------------------------------------------------------------

void MachineUnlockPopup::OnMachineIconTapped(const std::string&) {
    // First, so that the delegate has dropped its parked request and its mark
    // before this popup's unload is handled: no further unlock popup follows.
    KSGame::GetInstance()->HandleEvent(kIconTappedEvent);
    TrackPlayerAction("next_play", RoomAnalyticsName());
    ClosePopUp();
}

void MachineUnlockPopup::KeepPlaying(engine::Object*) {
    TrackPlayerAction("resume_play", ScreenAnalyticsName());
    ClosePopUp();
    // The event is raised only on this path; an icon tap closes the popup without it.
    if (KSQuestManager::GetInstance()->getQuestActionStatus())
        KSCasinoManager::GetInstance()->TriggerMachineEvent("CheckAndTriggerLOEMoment", 0, 0);
}

// ---- Unloading --------------------------------------------------------------------

void MachineUnlockPopup::UnloadContent() {
    // The base class unloads first, so handlers of kUnloadedEvent run when the contents are gone
    // and the web game is shown again.
    KSPopupScreen::UnloadContent();
    engine::safeRelease(m_sequencer);
    fennics::FennicManager::ShowGame(true);
    KSGame::GetInstance()->HandleEvent(kUnloadedEvent);
    KSCasinoManager::GetInstance()->ResumeHtmlBackgroundMusic();
}

}  // namespace kestova
