/*
 * Runs the leaderboard introduction as a chain of callbacks started by LoadContent. A first tween
 * serves as a pause, a second swaps the two backgrounds, and its completion reveals the close
 * button and starts the pulse, which two end handlers keep going by handing over to each other.
 * Both buttons close the popup and report the action; the let's-go button also asks the
 * leaderboard manager for the board. UnloadContent gives up the sequencer and this popup's tweens,
 * and brings back the HTML views that LoadContent hid.
 */
#include "leaderboards/LBIntroPopup.h"

#include "analytics/KestovaAnalyticsManager.h"
#include "audio/AudioEngine.h"
#include "casino/KSCasinoManager.h"
#include "framework/core/BoxedNumber.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRString.h"
#include "framework/display/KSAnimationSequenceV2.h"
#include "framework/display/Tweener.h"
#include "framework/display/ZBRLayouter.h"
#include "framework/ui/ZBRScreenManager.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameDelegate.h"
#include "leaderboards/DummyLeaderboardScreen.h"
#include "leaderboards/KSLeaderboardManager.h"

namespace kestova {

namespace {

// Preloaded in LoadContent, before the sequencer is asked for LetsGoBtn1 or LetsGoBtn2.
constexpr const char* kPulseFile = "PulsatingAnim.json";

// A null, or an object that is not a boxed double, yields 0, since dynamic_cast gives null for
// both.
double ValueOf(engine::Object* value) {
    auto* number = dynamic_cast<zobrin::BoxedNumber<double>*>(value);
    return number ? number->getValue() : 0;
}

}  // namespace

LBIntroPopup::LBIntroPopup(const std::string& firstLayout, const std::string& secondLayout)
    : KSPopupScreen(true, true), m_firstLayout(firstLayout), m_secondLayout(secondLayout) {}

LBIntroPopup::~LBIntroPopup() {
    engine::safeRelease(m_sequencer);
}

void LBIntroPopup::LoadContent() {
    setShowBlackBG(true);
    KSCasinoManager::GetInstance()->SetVisibleHTMLViews(false);
    KSPopupScreen::LoadContent();
    // Both layouts are loaded before ArrangeLayoutObjects, which finds the buttons and backgrounds
    // by name; the marker "NA" skips a layout.
    if (m_firstLayout != kNoLayout) LoadLayout(m_firstLayout, 1);
    if (m_secondLayout != kNoLayout) LoadLayout(m_secondLayout, 1);
    ArrangeLayoutObjects();
    // Gives up a sequencer from an earlier load, so loading again does not leak it.
    engine::safeRelease(m_sequencer);
    m_sequencer = new KSAnimationSequenceV2(this);
    m_sequencer->PreLoadAnimations(kPulseFile);
    m_sequencer->SetAnimationEndCallback(this, engine::callfuncO_selector(&LBIntroPopup::ScaleDownComplete));
    // Without an update callback this tween is just a wait of 100 tween units before
    // BgSwitchStart.
    zobrin::Tweener::AddTween("None", 0, 1, 100, this,
                              engine::callfunc_selector(&LBIntroPopup::BgSwitchStart), nullptr, 0);
    Track("trigger");
}

void LBIntroPopup::Track(const std::string& action) {
    KSCasinoManager* casino = KSCasinoManager::GetInstance();
    KSGameDelegate* game = KSGame::GetKSGameDelegate();
    // With no game delegate the source is the bare "open_from_".
    KestovaAnalyticsManager::GetInstance()->TrackGUI(
        "leaderboard_surfacing", action,
        "open_from_" + (game ? game->getActiveLobbyNameForAnalytics() : std::string()),
        std::to_string(casino->GetPrimaryCurrency()), std::to_string(casino->GetXP()), "", 3, "", "");
}

// A layout without one of these objects leaves its pointer null, so later steps test the pointers
// before use.
void LBIntroPopup::ArrangeLayoutObjects() {
    m_closeButton = GetLayoutObjectByName<zobrin::KSButton>("CloseBtn");
    if (m_closeButton) {
        AddToInteractiveList(m_closeButton);
        m_closeButton->SetCallback(this, engine::callfuncO_selector(&LBIntroPopup::OnCloseButtonClick));
        m_closeButton->SetVisible(false);
    }
    m_letsGoButton = GetLayoutObjectByName<zobrin::KSButton>("LetsGoBtn");
    if (m_letsGoButton) {
        AddToInteractiveList(m_letsGoButton);
        m_letsGoButton->SetCallback(this, engine::callfuncO_selector(&LBIntroPopup::OnLetsGoButtonClick));
        m_letsGoButton->SetVisible(false);
    }
    m_background = GetLayoutObjectByName<zobrin::ZBRBasicObject>("Bg");
    m_secondBackground = GetLayoutObjectByName<zobrin::ZBRBasicObject>("Bg1");
    // Starts at nothing, so the second picture stays unseen until the swap tween grows it.
    if (m_secondBackground) m_secondBackground->SetScaleFromCenter(0);
}

zobrin::ZBRDrawable* LBIntroPopup::CreateCustomObject(engine::String* frameName,
                                                      const zobrin::layoutData& entry, bool animated) {
    if (entry.type != "Button") return nullptr;
    auto* button = zobrin::CreateObjectFromLayout<zobrin::KSButton>(frameName, entry, animated);
    addDisplayChild(button);
    return button;
}

void LBIntroPopup::BgSwitchStart() {
    zobrin::Tweener::AddTween("None", 0, 1, 25, this,
                              engine::callfunc_selector(&LBIntroPopup::OnBgScaleTweenComplete),
                              engine::callfuncO_selector(&LBIntroPopup::OnBgScaleTweenUpdate), 0);
}

void LBIntroPopup::OnBgScaleTweenUpdate(engine::Object* value) {
    const float v = static_cast<float>(ValueOf(value));
    if (m_background) m_background->SetScaleFromCenter((m_background->GetScaleFromCenter() - v) / 100);
    // The second background follows the tween directly: a value of 0.4 gives scale 0.4.
    if (m_secondBackground) m_secondBackground->SetScaleFromCenter(v);
}

void LBIntroPopup::OnBgScaleTweenComplete() {
    engine::AudioEngine::getInstance().playEffect("Pop_up_2.mp3", false);
    if (m_closeButton) m_closeButton->SetVisible(true);
    if (m_sequencer) m_sequencer->PlayAnimationAndInit("LetsGoBtn1", 0);
    // Sets the end scales outright, so the final picture does not hang on the last value the
    // update callback received.
    if (m_background) m_background->SetScaleFromCenter(0);
    if (m_secondBackground) m_secondBackground->SetScaleFromCenter(1);
}

void LBIntroPopup::ScaleDownComplete(engine::Object*) {
    if (!m_sequencer) return;
    // The handler is swapped before the next animation starts, so the end of LetsGoBtn2 arrives at
    // ScaleUpComplete, which plays LetsGoBtn1 again; the pulse repeats until the sequencer is
    // gone.
    m_sequencer->SetAnimationEndCallback(this, engine::callfuncO_selector(&LBIntroPopup::ScaleUpComplete));
    m_sequencer->PlayAnimationWithoutInit("LetsGoBtn2", 0);
}

void LBIntroPopup::ScaleUpComplete(engine::Object*) {
    if (!m_sequencer) return;
    m_sequencer->SetAnimationEndCallback(this, engine::callfuncO_selector(&LBIntroPopup::ScaleDownComplete));
    m_sequencer->PlayAnimationWithoutInit("LetsGoBtn1", 0);
}

void LBIntroPopup::OnCloseButtonClick(engine::Object*) {
    ClosePopUp();
    Track("close");
}

void LBIntroPopup::OnLetsGoButtonClick(engine::Object*) {
    ClosePopUp();
    // The placeholder goes up before the board is asked for, so it is already there during the
    // wait.
    zobrin::EngineUtils::GetInstance()->screenManager->AddScreen(new DummyLeaderboardScreen());
    if (KSLeaderboardManager* boards = KSGame::GetLeaderboardManager()) boards->ShowLeaderboard(false);
    Track("click");
}

void LBIntroPopup::PlayPopUpTweenInSound() {
    engine::AudioEngine::getInstance().playEffect("Pop_up_1.mp3", false);
}

void LBIntroPopup::PlayPopUpTweenOutSound() {
    engine::AudioEngine::getInstance().playEffect("Popup_Exit.mp3", false);
}

void LBIntroPopup::UnloadContent() {
    engine::safeRelease(m_sequencer);
    KSCasinoManager::GetInstance()->SetVisibleHTMLViews(true);
    // Only this popup's tweens: other screens' animations keep running.
    zobrin::Tweener::RemoveTweensInAScreen(this);
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(kAnimationStartNotification);
    KSPopupScreen::UnloadContent();
}

}  // namespace kestova
