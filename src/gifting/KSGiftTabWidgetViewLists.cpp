// The list-building half of the gift center's tab view: which tiles each tab
// holds, in which order, and the gift type friends are tested against.
#include "framework/ui/controls/KSTileScroller.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "game/user/WLUserData.h"
#include "gifting/KSFBGiftTileModel.h"
#include "gifting/KSFriendsConnectTileModel.h"
#include "gifting/KSGameDataGiftTileModel.h"
#include "gifting/KSGiftTabWidgetView.h"
#include "gifting/KSGiftTileWidget.h"
#include "gifting/KSGiftingSystem.h"
#include "gifting/KSRewardTileModel.h"
#include "marketing/KSPlatformEventManager.h"
#include "marketing/KSPlatformEvents.h"
#include "marketing/ZBRAdsManager.h"
#include "rewards/system/KSRewardingSystem.h"

namespace kestova {

namespace {

engine::Dictionary* RewardingConfig(const char* id) {
    KSRewardingSystem* rewards = KSGame::GetRewardingSystem();
    KSRewardingConfigVO* config = rewards ? rewards->GetKSRewardingConfigVO(id) : nullptr;
    return config ? config->getParameters() : nullptr;
}

int32_t SurveyCount() {
    auto* record = KSGame::GetCustomeUserData<whitelabel::WLUserData>();
    return record ? record->getSurveyCount() : 0;
}

}  // namespace

bool KSGiftTabWidgetView::AddTile(int type, int index, bool lazy, engine::Object* record) {
    KSGiftingSystem* gifting = KSGame::GetGiftingSystem();
    if (!tileScroller) return false;
    KSGiftTileModel* tileModel = nullptr;
    switch (type) {
        case GIFT_TYPE_HOST_REWARD:
        case GIFT_TYPE_FB_REWARD:
        case GIFT_TYPE_EMAIL_REWARD: {
            auto* rewardModel = new KSRewardTileModel(dynamic_cast<KSRewardingVO*>(record));
            if (type == GIFT_TYPE_HOST_REWARD) rewardModel->SetOwnAnalyticsId("host_gift_reward");
            if (type == GIFT_TYPE_FB_REWARD) rewardModel->SetOwnAnalyticsId("fb_gift_reward");
            if (type == GIFT_TYPE_EMAIL_REWARD) {
                rewardModel->SetOwnAnalyticsId("email_gift_reward");
                autoClaimTileModels.push_back(rewardModel);
                rewardModel->ActivateAutoClaim();
            } else {
                claimAllTileModels.push_back(rewardModel);
            }
            tileModel = rewardModel;
            break;
        }
        case GIFT_TYPE_FB_CONNECT:
            tileModel = new KSFBConnectTileModel(RewardingConfig("FacebookConnect"));
            break;
        case GIFT_TYPE_WATCH_AD:
            tileModel = new KSAdsTileModel(RewardingConfig("WatchAd"));
            break;
        case GIFT_TYPE_FB_SEND: {
            auto* user = dynamic_cast<KSGiftingUserDetails*>(record);
            if (!gifting || !user) return false;
            KSGiftingDataVO* tested =
                listTestedGift ? listTestedGift : gifting->GetGiftObject(currentSentType);
            if (gifting->GetSendStatus(tested, user)) return false;
            KSGiftingDataVO* offered =
                listOfferedGift ? listOfferedGift : gifting->GetGiftObject(std::string());
            tileModel = new KSFBGiftTileModel(offered, user);
            break;
        }
        case GIFT_TYPE_FB_CLAIM:
            tileModel = new KSFBGiftTileModel(dynamic_cast<FBAppRequestDetailsVO*>(record));
            break;
        case GIFT_TYPE_INVITE_SHARE:
            tileModel = new KSFriendsConnectTileModel(RewardingConfig("InviteShare"));
            break;
        case GIFT_TYPE_SOCIAL_CONNECT:
            tileModel = new KSEmailConnectTileModel(RewardingConfig("SocialConnect"));
            break;
        case GIFT_TYPE_QCLUB_CONNECT:
            tileModel = new KSQClubConnectTileModel(RewardingConfig("QClubConnect"));
            break;
        case GIFT_TYPE_ZQ_CONNECT:
            tileModel = new KSZQConnectTileModel(RewardingConfig("ZQConnect"));
            break;
        case GIFT_TYPE_SURVEY:
            tileModel = new KSSurveyTileModel(
                RewardingConfig(SurveyCount() < 1 ? "SurveyReward" : "RecursiveSurveyReward"));
            break;
        default:
            tileModel = new KSGiftTileModel();
            break;
    }
    const bool sendTile = type == GIFT_TYPE_FB_SEND || type == GIFT_TYPE_INVITE_SHARE;
    const std::string id = std::string(sendTile ? "send" : "claim") + std::to_string(index);
    auto* tile = new KSGiftTileWidget(static_cast<KSGiftType_>(type), id);
    tileModel->AddLayout(KSGiftTileModel::kLayout, 1);
    tile->SetPlatformFontAssetManager(GetPlatformFontAssetManager());
    if (lazy)
        tile->LazyInitWithModel(tileModel);
    else
        tile->initWithModel(tileModel);
    if (!tileScroller->AddTileToscroller(tile, false, nullptr)) {
        // The list's layout knows no tile of this kind: nothing is shown for it.
        auto drop = [](std::vector<KSRewardTileModel*>& models, KSGiftTileModel* gone) {
            for (auto it = models.begin(); it != models.end(); ++it)
                if (*it == gone) {
                    models.erase(it);
                    return;
                }
        };
        drop(claimAllTileModels, tileModel);
        drop(autoClaimTileModels, tileModel);
        tile->Destroy();
        return true;
    }
    tiles.push_back(tile);
    return true;
}

void KSGiftTabWidgetView::AddClaimList() {
    KSGiftingSystem* gifting = KSGame::GetGiftingSystem();
    KSRewardingSystem* rewards = KSGame::GetRewardingSystem();
    ZBRAdsManager* ads = ZBRAdsManager::GetInstance();
    KSPlatformEventManager* events = KSPlatformEventManager::GetInstance();
    int index = 0;
    if (ads->IsRewardedVideoAdsReadyToPlay() &&
        events->GetEventStatus(KSPlatformEvents::EventType::EARN_COINS_AD,
                               KSPlatformEvents::PopupName::GIFT_WATCH_AD))
        AddTile(GIFT_TYPE_WATCH_AD, index++, true, nullptr);
    if (ads->IsRewardedSurveyReadyToPlay() &&
        events->GetEventStatus(KSPlatformEvents::EventType::CLICK_TO_WATCH_SURVEY,
                               KSPlatformEvents::PopupName::GIFT_CENTER) &&
        SurveyCount() < events->GetSurveyMaxLimit())
        AddTile(GIFT_TYPE_SURVEY, index++, true, nullptr);
    if (!isFbLoggedIn) AddTile(GIFT_TYPE_FB_CONNECT, index++, true, nullptr);
    KSUserDataManager* users = KSGame::GetUserDataManager();
    if (users && users->getIsAnyLoginExist() == 0) AddTile(GIFT_TYPE_SOCIAL_CONNECT, index++, true, nullptr);
    if (rewards) {
        for (KSRewardingVO* reward : rewards->GetRewads(kPlacement)) {
            if (reward->content == "G2PReward") {
                AddTile(GIFT_TYPE_HOST_REWARD, index++, true, reward);
            } else if (reward->content == "FacebookConnectReward") {
                if (!isFbLoggedIn) AddTile(GIFT_TYPE_FB_REWARD, index++, true, reward);
            } else if (reward->content == "SocialConnectReward") {
                AddTile(GIFT_TYPE_EMAIL_REWARD, index++, true, reward);
            }
        }
    }
    if (isFbLoggedIn && gifting) {
        std::map<std::string, FBAppRequestDetailsVO*> received;
        gifting->GetAppRequestsFor(received, "send");
        for (const auto& entry : received) AddTile(GIFT_TYPE_FB_CLAIM, index++, true, entry.second);
    }
    isListEmpty = index < 1;
}

void KSGiftTabWidgetView::AddSendList() {
    KSGiftingSystem* gifting = KSGame::GetGiftingSystem();
    int index = 0;
    if (!isFbLoggedIn) AddTile(GIFT_TYPE_FB_CONNECT, index++, true, nullptr);
    if (gifting) {
        // Sharing the invitation counts as a send of its own kind: once a day
        // unless the game data says otherwise.
        const auto& configs = gifting->GetGiftConfigs();
        if (configs.find("share") == configs.end() || gifting->SendCoolDownTime("share") == 0) {
            auto* share = new KSGiftingConfig();  // autoreleased; the gifting system keeps it
            share->InitWithDictionary(engine::Dictionary::create());
            share->sCoolDownTime = 86400;
            gifting->SetGiftConfig("share", share);
        }
        if (gifting->GetSendCountForGift("share", std::string()) == 0)
            AddTile(GIFT_TYPE_INVITE_SHARE, index++, true, nullptr);
        if (isFbLoggedIn) {
            // The gifts do not depend on the friend: made once for the whole
            // list, in the order a single tile asks for them (the tested one
            // first, since asking it may settle the default gift's type).
            listTestedGift = gifting->GetGiftObject(currentSentType);
            listTestedGift->retain();
            listOfferedGift = gifting->GetGiftObject(std::string());
            listOfferedGift->retain();
            // A copy: building a tile may not change the friends, but the list
            // must not depend on that.
            const std::map<std::string, KSGiftingUserDetails*> friends = gifting->GetFriends();
            for (const auto& entry : friends)
                if (entry.second && AddTile(GIFT_TYPE_FB_SEND, index, true, entry.second)) ++index;
            engine::safeRelease(listTestedGift);
            engine::safeRelease(listOfferedGift);
        }
    }
    isListEmpty = index < 1;
}

void KSGiftTabWidgetView::UpdateType() {
    currentSentType.clear();
    KSGiftingSystem* gifting = KSGame::GetGiftingSystem();
    if (!isFbLoggedIn || !gifting || gifting->GetFriends().empty()) return;
    // A type's gift is the same for every friend: one per type for the walk.
    std::map<std::string, KSGiftingDataVO*> gifts;
    for (const auto& configEntry : gifting->GetGiftConfigs())
        if (configEntry.second && configEntry.first != "share" && !configEntry.first.empty())
            gifts[configEntry.first] = gifting->GetGiftObject(configEntry.first);  // autoreleased
    // The type is that of the first friend, in id order, on cool-down for any
    // gift, the first such gift's type for that friend; each gift's record
    // names its friends, so thousands of friends need not each be tested.
    const KSGiftingUserDetails* first = nullptr;
    const std::string* firstType = nullptr;
    for (const auto& giftEntry : gifts) {
        const KSGiftingUserDetails* user = gifting->FirstFriendOnSendCoolDown(giftEntry.second);
        if (user && (!first || user->id < first->id)) {
            first = user;
            firstType = &giftEntry.first;
        }
    }
    if (firstType) {
        currentSentType = *firstType;
        gifting->SetCurrentSentType(*firstType);
        return;
    }
    // No friend is on cool-down: the system's type is cleared as soon as one
    // friend was tested against one gift.
    if (gifts.empty()) return;
    for (const auto& friendEntry : gifting->GetFriends())
        if (friendEntry.second) {
            gifting->SetCurrentSentType(std::string());
            return;
        }
}

}  // namespace kestova
