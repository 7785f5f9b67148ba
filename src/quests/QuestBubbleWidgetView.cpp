/*
 * Fills the unlock bubble's two labels from the machine's info row and the player's quest record.
 * The constructor fetches the row, and CreateCustomObject uses it for each label entry of the
 * layout. The progress label goes through ProgressText, which sums the quest's objectives, writes
 * the text to the settings store and falls back to the stored text when there is no quest.
 */
#include "quests/QuestBubbleWidgetView.h"

#include "bingo/data/MachineInfoVO.h"
#include "framework/core/ZBRSaturating.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/display/TweenObject.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/text/ZBRBMFontLabel.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserData.h"
#include "product/LVBGameDelegate.h"
#include "quests/KSQuestManager.h"

namespace kestova {

namespace {

constexpr int kFlipOriginX = 100;
constexpr int kPopFrames = 30;

// Null when the user record, its challenge details or the inner dictionary is missing.
// ProgressText then counts no progress but still sums what is required.
engine::Dictionary* PlayerObjectiveDetails() {
    KSUserData* record = KSGame::GetUserData();
    engine::Dictionary* quests = record ? record->GetDailyChallengeDetails() : nullptr;
    return quests ? dynamic_cast<engine::Dictionary*>(quests->objectForKey("objectiveDetails")) : nullptr;
}

}  // namespace

QuestBubbleWidgetView::QuestBubbleWidgetView(const std::string& widgetId, const std::string& machineId)
    : KSWidgetView(widgetId), m_machineId(machineId) {
    LoadFontConfig(kFontConfig, "");
    if (auto* product = KSGame::GetCustomeGameDelegate<lvb::LVBGameDelegate>())
        m_machineInfo = product->GetMachineInfo(m_machineId);
}

std::string QuestBubbleWidgetView::ProgressText() {
    zobrin::ZBRUserDefaults* store = zobrin::ZBRUserDefaults::standardUserDefaults();
    const std::string key = kProgressKeyPrefix + m_machineId;
    // Read first as the fallback: without a machine row or a quest, the label shows the text saved
    // last time.
    std::string text = store->getString(key, "");
    KSQuest* quest =
        m_machineInfo ? KSQuestManager::GetInstance()->GetQuest(m_machineInfo->unlockQuest) : nullptr;
    if (quest) {
        engine::Dictionary* details = PlayerObjectiveDetails();
        for (KSObjectiveList* list : quest->GetObjectiveLists()) {
            for (KSObjective* objective : list->GetObjectives()) {
                // Added in 64 bits before it is narrowed, so the sum itself cannot overflow.
                m_requiredTotal = zobrin::SaturatingToInt32(int64_t{m_requiredTotal} +
                                                            static_cast<int32_t>(objective->GetCount()));
                // An objective without an entry or a "ct" text adds nothing to the progress,
                // though its requirement is already in. Requirements of 10 and 5 with only the
                // first recorded, at 4, show 4/15.
                auto* entry =
                    details ? dynamic_cast<engine::Dictionary*>(details->objectForKey(objective->GetID()))
                            : nullptr;
                auto* count = entry ? dynamic_cast<engine::String*>(entry->objectForKey("ct")) : nullptr;
                if (count)
                    m_progressTotal = zobrin::SaturatingToInt32(int64_t{m_progressTotal} + count->intValue());
            }
        }
        // Not capped: progress past the requirement shows as it is.
        text = std::to_string(m_progressTotal) + "/" + std::to_string(m_requiredTotal);
    }
    // The value comes first and the key second, the reverse of what getString above might suggest.
    store->setString(text, key);
    store->synchronize();
    return text;
}

zobrin::ZBRDrawable* QuestBubbleWidgetView::CreateCustomObject(engine::String* frameName,
                                                               const zobrin::layoutData& entry, bool) {
    if (entry.type != "label") return nullptr;
    if (entry.name == "Unlockprogresstext") {
        LoadAndAddLabelFromConfig<zobrin::ZBRBMFontLabel>(ProgressText(), frameName, entry);
    } else if (entry.name == "Unlockconditiontext" && m_machineInfo) {
        // The condition text comes straight from the machine row, so without a row this label is
        // left out.
        LoadAndAddLabelFromConfig<zobrin::ZBRBMFontLabel>(m_machineInfo->unlockCriteria, frameName, entry);
    }
    return nullptr;
}

void QuestBubbleWidgetView::OnViewLoad() {
    // A bubble right of the map's middle points the other way.
    if (originX > kFlipOriginX)
        if (zobrin::ZBRBasicObject* info = GetLayoutObjectByName("BubbleInfo")) info->SetFlipHorizontal(true);
    TweenYScaleTo(1, 0, zobrin::kTweenEaseOutBack, kPopFrames, 1.0f, 1.0f);
}

}  // namespace kestova
