/*
 * Plays the welcome bonus screen as a chain of numbered states and collects the bonus from the
 * server near its end. LoadContent builds the layout and starts state 0; each state starts its
 * tweens and sounds, and SwitchState steps to the next. State 8 is the exception: it starts the
 * coin trails and the collect, and ends only when both _collectedCoins and _rpcSuccess are set.
 * The outbox answers reach free functions instead of the screen, so a collect can settle after the
 * screen or the process that sent it is gone. Two maps by request key tie an entry to its waiting
 * screen and its casino bonus.
 */
#include "rewards/welcome/WelcomeBonus.h"

#include "analytics/KSInhouseErrorTracker.h"
#include "casino/delegate/WLGameDelegate.h"
#include "engine/Dictionary.h"
#include "engine/Log.h"
#include "framework/core/BoxedNumber.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRProcessState.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUtils.h"
#include "framework/display/GLUtils.h"
#include "framework/display/TweenObject.h"
#include "framework/display/Tweener.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/display/ZBRParticleEmitter.h"
#include "framework/ui/controls/KSIncrementerLabel.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameDelegate.h"
#include "game/user/KSUserDataManager.h"
#include "net/jsonrpc/CompactJson.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "net/jsonrpc/ServerOutbox.h"
#include "platform/KSGenericUtils.h"
#include "rewards/welcome/WelcomeBonusBouncer.h"
#include "rewards/welcome/WelcomeBonusTrailTracer.h"
#include "rewards/welcome/WelcomeBonusVO.h"

#include <json/json.h>

#include <cstdlib>
#include <map>

