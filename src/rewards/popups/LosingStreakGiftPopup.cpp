/*
 * Runs a pick-one-of-three gift from the first touch to the close. Loading hides the game, places
 * the boxes and labels and shows the texts of the first configuration row. A press marks a box;
 * the release inside it credits the energy and sets boxChosen, after which Update drives the rest
 * by counting frames. The opening box starts the reveal tween, the tween's end arms the HUD
 * flight, and a separate countdown closes the popup. boxPressed, pressedBox and chosenIndex stay
 * set after the pick because the reveal still reads them.
 */
#include "rewards/popups/LosingStreakGiftPopup.h"

#include "analytics/KestovaAnalyticsManager.h"
#include "audio/AudioEngine.h"
#include "casino/KSCasinoManager.h"
#include "framework/core/BoxedNumber.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUtils.h"
#include "framework/display/TweenObject.h"
#include "framework/display/Tweener.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/display/ZBRLayouter.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "game/data/KSGameDataManager.h"
#include "game/data/KSMachineManager.h"
#include "game/data/KSMachineVO.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "game/user/LVBUserData.h"
#include "product/LVBGameDelegate.h"
#include "rewards/popups/LosingStreakBonusVO.h"
#include "webgames/service/FennicManager.h"

#include <string>

namespace lvb {

namespace {

// Layout names count from 1 up to this number while the arrays count from 0, so "GiftBox3" is
// index 2.
constexpr int kBoxCount = 3;

LVBGameDelegate* Product() {
    return kestova::KSGame::GetCustomeGameDelegate<LVBGameDelegate>();
}

// The sheet marks a line break with a dollar sign: "Pick$one" is shown on two lines.
std::string LineBreaks(const std::string& text) {
    return zobrin::ZBRString::replaceString(text, "$", "\n");
}

void PlaySound() {
    engine::AudioEngine::getInstance().playEffect(LosingStreakGiftPopup::kSound, false);
}

zobrin::KSBMFontLabel* Label(zobrin::ZBRLayouter* layouter, const std::string& name) {
    return layouter->GetLayoutObjectByName<zobrin::KSBMFontLabel>(name);
}

void Style(zobrin::KSBMFontLabel* label, const std::string& text, const char* font) {
    if (!label) return;
    label->InitWithString(text, font, 1);
}

}  // namespace

// Without a configuration row the three texts stay empty, but the gift still works, since its
// amount comes from the caller.
LosingStreakGiftPopup::LosingStreakGiftPopup(int64_t amount, bool localized)
    : KSPopupScreen(true, true),
      giftAmount(amount),
      useLocalizedTexts(localized),
      giftBoxes(new engine::Array()),
      rewardLabels(new engine::Array()) {
    engine::Array* rows = kestova::KSGameDataManager::GetVOArray<zobrin::LosingStreakBonusVO>(
        zobrin::LosingStreakBonusVO::kSheetName);
    if (rows && rows->count() > 0)
        bonusVO = dynamic_cast<zobrin::LosingStreakBonusVO*>(rows->objectAtIndex(0));
    // The popup's own reference, given back in the destructor; it keeps the row alive should the
    // data collection let go of it.
    if (bonusVO) bonusVO->retain();
    if (!bonusVO) return;
    preText = LineBreaks(bonusVO->bonusPickTextPre);
    postText = LineBreaks(bonusVO->bonusPickTextPost);
    titleText = bonusVO->bonusPickTextTitle;
    if (!localized) return;
    // Each localised text replaces its default separately, so a row with only a localised title
    // keeps the default headline texts. Localised texts are used as they stand, without the "$"
    // replacement.
    if (!bonusVO->bonusPickTextPreLOC.empty()) preText = bonusVO->bonusPickTextPreLOC;
    if (!bonusVO->bonusPickTextPostLOC.empty()) postText = bonusVO->bonusPickTextPostLOC;
    if (!bonusVO->bonusPickTextTitleLOC.empty()) titleText = bonusVO->bonusPickTextTitleLOC;
}

LosingStreakGiftPopup::~LosingStreakGiftPopup() {
    // The reveal tween calls back into this popup, so it goes before the members its callbacks
    // rely on.
    zobrin::Tweener::RemoveTweensInAScreen(this);
    engine::safeRelease(giftBoxes);
    engine::safeRelease(rewardLabels);
    engine::safeRelease(bonusVO);
}

// Gives null for an index out of range. The negative test has to come before the cast to size_t,
// which would turn -1 into a huge number.
zobrin::ZBRBasicObject* LosingStreakGiftPopup::GetGiftBox(int index) const {
    if (!giftBoxes || index < 0 || static_cast<size_t>(index) >= giftBoxes->count()) return nullptr;
    return dynamic_cast<zobrin::ZBRBasicObject*>(giftBoxes->objectAtIndex(index));
}

zobrin::KSBMFontLabel* LosingStreakGiftPopup::GetRewardLabel(int index) const {
    if (!rewardLabels || index < 0 || static_cast<size_t>(index) >= rewardLabels->count()) return nullptr;
    return dynamic_cast<zobrin::KSBMFontLabel*>(rewardLabels->objectAtIndex(index));
}

void LosingStreakGiftPopup::TrackGUI(const char* label) {
    const kestova::KSCasinoBalanceTexts b = kestova::KSCasinoManager::GetInstance()->GetBalanceTexts();
    const std::string level = std::to_string(kestova::KSCasinoManager::GetInstance()->GetCurrentLevel());
    kestova::KestovaAnalyticsManager::GetInstance()->TrackGUI("losing_streak", label, "", b.coins, b.xp,
                                                              level, 1, "", "");
}

void LosingStreakGiftPopup::LoadContent() {
    // The popup base's load step is left out on purpose: no opened notice,
    // tween-in or entry sound.
    fennics::FennicManager::HideGame(true);
    // The layout comes first: ArrangeLayoutObjects finds its objects by name, and the touch
    // offsets below need the box array it fills.
    LoadLayout(kLayoutName, 1);
    ArrangeLayoutObjects();
    TrackGUI("trigger");
    for (int i = 0; i < kBoxCount; ++i)
        if (zobrin::ZBRBasicObject* box = GetGiftBox(i)) box->SetTouchExtraOffsetY(40);
}

// Builds labels and animations as the concrete types that ArrangeLayoutObjects later asks for by
// name, and adds them to the display list itself. Other entry types go to the base class.
zobrin::ZBRDrawable* LosingStreakGiftPopup::CreateCustomObject(engine::String* frameName,
                                                               const zobrin::layoutData& entry,
                                                               bool animated) {
    if (entry.type == "Label") {
        auto* label = zobrin::CreateObjectFromLayout<zobrin::KSBMFontLabel>(frameName, entry, animated);
        addDisplayChild(label);
        return label;
    }
    if (entry.type == "Animation") {
        auto* object = zobrin::CreateObjectFromLayout<zobrin::ZBRBasicObject>(frameName, entry, animated);
        addDisplayChild(object);
        return object;
    }
    return KSPopupScreen::CreateCustomObject(frameName, entry, animated);
}

void LosingStreakGiftPopup::ArrangeLayoutObjects() {
    headlineLabel = Label(this, "Headline");
    Style(headlineLabel, preText, "IBMPlexSans_70");
    if (headlineLabel) headlineLabel->SetScaleFromCenter(0.55f);
    titleLabel = Label(this, "Title");
    Style(titleLabel, titleText, "IBMPlexSansBold_70");
    if (titleLabel) titleLabel->SetScaleFromCenter(1);

    // A box and its reward label are paired by array index alone, so the layout needs all three of
    // both: a missing name would move the later ones down by one.
    for (int n = 1; n <= kBoxCount; ++n) {
        if (auto* box = GetLayoutObjectByName<zobrin::ZBRBasicObject>("GiftBox" + std::to_string(n))) {
            // Holds the box closed on its first frame until the pick sets a speed.
            box->SetAnimSpeed(0);
            box->SetFrame(0);
            giftBoxes->addObject(box);
        }
        if (zobrin::KSBMFontLabel* label = Label(this, "RewardText" + std::to_string(n))) {
            Style(label, "", "IBMPlexSansSemiBold_70");
            label->SetScaleFromCenter(rewardLabelScale);
            label->SetVisible(false);
            rewardLabels->addObject(label);
        }
    }
    auto* first = GetLayoutObjectByName<zobrin::ZBRBasicObject>("GiftBox1");
    auto* second = GetLayoutObjectByName<zobrin::ZBRBasicObject>("GiftBox2");
    // The distance from one box to the next, used to move the glow to the chosen box. With centres
    // at 200 and 500 it is 300, so the third box lies 600 from the first; this relies on evenly
    // spaced boxes.
    if (first && second) boxSpacing = second->GetCenterX() - first->GetCenterX();

    glow = GetLayoutObjectByName<zobrin::ZBRBasicObject>("Glow");
    if (glow) glow->SetVisible(false);
    if (auto* unused = GetLayoutObjectByName<zobrin::ZBRBasicObject>("Glow1")) unused->SetVisible(false);
}

// Gives the first box under the point, or -1. The box needs no null check, since
// ArrangeLayoutObjects adds nothing but ZBRBasicObject pointers.
int LosingStreakGiftPopup::BoxAt(int x, int y) const {
    for (int i = 0; i < static_cast<int>(giftBoxes->count()); ++i)
        if (GetGiftBox(i)->ContainsPoint(x, y)) return i;
    return -1;
}

bool LosingStreakGiftPopup::HandleTouchAtX(int x, int y) {
    const bool handled = KSPopupScreen::HandleTouchAtX(x, y);
    // Ignores further touches once a box is chosen, and a second touch while one box is held, so
    // pressedBox and chosenIndex keep naming the same box.
    if (boxChosen || boxPressed) return handled;
    const int index = BoxAt(x, y);
    if (index < 0) return handled;
    pressedBox = GetGiftBox(index);
    chosenIndex = index;
    pressedBox->SetAlpha(1.35f);
    boxPressed = true;
    PlaySound();
    return true;
}

// Sliding off the held box cancels the press, and the player may press any box again. After the
// pick this does nothing, which keeps pressedBox for the reveal.
bool LosingStreakGiftPopup::HandleTouchMoveAtX(int x, int y) {
    const bool handled = KSPopupScreen::HandleTouchMoveAtX(x, y);
    if (boxChosen || !boxPressed || !pressedBox) return handled;
    if (!pressedBox->ContainsPoint(x, y)) {
        boxPressed = false;
        pressedBox->SetAlpha(1);
        pressedBox = nullptr;
    }
    return handled;
}

// The pick counts at the release, and only inside the box that was pressed.
bool LosingStreakGiftPopup::HandleTouchEndAtX(int x, int y) {
    const bool handled = KSPopupScreen::HandleTouchEndAtX(x, y);
    if (boxChosen || !boxPressed || !pressedBox || !pressedBox->ContainsPoint(x, y)) return handled;
    pressedBox->SetAlpha(1);
    pressedBox->SetScaleFromCenter(1);
    pressedBox->SetAnimationLoopCount(0);
    pressedBox->SetAnimated(true);
    pressedBox->SetAnimSpeed(0.3f);
    chosenLabel = GetRewardLabel(chosenIndex);
    // Filled in now but still hidden; StartParticleAnim makes it visible.
    if (chosenLabel) chosenLabel->SetText(zobrin::ZBRUtils::FormatNumberWithComma(giftAmount));
    GiftBoxClicked(chosenIndex);
    TrackGUI("click");
    return true;
}

void LosingStreakGiftPopup::GiftBoxClicked(int index) {
    // Set first: whatever follows, the gift is credited once.
    boxChosen = true;
    for (int i = 0; i < static_cast<int>(giftBoxes->count()); ++i) {
        // Boxes not picked are darkened; the credit below runs just for the matching index, so an
        // index outside the array credits nothing.
        if (i != index) {
            GetGiftBox(i)->SetColor(0.2f, 0.2f, 0.2f, 1);
            continue;
        }
        kestova::KSCasinoManager::GetInstance()->AddSecondaryCurrency(giftAmount);
        kestova::KSMachineVO* machine = kestova::KSMachineManager::GetInstance()->getCurrentMachineVO();
        auto* record = kestova::KSGame::GetCustomeUserData<LVBUserData>();
        // Reported after the credit, reading the balances from the record at that point. Without a
        // machine the name is empty, and without a record the balances are 0.
        kestova::KestovaAnalyticsManager::GetInstance()->TrackEconomySource(
            kestova::kSourceFree, "energy", "losing_streak",
            machine ? machine->GetMachineAnalyticsName() : "", "", std::to_string(giftAmount),
            std::to_string(record ? record->GetPrimaryCurrency() : 0),
            std::to_string(record ? record->GetXp() : 0),
            std::to_string(record ? record->GetSecondaryCurrency() : 0), 3);
        if (kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager())
            users->SaveOffsetUserData();
    }
    PlaySound();
}

void LosingStreakGiftPopup::Update(int64_t now) {
    KSPopupScreen::Update(now);
    // Nothing below runs before the pick, so the popup waits for the player without a time limit.
    if (!boxChosen) return;
    // Stops at 0, so the close is requested once: 400 becomes 399 on the first update after the
    // pick, and the 400th update closes.
    if (closeCountdown >= 1) {
        --closeCountdown;
        if (closeCountdown == 0) ClosePopUp();
    }
    // hudFlyFrame starts at 51, above the delay of 50, so this rests until ParticleAnimComplete
    // sets it to 0. The 50th update after that starts the flight, and the count then stays at 50,
    // so it cannot fire again.
    if (hudFlyFrame < hudFlyDelay) {
        hudFlyFrame += 1;
        if (hudFlyFrame == hudFlyDelay) {
            if (LVBGameDelegate* product = Product()) {
                product->SendBingoDataToMachine();
                product->UpdateCurrencyInHudWith("energy", static_cast<int>(hudFlyPoint.x),
                                                 static_cast<int>(hudFlyPoint.y));
            }
        }
    }
    // Starts the reveal late in the box's opening animation. The test for frames above 0 avoids a
    // division by zero; a box with a single frame gets no reveal or HUD flight and the popup
    // closes by the countdown alone.
    if (boxPressed && pressedBox && !revealStarted) {
        const int frames = pressedBox->GetMaxFrames() - 1;
        if (frames > 0 && pressedBox->getCurrentFrame() / frames > 0.8f) StartParticleAnim();
    }
    if (revealStarted && glow) glow->SetRotation(2.0f * closeCountdown);
}

// The flag is set before the glow test, so Update calls this once even when the layout has no
// glow. In that case no tween runs, and so the HUD flight is not armed either.
void LosingStreakGiftPopup::StartParticleAnim() {
    revealStarted = true;
    if (!glow) return;
    glow->SetVisible(true);
    if (chosenLabel) chosenLabel->SetVisible(true);
    // The glow is laid out at the first box, so index 0 leaves it in place and index 2 moves it by
    // two spacings.
    revealOriginX = glow->GetCenterX() + boxSpacing * chosenIndex;
    revealOriginY = glow->GetCenterY();
    hudFlyPoint = engine::Point{revealOriginX, revealOriginY + 5};
    glow->SetCenter(revealOriginX, revealOriginY);
    if (chosenLabel) chosenLabel->SetOrigin(engine::Point{revealOriginX, revealOriginY});
    glow->SetScaleFromCenter(0);
    // Drawn last, the box above its glow.
    removeDisplayChild(glow);
    addDisplayChild(glow);
    if (pressedBox) {
        removeDisplayChild(pressedBox);
        addDisplayChild(pressedBox);
    }
    zobrin::Tweener::AddTween(zobrin::kTweenEaseOutQuint, 0, 1, 20, this,
                              engine::callfunc_selector(&LosingStreakGiftPopup::ParticleAnimComplete),
                              engine::callfuncO_selector(&LosingStreakGiftPopup::ParticleAnimUpdate), 0);
}

// Called with the tween's value as it runs from 0 to 1. The headline's alpha is scaled to 255 and
// cast to a byte, so a value above 1 would not fit.
void LosingStreakGiftPopup::ParticleAnimUpdate(engine::Object* value) {
    auto* number = dynamic_cast<zobrin::BoxedNumber<double>*>(value);
    if (!number) return;
    const float v = static_cast<float>(number->getValue());
    if (headlineLabel) {
        // The first half fades the old headline out and the second fades the new one in: 0.25 and
        // 0.75 both give an alpha of 127, and 0.5 gives 0, so the text changes while it is
        // invisible or faint.
        if (v < 0.5f) {
            headlineLabel->SetAlpha(static_cast<uint8_t>(255 * 2 * (0.5f - v)));
        } else {
            // A flag rather than a test for exactly 0.5, since the tween may step over that value.
            if (!postTextShown) {
                headlineLabel->SetText(postText);
                postTextShown = true;
            }
            headlineLabel->SetAlpha(static_cast<uint8_t>(255 * 2 * (v - 0.5f)));
        }
    }
    if (glow) {
        glow->SetAlpha(v);
        glow->SetScaleFromCenter(v);
    }
    // The amount grows to its full scale of 0.6 while moving 50 units from the glow's centre; at
    // 0.5 it has scale 0.3 and an offset of 25.
    if (chosenLabel) {
        chosenLabel->SetScaleFromCenter(v * rewardLabelScale);
        chosenLabel->SetOrigin(engine::Point{revealOriginX, revealOriginY + 50 * v});
    }
}

// Arms the frame count in Update that leads to the HUD flight.
void LosingStreakGiftPopup::ParticleAnimComplete() {
    hudFlyFrame = 0;
}

// Shows the game hidden by LoadContent, then clears the streak and energy purchase values in both
// the product and the record. The record must be cleared before the save so that the zeros are
// what gets saved.
void LosingStreakGiftPopup::ClosePopUp() {
    fennics::FennicManager::ShowGame(true);
    if (LVBGameDelegate* product = Product()) {
        product->setLoosingStreakStartTime(0);
        product->SetEnergyAfterPurchase(0);
        product->SetEnergyPurchased(0);
    }
    if (auto* record = kestova::KSGame::GetCustomeUserData<LVBUserData>()) {
        record->SetLoosingStreakTimer(0);
        record->SetEnergyAfterPuchase(0);
        record->SetEnergyPurchased(0);
    }
    if (kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager())
        users->SaveModifiedUserData();
    KSPopupScreen::ClosePopUp();
}

// Emptying the arrays and clearing the two pointers taken from them leaves BoxAt and Update no box
// to work on.
void LosingStreakGiftPopup::UnloadContent() {
    KSPopupScreen::UnloadContent();
    giftBoxes->removeAllObjects();
    rewardLabels->removeAllObjects();
    pressedBox = nullptr;
    chosenLabel = nullptr;
    LVBGameDelegate* product = Product();
    if (!product) return;
    // One follow-up at most: the machine event when a placement is active, else the sale, and
    // neither without a product delegate.
    if (product->getIsLocPlacementActive())
        kestova::KSCasinoManager::GetInstance()->TriggerMachineEvent("CheckAndTriggerLOEMoment", 0, 0);
    else
        product->ShowDaubAlertSale();
}

}  // namespace lvb
