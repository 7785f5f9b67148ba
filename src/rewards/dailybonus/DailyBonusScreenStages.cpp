// The daily bonus screen's load, its stage widgets and the step machine that
// plays the stages from the mascot to the final total.
#include "rewards/dailybonus/DailyBonusScreen.h"

#include "engine/Log.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/PlatformSoundManager.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRSaturating.h"
#include "framework/display/KSAnimationSequenceV2.h"
#include "framework/display/TweenObject.h"
#include "framework/display/Tweener.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/display/ZBRLayouter.h"
#include "framework/display/ZBRParticleEmitter.h"
#include "framework/display/ZBRTextureCache.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/widgets/KSWidgetController.h"
#include "framework/ui/widgets/KSWidgetsManager.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "rewards/dailybonus/DailyBonusBaseWidgetController.h"
#include "rewards/dailybonus/DailyBonusBaseWidgetModel.h"
#include "rewards/dailybonus/DailyBonusBaseWidgetView.h"
#include "rewards/dailybonus/DailyBonusWheelWidgetController.h"
#include "rewards/dailybonus/DailyBonusWheelWidgetModel.h"
#include "rewards/dailybonus/DailyBonusWheelWidgetView.h"
#include "rewards/dailybonus/FriendBonusWidgetController.h"
#include "rewards/dailybonus/FriendBonusWidgetModel.h"
#include "rewards/dailybonus/FriendBonusWidgetView.h"
#include "rewards/dailybonus/RetentionBonusWidgetController.h"
#include "rewards/dailybonus/RetentionBonusWidgetModel.h"
#include "rewards/dailybonus/RetentionBonusWidgetView.h"
#include "rewards/dailybonus/VipBonusWidgetController.h"
#include "rewards/dailybonus/VipBonusWidgetModel.h"
#include "rewards/dailybonus/VipBonusWidgetView.h"

#include <cmath>

