/*
 * Builds one gift tile from its layout and keeps its buttons in step with the gifting and reward
 * systems. The gift type, and whether the widget id contains "claim", decide which layout entries
 * become objects; buttons, tags and icons are kept by name, so a state change skips whatever was
 * not built. A press goes to the tile's model, which receives the tile itself as the view. The
 * handler methods at the end take the outcome and switch the tile to its claimed or sent state.
 * The destructor withdraws the tile from the systems that may still point to it.
 */
#include "gifting/KSGiftTileWidget.h"

#include "analytics/KestovaAnalyticsManager.h"
#include "casino/KSCasinoManager.h"
#include "engine/Log.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUtils.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "game/user/WLUserData.h"
#include "gifting/KSFBGiftTileModel.h"
#include "gifting/KSRewardTileModel.h"
#include "marketing/KSPlatformEventManager.h"
#include "marketing/KSPlatformEvents.h"
#include "marketing/ZBRAdsManager.h"
#include "net/ServerPathCheck.h"
#include "net/assets/RemoteImageWidget.h"
#include "support/sharing/ActionSheetConfigManager.h"

#include <set>

namespace kestova {

namespace {

constexpr int kTrackInhouse = 3;

using Types = std::set<int>;

// Which gift types make which button, and which icon.
const Types kConnectTypes = {GIFT_TYPE_FB_CONNECT};
const Types kSendTypes = {GIFT_TYPE_FB_SEND, GIFT_TYPE_INVITE_SHARE};
const Types kSocialTypes = {GIFT_TYPE_SOCIAL_CONNECT, GIFT_TYPE_QCLUB_CONNECT, GIFT_TYPE_ZQ_CONNECT};
// The four sets share no type and together hold all thirteen values of KSGiftType_. The order of
// the tests in ButtonCallback therefore does not matter, and TileBg gets a callback on every type
// of tile. A new gift type needs a place in one of them, or its tile cannot be pressed.
const Types kClaimTypes = {GIFT_TYPE_HOST_REWARD, GIFT_TYPE_FB_REWARD, GIFT_TYPE_WATCH_AD,
                           GIFT_TYPE_FB_CLAIM,    GIFT_TYPE_PLAIN,     GIFT_TYPE_EMAIL_REWARD,
                           GIFT_TYPE_SURVEY};

// Each gift type stands under exactly one icon name. The names are compared letter for letter with
// those of the layout, so a key can only change together with the layout entry.
const std::map<std::string, Types>& IconTypes() {
    static const std::map<std::string, Types> icons = {
        {"HostIcon", {GIFT_TYPE_HOST_REWARD, GIFT_TYPE_INVITE_SHARE, GIFT_TYPE_PLAIN}},
        {"FBConnect", {GIFT_TYPE_FB_CONNECT, GIFT_TYPE_FB_REWARD}},
        {"WatchAd", {GIFT_TYPE_WATCH_AD}},
        {"ProfileBoader", {GIFT_TYPE_FB_SEND, GIFT_TYPE_FB_CLAIM}},
        {"SocialLoginConnect", {GIFT_TYPE_SOCIAL_CONNECT, GIFT_TYPE_EMAIL_REWARD}},
        {"QClub", {GIFT_TYPE_QCLUB_CONNECT, GIFT_TYPE_ZQ_CONNECT}},
        {"TakeSurvey", {GIFT_TYPE_SURVEY}},
    };
    return icons;
}

bool Has(const Types& types, int type) {
    return types.count(type) != 0;
}

// A missing dictionary, a missing key and a value that is not a string all give 0, which the
// caller treats as nothing to pay.
int64_t NumberAt(engine::Dictionary* dictionary, const char* key) {
    auto* text = dictionary ? dynamic_cast<engine::String*>(dictionary->objectForKey(key)) : nullptr;
    return text ? zobrin::ZBRString::createWithString(text->getString())->longLongValue() : 0;
}

int32_t SurveyCount() {
    auto* record = KSGame::GetCustomeUserData<whitelabel::WLUserData>();
    return record ? record->getSurveyCount() : 0;
}

}  // namespace

KSGiftTileWidget::KSGiftTileWidget(KSGiftType_ type, const std::string& widgetId)
    : KSWidgetView(widgetId), KSTile(kTileType), giftType(type) {}

KSGiftTileWidget::~KSGiftTileWidget() {
    // The systems keep the tile only as the one to tell; a tile that is gone
    // must not be told.
    if (KSGiftingSystem* gifting = KSGame::GetGiftingSystem())
        if (gifting->GetDataRefreshHandler() == this) gifting->SetDataRefreshHandler(nullptr);
    if (KSRewardingSystem* rewards = KSGame::GetRewardingSystem()) rewards->ForgetClaimHandler(this);
    // SendGift raises shareStarted only for an invite tile, so other tiles have no listener to
    // take back.
    if (shareStarted) ActionSheetConfigManager::GetInstance()->UnregisterShareListener(this);
}

// The id does more than name the tile. AddTile gives "send" ids only to friend sends and invite
// shares, so a connect tile that stands first in the send list is "claim0" and still gets its
// reward label and its model's icon.
bool KSGiftTileWidget::IsClaimTile() const {
    return widgetId.find("claim") != std::string::npos;
}

// Null is an ordinary answer: the layout had no such button, or the gift type does not use it.
// Callers must test for it.
zobrin::KSButton* KSGiftTileWidget::GetButton(const std::string& name) const {
    auto found = buttons.find(name);
    return found == buttons.end() ? nullptr : found->second;
}

zobrin::ZBRBasicObject* KSGiftTileWidget::GetTag(const std::string& name) const {
    auto found = tags.find(name);
    return found == tags.end() ? nullptr : found->second;
}

zobrin::ZBRBasicObject* KSGiftTileWidget::GetIcon(const std::string& name) const {
    auto found = icons.find(name);
    return found == icons.end() ? nullptr : found->second;
}

// ---- Building --------------------------------------------------------------------------------

engine::SEL_CallFuncO KSGiftTileWidget::ButtonCallback(const std::string& name) const {
    // The background does the same as the tile's main button. For a friend's send tile TileBg and
    // SendBtn both give SendGift, while ClaimBtn gives null, which makes MakeButton leave that
    // entry out.
    const bool background = name == "TileBg";
    if (Has(kConnectTypes, giftType) && (background || name == "ConnectBtn"))
        return engine::callfuncO_selector(&KSGiftTileWidget::FBConnect);
    if (Has(kSendTypes, giftType) && (background || name == "SendBtn"))
        return engine::callfuncO_selector(&KSGiftTileWidget::SendGift);
    if (Has(kSocialTypes, giftType) && (background || name == "SocialLoginConnectBtn"))
        return engine::callfuncO_selector(&KSGiftTileWidget::ClaimGift);
    if (Has(kClaimTypes, giftType) && (background || name == "ClaimBtn"))
        return engine::callfuncO_selector(&KSGiftTileWidget::ClaimGift);
    return nullptr;
}

// A name missing from the table belongs to no type, so its entry is not built.
bool KSGiftTileWidget::IconBelongs(const std::string& name) const {
    auto found = IconTypes().find(name);
    return found != IconTypes().end() && Has(found->second, giftType);
}

zobrin::ZBRDrawable* KSGiftTileWidget::CreateCustomObject(engine::String* frameName,
                                                          const zobrin::layoutData& entry, bool animated) {
    const std::string& type = entry.type;
    const std::string& name = entry.name;
    if (type == "Button" || type == "BG") return MakeButton(frameName, entry, animated);
    if (type == "Tag" && (name == "SentTag" || name == "ClaimedTag")) {
        // Tags start hidden; the state methods reveal them in exchange for the button.
        zobrin::ZBRBasicObject* tag = MakePlain(frameName, entry, animated, false);
        tags[name] = tag;
        return tag;
    }
    if (type == "Rect" && name == "RewardIcon") return MakeRewardIcon(entry);
    if (type == "Icon") {
        // DefaultProfile is not in the icon table, so on a tile of any other type the test below
        // drops it.
        if (name == "DefaultProfile" && (giftType == GIFT_TYPE_FB_SEND || giftType == GIFT_TYPE_FB_CLAIM))
            return MakeFriendPicture(frameName, entry, animated);
        if (!IconBelongs(name)) return nullptr;
        zobrin::ZBRBasicObject* icon = MakePlain(frameName, entry, animated, true);
        icons[name] = icon;
        return icon;
    }
    if (type == "Label") {
        auto* tileModel = GetModel<KSGiftTileModel>();
        if (name == "Message") {
            messageText = tileModel ? tileModel->GetMessage(giftType) : std::string();
            return LoadAndAddLabelFromConfig<zobrin::KSBMFontLabel>(messageText, frameName, entry);
        }
        // On a send tile the entry falls through to the null at the end and no reward text
        // appears.
        if (name == "Reward" && IsClaimTile()) {
            rewardText = tileModel ? tileModel->GetRewardValue() : std::string();
            return LoadAndAddLabelFromConfig<zobrin::KSBMFontLabel>(rewardText, frameName, entry);
        }
    }
    return nullptr;
}

zobrin::ZBRDrawable* KSGiftTileWidget::MakeButton(engine::String* frameName, const zobrin::layoutData& entry,
                                                  bool animated) {
    engine::SEL_CallFuncO callback = ButtonCallback(entry.name);
    // Tested before anything is created, so an entry this gift type does not use leaves no object
    // behind.
    if (!callback) return nullptr;
    auto* button = zobrin::CreateObjectFromLayout<zobrin::KSButton>(frameName, entry, animated);
    button->SetCallback(this, callback);
    addDisplayChild(button);
    AddToInteractiveList(button);
    buttons[entry.name] = button;
    return button;
}

zobrin::ZBRBasicObject* KSGiftTileWidget::MakePlain(engine::String* frameName,
                                                    const zobrin::layoutData& entry, bool animated,
                                                    bool visible) {
    auto* object = zobrin::CreateObjectFromLayout<zobrin::ZBRBasicObject>(frameName, entry, animated);
    object->SetVisible(visible);
    addDisplayChild(object);
    return object;
}

zobrin::ZBRDrawable* KSGiftTileWidget::MakeRewardIcon(const zobrin::layoutData& entry) {
    if (rewardIcon) return nullptr;  // one icon per tile
    auto* tileModel = GetModel<KSGiftTileModel>();
    const std::string value = tileModel ? tileModel->GetRewardValue() : std::string();
    std::string path = tileModel ? tileModel->GetRewardIconPath() : std::string();
    // A send tile shows the fixed send picture, whatever icon the model names.
    if (!IsClaimTile()) path = kSendIconPath;
    rewardIcon = new zobrin::RemoteImageWidget("giftIcon" + value, false);
    rewardIcon->InitWithLayoutData(entry);
    // With the plain model the path is empty: the widget is still added, without a picture, and
    // PlayCollectEffect can still use its centre as the starting point.
    if (!path.empty())
        rewardIcon->InitializeWithLocalImage(zobrin::ZBRString::getStringByDeletingPathExtension(path),
                                             zobrin::ZBRFileSaverAdapter::GetFilePathInDocuments(path),
                                             entry.w / 2, entry.h / 2);
    AddWidget(rewardIcon);
    return rewardIcon;
}

zobrin::ZBRDrawable* KSGiftTileWidget::MakeFriendPicture(engine::String* frameName,
                                                         const zobrin::layoutData& entry, bool animated) {
    if (friendPicture) return nullptr;  // one picture per tile
    auto* tileModel = dynamic_cast<KSFBGiftTileModel*>(GetModel<KSGiftTileModel>());
    const std::string userId = tileModel ? tileModel->GetUserID() : std::string();
    friendPicture = new zobrin::RemoteImageWidget("DefaultProfile" + userId, true);
    friendPicture->InitWithLayoutData(entry);
    friendPicture->setResourceExtention("jpeg");
    // The id names the picture's file: only a plain name may, so that a
    // sender's id cannot place a file anywhere else.
    if (zobrin::ServerPathCheck::IsPlainName(userId)) {
        std::string token;
        const std::string address =
            zobrin::ZBRUtils::GetFacebookProfilePicURL(userId, "square", 150, 150, token);
        friendPicture->InitializeInFolder(kPictureFolder, userId, address, entry.w / 2, entry.h / 2);
    } else {
        // Only the length is logged, so the text of a refused id does not reach the log.
        engine::log("[KSGiftTileWidget] friend id of %zu characters names no picture file", userId.size());
    }
    // The layout's own frame stands in as long as no picture is shown, for instance when the id
    // was refused above. If the picture is already there, no placeholder is made.
    if (friendPicture->GetImageStatus() != zobrin::RemoteImageWidget::kImageShown)
        picturePlaceholder = MakePlain(frameName, entry, animated, true);
    AddWidget(friendPicture);
    AddToInteractiveList(friendPicture);
    return friendPicture;
}

// ---- States ----------------------------------------------------------------------------------

void KSGiftTileWidget::Disable(const std::string& name) {
    if (zobrin::KSButton* button = GetButton(name)) button->DisableButton();
}

void KSGiftTileWidget::Enable(const std::string& name) {
    if (zobrin::KSButton* button = GetButton(name)) button->EnableButton();
}

// One name is looked up among both buttons and tags, so callers need not know which kind it is; a
// name found in neither changes nothing.
void KSGiftTileWidget::Show(const std::string& name, bool visible) {
    if (zobrin::KSButton* button = GetButton(name)) button->SetVisible(visible);
    if (zobrin::ZBRBasicObject* tag = GetTag(name)) tag->SetVisible(visible);
}

// With a tag in the layout the button gives way to it; without one the button stays visible but
// disabled, so the tile still has something to show.
void KSGiftTileWidget::ShowSentState() {
    if (GetTag("SentTag")) {
        Show("SentTag", true);
        Show("SendBtn", false);
    } else {
        Disable("SendBtn");
    }
    // Needed in both cases: the background carries the same SendGift callback, so leaving it
    // enabled would let the player send again.
    Disable("TileBg");
}

// The counterpart of ShowSentState for claims, reached from both the reward and the gifting
// answer. The background is disabled too, because it would start the same claim as the button.
void KSGiftTileWidget::ShowClaimedState() {
    Disable("TileBg");
    if (GetTag("ClaimedTag")) {
        Show("ClaimedTag", true);
        Show("ClaimBtn", false);
    } else {
        Disable("ClaimBtn");
    }
}

// Brings the tile in line with what the systems say now. Only the survey case opens a button
// again; the other three cases only restrict. Gift types without a case keep the state they
// already have.
void KSGiftTileWidget::RefreshUI() {
    KSGiftingSystem* gifting = KSGame::GetGiftingSystem();
    switch (giftType) {
        case GIFT_TYPE_WATCH_AD: {
            // These are the same two conditions under which AddClaimList adds the tile. They are
            // asked again because either can change after the list was built.
            const bool ready =
                ZBRAdsManager::GetInstance()->IsRewardedVideoAdsReadyToPlay() &&
                KSPlatformEventManager::GetInstance()->GetEventStatus(
                    KSPlatformEvents::EventType::EARN_COINS_AD, KSPlatformEvents::PopupName::GIFT_WATCH_AD);
            if (!ready) Disable("ClaimBtn");
            break;
        }
        case GIFT_TYPE_FB_SEND: {
            auto* tileModel = dynamic_cast<KSFBGiftTileModel*>(GetModel<KSGiftTileModel>());
            KSGiftingDataVO* gift = tileModel ? tileModel->getGiftData() : nullptr;
            if (!gifting || !gift) break;
            // The friend's own status comes before the overall limit: a friend who already got the
            // gift shows as sent even when no sends remain. At a limit of 0 the other friends'
            // tiles are only disabled, without the sent tag, since nothing went to them.
            if (gifting->GetSendStatus(gift, tileModel->getUserData())) {
                ShowSentState();
            } else if (gifting->GetRemainingAvailableSendCount(gift->type, gift->value) == 0) {
                Disable("SendBtn");
                Disable("TileBg");
            }
            break;
        }
        case GIFT_TYPE_FB_CLAIM: {
            auto* tileModel = dynamic_cast<KSFBGiftTileModel*>(GetModel<KSGiftTileModel>());
            KSGiftingDataVO* gift = tileModel ? tileModel->getGiftData() : nullptr;
            if (!gifting || !tileModel) break;
            // Here the limit comes first, the reverse of the send case: once no claims remain the
            // tile is disabled without looking at the request's own status. A model without gift
            // data asks with an empty type and value.
            if (gifting->GetRemainingAvailableClaimCount(gift ? gift->type : std::string(),
                                                         gift ? gift->value : std::string()) == 0) {
                Disable("ClaimBtn");
                Disable("TileBg");
            } else if (tileModel->getRequestData() &&
                       gifting->GetAppRequestClaimStatus(tileModel->getRequestData()->request_id)) {
                if (GetTag("ClaimedTag")) {
                    Show("ClaimedTag", true);
                    Show("ClaimBtn", false);
                } else {
                    Disable("ClaimBtn");
                }
            }
            break;
        }
        case GIFT_TYPE_SURVEY: {
            // A survey can be repeated, so this undoes the claimed state left by the previous
            // reward. With a limit of 3, counts 0, 1 and 2 keep the button open and count 3 shows
            // the tile as claimed.
            if (SurveyCount() < KSPlatformEventManager::GetInstance()->GetSurveyMaxLimit()) {
                Show("ClaimedTag", false);
                Show("ClaimBtn", true);
                Enable("ClaimBtn");
            } else if (GetTag("ClaimedTag")) {
                Show("ClaimedTag", true);
                Disable("TileBg");
                Show("ClaimBtn", false);
                Disable("ClaimBtn");
            } else {
                Show("ClaimBtn", false);
            }
            break;
        }
        default:
            break;
    }
}

// ---- Presses and answers ---------------------------------------------------------------------

void KSGiftTileWidget::OnViewUpdate() {
    // Runs on every update for as long as the model reports auto claim; nothing here remembers an
    // earlier attempt, so it is up to the model to end it. AddTile switches this on for email
    // rewards. Models of other kinds fail the cast and are skipped.
    auto* rewardModel = dynamic_cast<KSRewardTileModel*>(GetModel<KSGiftTileModel>());
    if (rewardModel && rewardModel->GetAutoClaimStatus()) rewardModel->PerformClaimAction(this);
}

// Connecting is simply the claim action of the connect model, so this does the same as ClaimGift.
// Both ignore the returned bool.
void KSGiftTileWidget::FBConnect(engine::Object*) {
    if (auto* tileModel = GetModel<KSGiftTileModel>()) tileModel->PerformClaimAction(this);
}

void KSGiftTileWidget::ClaimGift(engine::Object*) {
    if (auto* tileModel = GetModel<KSGiftTileModel>()) tileModel->PerformClaimAction(this);
}

void KSGiftTileWidget::SendGift(engine::Object*) {
    auto* tileModel = GetModel<KSGiftTileModel>();
    if (!tileModel) return;
    // Set before the model acts, so that the destructor withdraws the listener even if the tile
    // goes away while the share is still under way.
    if (giftType == GIFT_TYPE_INVITE_SHARE) shareStarted = true;
    tileModel->PerformSendAction(this);
}

// The currency flies from the centre of the reward icon, or from the tile's own origin when the
// layout has no icon. The model expects screen coordinates, hence the conversion from the tile's
// local ones.
void KSGiftTileWidget::PlayCollectEffect() {
    auto* tileModel = GetModel<KSGiftTileModel>();
    if (!tileModel) return;
    const int x =
        rewardIcon ? GetWorldCoordinateX(static_cast<int>(rewardIcon->GetCenterX())) : GetWorldCoordinateX(0);
    const int y =
        rewardIcon ? GetWorldCoordinateY(static_cast<int>(rewardIcon->GetCenterY())) : GetWorldCoordinateY(0);
    tileModel->PerformCollectAction(x, y);
}

// Credits a collected reward, reports it and closes the tile. The dictionary carries the amounts
// as strings under "coins" and "energy"; either may be missing, and then that currency is neither
// credited nor reported.
void KSGiftTileWidget::HandleRewardCollection(engine::Dictionary* custom) {
    auto* totals = engine::Dictionary::create();
    auto* record = KSGame::GetCustomeUserData<whitelabel::WLUserData>();
    auto* rewardModel = dynamic_cast<KSRewardTileModel*>(GetModel<KSGiftTileModel>());
    const std::string analyticsId = rewardModel ? rewardModel->GetAnalyticsId() : std::string();
    const std::string ownAnalyticsId = rewardModel ? rewardModel->GetOwnAnalyticsId() : std::string();
    KSCasinoManager* casino = KSCasinoManager::GetInstance();
    // The balances are read when the lambda is called, not when it is made, so its place after the
    // credit matters.
    auto report = [&](const char* currency, const std::string& id, int64_t amount) {
        KestovaAnalyticsManager::GetInstance()->TrackEconomySource(
            0, currency, id, "", "", std::to_string(amount), std::to_string(casino->GetPrimaryCurrency()),
            std::to_string(casino->GetXP()), std::to_string(casino->GetSecondaryCurrency()), kTrackInhouse);
    };
    const int64_t coins = NumberAt(custom, "coins");
    if (coins != 0) {
        if (record) {
            // The credit must come first, because totals takes the new balance and not the amount:
            // 250 coins on a balance of 1000 put 1250 into totals, while the report below still
            // gives 250.
            record->AddCoins(coins);
            totals->setObject(zobrin::ZBRString::createWithLongLong(record->GetPrimaryCurrency()), "coins");
        }
        report("coins", analyticsId, coins);
    }
    const int64_t energy = NumberAt(custom, "energy");
    if (energy != 0) {
        if (record) {
            record->AddEnergy(energy);
            totals->setObject(zobrin::ZBRString::createWithLongLong(record->GetSecondaryCurrency()),
                              "energy");
        }
        report("energy", ownAnalyticsId, energy);
    }
    PlayCollectEffect();
    // Holds only the currencies credited above, so a reward with neither passes an empty
    // dictionary.
    if (KSUserData* player = KSGame::GetUserData()) player->UpdateParameterDict(totals);
    ShowClaimedState();
}

// Credits nothing itself, unlike HandleRewardCollection; it only plays the effect and closes the
// tile.
void KSGiftTileWidget::HandleGiftingCollection() {
    PlayCollectEffect();
    ShowClaimedState();
}

// Records the share under "send" and "share", the kind whose send count AddSendList checks before
// it adds an invite tile. The record is updated before the list is saved, otherwise the save would
// miss this share. The tile shows as sent even when there is no gifting system to record it.
void KSGiftTileWidget::SharedSuccessfully() {
    if (KSGiftingSystem* gifting = KSGame::GetGiftingSystem()) {
        if (KSGiftUserBlob* sent = gifting->GetGiftBlobData("send", "share")) sent->UpdateData();
        gifting->SaveSendListUserBlob();
    }
    ShowSentState();
}

}  // namespace kestova
