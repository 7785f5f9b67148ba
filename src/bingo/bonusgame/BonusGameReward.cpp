// The bonus game's reward: the collect button's save, the fly to the HUD and
// the speech bubble; and the process-wide relay of the save's reply.
#include "analytics/KestovaAnalyticsManager.h"
#include "bingo/bonusgame/BonusGamePopup.h"
#include "bingo/bonusgame/BonusGameSaves.h"
#include "casino/KSCasinoHUD.h"
#include "casino/KSCasinoManager.h"
#include "engine/Log.h"
#include "framework/core/BoxedNumber.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRProcessState.h"
#include "framework/core/ZBRSaturating.h"
#include "framework/core/ZBRString.h"
#include "framework/display/TweenObject.h"
#include "framework/ui/ZBROverlayScreen.h"
#include "framework/ui/ZBRScreenManager.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/widgets/KSWidgetModel.h"
#include "game/data/BingoMachineVO.h"
#include "game/data/KSMachineManager.h"
#include "game/data/StringsTextVO.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameDelegate.h"
#include "game/user/KSUserDataManager.h"
#include "game/user/WLUserData.h"
#include "lobby/HUDCoinFlyAnim.h"
#include "net/jsonrpc/CompactJson.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "net/jsonrpc/ServerOutbox.h"
#include "product/LVBGameDelegate.h"
#include "quests/CollectibleSetVO.h"

#include <json/json.h>

#include <cstdlib>
#include <utility>
#include <vector>