namespace kestova {

namespace {

// Builds the daily bonus widgets from the layout and walks them through numbered steps, adding up
// the prize on the way. ProceedToNextState runs one step through RunStep, and the next is set off
// by an animation callback, by frameCountdown reaching zero in Update, or by a non-zero status
// from the wheel. BonusGameOver puts the spin's amount in bonusTotal; the VIP, retention and
// friend stages then change that total and copy it to the panel. The last step reports it with
// NotifyServer. Once UnloadContent sets closing, the machine no longer moves.
constexpr const char* kAnimationConfig = "DailyBonusAnimConfig.json";
constexpr const char* kSoundConfig = "DailyBonusSoundConfig.json";
constexpr const char* kLaunchSound = "KS_DAILY_BONUS_LAUNCH_SOUND";
constexpr const char* kWinSound = "KS_DAILY_BONUS_WIN_SOUND";
constexpr const char* kWidgetsSound = "KS_DAILY_BONUS_WIDGETS_SOUND";
constexpr const char* kConfetti = "Confetti";
// RunStep handles steps 0 to 9, and ProceedToNextState treats 10 as the end. A stage added at the
// end of the chain needs this number raised too, or its case is never run.
constexpr int kFinalStep = 10;
// Frames from the spin's end to the next step.
constexpr int kAfterSpinFrames = 90;

// Gives 0 when there is no user data manager. Callers compare with 2 or 1, so 0 and 1 both take
// the plain route without wedges or multiplier animations.
int DailyBonusMultiplier() {
    KSUserDataManager* users = KSGame::GetUserDataManager();
    return users ? users->getDailyBonusMultiplier() : 0;
}

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

// ---- Load and unload -------------------------------------------------------------------

void DailyBonusScreen::LoadContent() {
    KSInteractiveScreen::LoadContent();
    TrackAttributionOnLoad();
    soundManager->LoadSoundConfigFile(kSoundConfig, "");
    FetchWidgetValues();
    if (!backgroundImage.empty()) zobrin::ZBRTextureCache::LoadTexture(backgroundImage, false, "jpg", false);
    // Must come before the code below that uses panelController and the animation sequence, since
    // CreateCustomObject fills in the controllers and adds the animated objects as the layout's
    // entries are handled.
    LoadLayout(DailyBonusLayoutConfig::kScreenLayout,
               layoutConfig->GetAtlasCountForLayout(DailyBonusLayoutConfig::kScreenLayout));
    RevealScreen();
    TrackGUIEvent("trigger");
    if (reRun) {
        if (auto* panel = dynamic_cast<zobrin::DailyBonusBaseWidgetController*>(panelController))
            panel->DisableBuyAndCollectBtn();
    }
    animationSequence = new KSAnimationSequenceV2(this);
    // When this gives false, the steps fall back to frame countdowns or call the completion
    // handlers directly, so the bonus still reaches its total without animations.
    animationsLoaded = animationSequence->PreLoadAnimations(kAnimationConfig);
    animationSequence->InitObjectStates();
    // Runs step 0. From here the machine is driven by callbacks and Update.
    ProceedToNextState();

    const std::string confetti = zobrin::ZBRFileSaverAdapter::GetFilePathInBundle(kConfetti, "plist");
    // The effect is optional: without the plist confettiEmitter is left unset, and both Update and
    // BonusGameOver check the pointer before using it.
    if (!confetti.empty() && zobrin::ZBRFileSaverAdapter::FileExistAtPath(confetti)) {
        confettiEmitter = new zobrin::ZBRParticleEmitter(engine::String::create(kConfetti));
        zobrin::EngineUtils* utils = zobrin::EngineUtils::GetInstance();
        confettiEmitter->SetCenter(utils->screenWidth / 2.0f, static_cast<float>(utils->screenHeight));
        confettiEmitter->SetVisible(false);
        // Kept hidden and stopped until BonusGameOver shows and activates it at the end of the
        // spin.
        confettiEmitter->stopParticleEmitter();
        addDisplayChild(confettiEmitter);
    }
}

void DailyBonusScreen::UnloadContent() {
    // Set before anything is torn down, so that a callback or a spin result arriving during or
    // after the teardown returns at once from ProceedToNextState or BonusGameOver instead of
    // touching released widgets.
    closing = true;
    engine::safeRelease(animationSequence);
    setServerResponse(nullptr);
    if (delegate) delegate->DailyBonusGameOver();
    setConfigVO(nullptr);
    layoutConfig.reset();
    if (!backgroundImage.empty()) zobrin::ZBRTextureCache::UnloadTexture(backgroundImage);
    StopObservingPurchase();
    StopObservingAd();
    StopObservingRefresh();
    // Loops over the addresses of the fields, not their values, so each member itself is reset to
    // null after its controller is removed. The null checks in StageView, WheelView and PanelView
    // rely on that.
    for (zobrin::KSWidgetController** controller :
         {&wheelController, &panelController, &retentionController, &vipController, &friendController}) {
        if (*controller) zobrin::KSWidgetsManager::RemoveController(*controller);
        *controller = nullptr;
    }
    delete coinFlyEmitter;
    coinFlyEmitter = nullptr;
    zobrin::Tweener::RemoveTweensInAScreen(this);
    KSInteractiveScreen::UnloadContent();
}

// ---- Stage widgets from the layout -------------------------------------------------------

zobrin::ZBRDrawable* DailyBonusScreen::CreateCustomObject(engine::String* frameName,
                                                          const zobrin::layoutData& entry, bool animated) {
    using Config = DailyBonusLayoutConfig;
    zobrin::KSWidgetModel* model = nullptr;
    zobrin::KSWidgetView* view = nullptr;
    zobrin::KSWidgetController** field = nullptr;
    zobrin::KSWidgetController* controller = nullptr;
    std::string layout;
    std::string controllerName;
    // Each holder name builds its widget once: the test on the controller field makes a second
    // entry with the same name create nothing. The branches just fill in model, view, layout,
    // controller and field; the shared block after them does the registering and placing.
    if (entry.name == "DailyBonusHolder" && !wheelController) {
        auto* wheel = new zobrin::DailyBonusWheelWidgetModel(GetLevelMultiplier());
        wheel->SetWheelDataFromSheet(KSGame::GetGameDataManager()->getSheetData(kWheelSheetName));
        model = wheel;
        auto* wheelView = new zobrin::DailyBonusWheelWidgetView(this, "DailyBonusWheelWidget");
        view = wheelView;
        layout = Config::kWheelWidgetLayout;
        controllerName = "DailyBonusWheelWidgetController";
        controller = new zobrin::DailyBonusWheelWidgetController(wheel, wheelView, controllerName);
        field = &wheelController;
    } else if (entry.name == "DailyBonusBaseHolder" && !panelController) {
        auto* panel = new zobrin::DailyBonusBaseWidgetModel(btnLabelText, adMode);
        // The panel starts at 0 because no spin has been played yet. VipStage and AddingStage pass
        // it the real totals later.
        panel->ConfigureDailyBonusBase(0);
        model = panel;
        view = new zobrin::DailyBonusBaseWidgetView(this, "DailyBonusBaseWidget");
        layout = Config::kBaseWidgetLayout;
        controllerName = "DailyBonusBaseWidgetController";
        controller = new zobrin::DailyBonusBaseWidgetController(model, view, controllerName);
        field = &panelController;
    } else if (entry.name == "RetentionBonusHolder" && !retentionController) {
        auto* retention = new zobrin::RetentionBonusWidgetModel();
        retention->ConfigureRetentionBonus(retentionBonus, retentionDay);
        model = retention;
        view = new zobrin::RetentionBonusWidgetView("RetentionBonusWidget");
        layout = Config::kRetentionWidgetLayout;
        controllerName = "RetentionBonusWidgetController";
        controller = new zobrin::RetentionBonusWidgetController(model, view, controllerName);
        field = &retentionController;
    } else if (entry.name == "VipBonusHolder" && !vipController) {
        auto* vip = new zobrin::VipBonusWidgetModel();
        // The total is not known at load, so 0 stands in until VipStage configures the model again
        // with the spin's amount.
        vip->ConfigureVipBonus(0, vipMultiplier, vipBonusPercent);
        model = vip;
        view = new zobrin::VipBonusWidgetView("VipBonusWidget");
        layout = Config::kVipWidgetLayout;
        controllerName = "VipBonusWidgetController";
        controller = new zobrin::VipBonusWidgetController(model, view, controllerName);
        field = &vipController;
    } else if (entry.name == "FriendBonusHolder" && !friendController) {
        auto* friends = new zobrin::FriendBonusWidgetModel();
        friends->ConfigureFriendBonus(perFriendReward, friendCount);
        model = friends;
        view = new zobrin::FriendBonusWidgetView("FriendBonusWidget");
        layout = Config::kFriendWidgetLayout;
        controllerName = "FriendBonusWidgetController";
        controller = new zobrin::FriendBonusWidgetController(model, view, controllerName);
        field = &friendController;
    }

    // Stays null when no holder name matched, and then the whole block is skipped. Otherwise the
    // model receives its layout before the view is initialised from it, and the controller is
    // registered under the name chosen above.
    if (model) {
        model->AddLayout(layout, layoutConfig->GetAtlasCountForLayout(layout));
        AddToInteractiveList(view);
        view->LoadFontConfig(fontConfigFile, "");
        zobrin::KSWidgetsManager::GetInstance()->AddController(controller, controllerName);
        *field = controller;
        view->initWithModel(model);
        view->InitWithLayoutData(entry);
        addDisplayChild(view);

        const int px = static_cast<int>(entry.x * 2);
        const int py = static_cast<int>(entry.y * 2);
        // Read after the layout has placed the view, so it is the resting position. The slide
        // offsets below are measured from it, and steps 1 and 6 bring the widgets back to it.
        const engine::Point origin = view->GetOrigin();
        if (field == &wheelController) {
            view->SetWidgetScale(px, py, 1.0f, 1.0f);
            // Moves the wheel a full screen height and more away from its resting place. With
            // origin.y 100, entry.h 400 and a screen height of 768, the offset is 100 + 200 + 768
            // = 1068 and the view waits at 1168; step 1 subtracts the same 1068 and ends at 100.
            wheelSlideOffset = origin.y + entry.h / 2 + zobrin::EngineUtils::GetInstance()->screenHeight;
            view->SetOrigin(static_cast<int>(origin.x), static_cast<int>(origin.y + wheelSlideOffset));
        } else if (field == &panelController) {
            static_cast<zobrin::DailyBonusBaseWidgetView*>(view)->DisableWidget();
            // Same scheme as the wheel without the screen height: origin.y 600 and entry.h 200
            // give 700, so the panel waits at 1300 until step 6 slides it back to 600.
            panelSlideOffset = origin.y + entry.h / 2;
            view->SetOrigin(static_cast<int>(origin.x), static_cast<int>(origin.y + panelSlideOffset));
        } else {
            // Retention, VIP and friend widgets stay in place but at scale zero, so they cannot be
            // seen until PopInStage grows them to full size.
            view->SetWidgetScale(px, py, 0.0f, 0.0f);
            if (reRun && field == &retentionController)
                static_cast<zobrin::RetentionBonusWidgetView*>(view)->DisableWidget();
        }
    }

    if (entry.type == "Animation" || entry.type == "Wedge") {
        auto* object = zobrin::CreateObjectFromLayout<zobrin::ZBRBasicObject>(frameName, entry, animated);
        addDisplayChild(object);
        // Starts hidden, so that the object does not show before its turn in a sequence.
        object->SetVisible(false);
        return object;
    }
    if (entry.type == "Button" && Contains(entry.name, "CloseBtn") && !closeButton) {
        closeButton = zobrin::CreateObjectFromLayout<zobrin::KSButton>(frameName, entry, animated);
        closeButton->SetCallback(this, engine::callfuncO_selector(&DailyBonusScreen::StopAndExit));
        // The button's own width and height serve as the extra touch offsets, so the margin
        // follows the size of the artwork.
        closeButton->SetTouchExtraOffsetX(closeButton->GetWidth());
        closeButton->SetTouchExtraOffsetY(closeButton->GetHeight());
        AddToInteractiveList(closeButton);
        addDisplayChild(closeButton);
        // Shown when the spin starts, either in DailyBonusWidgetEntryAnimationComplete or in step
        // 4, and hidden again by BonusGameOver.
        closeButton->SetVisible(false);
        return closeButton;
    }
    // Also reached for the widget holders: their views were already added as display children
    // above, and the caller gets no object for them.
    return nullptr;
}

zobrin::KSWidgetView* DailyBonusScreen::StageView(zobrin::KSWidgetController* controller) const {
    return controller ? controller->GetView<zobrin::KSWidgetView>() : nullptr;
}

zobrin::DailyBonusWheelWidgetView* DailyBonusScreen::WheelView() const {
    return wheelController ? wheelController->GetView<zobrin::DailyBonusWheelWidgetView>() : nullptr;
}

zobrin::DailyBonusBaseWidgetView* DailyBonusScreen::PanelView() const {
    return panelController ? panelController->GetView<zobrin::DailyBonusBaseWidgetView>() : nullptr;
}

zobrin::DailyBonusBaseWidgetModel* DailyBonusScreen::PanelModel() const {
    zobrin::KSWidgetView* view = StageView(panelController);
    return view ? view->GetModel<zobrin::DailyBonusBaseWidgetModel>() : nullptr;
}

// ---- Frames --------------------------------------------------------------------------------

void DailyBonusScreen::Update(int64_t) {
    if (wheelController) wheelController->RefreshUI();
    if (panelController) panelController->RefreshUI();
    for (zobrin::KSWidgetController* stage : {retentionController, vipController, friendController})
        if (stage) stage->RefreshUIOnUpdate(0);
    // Zero means no countdown is running. A wait of 30 fires on the 30th Update after it was set,
    // and a wait of 1 on the next one. A step started here sets its own new countdown, which
    // begins counting on the following frame.
    if (frameCountdown != 0 && --frameCountdown == 0) ProceedToNextState();
    if (confettiEmitter) confettiEmitter->updateWithDelta(1.0f / 60.0f);
    // The wheel's status is how it asks for the next step. This matters on the multiplier route,
    // where steps 1 and 3 can end with no countdown and their callbacks do not advance the
    // machine.
    if (GetStatus() != 0) {
        if (auto* wheel = WheelView()) wheel->SetStatus();
        ProceedToNextState();
    }
    // Counts down like frameCountdown, with zero as idle, so the timeout is reported once per
    // wait.
    if (adWaitFrames > 0 && --adWaitFrames == 0) AdRequestTimedOut();
}

void DailyBonusScreen::Draw() {
    KSInteractiveScreen::Draw();
    // Drawn after the base class has drawn the screen, so the coins appear on top of the widgets.
    if (coinFlyEmitter) coinFlyEmitter->Draw();
}

int DailyBonusScreen::GetStatus() const {
    auto* wheel = WheelView();
    return wheel ? wheel->GetStatus() : 0;
}

// ---- Steps -----------------------------------------------------------------------------------

void DailyBonusScreen::PlayAnimation(const std::string& name, engine::SEL_CallFuncO callback, bool withInit) {
    if (!animationSequence) return;
    if (callback) animationSequence->SetAnimationEndCallback(this, callback);
    animationSequence->PlayAnimationWithoutInit(name, withInit ? 1 : 0);
}

// Shared entrance for the three bonus stages. With animations loaded, the end of the sequence
// moves the machine on through MascotAnimationComplete; without them no callback is set, and the
// caller's 30-frame wait does it.
void DailyBonusScreen::PopInStage(zobrin::KSWidgetController* controller, const std::string& sequence) {
    if (animationsLoaded)
        PlayAnimation(sequence, engine::callfuncO_selector(&DailyBonusScreen::MascotAnimationComplete),
                      false);
    if (zobrin::KSWidgetView* view = StageView(controller)) {
        const engine::Point point = view->GetScalePoint();
        view->TweenProportionalScaleTo(static_cast<int>(point.x), static_cast<int>(point.y),
                                       zobrin::kTweenEaseInCubic, 20, 0.0f, 1.0f);
    }
    soundManager->PlaySound(kWidgetsSound);
}

// Applies the VIP bonus to the total and returns the frames to wait: 1 without a VIP widget, 0
// when the animation's callback will go on, 30 when there are no animations.
int DailyBonusScreen::VipStage() {
    int wait = 1;
    if (vipController) {
        auto* vip = StageView(vipController)->GetModel<zobrin::VipBonusWidgetModel>();
        // Configured before bonusTotal changes, so the VIP widget receives the amount the bonus is
        // applied to, while the panel receives the result.
        if (vip) vip->ConfigureVipBonus(bonusTotal, vipMultiplier, vipBonusPercent);
        if (useVipPercent) {
            bonusTotal = zobrin::SaturatingAdd(
                bonusTotal,
                zobrin::SaturatingFromDouble(static_cast<float>(bonusTotal) * (vipBonusPercent / 100.0f)));
            // Rounds the raised total up to a whole hundred. 1000 with 25 percent gives 1250, the
            // remainder is 50, and 50 more makes 1300. A total from 0 to 99 equals its own
            // remainder and is set to 100; an exact multiple such as 1200 stays as it is.
            if (vipBonusPercent > 0) {
                const int64_t r = bonusTotal % 100;
                if (r == bonusTotal)
                    bonusTotal = 100;
                else if (r >= 1)
                    bonusTotal = zobrin::SaturatingAdd(bonusTotal, 100 - r);
            }
        } else if (vipMultiplier != 0) {
            bonusTotal = zobrin::SaturatingMultiply(bonusTotal, vipMultiplier);
        }
        panelTotal = bonusTotal;
        wait = 30;
        if (animationsLoaded) wait = 0;
        if (vip) vip->SetBonusPayoutCurrency(payoutCurrency);
        PopInStage(vipController, "VipBonusWidgetSequence");
    } else {
        panelTotal = bonusTotal;
    }
    if (auto* panel = PanelModel()) panel->ConfigureDailyBonusBase(panelTotal);
    return wait;
}

// Serves both the retention and the friend stage; the controller passed in decides which model
// type gets the currency. A missing controller adds nothing and waits a single frame.
int DailyBonusScreen::AddingStage(zobrin::KSWidgetController* controller, int64_t amount,
                                  const std::string& sequence) {
    int wait = 1;
    if (controller) {
        // On a re-run the widget is still shown, but its amount is not added to the total.
        if (!reRun) bonusTotal = zobrin::SaturatingAdd(bonusTotal, amount);
        panelTotal = bonusTotal;
        wait = animationsLoaded ? 0 : 30;
        zobrin::KSWidgetView* view = StageView(controller);
        if (controller == retentionController)
            view->GetModel<zobrin::RetentionBonusWidgetModel>()->SetBonusPayoutCurrency(payoutCurrency);
        else
            view->GetModel<zobrin::FriendBonusWidgetModel>()->SetBonusPayoutCurrency(payoutCurrency);
        PopInStage(controller, sequence);
        // Reads the panelTotal member after PopInStage on purpose of order: if the sequence ended
        // at once, a later stage has already run inside that call, and the member then holds the
        // newer total.
        if (auto* panel = PanelModel()) panel->ConfigureDailyBonusBase(panelTotal);
    } else {
        panelTotal = bonusTotal;
    }
    return wait;
}

void DailyBonusScreen::ProceedToNextState() {
    if (closing) return;
    const int step = state;
    // The step number stays at 10 and no countdown is set, so this branch schedules nothing
    // further. The reported total includes the stages: a spin of 1000 raised to 1300 by VIP, plus
    // 200 for retention and 50 for friends, sends 1550.
    if (step == kFinalStep) {
        engine::log("Tween Completed");
        if (auto* panel = PanelView()) {
            panel->StartTotalValueCountUp();
            panel->EnableWidget();
        }
        KSGame::GetInstance()->HandleEvent("DailyBonusBaseWidgetTweenCompleted");
        NotifyServer(bonusTotal, payoutCurrency);
        return;
    }
    // Counted before the step runs: an animation that is missing ends at
    // once and its callback runs the next step from inside this one.
    state = step + 1;
    // Cancels a countdown left from the previous step, which would otherwise advance the machine a
    // second time when a callback got here first.
    frameCountdown = 0;
    const int wait = RunStep(step);
    // If a callback already ran the next step inside RunStep, state is beyond step + 1 and the
    // inner call has set its own countdown. Writing this step's wait would overwrite it.
    if (state == step + 1) frameCountdown = wait;
}

// Carries out one step and returns the frames until the next. A result of 0 sets no countdown and
// leaves the move to an animation callback, the wheel's status or BonusGameOver, so a step
// returning 0 must have one of these coming.
int DailyBonusScreen::RunStep(int step) {
    const int multiplier = DailyBonusMultiplier();
    auto* wheel = WheelView();
    auto* panel = PanelView();
    int wait = 30;
    switch (step) {
        case 0:
            if (animationsLoaded)
                PlayAnimation("MascotSequence",
                              engine::callfuncO_selector(&DailyBonusScreen::MascotAnimationComplete), true);
            wait = animationsLoaded ? 0 : 30;
            break;
        case 1:
            if (animationsLoaded)
                PlayAnimation(
                    "DailyBonusWidgetEntrySequence",
                    engine::callfuncO_selector(&DailyBonusScreen::DailyBonusWidgetEntryAnimationComplete),
                    false);
            if (wheel) {
                const engine::Point origin = wheel->GetOrigin();
                wheel->TweenWidgetViewTo(zobrin::kTweenEaseInCubic, 30, origin,
                                         {origin.x, origin.y - wheelSlideOffset});
            }
            soundManager->PlaySound(kLaunchSound);
            // Without the animation file nothing calls back: the entry counts as ended at once.
            wait = 0;
            if (!animationsLoaded) DailyBonusWidgetEntryAnimationComplete(nullptr);
            break;
        case 2:
            wait = 30;
            break;
        case 3:
            // Without a multiplier there is nothing to present, so the step passes in one frame.
            // Otherwise the centre animation plays, or 30 frames stand in for it.
            if (multiplier < 2) {
                wait = 1;
            } else {
                if (animationsLoaded)
                    PlayAnimation("MultiplierCenterSequence",
                                  engine::callfuncO_selector(&DailyBonusScreen::MultiplierAnimationComplete),
                                  false);
                wait = animationsLoaded ? 0 : 30;
            }
            break;
        case 4:
            // Below 2 the spin was already started when the wheel's entry ended and is over by
            // now, so this step just passes. From 2 up the spin starts here, and BonusGameOver
            // sets the countdown when it ends.
            if (multiplier < 2) {
                wait = 1;
            } else {
                if (wheel) wheel->StartSpinIn(0, 400);
                if (closeButton) closeButton->SetVisible(true);
                wait = 0;
            }
            break;
        case 5:
            if (wheel) {
                const engine::Point point = wheel->GetScalePoint();
                wheel->TweenProportionalScaleTo(static_cast<int>(point.x), static_cast<int>(point.y),
                                                zobrin::kTweenEaseInCubic, 20, 1.0f, 0.0f);
            }
            PlayAnimation(
                multiplier < 2 ? "WheelExitAnimations" : "WheelExitAnimations2X",
                engine::callfuncO_selector(&DailyBonusScreen::DailyBonusWidgetExitingAnimationsComplete),
                false);
            // The completion handler of this sequence is what leads on to step 6; without
            // animations the 30-frame wait does it.
            if (animationsLoaded)
                PlayAnimation(
                    "DailyBonusWidgetExitSequence",
                    engine::callfuncO_selector(&DailyBonusScreen::DailyBonusWidgetExitAnimationComplete),
                    true);
            wait = animationsLoaded ? 0 : 30;
            break;
        case 6:
            if (animationsLoaded)
                PlayAnimation("MascotExitSequence",
                              engine::callfuncO_selector(&DailyBonusScreen::MascotExitAnimationComplete),
                              true);
            // The currency is known by now because BonusGameOver stored it, and the panel gets it
            // before it slides into view.
            if (auto* model = PanelModel()) model->SetBonusPayoutCurrency(payoutCurrency);
            if (panel) {
                const engine::Point origin = panel->GetOrigin();
                panel->TweenWidgetViewTo(zobrin::kTweenEaseNone, 20, origin,
                                         {origin.x, origin.y - panelSlideOffset});
            }
            soundManager->PlaySound(kWinSound);
            wait = 30;
            break;
        case 7:
            wait = VipStage();
            break;
        case 8:
            wait = AddingStage(retentionController, retentionBonus, "RetentionBonusWidgetSequence");
            break;
        case 9:
            wait = AddingStage(friendController, friendsBonus, "FriendBonusWidgetSequence");
            break;
        default:
            wait = 30;
            break;
    }
    return wait;
}

// ---- Stage callbacks -------------------------------------------------------------------------

void DailyBonusScreen::MascotAnimationComplete(engine::Object*) {
    ProceedToNextState();
}

void DailyBonusScreen::DailyBonusWidgetExitAnimationComplete(engine::Object*) {
    ProceedToNextState();
}

// Ends step 1 without advancing the machine. With a multiplier below 2 the spin starts right away
// and the machine rests until BonusGameOver; otherwise the wedges enter first and the spin waits
// for step 4.
void DailyBonusScreen::DailyBonusWidgetEntryAnimationComplete(engine::Object*) {
    auto* wheel = WheelView();
    if (DailyBonusMultiplier() < 2) {
        if (wheel) wheel->StartSpinIn(0, 400);
        if (closeButton) closeButton->SetVisible(true);
    } else if (animationsLoaded) {
        PlayAnimation("WedgeEntrySequence",
                      engine::callfuncO_selector(&DailyBonusScreen::WedgeEntrySequenceComplete), true);
    } else {
        // Nothing calls back without the animation file: the wedges count as entered.
        WedgeEntrySequenceComplete(nullptr);
    }
}

// Hands over to the wheel for the multiplier change. Step 1 left no countdown, so the machine goes
// on when Update sees a non-zero wheel status.
void DailyBonusScreen::WedgeEntrySequenceComplete(engine::Object*) {
    if (auto* wheel = WheelView()) {
        wheel->SetTitleAnimation();
        wheel->ResetLabelAnimation();
        wheel->TriggerMultiplierTransition(DailyBonusMultiplier());
    }
}

void DailyBonusScreen::MultiplierAnimationComplete(engine::Object*) {
    if (auto* wheel = WheelView()) wheel->SetLabelAnimation();
}

// Stops the wheel but neither closes the screen nor advances a step.
void DailyBonusScreen::StopAndExit(engine::Object*) {
    if (auto* wheel = WheelView()) wheel->StopSpinAbruptly();
}

// Takes the spin's result and restarts the machine, which has been waiting during the spin.
// bonusTotal grows in the later stages, while wheelAmount keeps the amount as it came in.
void DailyBonusScreen::BonusGameOver(int64_t amount, zobrin::KSCurrencyType currency, bool) {
    if (closing) return;
    bonusTotal = amount;
    wheelAmount = amount;
    spinPaid = false;
    if (closeButton) closeButton->SetVisible(false);
    if (DailyBonusMultiplier() > 1 && animationsLoaded) {
        PlayAnimation("WedgeExitSequence",
                      engine::callfuncO_selector(&DailyBonusScreen::WedgeExitSequenceComplete), true);
        PlayAnimation("MultiplierExitSequence",
                      engine::callfuncO_selector(&DailyBonusScreen::MultiplierExitSequenceComplete), true);
    }
    if (confettiEmitter) {
        confettiEmitter->SetVisible(true);
        confettiEmitter->setActive(true);
    }
    if (animationsLoaded)
        PlayAnimation("ConfettiSequence",
                      engine::callfuncO_selector(&DailyBonusScreen::ConfettiAnimationComplete), true);
    // Used by the panel, the bonus stages and the final server report, all of which run after the
    // countdown set below.
    payoutCurrency = currency;
    frameCountdown = kAfterSpinFrames;
    if (reRun) {
        if (auto* panel = PanelView()) panel->EnableButtonsForReRun();
    }
}

}  // namespace kestova
