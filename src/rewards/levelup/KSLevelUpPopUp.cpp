/*
 * Runs the popup from layout load to closing. LoadContent builds the objects through
 * CreateCustomObject and then enters a step counter, m_popupState, which AdvanceToNextState raises
 * and UpdateObjectsForState reads to decide what a tween value animates. The badge's callbacks
 * drive the first steps, the popup's own tweens the later ones. The collect button, a share's
 * outcome, the free-coins widget and the automatic path all deliver through HandOver, which calls
 * the delegate at most once. Closing is a separate timer, removed with the other tweens on unload.
 */
#include "rewards/levelup/KSLevelUpPopUp.h"

#include "account/KSFacebookAdapter.h"
#include "casino/KSCasinoManager.h"
#include "engine/Log.h"
#include "framework/core/BoxedNumber.h"
#include "framework/core/ZBRUtils.h"
#include "framework/display/TweenObject.h"
#include "framework/display/Tweener.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/display/ZBRLayouter.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "framework/ui/widgets/KSWidgetsManager.h"
#include "game/data/KSGameDataManager.h"
#include "rewards/freecoins/GetFreeCoinsWidgetController.h"
#include "rewards/freecoins/GetFreeCoinsWidgetView.h"
#include "rewards/levelup/KSLevelAnimation.h"
#include "support/sharing/ActionSheetShareWidget.h"

