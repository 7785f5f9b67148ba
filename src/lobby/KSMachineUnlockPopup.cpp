/*
 * Shows the machines a level jump has unlocked, plus the next one to come, as a row of icons that
 * zoom in from the middle of the screen. LoadContent gathers retained machines into two lists,
 * then loads a panel layout picked by their total. Each "Panel" entry in that layout comes back
 * through CreateCustomObject to CreateIcon, which takes one machine off a list, so both lists must
 * be filled before the layout loads. Loading also hides the web views and halves the music, and
 * UnloadContent undoes both, so the two calls must stay paired.
 */
#include "lobby/KSMachineUnlockPopup.h"

#include "analytics/KestovaAnalyticsManager.h"
#include "audio/AudioEngine.h"
#include "casino/KSCasinoManager.h"
#include "engine/Array.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRTimerPool.h"
#include "framework/display/Tweener.h"
#include "framework/display/ZBRLayouter.h"
#include "framework/ui/controls/KSButton.h"
#include "game/data/KSMachineManager.h"
#include "game/data/KSMachineVO.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserData.h"
#include "lobby/MachineIcon.h"

#include <algorithm>
#include <cstdlib>

namespace kestova {

namespace {

constexpr TrackingTarget kTrackingTarget = 3;

std::string Decimal(int64_t value) {
    return std::to_string(value);
}

}  // namespace

KSMachineUnlockPopup::KSMachineUnlockPopup(int64_t oldLevel, int64_t newLevel, const std::string& fontConfig)
    : KSPopupScreen(true, true), m_oldLevel(oldLevel), m_newLevel(newLevel), m_fontConfig(fontConfig) {
    // Seeds the C library's process-wide generator, which CreateCustomObject later draws on for
    // animation speeds.
    std::srand(static_cast<unsigned int>(zobrin::ZBRTimerPool::GetCurrentTime()));
}

KSMachineUnlockPopup::~KSMachineUnlockPopup() {
    // Tweens go first, so none is left to run on an icon released below.
    zobrin::Tweener::RemoveTweensInAScreen(this);
    // The lists still hold only machines that no panel entry took; CreateIcon has already released
    // the others.
    ReleaseAll(m_unlockedMachines);
    ReleaseAll(m_nextMachines);
    for (MachineIcon* icon : m_icons) icon->release();
    m_icons.clear();
}

void KSMachineUnlockPopup::ReleaseAll(std::vector<KSMachineVO*>& machines) {
    for (KSMachineVO* machine : machines) machine->release();
    // Clearing drops the released pointers, so a second call does nothing.
    machines.clear();
}

// ---- Loading ------------------------------------------------------------------------

void KSMachineUnlockPopup::LoadContent() {
    KSCasinoManager* casino = KSCasinoManager::GetInstance();
    casino->SetVisibleHTMLViews(false);
    KSPopupScreen::LoadContent();
    LoadLayout(kLayoutName, 1);

    KSMachineManager* machines = KSMachineManager::GetInstance();
    std::vector<KSMachineVO*> unlocked = machines->GetUnlockingMachineSetForLevelJump(
        static_cast<int>(m_oldLevel), static_cast<int>(m_newLevel));
    engine::Array* ids = engine::Array::create();
    // Keeps the array alive through the rest of the load; the release at the end pairs with this.
    ids->retain();
    ReleaseAll(m_unlockedMachines);
    for (KSMachineVO* machine : unlocked) {
        if (!machine) continue;
        // Null entries are skipped before this test, so they use up no place. Machines past the
        // cap are neither shown nor tracked.
        if (static_cast<int>(m_unlockedMachines.size()) == kMaxUnlockedShown) break;
        machine->retain();
        m_unlockedMachines.push_back(machine);
        ids->addObject(zobrin::ZBRString::createWithString(machine->machine_identifier));
    }
    // Panels are filled from the front, so machines gathered as A, B are shown as B, A. The
    // tracked ids were added before this and keep the order A, B.
    std::reverse(m_unlockedMachines.begin(), m_unlockedMachines.end());

    KestovaAnalyticsManager::GetInstance()->TrackGUI(
        "machine_unlock", "trigger", "", Decimal(casino->GetPrimaryCurrency()), Decimal(casino->GetXP()),
        Decimal(casino->GetSecondaryCurrency()), kTrackingTarget, KSGame::GetInstance()->getCurrentScreen(),
        zobrin::ZBRJSONParser::GetJsonString(ids));

    ReleaseAll(m_nextMachines);
    std::vector<KSMachineVO*> next = machines->GetNextSetMachineUnlockAtLevel(static_cast<int>(m_newLevel));
    // At most the first machine of the next set is shown, and an empty set or a null first entry
    // adds none.
    if (!next.empty() && next.front()) {
        next.front()->retain();
        m_nextMachines.push_back(next.front());
    }

    // Two unlocked machines and one upcoming make 3: the title switches to frame 1 and the layout
    // name ends in "3". The count must be taken here, because loading that layout empties the
    // lists.
    const size_t count = m_unlockedMachines.size() + m_nextMachines.size();
    if (count >= 3) {
        if (zobrin::ZBRBasicObject* title = GetLayoutObjectByName(kTitleName)) title->SetFrame(1);
    }
    LoadLayout(kPanelLayoutPrefix + std::to_string(count), 1);
    for (MachineIcon* icon : m_icons) {
        icon->retain();  // the display list takes this one; the popup keeps its own
        addDisplayChild(icon);
        AddToInteractiveList(icon);
    }

    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    audio.setBackgroundMusicVolume(audio.getBackgroundMusicVolume() / 2);
    PlaySoundEffectSimple(kInSound, false);
    AnimationStage1();
    ids->removeAllObjects();
    ids->release();
}

zobrin::ZBRDrawable* KSMachineUnlockPopup::CreateCustomObject(engine::String* frameName,
                                                              const zobrin::layoutData& entry,
                                                              bool animated) {
    // Buttons and animations join the display list here, but icons only after the panel layout has
    // loaded, in LoadContent. Entries of other types yield null.
    if (entry.type == "Panel") return CreateIcon(entry);
    if (entry.type == "Button") {
        auto* button = zobrin::CreateObjectFromLayout<zobrin::KSButton>(frameName, entry, animated);
        button->SetCallback(this, engine::callfuncO_selector(&KSMachineUnlockPopup::OnDismissButton));
        // Every button but this one gets extra touch offsets equal to its own size, so a small one
        // is easier to hit.
        if (entry.name != kKeepSpinningButton) {
            button->SetTouchExtraOffsetX(button->GetWidth());
            button->SetTouchExtraOffsetY(button->GetHeight());
        }
        addDisplayChild(button);  // the display list takes the reference
        AddToInteractiveList(button);
        return button;
    }
    if (entry.type == "Animation") {
        auto* object = zobrin::CreateObjectFromLayout<zobrin::ZBRBasicObject>(frameName, entry, animated);
        // The title holds still, so the frame LoadContent sets on it stays. Other animations take
        // a random speed, index 0 to 9, so the table needs at least ten entries.
        if (entry.name == kTitleName)
            object->SetAnimated(false);
        else
            object->SetAnimSpeed(kAnimationSpeeds[static_cast<size_t>(std::rand() % 10)]);
        addDisplayChild(object);
        return object;
    }
    return nullptr;
}

zobrin::ZBRDrawable* KSMachineUnlockPopup::CreateIcon(const zobrin::layoutData& entry) {
    // Unlocked machines are used up before the upcoming one. With two unlocked and one upcoming,
    // the first two panels get OnMachineClicked, the third OnDismissClicked, and a fourth would
    // get null.
    std::vector<KSMachineVO*>& source = m_unlockedMachines.empty() ? m_nextMachines : m_unlockedMachines;
    if (source.empty()) return nullptr;
    const bool newUnlock = &source == &m_unlockedMachines;
    KSMachineVO* machine = source.front();
    // The pointer leaves the list with its reference still held, so ReleaseAll cannot release it
    // again.
    source.erase(source.begin());
    engine::SEL_CallFunc callback = newUnlock
                                        ? engine::callfunc_selector(&KSMachineUnlockPopup::OnMachineClicked)
                                        : engine::callfunc_selector(&KSMachineUnlockPopup::OnDismissClicked);
    auto* icon = new MachineIcon(machine, callback, this, newUnlock, m_fontConfig);
    machine->release();  // the icon holds it now
    icon->SetCenter(entry.x, entry.y);
    icon->setIconCentre(engine::Point{entry.x, entry.y});
    m_icons.push_back(icon);
    return icon;
}

// ---- Frames and touches: the popup's own handling ----------------------------------------

void KSMachineUnlockPopup::Draw() {
    KSPopupScreen::Draw();
}

bool KSMachineUnlockPopup::HandleTouchAtX(int x, int y) {
    return KSPopupScreen::HandleTouchAtX(x, y);
}

bool KSMachineUnlockPopup::HandleTouchMoveAtX(int x, int y) {
    return KSPopupScreen::HandleTouchMoveAtX(x, y);
}

bool KSMachineUnlockPopup::HandleTouchEndAtX(int x, int y) {
    return KSPopupScreen::HandleTouchEndAtX(x, y);
}

// ---- Animation --------------------------------------------------------------------

void KSMachineUnlockPopup::AnimationStage1() {
    const int middle = zobrin::EngineUtils::GetInstance()->designWidth / 2;
    for (MachineIcon* icon : m_icons) {
        // Only the horizontal centre moves; the layout position was already handed to the icon
        // through setIconCentre in CreateIcon.
        icon->SetCenter(static_cast<float>(middle), icon->GetCenterY());
        icon->ZoomInFromCenterInTime(kZoomFrames);
    }
}

// ---- Buttons ----------------------------------------------------------------------

void KSMachineUnlockPopup::OnMachineClicked() {
    // Unlike a dismissal, this plays no sound and tracks nothing here.
    ClosePopUp();
}

void KSMachineUnlockPopup::OnDismissClicked() {
    PlaySoundEffectSimple(kOutSound, false);
    KSUserData* record = KSGame::GetUserData();
    // Amounts come from the user record, not from the casino manager as in LoadContent, and are
    // sent as 0 when there is no record.
    KestovaAnalyticsManager::GetInstance()->TrackInhousePlayerAction(
        "machine_unlock", "resume_play", KSGame::GetInstance()->getCurrentScreen(), "",
        Decimal(record ? record->GetPrimaryCurrency() : 0), Decimal(record ? record->GetXp() : 0), "",
        kTrackingTarget, "");
    ClosePopUp();
}

void KSMachineUnlockPopup::OnDismissButton(engine::Object*) {
    // Button callbacks pass an object and icon callbacks do not, so this adapter lets both share
    // one dismissal.
    OnDismissClicked();
}

// ---- Unloading --------------------------------------------------------------------

void KSMachineUnlockPopup::UnloadContent() {
    // The popup's own references keep the icons valid here and through the base unload; the
    // destructor releases them.
    for (MachineIcon* icon : m_icons) icon->UnloadContents();
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    // Doubles whatever the volume is now, so it restores the earlier level only if nothing else
    // changed it meanwhile.
    audio.setBackgroundMusicVolume(audio.getBackgroundMusicVolume() * 2);
    KSCasinoManager::GetInstance()->SetVisibleHTMLViews(true);
    KSPopupScreen::UnloadContent();
    zobrin::Tweener::RemoveTweensInAScreen(this);
}

}  // namespace kestova
