// What a chosen event record does: the ad shows, the rewarded video or survey
// behind its intro offer, the quest ad, the sales and carts, the reward after
// a rewarded ad, the popups explaining why nothing shows, and the undoing of
// a trigger the player declined.
#include "marketing/KSPlatformEventManager.h"

#include "engine/Log.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/ui/KSPopupManager.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "marketing/KSPlatformEventValues.h"
#include "marketing/ZBRAdsManager.h"
#include "marketing/popups/KSGeneralAdPopup.h"
#include "marketing/popups/KSGeneralAdPopupTextVO.h"
#include "marketing/popups/KSRewardedAdPopupDelegateManager.h"
#include "marketing/popups/KSRewardedAdRewardDelegateManager.h"
#include "platform/NativeHUDBridge.h"
#include "sales/KSSalesManager.h"

namespace kestova {

// Passing null leaves m_actionToTrigger as the only action that can be chosen below.
void KSPlatformEventManager::PerformDelayedAction() {
    PerformAction(nullptr);
}

// False means the manager is skipping pending actions or the wanted ad was not ready. True means
// only that no branch refused: a perform value other than "show" or "SALE" matches nothing and
// still returns true, and a rewarded action may merely have queued its offer popup.
bool KSPlatformEventManager::PerformAction(engine::Dictionary* action) {
    if (m_skipPendingActions) return false;
    // Held for the call: a delayed action is dropped from the manager below.
    engine::Dictionary* chosen = action;
    // A stored action wins over the argument, so a caller's record is ignored while one is
    // waiting.
    if (m_actionToTrigger) {
        engine::log("[KSPlatformEventManager] perform delayed action");
        chosen = m_actionToTrigger;
    }
    // This retain is paired with the release at the end. Nothing between them returns early, and a
    // return added there would have to release too.
    if (chosen) chosen->retain();
    const std::string perform = TextValue(chosen, "perform");
    const std::string kind = TextValue(chosen, "action");
    m_cooldownLength = IntValue(chosen, "cooldownTime");
    // A record without "analyticsName" keeps the name set by an earlier action. The name is read
    // back only after this step, so the ad calls below see the new one.
    if (chosen && chosen->objectForKey("analyticsName"))
        setEventAnalyticsName(TextValue(chosen, "analyticsName"));
    const std::string name = getEventAnalyticsName();
    ZBRAdsManager* ads = ZBRAdsManager::GetInstance();

    bool result = true;
    if (perform == "show") {
        if (kind == "interstitial ad") {
            if (ads->IsInterstitialAdsReadyToPlay()) {
                ads->ShowInterstitialAds(name);
                // Interstitial kinds are counted right after the show call. Rewarded videos are
                // not counted in this method but in HandleRewardVideoAdOpen, when the video really
                // opens, so adding a count to their branches would count them twice.
                UpdateCurrentEventTriggerCount();
            } else {
                engine::log("[KSPlatformEventManager] Interstitial ads not ready to display");
                result = false;
            }
        } else if (kind == "House Ad") {
            if (ads->IsInterstitialHouseAdsReadyToPlay()) {
                ads->ShowInterstitialHouseAds(name);
                UpdateCurrentEventTriggerCount();
            } else {
                engine::log("[KSPlatformEventManager] house ads not ready to display");
                result = false;
            }
        } else if (kind == "Static Interstitial Ad") {
            if (ads->IsStaticInterstitialAdsReadyToPlay()) {
                ads->ShowStaticInterstitialAds(name);
                UpdateCurrentEventTriggerCount();
            } else {
                engine::log("[KSPlatformEventManager] static Interstitial ads not ready to display");
                result = false;
            }
        } else if (kind == "reward video ad" || kind == "survey") {
            result = ShowRewardedAction(chosen, kind);
        } else if (kind == "quest_ad") {
            const std::string type = TextValue(chosen, "type");
            if (type == "rewarded") {
                engine::log("[KSPlatformEventManager] Show rewarded ad for quest");
                if (ads->IsRewardedVideoAdsReadyToPlay()) {
                    // The video owes the quest's outcome, not an offer's reward.
                    OweReward(nullptr, nullptr);
                    // Must follow OweReward, which clears this mark, and precede the show, so that
                    // the reward report finds it set and takes the quest path.
                    m_questAdRewardPending = true;
                    ads->ShowRewardedVideoAds(name);
                } else {
                    engine::log("[KSPlatformEventManager] rewarded ads not ready to display");
                    // The popup call also undoes the trigger through HandleActionCancelled. With
                    // m_showNoAdPopup off, neither happens and the caller learns of it only from
                    // the false result.
                    if (m_showNoAdPopup) ShowNoAdsToShowPopup();
                    result = false;
                }
            } else if (type == "interstitial") {
                engine::log("[KSPlatformEventManager] Show interstitial ad for qest");
            }
        } else if (kind == "popup") {
            const std::string type = TextValue(chosen, "type");
            if (type == "DoubleUpOfferPopup_FBConnect") {
                engine::log("[KSPlatformEventManager] Show Double up offer popup - FB connect");
            } else if (type == "DoubleUpOfferPopup_EmailConnect") {
                engine::log("[KSPlatformEventManager] Show Double up offer popup - Email connect");
            }
        }
    } else if (perform == "SALE") {
        OpenSale(kind);
    }
    if (chosen) chosen->release();
    return result;
}

// Either shows the ad at once with its reward marked as owed, or queues an offer popup first. The
// action must not be null, since its keys are read without a check.
bool KSPlatformEventManager::ShowRewardedAction(engine::Dictionary* action, const std::string& kind) {
    ZBRAdsManager* ads = ZBRAdsManager::GetInstance();
    const bool survey = kind == "survey";
    // The survey asks for the video too, for its side effect of requesting a missing one.
    bool ready = ads->IsRewardedVideoAdsReadyToPlay();
    // The survey's own answer replaces the video's, so a ready video does not make a survey action
    // pass.
    if (survey) ready = ads->IsRewardedSurveyReadyToPlay();
    if (!ready) {
        engine::log("[KSPlatformEventManager] rewarded ads not ready to display");
        if (m_showNoAdPopup) ShowNoAdsToShowPopup();
        return false;
    }
    // This action's own rewards, none when it has none: an earlier action's
    // would be offered and paid for this one's ad.
    auto* rewards = dynamic_cast<engine::Dictionary*>(action->objectForKey("rewards"));
    setEventReward(rewards);
    // A priority is kept only along with rewards. An action that has "rewardPriority" but no
    // "rewards" dictionary clears both.
    setRewardPriority(rewards ? action->objectForKey("rewardPriority") : nullptr);
    // The intro is the default: a record without "pre_info_status" gets the popup, and only a
    // value that reads as false goes straight to the ad.
    const bool intro = !action->objectForKey("pre_info_status") || BoolValue(action, "pre_info_status");
    if (!intro) {
        // The debt is recorded before the show, because a reward report that arrives with nothing
        // owed is ignored.
        OweReward(getEventReward(), getRewardPriority());
        if (survey) {
            ads->ShowRewardedSurvey(getEventAnalyticsName());
        } else {
            ads->ShowRewardedVideoAds(getEventAnalyticsName());
        }
        return true;
    }
    // Nothing is owed yet on this path. The rewards travel in the popup's data, and true means the
    // offer was queued, not that an ad has started.
    QueueOfferPopup(action, kind);
    return true;
}

// Picks a sale or a cart for the kind. For "sale" the order of the tests is the priority: an
// active "nps" sale, then an active "sale", then the out-of-something moments when no cart type is
// set, and last the purchase cart. With no tagged sale active, an empty cart type and
// getIsLOCMoment true, the tag shown is "loe".
void KSPlatformEventManager::OpenSale(const std::string& kind) {
    KSSalesManager* sales = KSSalesManager::GetInstance();
    const std::string moment = getOOCEventAnalyticsName();
    const std::string name = getEventAnalyticsName();
    if (kind == "sale") {
        if (sales->GetTaggedSaleActiveStatus("nps")) {
            sales->ShowSaleWithTag("nps", moment, 0, false, "");
        } else if (sales->GetTaggedSaleActiveStatus("sale")) {
            sales->ShowSaleWithTag("sale", moment, 0, false, "");
        } else if (sales->getSaleCartType().empty()) {
            // The LOC test comes first, so "loe" is shown if both moments are on at once.
            if (sales->getIsLOCMoment()) {
                sales->ShowSaleWithTag("loe", moment, 0, false, "");
            } else if (sales->getIsOOCMoment()) {
                sales->ShowSaleWithTag("ooe", moment, 0, false, "");
            } else {
                // Outside both moments the sale is shown under the event's own analytics name
                // instead of the moment's.
                sales->ShowSaleWithTag(kind, name, 0, false, "");
            }
        } else {
            // Either moment selects the "energy" cart. A set cart type with neither moment running
            // gives "coin".
            const bool moment_running = sales->getIsOOCMoment() || sales->getIsLOCMoment();
            sales->ShowPurchaseCart(moment_running ? "energy" : "coin", false, moment, 0, false);
        }
    } else if (kind == "ooc_carousel") {
        sales->ShowSaleWithTag("ooc_carousel", moment, 0, false, "");
        sales->setOocPlacement(true);
    } else if (kind == "loc_carousel") {
        sales->ShowSaleWithTag("loc_carousel", moment, 0, false, "");
        sales->setLocPlacement(true);
    } else {
        // Any other kind is itself used as the sale tag, so a new tag in the event data needs no
        // new branch here.
        sales->ShowSaleWithTag(kind, name, 0, false, "");
    }
}

void KSPlatformEventManager::HandleRewardVideoAdOpen(engine::Object*) {
    // Clears the reload mark for this video. If the mark is set again before the reward report,
    // HandleRewardVideoAdClosedWithReward drops that report.
    setGameReloaded(false);
    UpdateCurrentEventTriggerCount();
}

void KSPlatformEventManager::HandleRewardVideoAdClose(engine::Object*) {
    // The quest mark stays: the SDK may report the reward after the close.
    NativeHUDBridge::getInstance()->DestroyPortraitGameHUD();
}

// Takes back one trigger on the current event's record, in place: an actionTriggerCount of 3
// becomes 2 and actionPerformed becomes false. It takes no action argument, so it must run while
// the event being cancelled is still the current one.
void KSPlatformEventManager::HandleActionCancelled() {
    engine::Dictionary* record = getCurrentEventDetails();
    if (!record) return;
    PlatformEventDebugLog("[KSPlatformEventManager] HandleActionCancelled before %s",
                          DebugJson(record).c_str());
    record->setObject(zobrin::ZBRString::createWithInt(IntValue(record, "actionTriggerCount") - 1),
                      "actionTriggerCount");
    record->setObject(zobrin::ZBRString::createWithBool(false), "actionPerformed");
    PlatformEventDebugLog("[KSPlatformEventManager] HandleActionCancelled after %s",
                          DebugJson(record).c_str());
}

KSPlatformEventManager::PopupTexts KSPlatformEventManager::GetPopupVOStrings(const std::string& popupType) {
    engine::Dictionary* rows =
        KSGameDataManager::GetVODictionary<KSGeneralAdPopupTextVO>("KSRewardedAdPopupConfig", "popupType");
    auto* row = rows ? dynamic_cast<KSGeneralAdPopupTextVO*>(rows->objectForKey(popupType)) : nullptr;
    // A missing table or row gives default texts instead of an error, so callers still build and
    // queue their popup.
    if (!row) return PopupTexts();
    return PopupTexts{row->title, row->subTitle, row->preTimerText};
}

namespace {

void SetText(engine::Dictionary* data, const std::string& text, const char* key) {
    data->setObject(zobrin::ZBRString::createWithString(text), key);
}

// The popup queue takes the creator's reference.
void QueuePopup(KSGeneralAdPopup* popup, bool overlay) {
    zobrin::KSPopupManager::GetInstance()->AddPopup(popup, overlay);
}

}  // namespace

// Builds the data shared by the offer popup and its delegate. The rewards come from m_eventReward
// and m_rewardPriority, not from the action, so the caller must set those first.
engine::Dictionary* KSPlatformEventManager::OfferPopupData(engine::Dictionary* action) {
    const PopupTexts texts = GetPopupVOStrings("intro");
    auto* data = engine::Dictionary::create();
    SetText(data, texts.title, "title");
    SetText(data, texts.subTitle, "subTitle");
    SetText(data, texts.preTimerText, "preTimerText");
    // The popup always gets a "timer": an actionLifeTime of 3600 is passed on as 3600, and a
    // missing one, or a null action, as -1.
    const int64_t lifeTime =
        action && action->objectForKey("actionLifeTime") ? Int64Value(action, "actionLifeTime") : -1;
    data->setObject(zobrin::ZBRString::createWithLongLong(lifeTime), "timer");
    if (m_eventReward) data->setObject(m_eventReward, "rewards");
    if (m_rewardPriority) data->setObject(m_rewardPriority, "rewardPriority");
    return data;
}

void KSPlatformEventManager::QueueOfferPopup(engine::Dictionary* action, const std::string& kind) {
    engine::Dictionary* data = OfferPopupData(action);
    // Added before the popup and the delegate are built, since both receive this same dictionary.
    SetText(data, kind, "category");
    auto* popup = new KSGeneralAdPopup(data, new KSRewardedAdPopupDelegateManager(data), 0);
    popup->setOverlayPopUp(m_overlay);
    // Until the main lobby has been revealed, the popup waits in m_pendingPopups instead of being
    // posted.
    if (m_mainLobbyRevealed) {
        // Not unique: that would drop any other popup posted in this frame.
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(
            KSGame::kAddPopupNotification, popup, false);
    } else {
        m_pendingPopups->addObject(popup);
    }
    // The post or the pending list holds it now.
    popup->release();
}

// Queues the offer popup directly, with no readiness test and no wait for the lobby. Unlike
// ShowRewardedAction, an action without rewards leaves the previous event reward in place, and a
// null action is accepted.
void KSPlatformEventManager::ShowTestTrigger(engine::Dictionary* action) {
    if (auto* rewards = action ? dynamic_cast<engine::Dictionary*>(action->objectForKey("rewards")) : nullptr)
        setEventReward(rewards);
    engine::Dictionary* data = OfferPopupData(action);
    QueuePopup(new KSGeneralAdPopup(data, new KSRewardedAdPopupDelegateManager(data), 0), false);
}

// Records what the ad about to show will pay. The reward is held apart from m_eventReward, so a
// later action that replaces the event reward does not change what a running ad owes.
void KSPlatformEventManager::OweReward(engine::Dictionary* rewards, engine::Object* priority) {
    // A later show replaces what an earlier one still owes, a quest's outcome included.
    m_questAdRewardPending = false;
    // A flag separate from the reward pointer, because null rewards are valid: a quest ad or an
    // action without rewards still expects its report.
    m_rewardOwed = true;
    engine::assignRetained(m_owedReward, rewards);
    engine::assignRetained(m_owedRewardPriority, priority);
}

// Leaves m_questAdRewardPending alone; the reward handler and OweReward reset that mark
// themselves.
void KSPlatformEventManager::ClearOwedReward() {
    m_rewardOwed = false;
    engine::safeRelease(m_owedReward);
    engine::safeRelease(m_owedRewardPriority);
}

// Pays the debt recorded by OweReward, at most once per call to it. The first accepted report
// clears m_rewardOwed, so a duplicate report for the same ad ends at the check below.
void KSPlatformEventManager::HandleRewardVideoAdClosedWithReward(engine::Object*) {
    if (getGameReloaded()) return;
    if (!m_rewardOwed) {
        engine::log("[KSPlatformEventManager] a reward report with no reward owed; ignored");
        return;
    }
    // A quest ad settles its debt without a popup, a credit or a step in the play count.
    if (m_questAdRewardPending) {
        m_questAdRewardPending = false;
        ClearOwedReward();
        return;
    }
    const PopupTexts texts = GetPopupVOStrings("reward");
    auto* data = engine::Dictionary::create();
    SetText(data, texts.title, "title");
    SetText(data, texts.subTitle, "subTitle");
    if (m_owedReward) data->setObject(m_owedReward, "rewards");
    if (m_owedRewardPriority) data->setObject(m_owedRewardPriority, "rewardPriority");
    // The delegate gets a dictionary of its own holding only the rewards, while the popup's data
    // also carries the texts and the priority.
    auto* rewardsData = engine::Dictionary::create();
    if (m_owedReward) rewardsData->setObject(m_owedReward, "rewards");
    // Has to come after both dictionaries have taken the reward, because it gives up the manager's
    // own reference and the reward could not be read from the member afterwards.
    ClearOwedReward();
    auto* delegate = new KSRewardedAdRewardDelegateManager(getRewardedAdResponseDelegate(), rewardsData);
    // Credited and saved now: the popup may never be tapped (a reload, an
    // emptied popup queue, the app killed).
    delegate->CreditReward();
    QueuePopup(new KSGeneralAdPopup(data, delegate, 1), true);
    if (!ZBRAdsManager::GetInstance()->getPollfishSurveyActive()) {
        zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
        // The value goes first and the key second. A player with no stored count goes from 0 to 1.
        // Nothing is counted while a survey is active.
        settings->setInt(settings->getInt(kRewardedVideoPlayCount, 0) + 1, kRewardedVideoPlayCount);
        zobrin::ZBRUserDefaults::safeSynchronize();
    }
}

// Explains why nothing was shown and then takes the trigger back, so callers must not call
// HandleActionCancelled themselves.
void KSPlatformEventManager::ShowNoAdsToShowPopup() {
    const bool survey = ZBRAdsManager::GetInstance()->getPollfishSurveyActive();
    PopupTexts texts = GetPopupVOStrings(survey ? "noSurveyToShow" : "noAdToShow");
    // The search text is two backslashes followed by an n. Where the survey subtitle contains that
    // marker it becomes a real line break; the ad subtitle is left as it is.
    if (survey) texts.subTitle = zobrin::ZBRString::replaceString(texts.subTitle, "\\\\n", "\n");
    auto* data = engine::Dictionary::create();
    SetText(data, texts.title, "title");
    SetText(data, texts.subTitle, "subTitle");
    // No delegate is passed, since this popup has no reward to pay and no ad to start.
    QueuePopup(new KSGeneralAdPopup(data, nullptr, 2), true);
    HandleActionCancelled();
}

// Only informs the player. Unlike ShowNoAdsToShowPopup it does not undo the trigger, so the
// event's count stays as it was.
void KSPlatformEventManager::ShowMaxLimitReachedPopup() {
    const PopupTexts texts = GetPopupVOStrings("maxLimitReached");
    auto* data = engine::Dictionary::create();
    SetText(data, texts.title, "title");
    SetText(data, texts.subTitle, "subTitle");
    QueuePopup(new KSGeneralAdPopup(data, nullptr, 3), true);
}

}  // namespace kestova
