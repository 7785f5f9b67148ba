/*
 * Works out what a collect brought and reveals it after the gift-box animation. LoadContent first
 * finds the reward, then loads the layout, whose entries read it, and plays the animation last.
 * The reveal waits for two things that can end in either order, the animation and a collectible's
 * download; giftBoxAnimationDone and giftArtReady record them, and the later one triggers
 * GiftBoxAnimComplete to show the result. Update polls the download and Status receives the
 * answer, while GiveUpGiftArt ends a wait that failed or ran too long. Both buttons only close the
 * popup, and UnloadContent reports the collect as complete.
 */
#include "gifting/GiftCollectPopup.h"

#include "analytics/KestovaAnalyticsManager.h"
#include "casino/KSCasinoManager.h"
#include "engine/Log.h"
#include "engine/Texture2D.h"
#include "framework/core/BoxedNumber.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRSaturating.h"
#include "framework/core/ZBRString.h"
#include "framework/display/KSAnimationSequenceV2.h"
#include "framework/display/TweenObject.h"
#include "framework/display/Tweener.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/display/ZBRLayouter.h"
#include "framework/display/ZBRTexture2D.h"
#include "framework/display/ZBRTextureCache.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/text/PlatformFontAssetManager.h"
#include "framework/ui/text/ZBRBMFontLabel.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameDelegate.h"
#include "game/user/LVBUserData.h"
#include "gifting/GiftCenterPopup.h"
#include "gifting/NBGiftingManager.h"
#include "net/assets/AssetsVO.h"
#include "product/LVBGameDelegate.h"
#include "quests/CollectibleSetVO.h"
#include "quests/CollectibleVO.h"