namespace whitelabel {

namespace {

const char kTag[] = "[WelcomeBonus]";
// The splash emitters advance by a fixed step whatever the real frame time.
constexpr float kEmitterStep = 0.02f;
constexpr int kLetterGap = 5;
constexpr int kLettersDone = 60;
constexpr int kRotationFrames = 22;
constexpr int kChainDone = 45;
constexpr int kParticleGap = 45;
constexpr float kParticleAnimSpeed = 0.25f;

// Used by the tween steps to unpack their value. Anything other than a boxed double, null
// included, counts as 0.
double ValueOf(engine::Object* value) {
    auto* number = dynamic_cast<zobrin::BoxedNumber<double>*>(value);
    return number ? number->getValue() : 0.0;
}

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// Each level may be missing or of another type; the result is then empty, which CollectConfirmed
// treats as not paid.
std::string StatusOf(engine::Dictionary* reply) {
    auto* data = reply ? dynamic_cast<engine::Dictionary*>(reply->objectForKey("data")) : nullptr;
    auto* status = data ? dynamic_cast<engine::String*>(data->objectForKey("status")) : nullptr;
    return status ? status->getString() : std::string();
}

}  // namespace

// Shared by all screens of the class and read together in ReadyToQuit. _rpcSuccess says that the
// collect's first try has ended, not that the bonus was paid.
bool WelcomeBonus::_collectedCoins = false;
bool WelcomeBonus::_rpcSuccess = false;

WelcomeBonus::WelcomeBonus(bool withCasinoBonus, const std::string& casinoBonusSource, int32_t sheetCount)
    : KSPopupScreen(false, true),
      m_sheetCount(sheetCount),
      m_shadeHeight(static_cast<float>(zobrin::EngineUtils::GetInstance()->designHeight)),
      m_soundManager(new zobrin::PlatformSoundManager()),
      m_fontManager(new zobrin::PlatformFontAssetManager()),
      m_withCasinoBonus(withCasinoBonus),
      m_casinoBonusSource(casinoBonusSource) {
    // The screen draws its own backdrop, which follows the fade.
    setShowBlackBG(false);
    // The observer is registered under this screen's address, so the destructor has to remove it
    // under the same name.
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->addObserver(
        this, engine::callfuncO_selector(&WelcomeBonus::ParticlesFinished),
        TrailTracer::kFinishedNotification, nullptr);
}

WelcomeBonus::~WelcomeBonus() {
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->removeObserver(
        this, TrailTracer::kFinishedNotification);
    // Tweens call back into this object, so they are removed before the members their steps use.
    zobrin::Tweener::RemoveTweensInAScreen(this);
    m_letterBouncers.clear();
    m_bonusTextBouncer.reset();
    m_trailTracers.clear();
    // Gives back the reference from the emitter's construction; the display list was given one of
    // its own in LoadContent.
    for (zobrin::ZBRParticleEmitter* emitter : m_splashEmitters) emitter->release();
    m_splashEmitters.clear();
    engine::safeRelease(m_dataVO);
}

// Holds one reference on the current row. Passing none just lets go of the old one, and passing
// the same row again leaves its count alone.
void WelcomeBonus::setDataVO(zobrin::WelcomeBonusVO* row) {
    if (row == m_dataVO) return;
    if (row) row->retain();
    engine::safeRelease(m_dataVO);
    m_dataVO = row;
}

// ---- Building -----------------------------------------------------------------------

zobrin::ZBRDrawable* WelcomeBonus::CreateCustomObject(engine::String* frameName,
                                                      const zobrin::layoutData& entry, bool animated) {
    // Only animations and the three known labels are built here; other entries give none. What is
    // built starts hidden, and a later state or a bouncer brings it on.
    const std::string& name = entry.name;
    if (entry.type == "Animation") {
        auto* object = zobrin::CreateObjectFromLayout<zobrin::ZBRBasicObject>(frameName, entry, animated);
        object->SetAnimated(false);
        object->SetVisible(false);
        addDisplayChild(object);  // the display list takes the reference
        if (Contains(name, "Letter")) {
            auto bouncer = std::make_unique<Bouncer>();
            bouncer->SetObject(object);
            // TriggerLetter starts the bouncers in this order, so the order of the letters in the
            // layout is the order in which they appear.
            m_letterBouncers.push_back(std::move(bouncer));
        } else if (Contains(name, "Particle")) {
            // The position in this list is the index StartParticleAnim takes.
            m_particleAnims.push_back(object);
        }
        return object;
    }
    if (entry.type == "Label") {
        // The slot is looked up before anything is created, so a label with an unknown name leaves
        // nothing behind.
        zobrin::KSDigitIncrementerLabel** slot = name == "PRC_Text"       ? &m_primaryLabel
                                                 : name == "SC_Text"      ? &m_secondaryLabel
                                                 : name == "PowerUp_Text" ? &m_powerUpLabel
                                                                          : nullptr;
        if (!slot) return nullptr;
        auto* label =
            m_fontManager->CreateCustomLabel<zobrin::KSDigitIncrementerLabel>("0", frameName, entry);
        if (!label) return nullptr;
        // Counting from 0 to 0 keeps the amount at 0 until AnimateReward sets the real target.
        label->incrementer->InitValues(0, 0, 1.0f);
        label->SetVisible(false);
        addDisplayChild(label);
        *slot = label;
        return label;
    }
    return nullptr;
}

// Adds two splash emitters and one trail for a reward. A reward the layout lacks gets neither, so
// the number of trails equals the number of rewards present, which StartTrails relies on when it
// counts them down.
void WelcomeBonus::CreateTrail(zobrin::ZBRBasicObject* anim, const char* rightSplash, const char* leftSplash,
                               engine::Point end) {
    if (!anim) return;
    for (const char* splash : {rightSplash, leftSplash}) {
        auto* emitter = new zobrin::ZBRParticleEmitter(engine::String::create(splash));
        emitter->setActive(false);
        m_splashEmitters.push_back(emitter);
    }
    auto trail = std::make_unique<TrailTracer>();
    engine::String* texture = anim->GetTextureName();
    // A texture "T" and an animation "N" give the frame name "T/N"; without a texture it is "/N".
    trail->setFrameName((texture ? texture->getString() : std::string()) + "/" + anim->getName());
    trail->setEndPos(end);
    m_trailTracers.push_back(std::move(trail));
}

void WelcomeBonus::LoadContent() {
    KSPopupScreen::LoadContent();
    // The fonts have to be loaded before LoadLayout, because CreateCustomObject makes its labels
    // with this font manager.
    m_soundManager->LoadSoundConfigFile(kSoundConfig, "");
    m_fontManager->LoadFontConfigFile(kFontConfig, "");

    engine::Array* rows =
        kestova::KSGameDataManager::GetVOArray<zobrin::WelcomeBonusVO>(zobrin::WelcomeBonusVO::kSheetName);
    auto* row =
        rows && rows->count() > 0 ? dynamic_cast<zobrin::WelcomeBonusVO*>(rows->objectAtIndex(0)) : nullptr;
    if (!row) {
        // Nothing to show: the amounts read 0, and the collect still lets the
        // server pay what it holds for the player.
        kestova::KSInhouseErrorTracker::GetInstance()->TrackErrorMessageFromMainThread(
            "WelcomeBonusWithoutRow", "no row in the \"welcomeBonus\" sheet",
            kestova::KSInhouseErrorTracker::GetFrameworkOwner());
        row = new zobrin::WelcomeBonusVO();  // autoreleased by its construction
    }
    // From here on m_dataVO is never null, and AnimateReward and CollectReward use it without a
    // check. The call also takes the reference that keeps a substitute row alive beyond its
    // autorelease.
    setDataVO(row);

    LoadLayout(kLayoutName, m_sheetCount);
    // Each of the three may be none when the layout has no such object; PresentRewards,
    // CreateTrail and the rotation chain skip it then.
    m_primaryAnim = GetLayoutObjectByName("PRCAnim");
    m_secondaryAnim = GetLayoutObjectByName("SCAnim");
    m_powerUpAnim = GetLayoutObjectByName("PowerUpAnim");

    std::vector<engine::Point> hud;
    if (auto* casino = kestova::KSGame::GetCustomeGameDelegate<WLGameDelegate>())
        hud = casino->GetHudPositions();
    // Three end points are needed whatever the delegate gave. With only two positions the power-up
    // trail ends at 0,0, and without a delegate all three do.
    hud.resize(3, engine::Point{0, 0});
    CreateTrail(m_powerUpAnim, "TC_Splash_Right", "TC_Splash_Left", hud[2]);
    CreateTrail(m_secondaryAnim, "SC_Splash_Right", "SC_Splash_Left", hud[1]);
    CreateTrail(m_primaryAnim, "NewAnim", "NewAnim2", hud[0]);

    zobrin::EngineUtils* utils = zobrin::EngineUtils::GetInstance();
    for (zobrin::ZBRParticleEmitter* emitter : m_splashEmitters) {
        emitter->SetPosition(static_cast<float>(utils->designWidth) / 2,
                             static_cast<float>(utils->designHeight) / 2);
        emitter->retain();  // the display list's reference; the screen keeps its own
        addDisplayChild(emitter);
        setIndex(0, emitter);  // behind everything
    }

    m_coinStack = GetLayoutObjectByName("CoinStack");
    if (m_coinStack) {
        m_coinStack->SetVisible(false);
        // Moves the stack half its height away from its layout position, which AnimateCoinStack
        // makes up again. With a centre at 300 and a height of 200 it waits at 200 and is tweened
        // from 200 to 300.
        m_coinStack->SetCenterY(m_coinStack->GetCenterY() - m_coinStack->GetHeight() / 2);
        m_coinStackY = m_coinStack->GetCenterY();
    }
    m_bonusTextBouncer = std::make_unique<Bouncer>();
    m_bonusTextBouncer->SetObject(GetLayoutObjectByName("BonusText"));
    m_bonusTextBouncer->setBounceStyle(Bouncer::kCaptionStyle);
    m_bonusTextBouncer->SetVisible(false);

    for (const std::unique_ptr<TrailTracer>& trail : m_trailTracers) {
        trail->setIsAnim(true);
        trail->setSafeArea(engine::Rect{{100, -200}, {static_cast<float>(utils->designWidth), 210}});
        trail->setMinParticles(15);
        trail->setMaxParticles(40);
        trail->setVelocity(8);
        trail->setAnimSpeed(1.0f);
        trail->setMinScale(0.5f);
        trail->setMaxScale(1.5f);
        trail->setIsReducing(true);
        trail->InitialiseSystem();
    }
    if (m_letterBouncers.size() < kLetterCount)
        engine::log("%s the layout has %d of its %d letters", kTag, static_cast<int>(m_letterBouncers.size()),
                    kLetterCount);
    // Has to come last: the states use the emitters, the trails and the caption bouncer built
    // above.
    PlayAnimation(m_animState);
}

void WelcomeBonus::UnloadContent() {
    // Set before the teardown so that a late callback cannot start another state. A collect still
    // on its way keeps the screen alive and may call CollectTryEnded after this point; SwitchState
    // then does nothing.
    m_unloaded = true;
    KSPopupScreen::UnloadContent();
    zobrin::Tweener::RemoveTweensInAScreen(this);
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(kStartRevealNotification);
}

// Lists the rewards the layout has, in the order primary, secondary, power-ups. The animation of
// an entry is never null, but its label may be, so callers check the label.
std::vector<WelcomeBonus::Reward> WelcomeBonus::PresentRewards() const {
    std::vector<Reward> rewards;
    if (m_primaryAnim) rewards.push_back({m_primaryAnim, m_primaryLabel});
    if (m_secondaryAnim) rewards.push_back({m_secondaryAnim, m_secondaryLabel});
    if (m_powerUpAnim) rewards.push_back({m_powerUpAnim, m_powerUpLabel});
    return rewards;
}

// ---- The state machine --------------------------------------------------------------

void WelcomeBonus::Delay(int frames, engine::SEL_CallFunc completion) {
    // The wait is a tween from 0 to 1 whose value does not matter, only its completion. It belongs
    // to this screen, so RemoveTweensInAScreen cancels pending waits together with the visible
    // tweens.
    zobrin::Tweener::AddTween(zobrin::kTweenEaseNone, 0, 1, frames, this, completion,
                              engine::callfuncO_selector(&WelcomeBonus::DelayStep), 0);
}

// Waits and then moves to the next state. A state must cause exactly one such step: a second one
// would cut the following state short.
void WelcomeBonus::CreateDelay(int frames) {
    Delay(frames, engine::callfunc_selector(&WelcomeBonus::SwitchState));
}

// The state number is raised before the new state plays, since states 2 and 3 call back in here at
// once. The wait of state 1 thus runs states 2, 3 and 4 within a single call.
void WelcomeBonus::SwitchState() {
    if (m_unloaded || m_closing) return;
    ++m_animState;
    PlayAnimation(m_animState);
}

void WelcomeBonus::PlayAnimation(WelcomeBonusAnimState state) {
    engine::log("%s state %d", kTag, state);
    switch (state) {
        case 0:
            CreateDelay(30);
            break;
        case 1:
            m_soundManager->PlaySound("Speech");
            TriggerLetter();
            m_soundManager->PlaySound("WelcomeImpact");
            break;
        case 2:
            for (zobrin::ZBRParticleEmitter* emitter : m_splashEmitters) emitter->setActive(true);
            // Update moves the splash emitters only while this is set; state 8 clears it again.
            m_emittersRunning = true;
            m_soundManager->PlaySound("CoinSplash");
            SwitchState();
            break;
        case 3:
            m_soundManager->PlaySound("BounusImpact");
            m_bonusTextBouncer->SetVisible(true);
            m_bonusTextBouncer->StartAnimation();
            SwitchState();
            break;
        case 4:
            if (m_coinStack) m_coinStack->SetVisible(true);
            AnimateCoinStack();
            break;
        case 5:
            for (const Reward& reward : PresentRewards()) {
                reward.anim->SetVisible(true);
                if (reward.label) reward.label->SetVisible(true);
            }
            AnimateReward();
            break;
        case 6:
            m_soundManager->PlaySound("RollUp");
            // State 5 hands over after 15 frames while its scaling takes 60. With these 60 frames
            // more the coins begin to turn at frame 75, when the scaling is over.
            CreateDelay(60);
            break;
        case 7:
            RotateNextCoin(0);
            break;
        case 8:
            m_emittersRunning = false;
            // Starts no wait of its own: ReadyToQuit is the only way on. The trails are started
            // before the collect because CollectReward can call ReadyToQuit directly when an
            // earlier claim is still waiting, and the trail count must be set by then.
            StartTrails();
            m_soundManager->PlaySound("CollectCoins");
            zobrin::Tweener::AddTween(zobrin::kTweenEaseInQuad, 1, 0, 60, this, nullptr,
                                      engine::callfuncO_selector(&WelcomeBonus::FadeScreen), 0);
            CollectReward();
            break;
        case 9:
            // Passes on with a wait of zero frames. The state after this one, 10, has no case and
            // closes the popup in the default branch.
            CreateDelay(0);
            break;
        default:
            // Set before closing so that a step arriving during or after ClosePopUp is ignored.
            m_closing = true;
            ClosePopUp();
            break;
    }
}

// Calls itself through Delay once per letter and then hands over to the next state. Seven letters
// at 5 frames take 35 frames, and the final wait of 60 brings state 2 at about frame 95.
void WelcomeBonus::TriggerLetter() {
    if (m_letterIndex < kLetterCount) {
        Delay(kLetterGap, engine::callfunc_selector(&WelcomeBonus::TriggerLetter));
        // A layout short of letters keeps the timing of all seven.
        if (m_letterIndex < m_letterBouncers.size()) m_letterBouncers[m_letterIndex]->StartAnimation();
    } else {
        CreateDelay(kLettersDone);
    }
    ++m_letterIndex;
}

// Without a stack the tween runs from 0 to 0 and changes nothing, so the timing stays the same.
// The rise takes 120 frames but the next state begins after 60, so the stack is still moving
// during states 5 and 6.
void WelcomeBonus::AnimateCoinStack() {
    const float y = m_coinStack ? m_coinStack->GetCenterY() : 0.0f;
    const float rise = m_coinStack ? m_coinStack->GetHeight() / 2 : 0.0f;
    zobrin::Tweener::AddTween(zobrin::kTweenEaseNone, y, y + rise, 120, this, nullptr,
                              engine::callfuncO_selector(&WelcomeBonus::CoinStackUpdate), 0);
    Delay(20, engine::callfunc_selector(&WelcomeBonus::ParticleEffects));
    CreateDelay(60);
}

void WelcomeBonus::CoinStackUpdate(engine::Object* value) {
    if (m_coinStack) m_coinStack->SetCenterY(static_cast<float>(ValueOf(value)));
}

void WelcomeBonus::StartParticleAnim(int index) {
    // RotateCoinComplete asks for index 0 without knowing whether the layout has particles, so an
    // index outside the list is ignored.
    if (index < 0 || index >= static_cast<int>(m_particleAnims.size())) return;
    zobrin::ZBRBasicObject* anim = m_particleAnims[index];
    anim->SetAnimSpeed(kParticleAnimSpeed);
    anim->SetAnimationLoopCount(0);
    anim->SetVisible(true);
    anim->SetAnimated(true);
}

// Starts one more particle animation every 45 frames until the list is used up. It runs beside the
// states and never advances them, so the number of particles does not change the length of the
// sequence.
void WelcomeBonus::ParticleEffects() {
    ++m_particleIndex;
    if (m_particleIndex >= static_cast<int>(m_particleAnims.size())) return;
    StartParticleAnim(m_particleIndex);
    Delay(kParticleGap, engine::callfunc_selector(&WelcomeBonus::ParticleEffects));
}

void WelcomeBonus::AnimateReward() {
    // The scale has to be read before the tween below starts to overwrite it. The primary label's
    // scale serves as the target for all three labels; without that label it is 1.
    const float labelScale = m_primaryLabel ? m_primaryLabel->GetScaleFromCenter() : 1.0f;
    zobrin::Tweener::AddTween(zobrin::kTweenEaseNone, 0.1f, labelScale, 60, this, nullptr,
                              engine::callfuncO_selector(&WelcomeBonus::UpdateAmount), 0);
    zobrin::Tweener::AddTween(zobrin::kTweenEaseNone, 0.5f, 1.0f, 60, this, nullptr,
                              engine::callfuncO_selector(&WelcomeBonus::UpdateRewardCoin), 0);
    CreateDelay(15);
    // The casino bonus is added for display only. With 1000 primary and 250 casino bonus the label
    // counts to 1250, while CollectReward asks the server for 1000 and keeps the 250 aside for the
    // delegate.
    const int64_t primary = m_dataVO->primaryCurrency + (m_withCasinoBonus ? m_dataVO->casinoBonus : 0);
    const std::pair<zobrin::KSDigitIncrementerLabel*, int64_t> targets[] = {
        {m_primaryAnim ? m_primaryLabel : nullptr, primary},
        {m_secondaryAnim ? m_secondaryLabel : nullptr, m_dataVO->secondaryCurrency},
        {m_powerUpAnim ? m_powerUpLabel : nullptr, m_dataVO->tertiaryCurrency}};
    for (const auto& target : targets) {
        if (!target.first) continue;
        target.first->StartUpdate();
        target.first->incrementer->UpdateTo(target.second, 60);
    }
    // Lets Update write the counted amounts into the labels and Draw show the trails; neither
    // happens before this state.
    m_amountsCounting = true;
}

void WelcomeBonus::UpdateAmount(engine::Object* value) {
    const float scale = static_cast<float>(ValueOf(value));
    for (const Reward& reward : PresentRewards())
        if (reward.label) reward.label->SetScaleFromCenter(scale);
}

void WelcomeBonus::UpdateRewardCoin(engine::Object* value) {
    const float scale = static_cast<float>(ValueOf(value));
    for (const Reward& reward : PresentRewards()) reward.anim->SetScaleFromCenter(scale);
}

// ---- The coin rotation chain: primary, secondary, power-ups ----------------------------

void WelcomeBonus::Rotate(zobrin::ZBRBasicObject* anim, engine::SEL_CallFunc completion,
                          engine::SEL_CallFuncO step) {
    m_rotating = anim;
    // Frames count from 0, so an animation of 12 frames is tweened from 0 to 11. One with a single
    // frame, or none, runs from 0 to 0 and still completes, which keeps the chain going.
    const float last = static_cast<float>(std::max(0, anim->GetMaxFrames() - 1));
    zobrin::Tweener::AddTween(zobrin::kTweenEaseNone, 0, last, kRotationFrames, this, completion, step, 0);
}

// Turns the next reward that exists after the given place, and each completion calls this again
// with its own place. Without a secondary reward, 1 goes straight on to the power-ups; with
// nothing left the chain ends in the wait for state 8.
void WelcomeBonus::RotateNextCoin(int after) {
    // `after`: 0 before the chain, 1 after the primary, 2 after the secondary, 3 after the power-ups.
    if (after < 1 && m_primaryAnim) {
        Rotate(m_primaryAnim, engine::callfunc_selector(&WelcomeBonus::RotateCoinComplete),
               engine::callfuncO_selector(&WelcomeBonus::RotateCoinUpdate));
    } else if (after < 2 && m_secondaryAnim) {
        Rotate(m_secondaryAnim, engine::callfunc_selector(&WelcomeBonus::RotateSCComplete),
               engine::callfuncO_selector(&WelcomeBonus::RotateSCUpdate));
    } else if (after < 3 && m_powerUpAnim) {
        Rotate(m_powerUpAnim, engine::callfunc_selector(&WelcomeBonus::RotateTCComplete),
               engine::callfuncO_selector(&WelcomeBonus::RotateTCUpdate));
    } else {
        CreateDelay(kChainDone);
    }
}

void WelcomeBonus::ShowRotationFrame(zobrin::ZBRBasicObject* anim, engine::Object* value) {
    // The cast drops the fraction: halfway through 12 frames the value 5.5 shows frame 5.
    if (anim) anim->SetFrame(static_cast<int>(ValueOf(value)));
}

void WelcomeBonus::RotateCoinUpdate(engine::Object* value) {
    ShowRotationFrame(m_primaryAnim, value);
}

void WelcomeBonus::RotateSCUpdate(engine::Object* value) {
    ShowRotationFrame(m_secondaryAnim, value);
}

void WelcomeBonus::RotateTCUpdate(engine::Object* value) {
    ShowRotationFrame(m_powerUpAnim, value);
}

void WelcomeBonus::RotateCoinComplete() {
    // The tween leaves the coin on its last frame, so it is put back to the first before the next
    // one turns.
    if (m_primaryAnim) m_primaryAnim->SetFrame(0);
    StartParticleAnim(0);
    RotateNextCoin(1);
}

void WelcomeBonus::RotateSCComplete() {
    if (m_secondaryAnim) m_secondaryAnim->SetFrame(0);
    RotateNextCoin(2);
}

void WelcomeBonus::RotateTCComplete() {
    if (m_powerUpAnim) m_powerUpAnim->SetFrame(0);
    RotateNextCoin(3);
}

// ---- Trails, fade, frames -----------------------------------------------------------

void WelcomeBonus::StartTrails() {
    // Counted before any trail plays, because each finished trail lowers the number in
    // ParticlesFinished.
    m_trailsLeft = static_cast<int32_t>(m_trailTracers.size());
    for (const std::unique_ptr<TrailTracer>& trail : m_trailTracers) trail->PlayAnimation();
    // Without a reward animation no trail can report its coins: they count as
    // delivered, and the screen closes once the collect step has ended.
    if (m_trailTracers.empty()) _collectedCoins = true;
}

// Takes everything from opaque to clear as the value falls from 1 to 0. The trails are left out,
// so the flying coins stay visible over the fading screen.
void WelcomeBonus::FadeScreen(engine::Object* value) {
    const float v = static_cast<float>(ValueOf(value));
    for (const std::unique_ptr<Bouncer>& letter : m_letterBouncers) letter->SetAlpha(v);
    m_bonusTextBouncer->SetAlpha(v);
    if (m_coinStack) m_coinStack->SetAlpha(v);
    for (const Reward& reward : PresentRewards()) {
        reward.anim->SetAlpha(v);
        // Labels take their alpha as a byte, so 0.5 becomes 127; the animations take the fraction
        // itself.
        if (reward.label) reward.label->SetAlpha(static_cast<uint8_t>(v * 255));
    }
    // Draw multiplies this by 0.8, so the backdrop goes from 0.8 to clear along with the rest.
    m_shade = v;
}

// Advances what the tweens do not drive: the splash emitters, the counting labels and the trails.
// Label texts are written again on each update, so a text set elsewhere would not last once
// counting has begun.
void WelcomeBonus::Update(int64_t milliseconds) {
    KSPopupScreen::Update(milliseconds);
    if (m_emittersRunning)
        for (zobrin::ZBRParticleEmitter* emitter : m_splashEmitters) emitter->updateWithDelta(kEmitterStep);
    if (m_amountsCounting) {
        for (const Reward& reward : PresentRewards()) {
            if (!reward.label) continue;
            reward.label->Update();
            reward.label->SetText(
                zobrin::ZBRUtils::FormatNumberWithComma(reward.label->incrementer->Value()));
        }
    }
    for (const std::unique_ptr<TrailTracer>& trail : m_trailTracers) trail->Update();
}

// The order gives the layers: the backdrop first, the popup's objects over it and the trails on
// top.
void WelcomeBonus::Draw() {
    zobrin::EngineUtils* utils = zobrin::EngineUtils::GetInstance();
    zobrin::GLUtils::DrawRect(engine::Rect{{0, 0}, {static_cast<float>(utils->designWidth), m_shadeHeight}},
                              engine::Color4F{0, 0, 0, 0.8f * m_shade});
    KSPopupScreen::Draw();
    if (m_amountsCounting)
        for (const std::unique_ptr<TrailTracer>& trail : m_trailTracers) trail->Draw();
}

// ---- Collecting ---------------------------------------------------------------------

namespace {

// The screens waiting for the first try of their collect, by request key.
std::map<std::string, WelcomeBonus*>& WaitingScreens() {
    // The pointers own nothing. A listed screen stays alive through the reference CollectReward
    // took, and FirstTryEnded removes it from here before that reference is given up.
    static std::map<std::string, WelcomeBonus*> screens;
    return screens;
}

// Kept on the device because the request carries only the three amounts and not the casino bonus.
struct CasinoBonus {
    std::string source;
    int64_t amount;
};
// The casino bonus a collect of this process reported with, by request key;
// an entry read back after a restart reports none.
std::map<std::string, CasinoBonus>& CasinoBonuses() {
    // An entry stays when a try ends unsettled, so a later try in the same process can still
    // report the bonus. It is removed once the server has paid or refused.
    static std::map<std::string, CasinoBonus> bonuses;
    return bonuses;
}

// A fresh process has collected nothing and knows of no claim of its own: an
// entry read back later settles without a screen or a casino bonus of this
// process.
const zobrin::ZBRResetEntry kReset(zobrin::ZBRResetLayer::kFeature, "WelcomeBonus", [] {
    WelcomeBonus::_collectedCoins = false;
    WelcomeBonus::_rpcSuccess = false;
    WaitingScreens().clear();
    CasinoBonuses().clear();
});

// Names the entry whose answer is being handled. The reference may point into that entry, so
// CollectConfirmed copies the key before it goes on to other calls.
const std::string& SettlingKey() {
    static const std::string none;
    const zobrin::ServerOutbox::Entry* entry = zobrin::ServerOutbox::GetInstance()->GetSettlingEntry();
    return entry ? entry->key : none;
}

// The amounts the entry asked for: the second parameter of its request, an
// object (or its text) of "primary", "secondary" and "tertiary".
struct Amounts {
    int64_t primary = 0, secondary = 0, tertiary = 0;
};
// Reads the amounts back from the stored request instead of from a screen, so it also works for an
// entry that outlived its process. A request that cannot be read gives three zeros.
Amounts AmountsOfSettlingEntry() {
    Amounts amounts;
    const zobrin::ServerOutbox::Entry* entry = zobrin::ServerOutbox::GetInstance()->GetSettlingEntry();
    Json::Value request;
    if (!entry || !Json::Rpc::ParseLenient(entry->body, request) || !request["params"].isArray())
        return amounts;
    Json::Value asked = request["params"][1];
    // CollectReward sends the amounts as JSON text inside the parameter, so that text is parsed a
    // second time to get the object.
    if (asked.isString()) {
        const std::string text = asked.asString();
        if (!Json::Rpc::ParseLenient(text, asked)) return amounts;
    }
    if (!asked.isObject()) return amounts;
    // Takes an amount as text or as a whole number: "5000" and 5000 both give 5000. A missing name
    // or a number such as 2.5 gives 0.
    const auto read = [&asked](const char* name) {
        const Json::Value& value = asked[name];
        if (value.isString()) return static_cast<int64_t>(std::strtoll(value.asCString(), nullptr, 10));
        return value.isIntegral() ? static_cast<int64_t>(value.asInt64()) : int64_t{0};
    };
    amounts.primary = read("primary");
    amounts.secondary = read("secondary");
    amounts.tertiary = read("tertiary");
    return amounts;
}

// Looks at the kind alone, so an entry read back after a restart also holds back a new collect.
bool OutboxHoldsCollect() {
    for (const zobrin::ServerOutbox::Entry& entry : zobrin::ServerOutbox::GetInstance()->GetEntries())
        if (entry.kind == WelcomeBonus::kCollectKind) return true;
    return false;
}

// The screen waiting for the settling entry hears that its first try ended.
void FirstTryEnded() {
    auto waiting = WaitingScreens().find(SettlingKey());
    if (waiting == WaitingScreens().end()) return;
    WelcomeBonus* screen = waiting->second;
    // Removed before the call, since CollectTryEnded gives up the screen's reference. Later tries
    // of the same entry then find no screen and change nothing here.
    WaitingScreens().erase(waiting);
    screen->CollectTryEnded();
}

// Nothing was paid there, so nothing is here: the record is read again so
// that the screen shows the server's.
void NothingPaid() {
    // The casino bonus goes too, because it is only ever reported together with a paid collect.
    // The screen is told last and closes just as it does after a payment.
    CasinoBonuses().erase(SettlingKey());
    if (kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager())
        users->UserDataRefreshServer(std::string());
    FirstTryEnded();
}

// The server paid the bonus: the delegate reports it (the record is the
// server's, nothing is credited on the device).
void CollectConfirmed(engine::Object* result) {
    // An answer alone does not mean payment; only the status "200" does. Every other answer ends
    // like a refusal.
    if (StatusOf(dynamic_cast<engine::Dictionary*>(result)) != "200") {
        // Answered without paying (a status other than "200", or no data).
        engine::log("%s the collect was answered without the bonus", kTag);
        NothingPaid();
        return;
    }
    // Key and amounts are taken while the entry is still the settling one, before the screen and
    // the delegate are called.
    const std::string key = SettlingKey();
    const Amounts amounts = AmountsOfSettlingEntry();
    CasinoBonus casino;
    auto kept = CasinoBonuses().find(key);
    // False for an entry from an earlier process, whose casino bonus is no longer known; the
    // delegate then gets an empty source and 0.
    const bool withCasinoBonus = kept != CasinoBonuses().end();
    if (withCasinoBonus) {
        casino = kept->second;
        CasinoBonuses().erase(kept);
    }
    FirstTryEnded();
    if (kestova::KSGameDelegate* delegate = kestova::KSGame::GetKSGameDelegate())
        delegate->WelcomeBonusCollected(amounts.primary, amounts.secondary, amounts.tertiary, true,
                                        withCasinoBonus ? casino.source : std::string(),
                                        withCasinoBonus ? casino.amount : 0, withCasinoBonus);
}

void CollectRefused(engine::Object*) {
    engine::log("%s the collect was refused by the server", kTag);
    NothingPaid();
}

}  // namespace

void WelcomeBonus::RegisterWithOutbox() {
    // The handlers stand for paid or answered, refused, and not settled yet. The last one only
    // lets the screen go on: the entry remains, and so does its casino bonus.
    zobrin::ServerOutbox::GetInstance()->RegisterKind(
        kCollectKind, {&CollectConfirmed, &CollectRefused, [](engine::Object*) { FirstTryEnded(); }});
}

void WelcomeBonus::CollectReward() {
    // One collect per screen, and none while an earlier claim still waits in
    // the outbox: that one asks for the same bonus and goes out again by itself.
    if (m_collectSent) return;
    m_collectSent = true;
    if (OutboxHoldsCollect()) {
        engine::log("%s an earlier collect still waits to be settled", kTag);
        // Nothing was sent and no reference taken, so this only marks the try as ended and lets
        // the screen close when its trails are done.
        CollectTryEnded();
        return;
    }
    auto* amounts = engine::Dictionary::create();
    // The amounts go out as text under the names that AmountsOfSettlingEntry reads back; a name
    // changed here has to change there as well.
    amounts->setObject(zobrin::ZBRString::createWithLong(m_dataVO->primaryCurrency), "primary");
    amounts->setObject(zobrin::ZBRString::createWithLong(m_dataVO->secondaryCurrency), "secondary");
    amounts->setObject(zobrin::ZBRString::createWithLong(m_dataVO->tertiaryCurrency), "tertiary");
    kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager();
    kestova::KSGenericUtils* platform = kestova::KSGenericUtils::GetInstance();
    // The outbox does not retain the screen: it stays alive for its first try.
    retain();
    m_collectPending = true;
    // The order of the parameters matters: the user id is the first and the amounts are the
    // second, which is where AmountsOfSettlingEntry looks for them.
    const std::string key = zobrin::ServerOutbox::GetInstance()->Send(
        kCollectKind, kCollectMethod, users ? users->GetUserIdWithPrefix() : std::string(),
        zobrin::ZBRJSONParser::GetJsonString(amounts), platform->GetPlatform(), platform->GetGameVersion(),
        zobrin::JSONRPCClient::kParamsEnd);
    if (m_withCasinoBonus) CasinoBonuses()[key] = {m_casinoBonusSource, m_dataVO->casinoBonus};
    // A try may already have ended (nothing to send it with): the screen goes on.
    if (m_collectPending) WaitingScreens()[key] = this;
}

// Called whether the bonus was paid, refused or left unsettled, so a failing server cannot hold
// the screen in state 8.
void WelcomeBonus::CollectTryEnded() {
    _rpcSuccess = true;
    if (m_collectPending) {
        m_collectPending = false;
        ReadyToQuit();
        // Balances the retain in CollectReward. The release is deferred because this method and
        // its callers may still be using the screen.
        autorelease();
        return;
    }
    ReadyToQuit();
}

// Counts the trails down and acts on the last one: with three trails the third call sees 1. A
// further notification finds 0 or less and does nothing.
void WelcomeBonus::ParticlesFinished(engine::Object*) {
    const int32_t before = m_trailsLeft--;
    if (before == 1) ReadyToQuit();
}

// Reached from the trails and from the collect, in either order. If the trails finish first,
// _rpcSuccess is still missing and the screen stays; the end of the collect then moves it on.
void WelcomeBonus::ReadyToQuit() {
    // Only the collecting state moves on; a second caller finds it gone.
    if (m_animState != 8) return;
    if (_collectedCoins && _rpcSuccess) SwitchState();
}

}  // namespace whitelabel
