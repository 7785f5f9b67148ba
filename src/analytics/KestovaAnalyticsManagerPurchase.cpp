// The facade's purchase events, the de-duplication of the transactions
// reported to Facebook, and the attribution events sent once per player.
#include "account/KSFacebookAdapter.h"
#include "analytics/KSInHouseAnalytics.h"
#include "analytics/KSPlatformSDKManager.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "engine/Array.h"
#include "engine/Log.h"
#include "engine/String.h"
#include "framework/core/ZBRNumberConversion.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUserDefaults.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserData.h"
#include "game/user/KSUserDataManager.h"

#include <cstdlib>

namespace kestova {

namespace {

// A price text in hundredths: 4.99 gives "499" (six significant digits round
// the float noise away), a text that is no number "0".
std::string Hundredths(const std::string& price) {
    return zobrin::NumberToString<float>(zobrin::StringToNumber<float>(price) * 100.0f);
}

// Treats the product name as a path and takes its file extension. The success records use this
// short form, while the start, cancel and fail records carry the full name.
std::string ProductSuffix(const std::string& name) {
    return zobrin::ZBRString::getFileExtensionFromPath(name);
}

}  // namespace

std::string KestovaAnalyticsManager::PurchaseAction(const std::string& category, bool ooc) {
    // Joins the purchase constant, the category and an optional ending: for the category "coins"
    // the action ends in "_coins", or in "_coins_ooc" when ooc is set. All stages of a purchase
    // must pass the same category and flag, or their records fall under different actions.
    return std::string(purchase) + "_" + category + (ooc ? "_ooc" : "");
}

void KestovaAnalyticsManager::TrackProductLoadSuccess() {
    if (m_inHouse) SendSysRecord("sysops", "loading", "iap_loading_success");
}

void KestovaAnalyticsManager::TrackProductLoadFailed() {
    if (m_inHouse) SendSysRecord("sysops", "loading", "iap_loading_failed");
}

void KestovaAnalyticsManager::TrackPurchaseInitiated(const std::string& t1, const std::string& t2,
                                                     const std::string& t3, const std::string& t4,
                                                     const std::string& t5) {
    // The in-house record does not carry the level, but the marketing event below adds it from
    // m_level. Of the caller's texts, the pack name, coins and XP go to both.
    TrackInHouseEvent("gui", purchase, initiate, t1, t2, "", t3, t4, t5);
    engine::Dictionary* parameters = engine::Dictionary::create();
    parameters->setObject(zobrin::ZBRString::createWithString(t2), "pack_name");
    parameters->setObject(zobrin::ZBRString::createWithString(t3), "coins");
    parameters->setObject(zobrin::ZBRString::createWithString(t4), "xp");
    parameters->setObject(zobrin::ZBRString::createWithString(m_level), "level");
    KSPlatformSDKManager::GetInstance()->LogCustomEvent("purchase_initiated", parameters);
}

void KestovaAnalyticsManager::TrackPurchasePending(const std::string& t1, const std::string& t2,
                                                   const std::string& t3, const std::string& t4,
                                                   const std::string& t5) {
    TrackInHouseEvent("gui", purchase_status, pending, t1, t2, "", t3, t4, t5);
}

void KestovaAnalyticsManager::TrackPurchaseValidationStart(const std::string& t1, const std::string& t2,
                                                           const std::string& t3, const std::string& t4,
                                                           const std::string& t5, const std::string& t6,
                                                           const std::string& t7, const std::string&,
                                                           bool ooc) {
    // t4 comes before t2 in the record, and the price is sent in hundredths. The unnamed eighth
    // parameter is not used.
    TrackInHouseEvent("economy", PurchaseAction(t1, ooc), "validation_start", t4, t2, Hundredths(t3), t5, t6,
                      t7);
}

void KestovaAnalyticsManager::TrackPurchaseSuccess(const std::string& t1, const std::string& t2,
                                                   const std::string& t3, const std::string& t4,
                                                   const std::string& t5, const std::string& t6,
                                                   const std::string& t7, const std::string& t8,
                                                   const std::string& t9, const std::string& t10, bool ooc,
                                                   bool report) {
    TrackInHouseEvent("economy", PurchaseAction(t1, ooc), "success", t5, ProductSuffix(t2), Hundredths(t3),
                      t6, t7, t8);
    // The in-house record above is sent for every success. With report false, Facebook and the
    // marketing SDK hear nothing and the transaction id is not stored.
    if (!report) return;
    TrackPurchaseToAdjustFlurryFacebook(t1, t2, t3, t4, t5, t6, t7, t8, t9, t10);
    // The marketing SDK gets the price as it is: for "4.99" the record above says "499", while
    // this call passes 4.99.
    KSPlatformSDKManager::GetInstance()->SetLastPurchaseAmount(zobrin::StringToNumber<float>(t3));
}

void KestovaAnalyticsManager::TrackPurchaseCancel(const std::string& t1, const std::string& t2,
                                                  const std::string& t3, const std::string& t4,
                                                  const std::string& t5, const std::string& t6,
                                                  const std::string&, bool ooc) {
    // The first value is empty, where the success record has t5 and the failure record t9. The
    // marketing SDK then receives the full product name with the unscaled price.
    TrackInHouseEvent("economy", PurchaseAction(t1, ooc), "cancel", "", t2, Hundredths(t3), t4, t5, t6);
    KSPlatformSDKManager::GetInstance()->SetLastCancelledPurchaseInfo(t2, zobrin::StringToNumber<float>(t3));
}

void KestovaAnalyticsManager::TrackPurchaseFail(const std::string& t1, const std::string& t2,
                                                const std::string& t3, const std::string&,
                                                const std::string& t5, const std::string& t6,
                                                const std::string& t7, const std::string&,
                                                const std::string& t9, bool ooc) {
    // t9, the last text of the signature, is the first value of the record. The fourth and eighth
    // parameters are unnamed and go nowhere.
    TrackInHouseEvent("economy", PurchaseAction(t1, ooc), "fail", t9, t2, Hundredths(t3), t5, t6, t7);
}

void KestovaAnalyticsManager::TrackPurchaseToAdjustFlurryFacebook(
    const std::string&, const std::string& t2, const std::string& t3, const std::string& t4,
    const std::string& t5, const std::string& t6, const std::string& t7, const std::string& t8,
    const std::string&, const std::string&) {
    // Without the adapter the whole method ends here, so the in-house record further down is not
    // sent either.
    if (!m_facebook) return;
    bool logged = false;
    // With server-to-server attribution the server reports the purchase itself.
    if (CheckTransactionId(t4) && m_adjustS2SEnabled == 0) {
        m_facebook->FbLogPurchase(atof(t3.c_str()), "USD", t2);
        logged = true;
    }
    if (m_inHouse)
        TrackInHouseEvent("economy", "fb_purchase_logged", "success", t5, ProductSuffix(t2), t3, t6, t7, t8);
    // An id is stored only after the purchase has been passed to Facebook. Storing it earlier, or
    // for a skipped purchase, would make a later attempt look like a duplicate.
    if (logged) SaveTranactionId(t4);
}

void KestovaAnalyticsManager::TrackCheckoutInitiated(const std::string& contentId, const std::string& price) {
    if (!m_facebook) return;
    engine::Dictionary* parameters = engine::Dictionary::create();
    parameters->setObject(zobrin::ZBRString::createWithString("1"), "fb_num_items");
    parameters->setObject(zobrin::ZBRString::createWithString("USD"), "fb_currency");
    parameters->setObject(zobrin::ZBRString::createWithString(contentId), "fb_content_id");
    // The price text becomes the value of the event; atof gives 0 for a text that does not start
    // with a number.
    m_facebook->FbLogEvent("fb_mobile_initiated_checkout", atof(price.c_str()), parameters);
}

// True means that the purchase may be reported. The check does not store the id: the caller does
// that through SaveTranactionId after logging, and until then a second check of the same id also
// returns true. An empty id is refused without a duplicate record.
bool KestovaAnalyticsManager::CheckTransactionId(const std::string& id) {
    if (id.empty()) return false;
    if (!FindTransactionId(id)) return true;
    engine::log("Skipping duplicate transaction ID '%s'", id.c_str());
    if (m_inHouse) SendSysRecord("sysops", "duplicate", "duplicate_transactionId", "duplicate_transactionId");
    return false;
}

void KestovaAnalyticsManager::SaveTranactionId(const std::string& id) {
    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    auto* stored = dynamic_cast<engine::Array*>(settings->getEngineObject(kTransactionsKey));
    // The stored ids are copied into a new array, and the changes are made to that copy. If
    // nothing is stored, or something that is not an array, the list starts empty.
    engine::Array* ids = engine::Array::create();
    if (stored) {
        for (engine::Object* entry : *stored) ids->addObject(entry);
    }
    // New ids go to the end, so index 0 is the oldest. A full list drops that one before the new
    // id is added and its length stays at kRecordedTransactions; an id that has dropped out is no
    // longer recognised as a duplicate.
    if (ids->count() == kRecordedTransactions) ids->removeObjectAtIndex(0);
    ids->addObject(zobrin::ZBRString::createWithString(id));
    settings->setEngineObject(ids, kTransactionsKey);
    // Written out at once, so the id is there for the duplicate check after a restart.
    settings->synchronize();
    engine::log("Added transaction ID %s", id.c_str());
}

bool KestovaAnalyticsManager::FindTransactionId(const std::string& id) {
    auto* stored = dynamic_cast<engine::Array*>(
        zobrin::ZBRUserDefaults::standardUserDefaults()->getEngineObject(kTransactionsKey));
    if (!stored) return false;
    for (engine::Object* entry : *stored) {
        // Entries that are not strings are passed over and do not end the search.
        auto* text = dynamic_cast<engine::String*>(entry);
        if (text && text->getString() == id) return true;
    }
    return false;
}

// Sends an attribution event at most once per player. The name must have a token in m_tokens, and
// the player's data must not have it marked yet. The second parameter is not used.
void KestovaAnalyticsManager::TrackAdjustEvent(const std::string& name, const std::string&) {
    if (name.empty() || !m_tokens) return;
    auto* token = dynamic_cast<engine::String*>(m_tokens->objectForKey(name));
    // A name without a token on this platform is dropped and not marked, so a later token enables it.
    if (!token || token->getString().empty()) return;
    KSUserData* user = KSGame::GetUserData();
    // Without user data the event is dropped, as there would be nowhere to mark it as sent.
    if (!user || user->GetAppsFlayerEvents(name)) return;
    TrackAppsFlyerEventWithParams(name);
    user->SetAppsFlayerEvents(name, true);
    // The mark is first set on the user data in memory. Saving it right away depends on the game's
    // setting and on there being a user data manager.
    if (KSGame::GetInstance()->getTriggerAppsflyerEventSave())
        if (KSUserDataManager* users = KSGame::GetUserDataManager()) users->SaveModifiedUserData();
}

}  // namespace kestova
