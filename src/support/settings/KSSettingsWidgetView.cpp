/*
 * The settings page is built from its layout: named buttons get their handlers, labels show the
 * user id and version, and one rectangle becomes a scroller of switch tiles described by a JSON
 * file the model loads. Button handlers track the tap, do their own work and then tell the
 * delegate, which they reach through the controller. Switch tiles report back through the scroller
 * delegate methods. Music and sound states live in members until the close button stores them,
 * whereas other features are read from and written to the settings store on each tap.
 */
#include "support/settings/KSSettingsWidgetView.h"

#include "analytics/KestovaAnalyticsManager.h"
#include "audio/AudioEngine.h"
#include "casino/KSCasinoManager.h"
#include "engine/FileUtils.h"
#include "engine/String.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/controls/KSTileScroller.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "framework/ui/widgets/KSWidgetsManager.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "platform/KSGenericUtils.h"
#include "sales/KSSalesManager.h"
#include "sales/KSSalesVO.h"
#include "store/KSInAppManager.h"

#include <cstdlib>
#include <sstream>

namespace kestova {

namespace {

// Settings records go to the in-house tracker.
constexpr TrackingTarget kTarget = 3;

// Gives empty text for a null object, a missing key or a value that is not a string, so callers
// can read optional JSON fields without checking.
std::string Text(engine::Dictionary* object, const char* key) {
    auto* value = object ? dynamic_cast<engine::String*>(object->objectForKey(key)) : nullptr;
    return value ? value->getString() : std::string();
}

// The balances are fetched at the moment of the call, so the record shows what the player held
// when tapping.
void TrackSettingsGUI(const std::string& category, const std::string& action, const std::string& label) {
    const KSCasinoBalanceTexts b = KSCasinoManager::GetInstance()->GetBalanceTexts();
    KestovaAnalyticsManager::GetInstance()->TrackGUI(category, action, label, b.coins, b.xp, b.energy,
                                                     kTarget, "", "");
}

void TrackClick(const std::string& name) {
    const KSCasinoBalanceTexts b = KSCasinoManager::GetInstance()->GetBalanceTexts();
    KestovaAnalyticsManager::GetInstance()->TrackInhousePlayerAction(name, "click", "", "", b.coins, b.xp,
                                                                     b.energy, kTarget, "");
}

// Asked afresh on each call: it decides whether the restore button is built and, later, whether a
// restore first reconnects billing, and the sale may have changed in between.
bool SubscriptionSale() {
    return KSSalesManager::GetInstance()->GetTaggedSale(KSSalesVO::Tag::SUBSCRIPTION) != nullptr;
}

}  // namespace

// ---- Model -----------------------------------------------------------------------------------

KSSettingsWidgetModel::~KSSettingsWidgetModel() {
    // Setting null gives up the model's reference to the parsed data.
    setScrollerData(nullptr);
}

void KSSettingsWidgetModel::setScrollerData(engine::Dictionary* data) {
    // Setting the same object again must change nothing; the model keeps a single reference to
    // whatever it holds.
    if (data == scrollerData) return;
    engine::assignRetained(scrollerData, data);
}

void KSSettingsWidgetModel::OnModelLoad() {
    // An empty text, as from a file without content, skips the parser and leaves the scroller data
    // null, and BuildScroller then makes a scroller without tiles.
    const std::string text = engine::FileUtils::getInstance()->getStringFromFile(SETTINGS_SCROLLER_CONFIG);
    engine::Object* parsed =
        text.empty() ? nullptr : zobrin::ZBRJSONParser::ParseDataWithoutAutorelease(text);
    // The parser hands over a reference that this method owns and the setter takes one of its own,
    // so the release below balances the first. It goes through parsed, not the cast result, so
    // that a root that is no dictionary is released too.
    setScrollerData(dynamic_cast<engine::Dictionary*>(parsed));
    if (parsed) parsed->release();
}

// ---- View ------------------------------------------------------------------------------------

KSSettingsWidgetView::KSSettingsWidgetView(const std::string& widgetId, const std::string& terms,
                                           const std::string& privacy, bool restoreFlag)
    : KSWidgetView(widgetId), restore(restoreFlag), termsAddress(terms), privacyAddress(privacy) {
    // The stored values are read here because building the layout already needs ratedGameVersion
    // for the rate button. Unset switches count as on, and an unset version as "0", which is lower
    // than any real version.
    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    musicOn = settings->getBool(MUSIC_VOLUME, true);
    effectsOn = settings->getBool(SOUND_VOLUME, true);
    ratedGameVersion = settings->getString(RATED_GAME_VERSION, "0");
    LoadFontConfig("SettingsFontConfig.json", "");
}

KSSettingsWidgetView::~KSSettingsWidgetView() {
    // A virtual call in a destructor runs this class's own version. If the view was unloaded
    // before, the tile list is empty and nothing is removed twice.
    OnViewUnload();
}

// Null until a controller is attached and when that controller has no delegate, so callers test
// the result before each use.
KSSettingsWidgetViewDelegate* KSSettingsWidgetView::Delegate() const {
    auto* owner = GetController<KSSettingsWidgetController>();
    return owner ? owner->GetDelegate() : nullptr;
}

// Common path for the page's buttons: create, connect, display, make tappable, and file under the
// layout name for GetButton. A second entry with the same name replaces the first in the map,
// though both stay on display.
zobrin::KSButton* KSSettingsWidgetView::AddButton(engine::String* frameName, const zobrin::layoutData& entry,
                                                  bool animated, engine::SEL_CallFuncO callback) {
    auto* button = zobrin::CreateObjectFromLayout<zobrin::KSButton>(frameName, entry, animated);
    button->SetCallback(this, callback);
    addDisplayChild(button);
    AddToInteractiveList(button);
    buttons[entry.name] = button;
    return button;
}

zobrin::KSButton* KSSettingsWidgetView::GetButton(const std::string& name) const {
    auto found = buttons.find(name);
    return found == buttons.end() ? nullptr : found->second;
}

zobrin::ZBRDrawable* KSSettingsWidgetView::CreateCustomObject(engine::String* frameName,
                                                              const zobrin::layoutData& entry,
                                                              bool animated) {
    const std::string& name = entry.name;
    if (entry.type == "Button") {
        if (name == "btnRestore") {
            // Without the flag or a subscription sale the button is not built and restoreButton
            // stays null, which is why later uses check it.
            if (restore || SubscriptionSale())
                restoreButton = AddButton(frameName, entry, animated,
                                          engine::callfuncO_selector(&KSSettingsWidgetView::RestoreClicked));
        } else if (name == "btnPlayerSuport") {
            AddButton(frameName, entry, animated,
                      engine::callfuncO_selector(&KSSettingsWidgetView::PlayerSupportClicked));
        } else if (name == "btnTerms") {
            AddButton(frameName, entry, animated,
                      engine::callfuncO_selector(&KSSettingsWidgetView::ShowToSClicked));
        } else if (name == "btnPrivacy") {
            AddButton(frameName, entry, animated,
                      engine::callfuncO_selector(&KSSettingsWidgetView::ShowPrivacyPolicyClicked));
        } else if (name == "btnLikeUs") {
            AddButton(frameName, entry, animated,
                      engine::callfuncO_selector(&KSSettingsWidgetView::LikeUsClicked));
        } else if (name == "btnRateUs") {
            zobrin::KSButton* rate = AddButton(
                frameName, entry, animated, engine::callfuncO_selector(&KSSettingsWidgetView::RateUsClicked));
            const std::string current = KSGenericUtils::GetInstance()->GetGameVersion();
            // The button stays usable only for a version newer than the one last rated: rated
            // 1.4.2 (10402) against current 1.5.0 (10500) leaves it enabled, while the same
            // version again disables it.
            if (GetVersionFromString(current) <= GetVersionFromString(ratedGameVersion))
                rate->DisableButton();
        } else if (name == "CloseBtn") {
            zobrin::KSButton* close =
                AddButton(frameName, entry, animated,
                          engine::callfuncO_selector(&KSSettingsWidgetView::CloseButtonPressed));
            // The extra touch offset is a quarter of the button's size: 80 by 60 gives 20 and 15.
            // It must follow creation, as the size comes from the layout.
            close->SetTouchExtraOffsetX(close->GetWidth() / 4);
            close->SetTouchExtraOffsetY(close->GetHeight() / 4);
        } else if (name == "btnManageAccount") {
            zobrin::KSButton* account =
                AddButton(frameName, entry, animated,
                          engine::callfuncO_selector(&KSSettingsWidgetView::ManageAccountClicked));
            if (zobrin::ZBRUserDefaults::standardUserDefaults()->getBool("COUNTDOWNSTARTED", false))
                account->DisableButton();
        }
        return nullptr;
    }
    if (entry.type == "Label") {
        if (name == "UserID") {
            KSUserDataManager* users = KSGame::GetUserDataManager();
            LoadAndAddLabelFromConfig<zobrin::KSBMFontLabel>("User ID : " + (users ? users->GetKSID() : ""),
                                                             frameName, entry);
        } else if (name == "Version") {
            LoadAndAddLabelFromConfig<zobrin::KSBMFontLabel>(
                "Version : " + KSGenericUtils::GetInstance()->GetVersionName(), frameName, entry);
        }
        return nullptr;
    }
    if (entry.type == "Rect" && name == "SettingsScrollerRect") BuildScroller(entry);
    return nullptr;
}

// Makes the scroller and then one model, view and controller per tile in the configuration. The
// scroller is added even when there is no usable "tiles" array; it then simply stays empty.
void KSSettingsWidgetView::BuildScroller(const zobrin::layoutData& entry) {
    if (scroller) return;  // one scroller per view
    scroller = new zobrin::KSTileScroller("SettingsWidget_Scroller", zobrin::kTileScrollerVertical);
    scroller->InitWithLayoutData(entry);
    scroller->LoadLayout("KSSettingsWidgetScroller", 1);
    AddWidget(scroller);
    AddToInteractiveList(scroller);

    auto* data = GetModel<KSSettingsWidgetModel>();
    engine::Dictionary* config = data ? data->getScrollerData() : nullptr;
    auto* tiles = config ? dynamic_cast<engine::Array*>(config->objectForKey("tiles")) : nullptr;
    if (!tiles) return;
    for (unsigned i = 0; i < tiles->count(); ++i) {
        auto* tile = dynamic_cast<engine::Dictionary*>(tiles->objectAtIndex(i));
        if (!tile) continue;  // only objects describe tiles
        auto* itemModel = new KSSettingsScrollerItemModel();
        itemModel->setFeatureName(Text(tile, "id"));
        itemModel->setFeatureText(Text(tile, "text"));
        itemModel->setAnalyticsID(Text(tile, "analyticsID"));
        itemModel->AddLayout(Text(tile, "layout"), 1);
        auto* itemView = new KSSettingsScrollerItemView("ScrollerWidgetView", Text(tile, "stype"));
        // The model must be filled before this call, since building the tile's layout reads its
        // feature name and label text.
        itemView->initWithModel(itemModel);
        // The name carries the tile's id to tell the controllers apart in the manager: id
        // "AudioMusic" gives "SettingsScrollerController_AudioMusic".
        const std::string controllerName =
            std::string(KSSettingsScrollerItemController::kNamePrefix) + "_" + itemModel->getFeatureName();
        auto* itemController =
            new KSSettingsScrollerItemController(itemModel, itemView, controllerName, this);
        zobrin::KSWidgetsManager::AddController(itemController, controllerName);
        // The controller is registered before the scroller accepts the tile, so a refusal has to
        // undo both: the controller is removed first, as it refers to the view, and then the view,
        // which the scroller did not take over, is destroyed here.
        if (!scroller->AddTileToscroller(itemView, false, nullptr)) {
            // A tile type the scroller does not know: the tile is dropped.
            zobrin::KSWidgetsManager::RemoveController(itemController);
            itemView->Destroy();
            continue;
        }
        // Accepted tiles alone are listed. The pointers do not own: the list records which
        // controllers OnViewUnload must take out of the manager.
        tileControllers.push_back(itemController);
    }
}

zobrin::KSButton* KSSettingsWidgetView::RestoreButton() {
    // Falls back to the button map and keeps what it finds. The result is null when the layout or
    // the conditions gave no restore button.
    if (!restoreButton) restoreButton = GetButton("btnRestore");
    return restoreButton;
}

void KSSettingsWidgetView::OnInitcompleted() {
    // Runs once the layout is built, so the button can be found. A restore already requested, or
    // an active subscription, leaves it disabled from the start.
    KSUserDataManager* users = KSGame::GetUserDataManager();
    if (users && (users->getRestoreClickedOnce() || users->GetSubscriptionActive()))
        if (zobrin::KSButton* button = RestoreButton()) button->DisableButton();
}

void KSSettingsWidgetView::OnViewUpdate() {
    if (scroller) scroller->OnViewUpdate();
}

void KSSettingsWidgetView::OnViewUnload() {
    // The tile controllers hold this view as their delegate, so they must leave the manager before
    // the view goes. Clearing the list makes a repeated unload harmless.
    for (KSSettingsScrollerItemController* tile : tileControllers)
        zobrin::KSWidgetsManager::RemoveController(tile);
    tileControllers.clear();
}

// ---- Buttons ---------------------------------------------------------------------------------

void KSSettingsWidgetView::RestoreClicked(engine::Object*) {
    // With a subscription sale, billing is reconnected and given the subscription pack before the
    // delegate starts the restore, so the order of these calls matters.
    if (SubscriptionSale()) {
        KSInAppManager::GetInstance()->ReconnectInappBilling();
        KSSalesManager::GetInstance()->UpdateInappManagerWithSubscriptionPack();
    }
    if (KSSettingsWidgetViewDelegate* delegate = Delegate()) delegate->RestorePurchase();
    // The mark is set whether or not a delegate took the request; OnInitcompleted reads it, so a
    // page built later also starts with the button disabled.
    if (KSUserDataManager* users = KSGame::GetUserDataManager()) users->setRestoreClickedOnce(true);
    if (zobrin::KSButton* button = RestoreButton()) button->DisableButton();
}

void KSSettingsWidgetView::PlayerSupportClicked(engine::Object*) {
    if (KSSettingsWidgetViewDelegate* delegate = Delegate()) delegate->OpenPlayerSupport();
}

void KSSettingsWidgetView::ShowToSClicked(engine::Object*) {
    TrackClick("terms_of_service");
    KSGenericUtils::GetInstance()->OpenURL(termsAddress);
}

void KSSettingsWidgetView::ShowPrivacyPolicyClicked(engine::Object*) {
    TrackClick("privacy_policy");
    KSGenericUtils::GetInstance()->OpenURL(privacyAddress);
}

void KSSettingsWidgetView::LikeUsClicked(engine::Object*) {
    TrackClick("like_us");
    // Tracked before this call because the delegate's handler closes the popup that holds this
    // view.
    if (KSSettingsWidgetViewDelegate* delegate = Delegate()) delegate->LikeUsTapped();
}

void KSSettingsWidgetView::RateUsClicked(engine::Object*) {
    TrackSettingsGUI("rate_us", "click", "");
    KSGameDataManager* data = KSGame::GetGameDataManager();
    engine::Dictionary* config = data ? data->getGameConfig() : nullptr;
    // A configuration without this key skips the rating dialog, but the version below is stored
    // all the same. A value that is not a string is passed on as empty text.
    if (config && config->objectForKey("rateFeedbackURL"))
        KSGenericUtils::GetInstance()->ShowInAppRating(Text(config, "rateFeedbackURL"));
    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    // This is the value the constructor reads back: with the current version stored, the next page
    // built under it shows the rate button disabled.
    settings->setString(KSGenericUtils::GetInstance()->GetGameVersion(), RATED_GAME_VERSION);
    settings->synchronize();
    // Comes last since the popup closes in answer to it.
    if (KSSettingsWidgetViewDelegate* delegate = Delegate()) delegate->RateUsTapped();
}

void KSSettingsWidgetView::CloseButtonPressed(engine::Object*) {
    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    // The music and sound handlers change the audio and the hub but leave these two keys alone, so
    // the members are written here, ahead of the notice that closes the popup.
    settings->setBool(musicOn, MUSIC_VOLUME);
    settings->setBool(effectsOn, SOUND_VOLUME);
    settings->synchronize();
    if (KSSettingsWidgetViewDelegate* delegate = Delegate()) delegate->NotifySettingsClose();
}

void KSSettingsWidgetView::ManageAccountClicked(engine::Object* unused) {
    KSGame::GetInstance()->LoadPopup("SingleSignOnPopup", true, false, nullptr);
    const KSCasinoBalanceTexts b = KSCasinoManager::GetInstance()->GetBalanceTexts();
    KestovaAnalyticsManager::GetInstance()->TrackAnalyticsEvent("player_action", "manage_account", "open", "",
                                                                "open_from_settings", "", b.coins, b.xp,
                                                                b.energy, kTarget);
    // Ending through the close handler stores the music and sound states and closes the popup,
    // just as a tap on the close button would.
    CloseButtonPressed(unused);
}

// ---- Switches --------------------------------------------------------------------------------

void KSSettingsWidgetView::OnMusicClicked() {
    // Flips this view's own state, read from the store at construction; the tile has flipped its
    // picture separately. Engine, hub, tracker and delegate are then all given the new value, and
    // the delegate gets the sound state along with it.
    musicOn = !musicOn;
    engine::AudioEngine::getInstance().setBackgroundMusicVolume(musicOn ? 1.0f : 0.0f);
    KSGame::GetInstance()->setStatusMusic(musicOn);
    TrackSettingsGUI("settings", "music", musicOn ? "on" : "off");
    if (KSSettingsWidgetViewDelegate* delegate = Delegate()) delegate->VolumeUpdated(musicOn, effectsOn);
}

void KSSettingsWidgetView::OnSoundClicked() {
    effectsOn = !effectsOn;
    // Switching off means volume 0 rather than stopping playback, so switching on needs nothing
    // but volume 1.
    engine::AudioEngine::getInstance().setEffectsVolume(effectsOn ? 1.0f : 0.0f);
    KSGame::GetInstance()->setStatusEffects(effectsOn);
    TrackSettingsGUI("settings", "sfx", effectsOn ? "on" : "off");
    if (KSSettingsWidgetViewDelegate* delegate = Delegate()) delegate->VolumeUpdated(musicOn, effectsOn);
}

void KSSettingsWidgetView::OnFeatureClicked(const std::string& featureName, const std::string& analyticsId) {
    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    // The stored value decides the new state, not the tile's picture. A feature never stored reads
    // true, so its first tap tracks "off", stores false and reports false.
    const bool current = settings->getBool(featureName, true);
    TrackSettingsGUI("settings", analyticsId, current ? "off" : "on");
    settings->setBool(!current, featureName);
    if (KSSettingsWidgetViewDelegate* delegate = Delegate()) delegate->FeatureUpdated(featureName, !current);
}

// Turns a dotted version into a number that can be compared. "2.5.13" gives 20000 + 500 + 13 =
// 20513, and a fourth part is ignored. The order holds as long as the second and third parts stay
// below 100. With one or two parts the first alone counts, so "2.5" gives 2; empty text gives 0,
// and so does a part that does not start with a number.
int KSSettingsWidgetView::GetVersionFromString(const std::string& version) {
    std::vector<std::string> parts;
    std::stringstream stream(version);
    for (std::string part; std::getline(stream, part, '.');) parts.push_back(part);
    if (parts.empty()) return 0;
    auto value = [&parts](size_t i) { return std::atoi(parts[i].c_str()); };
    if (parts.size() > 2) return value(0) * 10000 + value(1) * 100 + value(2);
    return value(0);
}

// ---- Controller ------------------------------------------------------------------------------

void KSSettingsWidgetController::OnControllerAdded() {
    // Registration of the controller is what passes the load step on to the view; it is skipped if
    // there is no view of this type.
    if (auto* view = GetView<KSSettingsWidgetView>()) view->OnViewLoad();
}

}  // namespace kestova