namespace lvb {

namespace {

// CollectReward shows the spinner under this tag, HideSpinner takes it down under the same one,
// and the fly calls get it as their last argument.
constexpr const char* kSpinnerTag = "BonusGame";
// The key under which the overlay keeps the fly animation, and the name handed to the product's
// OnTweenComplete.
constexpr const char* kFlyName = "coinFly";
constexpr int kBubbleFrames = 50;
constexpr int kTrackTargetTutorial = 1;

// Can be null, so callers test the result before using it.
LVBGameDelegate* Product() {
    return kestova::KSGame::GetCustomeGameDelegate<LVBGameDelegate>();
}

// Reads a number that arrives as text: "1250" gives 1250. A null pointer or an object that is not
// an engine::String fails the cast and gives 0, as does text that does not start with a number.
long long IntegerOf(engine::Object* value) {
    auto* text = dynamic_cast<engine::String*>(value);
    return text ? std::atoll(text->getString().c_str()) : 0;
}

void HideSpinner() {
    if (kestova::KSGameDelegate* delegate = kestova::KSGame::GetKSGameDelegate())
        delegate->HideLoadSpinner(kSpinnerTag);
}

}  // namespace

// ---- The relay ------------------------------------------------------------------------------

namespace {

// Null until the first GetInstance call and not deleted afterwards.
BonusGameSaves* g_saves = nullptr;

// Tests the pointer instead of calling GetInstance, so a reset does not create the relay and
// register it with the outbox merely to clear it.
const zobrin::ZBRResetEntry kReset(zobrin::ZBRResetLayer::kFeature, "BonusGameSaves", [] {
    if (g_saves) g_saves->ResetForTesting();
});

// For the outcomes in which no popup asks for the refresh itself: a confirmation without a popup,
// and a refusal. SaveBingoRewardsSuccess sends its own request, after it has started observing the
// answer.
void RefreshPlayerData() {
    if (kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager())
        users->UserDataRefreshServer(std::string());
}

// Keeps the array's order and skips entries that are not strings; a null array gives an empty
// list. The result can be compared with == to the list that CollectiblesIn reads from a save.
std::vector<std::string> Texts(engine::Array* array) {
    std::vector<std::string> texts;
    if (!array) return texts;
    for (engine::Object* object : *array)
        if (auto* text = dynamic_cast<engine::String*>(object)) texts.push_back(text->getString());
    return texts;
}

// The set a save pays for: its popup's, or (with no popup) the one whose
// collectibles the save's text names, in order; "" when none is known.
std::string SetOfSave(LVBGameDelegate* product, const BonusGamePopup* popup, const std::string& requestText) {
    if (popup) return popup->GetSetId();
    // The comparison below includes order and length: a save naming {"a", "b"} finds a set listing
    // a then b, but not one listing b then a. The first match wins.
    const std::vector<std::string> paid = BonusGameSaves::CollectiblesIn(requestText);
    // Without this return, an unreadable save would match a set that has no collectibles, since
    // both lists would be empty.
    if (paid.empty()) return std::string();
    for (lvb::CollectibleSetVO* set : product->GetCollectibleSet())
        if (set && Texts(set->collectibles) == paid) return set->title;
    return std::string();
}

// A confirmed save has spent a puzzle set's pieces on the server: its room's
// shadow card is reset too, popup or not, or the next record load would mark
// the pieces found again from the card's mask and the set would pay twice.
void ResetShadowCardOfConfirmedSave(const BonusGamePopup* popup) {
    LVBGameDelegate* product = Product();
    // The entry whose reply is being handled now, so this has to run inside an outbox handler.
    // Outside one there may be no entry, and nothing is reset.
    const zobrin::ServerOutbox::Entry* entry = zobrin::ServerOutbox::GetInstance()->GetSettlingEntry();
    if (!product || !entry) return;
    const std::string setId = SetOfSave(product, popup, entry->body);
    if (setId.empty()) return;
    const std::string roomId = product->GetMachineIDUsingCollectibleID(setId);
    // The cast gives null both for an unknown room and for a machine that is not a bingo room; the
    // test below covers the two cases together.
    auto* room = dynamic_cast<kestova::BingoMachineVO*>(
        kestova::KSMachineManager::GetInstance()->GetMachineData(roomId, kestova::KSMachineCategoryBingo));
    if (room && room->bonusGameType == "puzzle") product->ResetShadowCardInServer(roomId);
}

}  // namespace

BonusGameSaves* BonusGameSaves::GetInstance() {
    if (!g_saves) {
        // The pointer is set before RegisterWithOutbox runs. That function hands GetInstance
        // itself to the outbox, so a call back during registration finds this object instead of
        // making a second one.
        g_saves = new BonusGameSaves();  // lives for the process
        g_saves->RegisterWithOutbox();
    }
    return g_saves;
}

// Ties the three outcomes of a save to their handlers through kSaveKind, the kind that
// SendCollectibleSetSave sends under and IsSetSaveWaiting looks for. The object is given as a
// function, not as a pointer.
void BonusGameSaves::RegisterWithOutbox() {
    zobrin::ServerOutbox::GetInstance()->RegisterKind(
        kSaveKind,
        zobrin::ServerOutbox::HandlersOf(&GetInstance, &BonusGameSaves::SaveConfirmed,
                                         &BonusGameSaves::SaveRefused, &BonusGameSaves::SaveNotSettled));
}

void BonusGameSaves::SendCollectibleSetSave(BonusGamePopup* popup, const std::string& parameters) {
    // Without a user manager there is no key, time or user id to sign with. The failure is then
    // reported before this call returns, so the caller must already have set its spinner flag and
    // moved its placements.
    kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager();
    if (!users) {
        // Nothing can be sent: the popup is put back as after a refusal.
        popup->SaveBingoRewardsFail(nullptr);
        return;
    }
    // Replies come on later frames, never while the entry is being made.
    const std::string key = zobrin::ServerOutbox::GetInstance()->SendSigned(
        kSaveKind, BonusGamePopup::kSaveMethod, users->getFBSecretKey(), users->GetCurrentServerTime(),
        users->GetUserIdWithPrefix(), parameters, zobrin::JSONRPCClient::kParamsEnd);
    // Remembers which popup waits for which outbox entry; TakeSettlingPopup finds it again by the
    // same key. The pointer is not owned, so Detach must remove it before the popup is deleted.
    m_popups[key] = popup;
}

// Forgets the popup but leaves the outbox entry alone, so the save still goes on. A later
// confirmation finds no popup and takes the branch that refreshes the player data.
void BonusGameSaves::Detach(BonusGamePopup* popup) {
    for (auto waiting = m_popups.begin(); waiting != m_popups.end();) {
        if (waiting->second == popup)
            waiting = m_popups.erase(waiting);
        else
            ++waiting;
    }
}

// Searches by value because the map is keyed by outbox entry. A save that ended unsettled still
// counts as waiting, since SaveNotSettled leaves its entry in the map.
bool BonusGameSaves::IsWaitingFor(const BonusGamePopup* popup) const {
    for (const auto& waiting : m_popups)
        if (waiting.second == popup) return true;
    return false;
}

// Reads back what CollectReward wrote: a reward text {"CollectiblesOffset":["a","b"]} gives {"a",
// "b"}. Text that cannot be parsed, a missing key or a value that is not an array gives an empty
// list, which callers take as not known.
std::vector<std::string> BonusGameSaves::CollectiblesIn(const std::string& requestText) {
    std::vector<std::string> ids;
    // The reward text goes signed, the second parameter.
    std::string text;
    if (!zobrin::JSONRPCClient::SignedParamText(requestText, 1, &text)) return ids;
    Json::Value reward;
    if (!Json::Rpc::ParseLenient(text, reward) || !reward.isObject()) return ids;
    // The object test above has to come first, because JsonCpp does not allow a lookup by name on
    // a number, string or array. A missing key yields a null value, which the array test turns
    // away.
    const Json::Value& collectibles = reward["CollectiblesOffset"];
    if (!collectibles.isArray()) return ids;
    for (const Json::Value& id : collectibles)
        if (id.isString()) ids.push_back(id.asString());
    return ids;
}

// Looks at the outbox's own entries and not at m_popups, so a save whose popup has gone still
// blocks a second payment. Sets are told apart by their ordered collectible lists.
bool BonusGameSaves::IsSetSaveWaiting(const std::vector<std::string>& collectibles) {
    for (const zobrin::ServerOutbox::Entry& entry : zobrin::ServerOutbox::GetInstance()->GetEntries())
        if (entry.kind == kSaveKind && CollectiblesIn(entry.body) == collectibles) return true;
    return false;
}

// Returns the popup waiting for the reply being handled and drops it from the map, so one save
// reports a final outcome to it once. Null means that no entry is settling or that the popup was
// detached.
BonusGamePopup* BonusGameSaves::TakeSettlingPopup() {
    const zobrin::ServerOutbox::Entry* entry = zobrin::ServerOutbox::GetInstance()->GetSettlingEntry();
    auto waiting = entry ? m_popups.find(entry->key) : m_popups.end();
    if (waiting == m_popups.end()) return nullptr;
    BonusGamePopup* popup = waiting->second;
    m_popups.erase(waiting);
    return popup;
}

void BonusGameSaves::SaveConfirmed(engine::Object* reply) {
    // Taken first because the shadow card reset below uses the popup, if there is one, to name the
    // set. The reset in turn goes before the popup's success handler, which for a puzzle leaves
    // the spinner to the end of that reset.
    BonusGamePopup* popup = TakeSettlingPopup();
    ResetShadowCardOfConfirmedSave(popup);
    if (popup) {
        popup->SaveBingoRewardsSuccess(reply);
        return;
    }
    // The popup closed (or the game started again): the credit stands on the
    // server and the record catches up.
    engine::log("[BonusGameSaves] reward saved after the bonus game closed");
    RefreshPlayerData();
}

void BonusGameSaves::SaveRefused(engine::Object* refusal) {
    engine::log("[BonusGameSaves] the reward save was refused by the server");
    // The popup gets its placements back before the refresh is requested. Unlike the success
    // handler, SaveBingoRewardsFail asks for no refresh, so the call below runs with or without a
    // popup.
    if (BonusGamePopup* popup = TakeSettlingPopup()) popup->SaveBingoRewardsFail(refusal);
    // Nothing was paid: the screen shows the server's record again.
    RefreshPlayerData();
}

void BonusGameSaves::SaveNotSettled(engine::Object*) {
    // The outbox sends the save again; the popup stops waiting for it.
    const zobrin::ServerOutbox::Entry* entry = zobrin::ServerOutbox::GetInstance()->GetSettlingEntry();
    // Looks the popup up without removing it, unlike TakeSettlingPopup: the same entry is sent
    // again, and its later confirmation or refusal must still reach the popup.
    auto waiting = entry ? m_popups.find(entry->key) : m_popups.end();
    if (waiting != m_popups.end()) waiting->second->SaveBingoRewardsWaiting();
}

// ---- Collecting ----------------------------------------------------------------------------------

void BonusGamePopup::CollectReward(engine::Object*) {
    // Pays for a completed set in a fixed order: find the room and its reward, turn away a save
    // already waiting, build the reward text, move the placements aside, send, and start the fly.
    // The early returns come before any state is changed, so they leave the popup as it was.
    LVBGameDelegate* product = Product();
    if (!product) return;
    const std::string roomId = product->GetMachineIDUsingCollectibleID(m_setId);
    auto* room = dynamic_cast<kestova::BingoMachineVO*>(
        kestova::KSMachineManager::GetInstance()->GetMachineData(roomId, kestova::KSMachineCategoryBingo));
    const std::string rewardName = room ? room->collectibleReward : std::string();
    // A reward that no sheet names would be saved as nothing but still spend
    // the set's collectibles: nothing is paid or saved then.
    if (!room || !product->GetRewardVO(rewardName)) {
        engine::log("[BonusGamePopup] no reward for the set %s (room %s, reward %s)", m_setId.c_str(),
                    roomId.c_str(), rewardName.c_str());
        return;
    }
    // May be null. The duplicate check then compares an empty list, and the reward text carries an
    // empty array.
    lvb::CollectibleSetVO* set = product->GetCollectibleSetVO(m_setId);
    // The set's reward is already on its way (a second tap, or a save read
    // back after a restart): asking again would pay it twice.
    if (BonusGameSaves::IsSetSaveWaiting(Texts(set ? set->collectibles : nullptr))) {
        engine::log("[BonusGamePopup] the reward of the set %s is already being saved", m_setId.c_str());
        return;
    }
    const int coins = product->GetRewardCoin(rewardName);
    const int energy = product->GetRewardEnergy(rewardName);
    engine::Dictionary* powerUps = product->GetRewardPowerups(rewardName);

    // Amounts are stored as strings, so 500 coins become "500". Missing power-ups become an empty
    // dictionary, so the key is present in either case.
    auto* parameters = engine::Dictionary::create();
    parameters->setObject(zobrin::ZBRString::createWithString(std::to_string(coins)), "coinsOffset");
    parameters->setObject(zobrin::ZBRString::createWithString(std::to_string(energy)), "energyOffset");
    parameters->setObject(powerUps ? powerUps : engine::Dictionary::create(), "PowerupsOffset");
    // CollectiblesIn reads this key back to recognise a waiting save and to find the set of a save
    // without a popup. The name and the order of the ids must stay the same on both sides.
    parameters->setObject(set && set->collectibles ? set->collectibles : engine::Array::create(),
                          "CollectiblesOffset");
    const std::string text = zobrin::ZBRJSONParser::GetJsonString(parameters);

    if (kestova::KSGameDelegate* delegate = kestova::KSGame::GetKSGameDelegate())
        delegate->ShowLoadSpinner(kSpinnerTag);
    // Must be set before the send, which can fail at once and hide the spinner through
    // HideSpinnerOnce; that function does nothing while the flag is false.
    m_spinnerShown = true;
    // The placements go with the reward (the save takes their states out);
    // a refusal gives them back, so closing then still keeps them.
    engine::safeRelease(m_placedInSave);
    // The reference itself moves, with no retain or release, so m_placed has to be cleared on the
    // next line or two members would own one reference.
    m_placedInSave = m_placed;
    m_placed = nullptr;
    BonusGameSaves::GetInstance()->SendCollectibleSetSave(this, text);

    zobrin::ZBROverlayScreen* overlay = zobrin::EngineUtils::GetInstance()->screenManager->GetOverlay();
    // The overlay keeps the animation under its name, so a later collect reuses it. A new one is
    // made when none is found or the object found is of another type.
    auto* fly = dynamic_cast<HUDCoinFlyAnim*>(overlay->GetZBRUpdatable(kFlyName));
    if (!fly) {
        fly = new HUDCoinFlyAnim(kFlyName);
        overlay->AddZBRUpdatable(fly, kFlyName, false);
    }
    // The fly starts at the centre of the collect button, or at 0, 0 when there is no button.
    const engine::Point from =
        m_collectButton ? engine::Point{m_collectButton->GetCenterX(), m_collectButton->GetCenterY()}
                        : engine::Point{0, 0};
    fly->CollectEnergyFrom(from, this, kSpinnerTag);
    fly->CollectCoinsFrom(from, this, kSpinnerTag);
    fly->CollectPowerupFrom(from, this, kSpinnerTag);
    // Holds the popup open while the rewards fly: the speech bubble's button is ignored until
    // OnTweenComplete clears this flag.
    m_collecting = true;
}

void BonusGamePopup::SaveBingoRewardsSuccess(engine::Object* reply) {
    // The placements have been paid for and must not come back, so the reference held for a
    // refusal is dropped.
    engine::safeRelease(m_placedInSave);
    LVBGameDelegate* product = Product();
    auto* answer = dynamic_cast<engine::Dictionary*>(reply);
    kestova::KSCasinoHUD* hud = kestova::KSCasinoManager::GetInstance()->getHUD();
    // The HUD takes its values from the server's reply, not from amounts added here. A key missing
    // from the reply leaves that counter as it is.
    if (answer && hud) {
        if (engine::Object* coins = answer->objectForKey("coins"))
            hud->SetPrimaryCurrencyInHUD(IntegerOf(coins));
        if (engine::Object* energy = answer->objectForKey("energy"))
            hud->SetSecondaryCurrencyInHUD(IntegerOf(energy));
        if (auto* powerUps = dynamic_cast<engine::Dictionary*>(answer->objectForKey("powerUps_"))) {
            // The HUD shows one count for all kinds: entries of "3" and "2" give 5. The saturating
            // sum stops at the limit of the type instead of overflowing.
            long long total = 0;
            for (const auto& entry : *powerUps) total = zobrin::SaturatingAdd(total, IntegerOf(entry.object));
            hud->SetPowerupsCountInHUD(static_cast<long>(total));
        }
    }
    const std::string roomId = product ? product->GetMachineIDUsingCollectibleID(m_setId) : std::string();
    if (m_kind == "puzzle" && product) {
        // The shadow card's reset went out with the save's confirmation; its
        // end hides the spinner from here on.
        m_spinnerShown = false;
        product->setShadowCardSpinnerRemoved(false);
    }
    // The set is spent now, so the button must not start another collect.
    if (m_collectButton) m_collectButton->DisableButton();
    if (m_collectAnim) m_collectAnim->SetVisible(false);
    if (m_scroller) {
        m_scroller->ResetCollectibleStates();
        m_scroller->SetCollectiblesState();
    }

    auto* room = dynamic_cast<kestova::BingoMachineVO*>(
        kestova::KSMachineManager::GetInstance()->GetMachineData(roomId, kestova::KSMachineCategoryBingo));
    const std::string rewardName = room ? room->collectibleReward : std::string();
    // The member's starting value, "collectibles", matches neither kind, so nothing is reported
    // until the kind has been set to one of these two.
    if (product && (m_kind == "collectible" || m_kind == "puzzle")) {
        const std::string category = m_kind == "collectible" ? "collectible_set" : "puzzle_set";
        lvb::CollectibleSetVO* set = product->GetCollectibleSetVO(m_setId);
        const std::string setName = set ? set->analyticsName : std::string();
        kestova::KSCasinoManager* casino = kestova::KSCasinoManager::GetInstance();
        // The balances are read once, so the three records below carry the same figures beside
        // their own amounts.
        const std::string coins = std::to_string(casino->GetPrimaryCurrency());
        const std::string xp = std::to_string(casino->GetXP());
        const std::string energy = std::to_string(casino->GetSecondaryCurrency());
        auto* record = kestova::KSGame::GetCustomeUserData<whitelabel::WLUserData>();
        const std::string powerUps =
            record ? record->GetPowerAnalyticsList(product->GetRewardPowerups(rewardName), true)
                   : std::string();
        kestova::KestovaAnalyticsManager* analytics = kestova::KestovaAnalyticsManager::GetInstance();
        analytics->TrackEconomySource(0, "coins", category, setName, "",
                                      std::to_string(product->GetRewardCoin(rewardName)), coins, xp, energy,
                                      kTrackTargetTutorial);
        analytics->TrackEconomySource(0, "energy", category, setName, "",
                                      std::to_string(product->GetRewardEnergy(rewardName)), coins, xp, energy,
                                      kTrackTargetTutorial);
        analytics->TrackEconomySource(0, "powerups", category, setName, "", powerUps, coins, xp, energy,
                                      kTrackTargetTutorial);
    }

    // The bubble explains the reward; its button closes the popup.
    std::string message;
    if (product) {
        const auto texts = product->GetStringsTextWithNameVO();
        auto found = texts.find(m_kind == "puzzle" ? "BonusGameRewardPopup_hiddenobject"
                                                   : "BonusGameRewardPopup_draganddrop");
        // When the text is not found, the message stays empty and the bubble is still built,
        // because its button is what closes the popup.
        if (found != texts.end() && found->second) message = found->second->message;
    }
    // Built once; a later success reuses the same bubble with the message it was first given.
    if (!m_speechBubble) {
        auto* model = new zobrin::KSGenericWidgetModel<std::vector<std::string>>(
            std::vector<std::string>{std::string(), message});
        model->AddLayout("SpeechBubble_layout_widget", 1);
        m_speechBubble = new zobrin::SpeechBubbleView("BonusGameReward", "SpeechBubbleFontConfig.json");
        m_speechBubble->SetDelegate(this);
        m_speechBubble->initWithModel(model);
        if (m_scrollerEntry) {
            const zobrin::layoutData& entry = *m_scrollerEntry;
            // Places the bubble relative to the scroller's entry, by dividing its size by a
            // negative number. With x 400 and w 130 the result is 400 - 100 = 300; with y 300 and
            // h 250 it is 300 - 100 = 200. SetOrigin gets the values cut to whole numbers.
            const double x = static_cast<double>(entry.x) + static_cast<double>(entry.w) / -1.3;
            const double y = static_cast<double>(entry.y) + static_cast<double>(entry.h) / -2.5;
            m_speechBubble->SetOrigin(static_cast<int>(x), static_cast<int>(y));
        }
        // Starts at nothing, so that ScaleInSpeechBubble can grow it into view.
        m_speechBubble->SetScaleFromCenter(0);
        addDisplayChild(m_speechBubble);
        AddToInteractiveList(m_speechBubble);
    }
    // For a puzzle the bubble is prepared but stays hidden until ShowSpeechView; for the other
    // kind it appears at once.
    if (m_kind == "puzzle")
        m_speechBubble->SetVisibility(false);
    else
        ScaleInSpeechBubble();

    // The flag prevents a second registration when another success comes before the refresh has
    // answered. Observing starts before the request below, so the answer cannot be missed.
    if (!m_observingRefresh) {
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->addObserver(
            this, engine::callfuncO_selector(&BonusGamePopup::RefreshUserDataAfterSaving),
            kRefreshNotification, nullptr);
        m_observingRefresh = true;
    }
    if (kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager())
        users->UserDataRefreshServer(std::string());
}

void BonusGamePopup::ScaleInSpeechBubble() {
    if (!m_speechBubble) return;
    // The centre is cut to a whole number before it is doubled: 160.5 gives 160 and then 320, not
    // 321.
    const int x = 2 * static_cast<int>(m_speechBubble->GetCenterX());
    const int y = 2 * static_cast<int>(m_speechBubble->GetCenterY());
    m_speechBubble->TweenProportionalScaleTo(x, y, zobrin::kTweenEaseInOutBack, kBubbleFrames, 0, 1);
}

void BonusGamePopup::RefreshUserDataAfterSaving(engine::Object*) {
    // Runs when the refreshed record has arrived, so the machine gets the new data.
    if (LVBGameDelegate* product = Product()) product->SendBingoDataToMachine();
    if (m_kind != "puzzle") HideSpinnerOnce();
    // Serves one refresh per success. The flag is cleared along with the observer, or the next
    // success would not register again.
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->removeObserver(this, kRefreshNotification);
    m_observingRefresh = false;
}

void BonusGamePopup::ShowSpeechView() {
    // Before a save has succeeded there is no bubble, and the call does nothing.
    if (!m_speechBubble) return;
    m_speechBubble->SetVisibility(true);
    ScaleInSpeechBubble();
}

void BonusGamePopup::OnTweenComplete(std::string) {
    // Passes on the fixed fly name, whatever name came in. Clearing m_collecting afterwards lets
    // the popup be closed again.
    if (LVBGameDelegate* product = Product()) product->OnTweenComplete(kFlyName);
    m_collecting = false;
}

void BonusGamePopup::SaveBingoRewardsFail(engine::Object*) {
    // Nothing was paid: the popup is as before the tap, ready for another.
    if (!m_placed) std::swap(m_placed, m_placedInSave);
    // After the swap this holds nothing. If the popup already had a new dictionary, that one is
    // kept and the older placements are released here.
    engine::safeRelease(m_placedInSave);
    HideSpinnerOnce();
    // Makes the same call to the product as the end of the fly does.
    if (LVBGameDelegate* product = Product()) product->OnTweenComplete(kFlyName);
}

void BonusGamePopup::SaveBingoRewardsWaiting() {
    // The player is not held past the first try; the outbox goes on, and
    // the reward shows when the server confirms it.
    HideSpinnerOnce();
}

void BonusGamePopup::HideSpinnerOnce() {
    if (!m_spinnerShown) return;
    // Cleared before the hide, so whichever of the unsettled, refused or refreshed paths comes
    // first hides the spinner and the later ones do nothing.
    m_spinnerShown = false;
    HideSpinner();
}

void BonusGamePopup::OnSpeechBubbleButtonClick(std::string) {
    // Tested here because the call below goes straight to the base class and passes by this
    // class's own ClosePopUp with its check and its saving of placements. The placements have
    // already gone with the reward by now.
    if (m_collecting) return;
    KSPopupScreen::ClosePopUp();
}

}  // namespace lvb
