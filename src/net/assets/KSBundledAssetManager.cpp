/*
 * Asks the server which bundled packs this device needs, starts them and follows them until the
 * last one has ended. InitManager begins the exchange, and the answer arrives in one of two
 * callbacks, which either start the packs or post a retry that leads back to the request. Packs
 * report their end by notification and leave m_packs one by one. The state m_state ties this
 * together: callbacks advance it, and NotifyManagerStatus translates it into delegate calls
 * whenever it is polled.
 */
#include "net/assets/KSBundledAssetManager.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/String.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRProcessState.h"
#include "net/ServerPathCheck.h"
#include "net/assets/BundledAssetResponseObject.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "platform/KSGenericUtils.h"

#include <cstdio>

namespace zobrin {

namespace {

KSBundledAssetManager* s_instance = nullptr;

ZBRNotificationCenter* Center() {
    return ZBRNotificationCenter::sharedNotificationCenter();
}

// Also accepts a null dictionary, so an answer of an unexpected type reads as empty text.
std::string TextOf(engine::Dictionary* dictionary, const char* key) {
    auto* text = dictionary ? dynamic_cast<engine::String*>(dictionary->objectForKey(key)) : nullptr;
    return text ? text->getString() : std::string();
}

}  // namespace

KSBundledAssetManager* KSBundledAssetManager::GetInstance() {
    if (!s_instance) s_instance = new KSBundledAssetManager();
    return s_instance;
}

void KSBundledAssetManager::Purge() {
    KSBundledAssetManager* manager = s_instance;
    s_instance = nullptr;
    if (manager) manager->release();
}

KSBundledAssetManager::KSBundledAssetManager() : m_packs(new engine::Array()) {}

KSBundledAssetManager::~KSBundledAssetManager() {
    Center()->removeObserver(this, KS_BUNDLED_ASSET_RETRY_DOWNLOAD);
    Center()->removeObserver(this, BundledAssetResponseObject::ON_PROCESS_COMPLETION_NOTIFICATION);
    // Hidden only if this manager showed it, which keeps each ShowLoader matched by one
    // HideLoader.
    if (m_loaderShown) kestova::KSGenericUtils::GetInstance()->HideLoader();
    engine::safeRelease(m_packs);
}

void KSBundledAssetManager::InitManager() {
    // Registered before the first request, because a failed request posts this very notification
    // to start the next one.
    Center()->addObserver(this, engine::callfuncO_selector(&KSBundledAssetManager::OnRetry),
                          KS_BUNDLED_ASSET_RETRY_DOWNLOAD, nullptr);
    m_state = kFetching;
    m_fetchFailures = 0;
    FetchBundledAssetData();
}

void KSBundledAssetManager::OnRetry(engine::Object*) {
    FetchBundledAssetData();
}

void KSBundledAssetManager::FetchBundledAssetData() {
    kestova::KSGenericUtils* utils = kestova::KSGenericUtils::GetInstance();
    // Without a network no request is sent and the loader is not shown; the handshake notification
    // is the sole result.
    if (!utils->IsConnectedToNetwork()) {
        Center()->postNotification(KS_BUNDLED_ASSET_HANDSHAKE_FAILED, false);
        return;
    }
    engine::Size window = engine::Director::getInstance().getWinSizeInPixels();
    char size[64];
    // A window of 1080 by 1920 pixels is sent as "1080X1920".
    snprintf(size, sizeof size, "%dX%d", static_cast<int>(window.width), static_cast<int>(window.height));
    // The parameter list has no fixed length, so kParamsEnd must stay the last argument.
    JSONRPCClient::CallServerMethodWithParams(
        this, engine::callfuncO_selector(&KSBundledAssetManager::FetchBundledAssetDataSuccess), this,
        engine::callfuncO_selector(&KSBundledAssetManager::FetchBundledAssetDataFailed), kMethod,
        utils->GetPlatform(), utils->GetBundleVersion(), std::string(size), JSONRPCClient::kParamsEnd);
    // After an offline retry the loader may still be up or not; the flag prevents showing it a
    // second time.
    if (!m_loaderShown) {
        utils->ShowLoader();
        m_loaderShown = true;
    }
}

void KSBundledAssetManager::FetchBundledAssetDataSuccess(engine::Object* result) {
    if (!result) return;
    if (m_loaderShown) {
        kestova::KSGenericUtils::GetInstance()->HideLoader();
        m_loaderShown = false;
    }
    auto* answer = dynamic_cast<engine::Dictionary*>(result);
    // The status is compared as text. This case ends before any pack is read, so m_state is not
    // moved on.
    if (TextOf(answer, "status") == "404") {
        Center()->postNotification(KS_BUNDLED_ASSET_RESOURCE_NOT_FOUND, false);
        return;
    }
    engine::log("FetchBundledAssetDataSuccess : %s", ZBRJSONParser::GetEscapedJsonString(result).c_str());
    auto* data = answer ? dynamic_cast<engine::Dictionary*>(answer->objectForKey("data")) : nullptr;
    if (!data) return;
    m_displayMessage = TextOf(data, "message");
    auto* rows = dynamic_cast<engine::Array*>(data->objectForKey("assetObjects"));
    setBundledAssetObjects(kestova::KSBasicVO::GetVOArray<BundledAssetResponseObject>(rows));
    if (rows) {
        // Observing starts before the packs do, so that a pack ending early is still noticed.
        Center()->addObserver(this,
                              engine::callfuncO_selector(&KSBundledAssetManager::DownloadCompletionObserver),
                              BundledAssetResponseObject::ON_PROCESS_COMPLETION_NOTIFICATION, nullptr);
        m_downloadNotRequired = false;
        const std::string folder = ZBRFileSaverAdapter::GetFilePathInDocuments(kFolder);
        for (engine::Object* object : *m_packs) {
            auto* pack = static_cast<BundledAssetResponseObject*>(object);
            pack->InitiateObject(folder);
            m_downloadNotRequired = pack->getDownloadNotRequired();
        }
        // An empty list counts as ended at once. Otherwise the state would wait for a completion
        // that no pack could send.
        m_state = m_packs->count() > 0 ? kInProgress : kAllEnded;
    }
    m_useDownloadedAsset = true;
    Center()->postNotification(KS_BUNDLED_ASSET_RESOURCE_FOUND, false);
}

void KSBundledAssetManager::FetchBundledAssetDataFailed(engine::Object* result) {
    if (!result) return;
    if (m_loaderShown) {
        kestova::KSGenericUtils::GetInstance()->HideLoader();
        m_loaderShown = false;
    }
    // Holds the number of failures before this one. The first and second failure (0 and 1) post a
    // retry, the third (2) gives up. Only InitManager sets the count back.
    int32_t failures = m_fetchFailures++;
    Center()->postNotification(
        failures >= 2 ? KS_BUNDLED_ASSET_DATA_FETCH_FAILED : KS_BUNDLED_ASSET_RETRY_DOWNLOAD, false);
}

void KSBundledAssetManager::DownloadCompletionObserver(engine::Object* object) {
    auto* pack = dynamic_cast<BundledAssetResponseObject*>(object);
    // Only this manager's packs count.
    if (!pack || !m_packs->containsObject(pack)) return;
    // A failed pack is announced and then removed like a finished one, so it cannot hold back the
    // end of the whole batch.
    if (!pack->getDownloadCompleted())
        Center()->postNotification(KS_BUNDLED_ASSET_DOWNLOAD_FAILED_FOR_RESPONCE_OBJ, false);
    m_packs->removeObject(pack);
    if (m_packs->count() == 0) m_state = kAllEnded;
}

// The mean over the packs still in the list: 30 and 50 give 40. Ended packs have left it and no
// longer count. The divisor falls back to 1, so an empty list gives 0 and not a division by zero.
float KSBundledAssetManager::GetDownloadProgression() const {
    float sum = 0;
    for (engine::Object* object : *m_packs)
        sum += static_cast<BundledAssetResponseObject*>(object)->GetDownloadProgression();
    return sum / static_cast<float>(m_packs->count() > 0 ? m_packs->count() : 1);
}

// Meant to be called repeatedly. Fetching and progress are reported on each call, the end on one
// call only.
void KSBundledAssetManager::NotifyManagerStatus(KSBundledAssetManagerDelegate* delegate) {
    if (!delegate) return;
    switch (m_state) {
        case kNotStarted:
            engine::log("******************************************");
            engine::log("* BUNDLED ASSET MANAGER NOT INITIALIZED  *");
            engine::log("******************************************");
            break;
        case kFetching:
            delegate->InitializingManager();
            break;
        case kInProgress:
            delegate->GetDownloadProgression(GetDownloadProgression());
            break;
        case kAllEnded:
            delegate->AllBundledAssetDownloadCompleted();
            // Moves on to a state without a case of its own, so later polls fall to the default
            // and stay silent.
            m_state = kReported;
            break;
        default:
            break;
    }
}

namespace {

// Made empty again on next use.
const ZBRResetEntry kReset(ZBRResetLayer::kNet, "KSBundledAssetManager", &KSBundledAssetManager::Purge);

}  // namespace

}  // namespace zobrin
