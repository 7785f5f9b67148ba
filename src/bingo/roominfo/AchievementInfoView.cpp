/*
 * Fills the achievement area as the layout is walked, and keeps the lock pulsing. The constructor
 * settles the room id, the information row and the unlocked state once, and CreateCustomObject
 * picks marks and texts from them, so a room unlocked later needs a new view. The pulse is a chain
 * of tweens in which each completion starts the next; it has no end of its own and runs until
 * OnViewUnload removes it.
 */
#include "bingo/roominfo/AchievementInfoView.h"

#include "bingo/data/MachineInfoVO.h"
#include "engine/Dictionary.h"
#include "engine/String.h"
#include "framework/core/BoxedNumber.h"
#include "framework/core/ZBRSaturating.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/display/TweenObject.h"
#include "framework/display/Tweener.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/display/ZBRLayouter.h"
#include "framework/ui/text/ZBRBMFontLabel.h"
#include "game/data/KSMachineManager.h"
#include "game/data/KSMachineVO.h"
#include "game/hub/KSGame.h"
#include "game/user/LVBUserData.h"
#include "game/user/LVBUserMachineData.h"
#include "product/LVBGameDelegate.h"
#include "quests/KSQuestManager.h"

namespace whitelabel {

namespace {

// Length of one half of the pulse: growing and shrinking together take 24 frames.
constexpr int kPulseFrames = 12;
constexpr int kWaitFrames = 20;
constexpr float kRestScale = 1.0f;
constexpr float kPulseScale = 1.2f;

// The player's count of an objective: "objectiveDetails" → id → "ct".
int32_t DoneCount(engine::Dictionary* details, const std::string& objectiveId) {
    // A missing dictionary, objective or "ct", or one of another type, counts as nothing done.
    auto* entry = details ? dynamic_cast<engine::Dictionary*>(details->objectForKey(objectiveId)) : nullptr;
    auto* count = entry ? dynamic_cast<engine::String*>(entry->objectForKey("ct")) : nullptr;
    return count ? count->intValue() : 0;
}

}  // namespace

// The room id is what remains of the widget's name without the prefix: "AchievmentInfo12" gives
// "12". The name is copied to the base, not moved, because it is read again here.
AchievementInfoView::AchievementInfoView(std::string name)
    : KSWidgetView(name), m_roomId(zobrin::ZBRString::replaceString(name, kNamePrefix, "")) {
    LoadFontConfig("MachineInfoFontConfig.json", "");
    // Without the product delegate m_info stays null, and each later use has to allow for that.
    if (auto* product = kestova::KSGame::GetCustomeGameDelegate<lvb::LVBGameDelegate>())
        m_info = product->GetMachineInfo(m_roomId);
    kestova::KSMachineVO* machine =
        kestova::KSMachineManager::GetInstance()->GetMachineData(m_roomId, kestova::KSMachineCategoryBingo);
    auto* record = kestova::KSGame::GetCustomeUserData<lvb::LVBUserData>();
    lvb::LVBUserMachineData* roomData = record ? record->GetUserRoomData(m_roomId) : nullptr;
    // A featured room counts as unlocked whatever the player's record says. Any other room needs
    // an enabled entry in that record; with no record or entry it is locked.
    if (machine && machine->machine_featured)
        m_unlocked = true;
    else
        m_unlocked = roomData && roomData->enabled;
}

zobrin::ZBRDrawable* AchievementInfoView::CreateCustomObject(engine::String* frameName,
                                                             const zobrin::layoutData& entry, bool animated) {
    // Without the room's information row the area stays empty.
    if (entry.type == "Image" && m_info) {
        // A room without criteria gets the unlock mark even while m_unlocked is false; its text is
        // then the empty criteria, not "Unlocked".
        const bool hasAchievement = !m_info->unlockCriteria.empty();
        // Exactly one of the two marks is shown.
        if (entry.name == "Lock" && !m_unlocked && hasAchievement) {
            // Must be set before the pulse starts, since TweenUpdate scales the lock through this
            // pointer and does nothing while it is null.
            m_lockImage = zobrin::CreateObjectFromLayout<zobrin::ZBRBasicObject>(frameName, entry, animated);
            addDisplayChild(m_lockImage);  // the display list takes the reference
            StartPulse();
        } else if (entry.name == "Unlock" && (m_unlocked || !hasAchievement)) {
            addDisplayChild(
                zobrin::CreateObjectFromLayout<zobrin::ZBRBasicObject>(frameName, entry, animated));
        }
    } else if (entry.type == "Label") {
        if (entry.name == "ProgressTxt") {
            LoadAndAddLabelFromConfig<zobrin::ZBRBMFontLabel>(ProgressText(), frameName, entry);
        } else if (entry.name == "AchievmentTxt") {
            const std::string text = !m_info      ? std::string()
                                     : m_unlocked ? "Unlocked"
                                                  : m_info->unlockCriteria;
            LoadAndAddLabelFromConfig<zobrin::ZBRBMFontLabel>(text, frameName, entry);
        }
    }
    return nullptr;
}

// Meant to run once per view: the totals are members that are added to and never set back to zero,
// so a second run would turn "3/10" into "6/20".
std::string AchievementInfoView::ProgressText() {
    if (!m_info) return std::string();
    zobrin::ZBRUserDefaults* store = zobrin::ZBRUserDefaults::standardUserDefaults();
    const std::string key = kProgressKeyPrefix + m_roomId;
    std::string text;
    // Locked and with an unknown quest, the progress shown last time stays.
    if (!m_unlocked) text = store->getString(key);
    const kestova::KSQuest* quest = kestova::KSQuestManager::GetInstance()->GetQuest(m_info->unlockQuest);
    if (quest && !m_unlocked) {
        auto* record = kestova::KSGame::GetCustomeUserData<lvb::LVBUserData>();
        engine::Dictionary* details =
            record && record->getParameters()
                ? dynamic_cast<engine::Dictionary*>(record->getParameters()->objectForKey("objectiveDetails"))
                : nullptr;
        // Sums over all objectives of all lists: counts of 5 and 5 with 5 and 2 done give "7/10".
        // What is done is not limited to an objective's own count, and without details it is 0.
        for (const kestova::KSObjectiveList* list : quest->GetObjectiveLists()) {
            for (const kestova::KSObjective* objective : list->GetObjectives()) {
                m_requiredTotal = zobrin::SaturatingToInt32(int64_t{m_requiredTotal} +
                                                            static_cast<int32_t>(objective->GetCount()));
                m_doneTotal =
                    zobrin::SaturatingToInt32(int64_t{m_doneTotal} + DoneCount(details, objective->GetID()));
            }
        }
        text = std::to_string(m_doneTotal) + "/" + std::to_string(m_requiredTotal);
    }
    // For an unlocked room the text is empty here, so this also wipes the progress kept while it
    // was locked.
    store->setString(text, key);
    store->synchronize();
    return text;
}

void AchievementInfoView::OnViewUnload() {
    // The tweens call back into this view and renew themselves, so they must be gone before the
    // view is.
    zobrin::Tweener::RemoveTweensInAScreen(this);
}

// Each tween begins at the scale where the one before ended, so the lock never jumps.
void AchievementInfoView::StartPulse() {
    zobrin::Tweener::AddTween(zobrin::kTweenEaseNone, kRestScale, kPulseScale, kPulseFrames, this,
                              engine::callfunc_selector(&AchievementInfoView::TweenUpComplete),
                              engine::callfuncO_selector(&AchievementInfoView::TweenUpdate), 0);
}

void AchievementInfoView::TweenUpComplete() {
    zobrin::Tweener::AddTween(zobrin::kTweenEaseNone, kPulseScale, kRestScale, kPulseFrames, this,
                              engine::callfunc_selector(&AchievementInfoView::TweenComplete),
                              engine::callfuncO_selector(&AchievementInfoView::TweenUpdate), 0);
}

void AchievementInfoView::TweenComplete() {
    // Counts finished waits as well as finished pulses. Halved, 1 gives 0 (wait), 2 and 3 give 1
    // (pulse), 4 and 5 give 2 (wait), 6 and 7 give 3 (pulse).
    ++m_pulseCount;
    // One pulse, one wait, then two pulses and two waits in turn.
    if ((m_pulseCount / 2) % 2 == 1) {
        StartPulse();
        return;
    }
    // The wait is a tween whose steps are ignored: IdleTweenUpdate leaves the lock at rest, and
    // the end comes back to TweenComplete to choose the next step.
    zobrin::Tweener::AddTween(zobrin::kTweenEaseNone, kRestScale, kPulseScale, kWaitFrames, this,
                              engine::callfunc_selector(&AchievementInfoView::TweenComplete),
                              engine::callfuncO_selector(&AchievementInfoView::IdleTweenUpdate), 0);
}

void AchievementInfoView::TweenUpdate(engine::Object* value) {
    // A step value boxed as anything but a double is ignored, and the lock keeps its scale.
    auto* number = dynamic_cast<zobrin::BoxedNumber<double>*>(value);
    if (m_lockImage && number) m_lockImage->SetScaleFromCenter(static_cast<float>(number->getValue()));
}

}  // namespace whitelabel