namespace kestova {

namespace {

// After the badge lands, the title takes 30 frames and the rewards 15, so the collect button comes
// alive about 45 frames later, at the next Update or at the end of the one-frame wait, whichever
// is first.
constexpr int kTitleFrames = 30;
constexpr int kRewardZoomFrames = 15;
constexpr int kLastWaitFrames = 1;

float ValueOf(engine::Object* value) {
    auto* number = dynamic_cast<zobrin::BoxedNumber<double>*>(value);
    return number ? static_cast<float>(number->getValue()) : 0.0f;
}

// The pointer must not be null; callers test it first.
engine::Point CentreOf(zobrin::ZBRDrawable* drawable) {
    return engine::Point{drawable->GetCenterX(), drawable->GetCenterY()};
}

// Holders place their widget at the entry's corner: its centre less a quarter of its HD size.
int ShiftedX(const zobrin::layoutData& entry) {
    // An entry at x 200 with width 80 gives 180; the cast drops any fraction.
    return static_cast<int>(entry.x - entry.w / 4);
}

int ShiftedY(const zobrin::layoutData& entry) {
    return static_cast<int>(entry.y - entry.h / 4);
}

}  // namespace

// The primary and secondary names are both reward keys and the names of the layout's Label
// entries, so a rename here also has to be made in the layout.
const std::string KSLevelUpPopUp::_rewardPrimary = "PrimaryReward";
const std::string KSLevelUpPopUp::_rewardSecondary = "SecondaryReward";
const std::string KSLevelUpPopUp::_rewardTertiary = "TertiaryReward";

// The popup with one reward: with m_hasSecondaryReward false, the layout's secondary entries are
// skipped even if a secondary amount is set later.
KSLevelUpPopUp::KSLevelUpPopUp(KSLevelUpPopUpDelegate* delegate, int64_t level, int64_t primary,
                               const std::string& shareText, bool hideFreeCoinsWhenFacebookLoggedIn)
    : m_hasSecondaryReward(false),
      m_hideFreeCoinsWhenFacebookLoggedIn(hideFreeCoinsWhenFacebookLoggedIn),
      m_shareText(shareText) {
    setDelegate(delegate);
    setLevel(level);
    SetReward(_rewardPrimary, primary);
}

// The popup with two rewards; the secondary one is still left out when its amount is 0 or less,
// because LoadContent then makes no set for it.
KSLevelUpPopUp::KSLevelUpPopUp(KSLevelUpPopUpDelegate* delegate, int64_t level, int64_t primary,
                               int64_t secondary, const std::string& shareText)
    : m_hasSecondaryReward(true), m_hideFreeCoinsWhenFacebookLoggedIn(false), m_shareText(shareText) {
    setDelegate(delegate);
    setLevel(level);
    // SetReward keeps the first amount under a name, so the amounts given here cannot be replaced
    // afterwards.
    SetReward(_rewardPrimary, primary);
    SetReward(_rewardSecondary, secondary);
}

KSLevelUpPopUp::~KSLevelUpPopUp() {
    // Tweens do not keep their target alive.
    zobrin::Tweener::RemoveTweensInAScreen(this);
    m_fadeInObjects.clear();
}

// ---- Loading ----------------------------------------------------------------------------------

void KSLevelUpPopUp::LoadContent() {
    // The font manager and the reward sets have to exist before LoadLayout: CreateCustomObject
    // makes labels with the one and skips reward entries whose set is null.
    m_fontManager = std::make_unique<zobrin::PlatformFontAssetManager>();
    m_fontManager->LoadFontConfigFile(kFontConfigFile, "");
    m_primarySet = std::make_unique<RewardDrawableSet>();
    if (GetReward(_rewardSecondary) > 0) m_secondarySet = std::make_unique<RewardDrawableSet>();
    // Paired with the call at the end of UnloadContent that shows the views again.
    KSCasinoManager::GetInstance()->SetVisibleHTMLViews(false);
    LoadLayout(kLayoutName, 1);
    // The first step hides the loaded objects and starts the badge, so it has to follow the
    // layout.
    AdvanceToNextState();
    KSLevelUp::LoadContent();
}

zobrin::KSBMFontLabel* KSLevelUpPopUp::CreateRewardLabel(engine::String* frameName,
                                                         const zobrin::layoutData& entry, int64_t amount,
                                                         RewardDrawableSet& set) {
    auto* label = m_fontManager->CreateCustomLabel<zobrin::KSBMFontLabel>(
        zobrin::ZBRUtils::FormatNumberWithComma(amount), frameName, entry);
    // Without a font entry the label keeps the layout's look and shows no text.
    if (!label) label = zobrin::CreateObjectFromLayout<zobrin::KSBMFontLabel>(frameName, entry, false);
    set.rewardLabel = label;
    // Taken while the label still has its layout scale; the first step then scales the whole set
    // to 0.
    set.labelBaseScale = label->GetScaleFromCenter();
    addDisplayChild(label);
    return label;
}

zobrin::ZBRDrawable* KSLevelUpPopUp::CreateCustomObject(engine::String* frameName,
                                                        const zobrin::layoutData& entry, bool animated) {
    const std::string& type = entry.type;
    const std::string& name = entry.name;
    // True only for the two-reward constructor with an amount above 0.
    const bool secondaryShown = m_hasSecondaryReward && m_secondarySet;
    auto basic = [&]() {
        auto* object = zobrin::CreateObjectFromLayout<zobrin::ZBRBasicObject>(frameName, entry, animated);
        addDisplayChild(object);
        return object;
    };
    if (type == "Bg") {
        zobrin::ZBRBasicObject* background = basic();
        m_fadeInObjects.push_back(background);
        return background;
    }
    if (type == "Title" && name == "LevelUpTitle") {
        m_title = basic();
        // Held still until the step that zooms in the rewards, which plays it once.
        m_title->SetAnimated(false);
        m_fadeInObjects.push_back(m_title);
        return m_title;
    }
    // A partial match, so any button whose name contains CollectButton is taken; with several, the
    // last one loaded is kept in m_collectButton.
    if (type == "Button" && name.find("CollectButton") != std::string::npos) {
        m_collectButton = zobrin::CreateObjectFromLayout<zobrin::KSButton>(frameName, entry, animated);
        m_collectButton->SetCallback(this, engine::callfuncO_selector(&KSLevelUpPopUp::CollectBtnPressed));
        addDisplayChild(m_collectButton);
        AddToInteractiveList(m_collectButton);
        m_fadeInObjects.push_back(m_collectButton);
        return m_collectButton;
    }
    if (type == "Button" && name.find("ShareButton") != std::string::npos) {
        const engine::Point point{static_cast<float>(ShiftedX(entry)), static_cast<float>(ShiftedY(entry))};
        // Left out of m_fadeInObjects, because it is faded through the last argument of SetColor
        // instead.
        m_shareWidget = zobrin::ActionSheetShareWidget::CreateWidget(kShareConfigId, point, this, m_shareText,
                                                                     "LevelUpPopup", false);
        addDisplayChild(m_shareWidget);  // the display list takes the reference
        AddToInteractiveList(m_shareWidget);
        return m_shareWidget;
    }
    if (type == "Label" && name == _rewardPrimary && m_primarySet)
        return CreateRewardLabel(frameName, entry, GetReward(_rewardPrimary), *m_primarySet);
    if (type == "Label" && name == _rewardSecondary && secondaryShown)
        return CreateRewardLabel(frameName, entry, GetReward(_rewardSecondary), *m_secondarySet);
    if (type == "Symbol") {
        // Points at the set member that will hold the object. It stays null for an unknown name,
        // or for a secondary entry when no secondary reward is shown, and then nothing is created.
        zobrin::ZBRBasicObject** slot = nullptr;
        if (name == "CurrencySymbol" && m_primarySet) slot = &m_primarySet->currencySymbol;
        if (name == "PrimaryRewardBg" && m_primarySet) slot = &m_primarySet->rewardBg;
        if (name == "SecondaryCurrencySymbol" && secondaryShown) slot = &m_secondarySet->currencySymbol;
        if (name == "SecondaryRewardBg" && secondaryShown) slot = &m_secondarySet->rewardBg;
        if (!slot) return nullptr;
        *slot = basic();
        return *slot;
    }
    if (type == "Holder" && name == "LevelUpAnim") {
        // The badge loads its own layout here but does not move until the first step calls
        // StartAnimations.
        m_levelAnimation =
            new KSLevelAnimation(this, kBadgeLayoutName, getLevel(), ShiftedX(entry), ShiftedY(entry));
        addDisplayChild(m_levelAnimation);  // the display list takes the reference
        return m_levelAnimation;
    }
    if (type == "Holder" && name == "FreeCoinsWidget") {
        // Logging in to Facebook removes the widget only when the creator asked for that; the
        // two-reward constructor never does.
        if (m_hideFreeCoinsWhenFacebookLoggedIn && KSFacebookAdapter::GetInstance()->IsLoggedIn())
            return nullptr;
        KSGameDataManager* data = KSGameDataManager::GetInstance();
        engine::Array* rows =
            data ? data->getSheetData(zobrin::GetFreeCoinsWidgetController::FREE_COINS_CONFIG_SHEET)
                 : nullptr;
        m_freeCoinsController = zobrin::GetFreeCoinsWidgetController::CreateAndAddFreeCoinsWidget(
            this, ShiftedX(entry), ShiftedY(entry),
            zobrin::GetFreeCoinsWidgetController::LEVEL_UP_FREE_COINS_WIDGET_FONT_CONFIG_FILE, rows,
            kFreeCoinsSource, zobrin::kFreeCoinsLevelUp);
        if (!m_freeCoinsController) return nullptr;
        auto* view = m_freeCoinsController->GetView<zobrin::GetFreeCoinsWidgetView>();
        AddToInteractiveList(view);
        // Hidden until the badge has landed.
        view->SetVisibility(false);
        m_freeCoinsController->setInteractionDelegate(this);
        return nullptr;
    }
    return nullptr;
}

// ---- The popup sequence -------------------------------------------------------------------------

void KSLevelUpPopUp::AdvanceToNextState() {
    // LoadContent makes the first call, the badge's start and landing the next two, and the
    // popup's own tweens the rest. The last step can be reached both from Update and from a tween,
    // and the test below drops whichever call comes second.
    const int state = m_popupState;
    if (state >= 6) return;
    // The step's tweens report against the next state, so it is counted first.
    ++m_popupState;
    // Both a timer and an animation: its values from 0 to 1 go to UpdateObjectsForState under the
    // state already counted, so the wait started in case 2 drives case 3 there.
    auto wait = [this](int frames) {
        zobrin::Tweener::AddTween(zobrin::kTweenEaseNone, 0, 1, frames, this,
                                  engine::callfunc_selector(&KSLevelUpPopUp::AdvanceToNextState),
                                  engine::callfuncO_selector(&KSLevelUpPopUp::UpdateObjectsForState), 0);
    };
    switch (state) {
        case 0:
            // Everything but the badge is made invisible, by scale or by alpha, while the badge
            // zooms in and holds.
            if (m_title) m_title->SetScaleFromCenter(0);
            for (zobrin::ZBRDrawable* object : m_fadeInObjects) object->SetAlpha(0);
            if (m_primarySet) m_primarySet->SetScale(0);
            if (m_secondarySet) m_secondarySet->SetScale(0);
            // Does not re-enter this method: the badge's first step only adds a tween, and the
            // delegate is first called in its third.
            if (m_levelAnimation) m_levelAnimation->StartAnimations();
            if (m_collectButton) m_collectButton->DisableButton();
            if (m_shareWidget) {
                m_shareWidget->SetColor(1, 1, 1, 0);
                m_shareWidget->DisableWidget();
            }
            break;
        case 1:
            // Nothing to start, but the count now stands at 2, which lets the flight's values fade
            // the objects in.
            break;
        case 2:
            wait(kTitleFrames);
            if (m_freeCoinsController)
                m_freeCoinsController->GetView<zobrin::GetFreeCoinsWidgetView>()->SetVisibility(true);
            PlaySoundEffectSimple("KSLevelUpStarBounce.mp3", false);
            break;
        case 3:
            // A title with a single frame has nothing to play.
            if (m_title && m_title->GetMaxFrames() >= 2) {
                m_title->SetAnimationLoopCount(1);
                m_title->SetAnimated(true);
            }
            wait(kRewardZoomFrames);
            PlaySoundEffectSimple("KSLevelUpRewardZoomIn.mp3", false);
            break;
        case 4:
            // No object follows this tween; state 5 is the one Update looks for to run the last
            // step.
            wait(kLastWaitFrames);
            break;
        case 5:
            if (m_collectButton) m_collectButton->EnableButton();
            if (m_shareWidget) m_shareWidget->EnableWidget();
            engine::log("KSLevelUpPopUp sequence completed!!!");
            // Without a collect button in the layout the player has nothing to press, so the popup
            // collects by itself.
            if (!m_collectButton) AutoCollectReward();
            break;
    }
}

void KSLevelUpPopUp::UpdateObjectsForState(engine::Object* boxed) {
    const float value = ValueOf(boxed);
    switch (m_popupState) {
        case 2:
            // Fed by the badge's flight, so the background and button reach full alpha as the
            // badge lands. The title is in the list too but keeps scale 0, so it is already opaque
            // when it starts to grow in state 3.
            for (zobrin::ZBRDrawable* object : m_fadeInObjects) object->SetAlpha(value);
            if (m_shareWidget) m_shareWidget->SetColor(1, 1, 1, value);
            break;
        case 3:
            if (m_title) m_title->SetScaleFromCenter(value);
            break;
        case 4:
            if (m_primarySet) m_primarySet->SetScale(value);
            if (m_secondarySet) m_secondarySet->SetScale(value);
            break;
        default:
            break;
    }
}

void KSLevelUpPopUp::Update(int64_t now) {
    KSLevelUp::Update(now);
    // Runs the last step without waiting for the one-frame tween; if that tween completes
    // afterwards, its call finds state 6 and returns.
    if (m_popupState == 5) AdvanceToNextState();
}

// ---- The badge's callbacks ----------------------------------------------------------------------

void KSLevelUpPopUp::BadgeTranslationStarting() {
    AdvanceToNextState();
}

void KSLevelUpPopUp::BadgeTranslatingUpdate(double value) {
    // Boxed because UpdateObjectsForState is also the tweens' callback and takes its value as an
    // object.
    UpdateObjectsForState(zobrin::BoxedNumber<double>::numberWithValue(value));
}

void KSLevelUpPopUp::BadgeTranslationComplete() {
    AdvanceToNextState();
}

// ---- Collecting ---------------------------------------------------------------------------------

engine::Point KSLevelUpPopUp::CollectButtonCentre() const {
    // The start point for rewards the player collects by hand: the button, else the primary
    // symbol, else (0, 0).
    if (m_collectButton) return CentreOf(m_collectButton);
    if (m_primarySet && m_primarySet->currencySymbol) return CentreOf(m_primarySet->currencySymbol);
    return engine::Point{0, 0};
}

engine::Point KSLevelUpPopUp::PrimarySymbolCentre() const {
    // The same fallbacks in the opposite order, for automatic collection, where the rewards leave
    // from their own symbols.
    if (m_primarySet && m_primarySet->currencySymbol) return CentreOf(m_primarySet->currencySymbol);
    if (m_collectButton) return CentreOf(m_collectButton);
    return engine::Point{0, 0};
}

engine::Point KSLevelUpPopUp::SecondarySymbolCentre() const {
    // Without a secondary amount shown, the coins fly from where the primary one is.
    if (m_secondarySet && m_secondarySet->currencySymbol) return CentreOf(m_secondarySet->currencySymbol);
    return PrimarySymbolCentre();
}

bool KSLevelUpPopUp::HandOver(engine::Point primary, engine::Point secondary, engine::Point tertiary) {
    KSLevelUpPopUpDelegate* delegate = getDelegate();
    // Without a delegate the reward stays uncollected; callers that go on to close do so whatever
    // this returns.
    if (!delegate || m_rewardCollected) return false;
    // Set before the call, so a delegate that leads back here cannot receive the amounts twice.
    m_rewardCollected = true;
    // A name never set reads as 0, so a one-reward popup passes 0 for the secondary amount.
    delegate->OnLevelUpBonusCollect(GetReward(_rewardPrimary), GetReward(_rewardSecondary),
                                    GetReward(_rewardTertiary), getLevel(), primary, secondary, tertiary);
    return true;
}

void KSLevelUpPopUp::CloseAfter(int frames) {
    // A bare timer: no update callback, and ClosePopUp when it ends.
    zobrin::Tweener::AddTween(zobrin::kTweenEaseNone, 0, 1, frames, this,
                              engine::callfunc_selector(&KSLevelUpPopUp::ClosePopUp), nullptr, 0);
}

void KSLevelUpPopUp::CollectBtnPressed(engine::Object*) {
    // Disabled first, so a second press cannot start another share or collection while this one
    // runs.
    if (m_collectButton) m_collectButton->DisableButton();
    if (m_shareWidget && m_shareWidget->TriggerLinkShare()) {
        // The share's outcome collects.
        m_shareWidget->DisableWidget();
        return;
    }
    CollectReward();
}

void KSLevelUpPopUp::CollectReward() {
    const engine::Point centre = CollectButtonCentre();
    // All three rewards start from the one point where the player pressed.
    HandOver(centre, centre, centre);
    CloseAfter(kCloseFrames);
}

void KSLevelUpPopUp::AutoCollectReward() {
    HandOver(PrimarySymbolCentre(), SecondarySymbolCentre(), PrimarySymbolCentre());
    CloseAfter(kAutoCloseFrames);
}

// Delivers the rewards but leaves the popup open; a later CollectReward then hands nothing over
// and only starts the closing timer.
void KSLevelUpPopUp::FreeCoinsActionTriggered() {
    const engine::Point centre = CollectButtonCentre();
    HandOver(centre, centre, centre);
}

// ---- Share toggle ---------------------------------------------------------------------------------

void KSLevelUpPopUp::ShareStatusChanged(bool shared) {
    engine::log("shareStatus : %s", shared ? "true" : "false");
}

void KSLevelUpPopUp::ShareCancelled() {
    // A cancelled share collects just like a successful one; CollectBtnPressed left the reward
    // waiting for either outcome.
    CollectReward();
}

void KSLevelUpPopUp::ShareSuccessful() {
    CollectReward();
}

// ---- Unloading ----------------------------------------------------------------------------------

void KSLevelUpPopUp::UnloadContent() {
    m_fontManager.reset();
    m_primarySet.reset();
    m_secondarySet.reset();
    zobrin::KSWidgetsManager::RemoveController(m_freeCoinsController);
    m_freeCoinsController = nullptr;
    // Drops any step still running and a pending CloseAfter, so neither calls into the popup once
    // its content is gone.
    zobrin::Tweener::RemoveTweensInAScreen(this);
    KSLevelUp::UnloadContent();
    KSCasinoManager::GetInstance()->SetVisibleHTMLViews(true);
}

}  // namespace kestova