namespace lvb {

namespace {

constexpr int kTrackInhouse = 3;

LVBGameDelegate* Product() {
    return kestova::KSGame::GetCustomeGameDelegate<LVBGameDelegate>();
}

void Spinner(bool shown) {
    kestova::KSGameDelegate* delegate = kestova::KSGame::GetKSGameDelegate();
    if (!delegate) return;
    if (shown)
        delegate->ShowLoadSpinner(GiftCollectPopup::kDownloadSpinner);
    else
        delegate->HideLoadSpinner(GiftCollectPopup::kDownloadSpinner);
}

// Adds up the counts under "powerItem1", "powerItem2" and so on: "2" and "3" give 5. The keys have
// to run from 1 without a gap, because the dictionary's size is the last number tried. Entries
// that are not strings are skipped, and the sum stops at the limit instead of wrapping.
int64_t PowerupTotal(engine::Dictionary* powerUps) {
    if (!powerUps) return 0;
    int64_t total = 0;
    for (size_t index = 1; index <= powerUps->count(); ++index) {
        auto* count =
            dynamic_cast<engine::String*>(powerUps->objectForKey("powerItem" + std::to_string(index)));
        if (count)
            total = zobrin::SaturatingAdd(
                total, zobrin::ZBRString::createWithString(count->getString())->longLongValue());
    }
    return total;
}

bool FileInPlace(const std::string& path) {
    return !path.empty() && zobrin::ZBRFileSaverAdapter::FileExistAtPath(path);
}

}  // namespace

GiftCollectPopup::GiftCollectPopup(bool tween)
    : KSPopupScreen(tween, true),
      pointEntry(std::make_unique<zobrin::layoutData>()),
      fontManager(std::make_unique<zobrin::PlatformFontAssetManager>()) {
    // Loaded here so that the fonts are ready when the layout asks for the amount label.
    fontManager->LoadFontConfigFile(GiftCenterPopup::kFontConfig, "");
}

GiftCollectPopup::~GiftCollectPopup() {
    // A running tween holds this popup as its callback target and must not call it once it is
    // gone.
    zobrin::Tweener::RemoveTweensInAScreen(this);
    engine::safeRelease(animationSequence);
    engine::safeRelease(downloadList);
    if (spinnerShown) Spinner(false);
}

// ---- Opening ---------------------------------------------------------------------------------

void GiftCollectPopup::LoadContent() {
    // The base's opening step (the queue told, the tween-in and its sound) is
    // not run: the box animation is the opening.
    engine::safeRelease(animationSequence);
    // The release above drops the sequence of an earlier load, so that loading twice keeps one
    // reference.
    animationSequence = new kestova::KSAnimationSequenceV2(this);
    animationSequence->PreLoadAnimations("GiftCollectAnimConfig.json");
    animationSequence->SetAnimationEndCallback(
        this, engine::callfuncO_selector(&GiftCollectPopup::GiftBoxAnimComplete));
    // Has to come before LoadLayout: "Point" picks its picture, and "Amount" its text, from what
    // this finds.
    SetGiftReward();
    LoadLayout("GiftCollectPopup", 2);
    // Started last, so that the end of the animation cannot reach GiftBoxAnimComplete before the
    // layout's objects exist.
    animationSequence->PlayAnimationWithoutInit("giftBox", 0);
}

// The reward has two sources. A reply with rewards wins, and only its first name is looked up in
// the product; without one, the collected requests are searched for a random collectible.
void GiftCollectPopup::SetGiftReward() {
    NBGiftingManager* manager = NBGiftingManager::GetInstance();
    engine::Dictionary* reply = manager->GetCollectResponse();
    engine::log("GiftReward: %s", reply ? zobrin::ZBRJSONParser::GetJsonString(reply).c_str() : "null");
    auto* rewards = reply ? dynamic_cast<engine::Array*>(reply->objectForKey("rewardsAwarded")) : nullptr;
    if (rewards && rewards->count() > 0) {
        auto* first = dynamic_cast<engine::String*>(rewards->objectAtIndex(0));
        const std::string name = first ? first->getString() : std::string();
        LVBGameDelegate* product = Product();
        rewardCoins = product ? product->GetRewardCoin(name) : 0;
        rewardEnergy = product ? product->GetRewardEnergy(name) : 0;
        engine::Dictionary* powerUps = product ? product->GetRewardPowerups(name) : nullptr;
        rewardPowerups = PowerupTotal(powerUps);
        // One kind is shown and tracked even if the reward holds several: 100 coins with 5 energy
        // gives "100 coins !!". CreateCustomObject picks the stock picture in the same order, so
        // the two must be changed together.
        if (rewardCoins >= 1) {
            rewardText = std::to_string(rewardCoins) + " coins !!";
            TrackReward("coins", rewardCoins, std::to_string(rewardCoins), "coins");
        } else if (rewardEnergy > 0) {
            rewardText = std::to_string(rewardEnergy) + " energy !!";
            TrackReward("energy", rewardEnergy, std::to_string(rewardEnergy), "energy");
        } else if (rewardPowerups > 0) {
            rewardText = std::to_string(rewardPowerups) + " powerUps !!";
            auto* record = kestova::KSGame::GetCustomeUserData<LVBUserData>();
            TrackReward("powerup", rewardPowerups,
                        record ? record->GetPowerAnalyticsList(powerUps, true) : "{}", "powerups");
        }
        // giftArtReady is not set on this path. WaitingForGiftArt still answers false, as there is
        // neither a download list nor an asset id.
        return;
    }

    // The picture and the set are the product's for the collectible's id,
    // never what the sender wrote into the request.
    for (const auto& entry : manager->GetGiftCollectData()) {
        FBAppRequestDataVO* data = entry.second->requestData;
        // If several requests match, the last one decides what is shown. Each match therefore
        // drops the list and asset id of the one before and sets giftArtReady anew.
        if (data->action_type != "send" || data->gift->type != "randomCollectibles") continue;
        collectibleId = data->gift->value;
        LVBGameDelegate* product = Product();
        collectibleImagePath = product ? product->GetCollectibleImagePath(collectibleId) : std::string();
        CollectibleSetVO* set = product ? product->GetCollectibleSetOf(collectibleId) : nullptr;
        engine::safeRelease(downloadList);
        collectibleAssetId.clear();
        // A picture already on the device needs no download, whatever the state of its set.
        if (FileInPlace(collectibleImagePath)) {
            giftArtReady = true;
        } else if (!set || collectibleImagePath.empty() ||
                   !zobrin::KSAssetDownloadManager::GetInstance()->GetAssetRecord(set->setAssetId)) {
            // An unknown collectible, or one without a pack to bring: no
            // picture, nothing downloaded.
            engine::log("[GiftCollectPopup] the collectible %s has no picture to show",
                        collectibleId.c_str());
            giftArtReady = true;
        } else {
            collectibleAssetId = set->setAssetId;
            giftArtReady = false;
            downloadList = engine::Array::create();
            // The popup's one reference, which UnloadContent or the destructor gives back. The
            // list is also passed to NotifyStatus later, so it has to live as long as the wait.
            downloadList->retain();
            downloadList->addObject(zobrin::ZBRString::createWithString(collectibleAssetId));
            zobrin::KSAssetDownloadManager::GetInstance()->Extract(kDownloadQueue, downloadList);
            const kestova::KSCasinoBalanceTexts b =
                kestova::KSCasinoManager::GetInstance()->GetBalanceTexts();
            kestova::KestovaAnalyticsManager::GetInstance()->TrackInhousePlayerAction(
                "giftcenter", "inbox", "collect", set->title, b.coins, b.xp, b.energy, kTrackInhouse,
                "collectible");
        }
    }
}

// Sends two events for one reward: the player's action with the plain amount, and the economy
// source with economyAmount. They are separate because power-ups pass a list as the second: a
// total of 5 sends "5" first and then the list.
void GiftCollectPopup::TrackReward(const char* kind, int64_t amount, const std::string& economyAmount,
                                   const char* currency) {
    const kestova::KSCasinoBalanceTexts b = kestova::KSCasinoManager::GetInstance()->GetBalanceTexts();
    kestova::KestovaAnalyticsManager* analytics = kestova::KestovaAnalyticsManager::GetInstance();
    analytics->TrackInhousePlayerAction("giftcenter", "inbox", "collect", std::to_string(amount), b.coins,
                                        b.xp, b.energy, kTrackInhouse, kind);
    analytics->TrackEconomySource(0, currency, "gifting", "gifting", "", economyAmount, b.coins, b.xp,
                                  b.energy, kTrackInhouse);
}

zobrin::ZBRBasicObject* GiftCollectPopup::MakeGiftImage(const std::string& path, bool absolute,
                                                        const zobrin::layoutData& entry, bool visible) {
    zobrin::ZBRTexture2D* texture = zobrin::ZBRTextureCache::LoadTexture(path, false, "png", absolute);
    engine::Texture2D* image = texture ? texture->getTexture() : nullptr;
    const engine::Size size = image ? image->getContentSizeInPixels() : engine::Size();
    // No usable picture gives null, so giftImage can stay null and its users have to test it.
    if (size.width <= 0 || size.height <= 0) return nullptr;
    auto* picture = new zobrin::ZBRBasicObject();
    // A 200 by 100 pixel picture is set up as 100 by 50 and then shown at 0.8 of that, 80 by 40.
    picture->InitializeSimple(0, 0, size.width / 2, size.height / 2, texture);
    picture->SetScaleFromCenter(0.8f);
    picture->SetCenter(entry.x, entry.y);
    picture->SetVisible(visible);
    addDisplayChild(picture);
    return picture;
}

zobrin::ZBRDrawable* GiftCollectPopup::CreateCustomObject(engine::String* frameName,
                                                          const zobrin::layoutData& entry, bool animated) {
    const std::string& name = entry.name;
    if (name == "GiftAnim") {
        auto* box = zobrin::CreateObjectFromLayout<zobrin::ZBRBasicObject>(frameName, entry, animated);
        box->SetVisible(false);
        addDisplayChild(box);
        return box;
    }
    // The entry is copied because a collectible's picture may arrive long after the layout is
    // done, and Status then needs the place to put it.
    if (name == "Point") {
        *pointEntry = entry;
        if (collectibleId.empty()) {
            const char* stock = rewardCoins >= 1     ? "CoinGift"
                                : rewardEnergy > 0   ? "EnergyGift"
                                : rewardPowerups > 0 ? "PowerupGift"
                                                     : nullptr;
            // Made hidden; GiftBoxAnimComplete shows it. A reward of no known kind has no stock
            // picture and leaves giftImage null.
            if (stock) giftImage = MakeGiftImage(stock, false, entry, false);
        } else if (FileInPlace(collectibleImagePath)) {
            // The file may have arrived since SetGiftReward looked, so this ends the wait before
            // it begins.
            giftArtReady = true;
            giftImage = MakeGiftImage(collectibleImagePath, true, entry, false);
        } else if (!giftArtReady) {
            Spinner(true);
            // Remembers that this popup put the spinner up, so that each way out takes it down
            // once and only if it is there.
            spinnerShown = true;
        }
        return nullptr;
    }
    if (name == "Amount") {
        std::string text = rewardText;
        // A collectible shows its name from the product instead of an amount, or an empty text if
        // the product does not know it.
        if (!collectibleId.empty()) {
            LVBGameDelegate* product = Product();
            CollectibleVO* collectible = product ? product->GetCollectible(collectibleId) : nullptr;
            text = collectible ? collectible->name : std::string();
        }
        amountLabel = fontManager->CreateCustomLabel<zobrin::ZBRBMFontLabel>(text, frameName, entry);
        if (amountLabel) {
            amountLabel->SetVisible(false);
            addDisplayChild(amountLabel);
        }
        return nullptr;
    }
    if (name == "CollectButton") {
        collectButton = zobrin::CreateObjectFromLayout<zobrin::KSButton>(frameName, entry, animated);
        collectButton->SetCallback(this, engine::callfuncO_selector(&GiftCollectPopup::CollectButtonClicked));
        // Hidden until the reveal, unlike the close button below, which works from the start and
        // lets the player leave during a download.
        collectButton->SetVisible(false);
        collectButton->setPulseDelay(1);
        addDisplayChild(collectButton);
        AddToInteractiveList(collectButton);
        return nullptr;
    }
    if (name == "CloseBtn") {
        auto* close = zobrin::CreateObjectFromLayout<zobrin::KSButton>(frameName, entry, animated);
        close->SetCallback(this, engine::callfuncO_selector(&GiftCollectPopup::CloseButtonClicked));
        addDisplayChild(close);
        AddToInteractiveList(close);
        return nullptr;
    }
    return nullptr;
}

// ---- Reveal ----------------------------------------------------------------------------------

bool GiftCollectPopup::WaitingForGiftArt() const {
    // The list and the asset id exist only after a download was asked for, so a plain reward never
    // waits. UnloadContent drops the list, which ends the wait too.
    return !giftArtReady && downloadList && !collectibleAssetId.empty();
}

// Can run twice: when the animation ends and, if the picture was still missing then, again from
// Status or GiveUpGiftArt. The first run then only leaves the flag set.
void GiftCollectPopup::GiftBoxAnimComplete(engine::Object*) {
    giftBoxAnimationDone = true;
    if (!giftImage) {
        // Nothing to grow: the button and the text come at once, unless the
        // picture is still on its way.
        if (WaitingForGiftArt()) return;
        if (collectButton) collectButton->SetVisible(true);
        GiftBoxCompleteHandler();
        return;
    }
    giftImage->SetVisible(true);
    if (collectButton) collectButton->SetVisible(true);
    // Grows the picture from 0 to 0.8, the scale MakeGiftImage gave it. GiftBoxUpdateHandler takes
    // each step, and the end shows the amount.
    zobrin::Tweener::AddTween(zobrin::kTweenEaseInBack, 0, 0.8, 50, this,
                              engine::callfunc_selector(&GiftCollectPopup::GiftBoxCompleteHandler),
                              engine::callfuncO_selector(&GiftCollectPopup::GiftBoxUpdateHandler), 0);
}

void GiftCollectPopup::GiftBoxUpdateHandler(engine::Object* value) {
    auto* number = dynamic_cast<zobrin::BoxedNumber<double>*>(value);
    if (!giftImage || !number) return;
    const float step = static_cast<float>(number->getValue());
    giftImage->SetScalingFactor(step);
    // The scale is replaced at each step but the move adds up: steps of 0.2, 0.4 and 0.8 shift the
    // centre by 1 + 2 + 4 = 7. The final place therefore depends on how many steps the tween
    // makes.
    giftImage->SetCenterY(giftImage->GetCenterY() + 5 * step);
}

void GiftCollectPopup::GiftBoxCompleteHandler() {
    if (amountLabel) amountLabel->SetVisible(true);
}

// ---- The collectible's pictures -------------------------------------------------------------

void GiftCollectPopup::Update(int64_t now) {
    if (!WaitingForGiftArt() || !pointEntry) return;
    // The clock starts at the first update that finds the popup waiting; -1 means not started.
    // With a start at 1000, the wait still holds at 31000 and ends at 31001.
    if (downloadStartedAt < 0) downloadStartedAt = now;
    if (now - downloadStartedAt > kDownloadTimeoutMs) {
        engine::log("[GiftCollectPopup] the pictures of %s did not arrive in time",
                    collectibleAssetId.c_str());
        GiveUpGiftArt();
        return;
    }
    // Asks again on each update while the wait lasts; the popup passes itself as the delegate
    // whose Status gets the answer.
    zobrin::KSAssetDownloadManager::GetInstance()->NotifyStatus(kDownloadQueue, downloadList, this);
}

void GiftCollectPopup::Status(std::string, int status) {
    // Ignores reports that come after the wait was settled or the content unloaded, so that no
    // second picture is made.
    if (giftArtReady || collectibleAssetId.empty() || !pointEntry) return;
    zobrin::AssetsVO* record =
        zobrin::KSAssetDownloadManager::GetInstance()->GetAssetRecord(collectibleAssetId);
    // Without a record there is nothing to judge, and the wait goes on until the timeout in
    // Update.
    if (!record) return;
    // The record decides whether the pack is ready; the status argument serves only to tell a
    // failure from a download still running.
    if (record->assetStatus < zobrin::AssetsVO::kReady) {
        // A pack that went back to waiting after its download started has
        // failed; the queue does not try it again by itself.
        if (status == zobrin::AssetsVO::kNotOnDevice || status == zobrin::AssetsVO::kAutoDownload)
            GiveUpGiftArt();
        return;
    }
    // Has to be set before GiftBoxAnimComplete is called below, which would otherwise find the
    // popup still waiting and return.
    giftArtReady = true;
    // A ready pack may still lack this file. giftImage then stays null, and the button and text
    // come without a picture.
    if (FileInPlace(collectibleImagePath))
        giftImage = MakeGiftImage(collectibleImagePath, true, *pointEntry, true);
    if (spinnerShown) {
        Spinner(false);
        spinnerShown = false;
    }
    // If the box is still playing, the reveal is left to the end of its animation.
    if (giftBoxAnimationDone) GiftBoxAnimComplete();
}

void GiftCollectPopup::GiveUpGiftArt() {
    // Settles the wait without a picture: Update stops asking, and Status ignores a pack that
    // arrives later.
    giftArtReady = true;
    if (spinnerShown) {
        Spinner(false);
        spinnerShown = false;
    }
    if (giftBoxAnimationDone) GiftBoxAnimComplete();
}

// ---- Closing ---------------------------------------------------------------------------------

void GiftCollectPopup::CollectButtonClicked(engine::Object*) {
    ClosePopUp();
}

void GiftCollectPopup::CloseButtonClicked(engine::Object*) {
    ClosePopUp();
}

void GiftCollectPopup::UnloadContent() {
    KSPopupScreen::UnloadContent();
    // Update and Status both test this pointer, so resetting it keeps them from building a picture
    // for an unloaded screen.
    pointEntry.reset();
    // Emptied before the release, so that another holder of the list would find no asset names
    // left in it.
    if (downloadList) downloadList->removeAllObjects();
    engine::safeRelease(downloadList);
    if (spinnerShown) {
        Spinner(false);
        spinnerShown = false;
    }
    // Done here and not in the button handlers, so that the collect is completed whichever way the
    // popup closes.
    NBGiftingManager::GetInstance()->CompleteGiftCollect();
}

}  // namespace lvb
