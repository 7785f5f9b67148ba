/*
 * Plays the casino level-up popup as a chain of numbered steps that ends by handing the rewards to
 * the delegate. LoadContent prepares fonts, sounds, emitters and the layout, and
 * ArrangeLayoutObjects starts the chain; a step sets up tweens whose completion raises
 * m_animationStep and plays the next one. Delays are tweens as well, so skipping, pausing and
 * removing act on the whole sequence through the Tweener. A tap skips ahead in the confetti step
 * and collects after it. The confetti names are shared by all popups.
 */
#include "rewards/levelup/KSCasinoLevelUpPopup.h"

#include "casino/KSCasinoManager.h"
#include "engine/Array.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "framework/core/BoxedNumber.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRProcessState.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUtils.h"
#include "framework/display/TweenObject.h"
#include "framework/display/Tweener.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/display/ZBRLayouter.h"
#include "framework/ui/controls/KSIncrementerLabel.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"

namespace kestova {

namespace {

const char kTag[] = "[KSCasinoLevelUpPopup]";
// Emitters advance by one fixed frame whatever the real frame time.
constexpr float kFrameSeconds = 0.016666668f;
constexpr int kStarTweenFrames = 30;
constexpr int kClockwiseTurnFrames = 3600;
constexpr int kAntiClockwiseTurnFrames = 6200;
constexpr int kGlareFrames = 60;
constexpr int kCloseFrames = 60;
constexpr int kCloseAfterSkipFrames = 90;

// Tween updates hand over their value as a boxed number; a double and a float box are both read,
// and null or another type gives 0.
float ValueOf(engine::Object* value) {
    auto* number = dynamic_cast<zobrin::BoxedNumber<double>*>(value);
    if (number) return static_cast<float>(number->getValue());
    auto* single = dynamic_cast<zobrin::BoxedNumber<float>*>(value);
    return single ? single->getValue() : 0.0f;
}

// Gives 0 without an emitter or particle system, so a wait computed from it shrinks to no frames.
float DurationOf(zobrin::ZBRParticleEmitter* emitter) {
    engine::ParticleSystemQuad* system = emitter ? emitter->getParticleSystem() : nullptr;
    return system ? system->getDuration() : 0.0f;
}

}  // namespace

const std::string KSCasinoLevelUpPopup::_starBurst = "Star_burst";
const std::string KSCasinoLevelUpPopup::_confettiListFile = "LevelUp_confettiList.json";
const std::string KSCasinoLevelUpPopup::_soundConfigFile = "CasinoLevelupSoundConfig.json";
const std::string KSCasinoLevelUpPopup::_fontConfigFile = "CasinoLevelupFontConfig.json";
std::vector<std::string> KSCasinoLevelUpPopup::_confettiList;
bool KSCasinoLevelUpPopup::_listPopulated = false;

namespace {

const zobrin::ZBRResetEntry kReset(zobrin::ZBRResetLayer::kFeature, "KSCasinoLevelUpPopup confetti list",
                                   &KSCasinoLevelUpPopup::ResetConfettiListForTesting);

}  // namespace

KSCasinoLevelUpPopup::KSCasinoLevelUpPopup() {
    if (!_listPopulated) {
        // The flag is set before loading, so a missing or unreadable file is tried once and not
        // again for each new popup; the list then stays empty.
        _listPopulated = true;
        LoadConfettiList();
    }
    m_soundManager = std::make_unique<zobrin::PlatformSoundManager>();
    m_rewardObjectNames = {"CoinBase", "Currency_0", "Currency_1", "Currency_2", "Rewards"};
    m_rewardLabelNames = {"LabelCurrency_0", "LabelCurrency_1", "LabelCurrency_2",
                          "LevelUpText",     "PiggyReward",     "TotalReward"};
}

KSCasinoLevelUpPopup::~KSCasinoLevelUpPopup() {
    // Tweens do not keep their target alive.
    zobrin::Tweener::RemoveTweensInAScreen(this);
    // While pending, the right glare is not in the display list yet and its reference is the
    // popup's to release; once placed, it belongs to the list.
    if (m_rightGlarePending) engine::safeRelease(m_glareRight);
    m_soundManager.reset();
    m_emitters.reset();
    // The level's amounts came with the round; the record is sent now that the HUD shows them.
    if (KSUserDataManager* users = KSUserDataManager::GetInstance()) {
        users->SaveOffsetUserData();
        users->SaveModifiedUserData();
    }
}

void KSCasinoLevelUpPopup::ResetConfettiListForTesting() {
    _confettiList.clear();
    _listPopulated = false;
}

// A missing file, malformed text and a root that is no array all leave the list empty, and the
// popup then runs without confetti. Array elements that are not strings are passed over.
void KSCasinoLevelUpPopup::LoadConfettiList() {
    const std::string text = engine::FileUtils::getInstance()->getStringFromFile(_confettiListFile);
    if (text.empty()) {
        engine::log("%s no confetti list in %s", kTag, _confettiListFile.c_str());
        return;
    }
    engine::Object* parsed = nullptr;
    try {
        parsed = zobrin::ZBRJSONParser::ParseData(text);
    } catch (const std::exception&) {
        parsed = nullptr;
    }
    auto* list = dynamic_cast<engine::Array*>(parsed);
    if (!list) {
        engine::log("%s %s is no list of names", kTag, _confettiListFile.c_str());
        return;
    }
    for (engine::Object* element : *list) {
        auto* name = dynamic_cast<zobrin::ZBRString*>(element);
        if (name && name->isString()) _confettiList.push_back(name->getString());
    }
}

zobrin::ZBRParticleEmitter* KSCasinoLevelUpPopup::GetEmitter(const std::string& name) const {
    if (!m_emitters) return nullptr;
    auto found = m_emitters->find(name);
    return found == m_emitters->end() ? nullptr : found->second;
}

// ---- Loading ------------------------------------------------------------------------

void KSCasinoLevelUpPopup::LoadContent() {
    KSCasinoManager::GetInstance()->SetVisibleHTMLViews(false);
    // The order matters: CreateCustomObject needs the font manager while the layout loads, and
    // ArrangeLayoutObjects looks up by name what the layout has made. The emitters join the
    // display list before the layout's objects, an order ChangeParticleDrawOrder later changes for
    // the confetti.
    m_fontManager = std::make_unique<zobrin::PlatformFontAssetManager>();
    m_fontManager->LoadFontConfigFile(_fontConfigFile, "");
    m_soundManager->LoadSoundConfigFile(_soundConfigFile, "");
    InitialiseParticles();
    KSLevelUp::LoadContent();
    LoadLayout(kLayoutName, 1);
    ArrangeLayoutObjects();
    KSCasinoManager::GetInstance()->PauseHtmlBackgroundMusic();
}

void KSCasinoLevelUpPopup::InitialiseParticles() {
    m_emitters = std::make_unique<std::map<std::string, zobrin::ZBRParticleEmitter*>>();
    zobrin::EngineUtils* utils = zobrin::EngineUtils::GetInstance();
    const float x = static_cast<float>(utils->screenWidth / 2);
    const float y = static_cast<float>(utils->screenHeight / 2);
    auto make = [&](const std::string& name) {
        // A name listed twice is one emitter: it must not run twice as fast.
        if (m_emitters->count(name)) return;
        auto* emitter = new zobrin::ZBRParticleEmitter(engine::String::create(name));
        // Emitters start inactive at the screen's centre; steps 3 and 4 switch them on.
        emitter->setActive(false);
        addDisplayChild(emitter);  // the display list takes the reference
        emitter->SetPosition(x, y);
        (*m_emitters)[name] = emitter;
    };
    make(_starBurst);
    for (const std::string& name : _confettiList) make(name);
}

// Builds the layout entries that need special treatment and adds each to the display list itself
// before returning it. An unknown entry, or a label without a font manager, gives null. Labels and
// glares start hidden and are shown by the steps.
zobrin::ZBRDrawable* KSCasinoLevelUpPopup::CreateCustomObject(engine::String* frameName,
                                                              const zobrin::layoutData& entry,
                                                              bool animated) {
    const std::string& type = entry.type;
    const std::string& name = entry.name;
    if (type == "Label") {
        if (!m_fontManager) return nullptr;
        zobrin::KSBMFontLabel* label = nullptr;
        if (name == "LabelCurrency_0" || name == "LabelCurrency_1" || name == "LabelCurrency_2" ||
            name == "TotalReward") {
            const char* reward = name == "LabelCurrency_1"   ? kSecondaryReward
                                 : name == "LabelCurrency_2" ? kTertiaryReward
                                                             : kPrimaryReward;
            auto* counter = m_fontManager->CreateCustomLabel<zobrin::KSNumberIncrementerLabel>(
                zobrin::ZBRUtils::FormatNumberWithComma(GetReward(reward)), frameName, entry);
            if (counter && name == "TotalReward") counter->incrementer->InitValues(0, 0, 1);
            label = counter;
        } else if (name == "LevelUpText") {
            label = m_fontManager->CreateCustomLabel<zobrin::KSBMFontLabel>(std::to_string(getLevel()),
                                                                            frameName, entry);
            m_levelLabel = label;
        }
        if (!label) return nullptr;
        label->SetVisible(false);
        addDisplayChild(label);
        return label;
    }
    if (type == "Animation" && name == "GlareLeft") {
        m_glareLeft = zobrin::CreateObjectFromLayout<zobrin::ZBRBasicObject>(frameName, entry, animated);
        m_glareLeft->SetAnimated(false);
        m_glareLeft->SetVisible(false);
        addDisplayChild(m_glareLeft);
        // The right glare is made from the left one's frame and kept out of the display list until
        // its own entry comes, so GlareLeft has to precede GlareRight in the layout. A repeated
        // GlareLeft first releases a copy that was not placed.
        if (m_rightGlarePending) engine::safeRelease(m_glareRight);
        m_glareRight = zobrin::CreateObjectFromLayout<zobrin::ZBRBasicObject>(frameName, entry, animated);
        m_rightGlarePending = true;
        return m_glareLeft;
    }
    if (type == "Animation" && name == "GlareRight") {
        if (!m_rightGlarePending || !m_glareRight) return nullptr;
        m_rightGlarePending = false;
        // The copy was created from GlareLeft's entry, so it is mirrored and moved to the centre
        // its own entry gives.
        m_glareRight->SetFlipHorizontal(true);
        m_glareRight->SetAnimated(false);
        m_glareRight->SetVisible(false);
        m_glareRight->SetCenter(entry.x, entry.y);
        addDisplayChild(m_glareRight);
        return m_glareRight;
    }
    if (type == "LevelUpTitle" && name == "NewLevelReached") {
        m_newLevelTitle = zobrin::CreateObjectFromLayout<zobrin::ZBRBasicObject>(frameName, entry, animated);
        addDisplayChild(m_newLevelTitle);
        return m_newLevelTitle;
    }
    if (type == "Currency") {
        auto* currency = zobrin::CreateObjectFromLayout<zobrin::ZBRBasicObject>(frameName, entry, animated);
        addDisplayChild(currency);
        return currency;
    }
    return nullptr;
}

void KSCasinoLevelUpPopup::ArrangeLayoutObjects() {
    m_star = GetLayoutObjectByName("Star");
    if (m_star) {
        // The star starts tiny, and step 1 reads this scale back as the start of its tween.
        m_star->SetScaleFromCenter(0.01f);
        m_star->SetVisible(false);
    }
    m_rayClockwise = GetLayoutObjectByName("RayClockwise");
    m_rayAntiClockwise = GetLayoutObjectByName("RayAntiClockwise");
    for (zobrin::ZBRBasicObject* ray : {m_rayClockwise, m_rayAntiClockwise})
        if (ray) ray->SetVisible(false);
    m_levelLabel = GetLayoutObjectByName<zobrin::KSBMFontLabel>("LevelUpText");
    if (m_levelLabel) {
        m_levelLabel->SetScaleFromCenter(0.01f);
        m_levelLabel->SetVisible(false);
    }
    for (const std::string& name : m_rewardObjectNames) SetVisible(name, false);
    PlayNextAnimation();
}

void KSCasinoLevelUpPopup::SetVisible(const std::string& name, bool visible) {
    if (zobrin::ZBRBasicObject* object = GetLayoutObjectByName(name)) object->SetVisible(visible);
}

// ---- The sequence ---------------------------------------------------------------------

void KSCasinoLevelUpPopup::Wait(int frames, engine::SEL_CallFunc completion) {
    // A tween from 0 to 1 serves as a frame counter: what matters is its completion after the
    // given frames. Being a tween on this popup, it is skipped, paused and removed along with the
    // others.
    zobrin::Tweener::AddTween(zobrin::kTweenEaseNone, 0, 1, frames, this, completion,
                              engine::callfuncO_selector(&KSCasinoLevelUpPopup::UpdateDelayFunction), 0);
}

void KSCasinoLevelUpPopup::AnimationCompleted() {
    ++m_animationStep;
    PlayNextAnimation();
}

// Runs the step m_animationStep names. Steps 1, 3, 4 and 5 leave a tween whose completion leads
// back here; 2, 6 and 7 go on at once and return, leaving the skip check to the call they made.
// Other numbers collect the reward, which is where the chain ends at 8.
void KSCasinoLevelUpPopup::PlayNextAnimation() {
    switch (m_animationStep) {
        case 1: {
            if (m_star) m_star->SetVisible(true);
            if (m_levelLabel) m_levelLabel->SetVisible(true);
            const float from = m_star ? m_star->GetScaleFromCenter() : 0.01f;
            zobrin::Tweener::AddTween(zobrin::kTweenEaseInQuad, from, 1.0f, kStarTweenFrames, this,
                                      engine::callfunc_selector(&KSCasinoLevelUpPopup::AnimationCompleted),
                                      engine::callfuncO_selector(&KSCasinoLevelUpPopup::UpdateStarTweenIn),
                                      0);
            for (zobrin::ZBRBasicObject* ray : {m_rayClockwise, m_rayAntiClockwise})
                if (ray) ray->SetVisible(true);
            AnimateClockwiseLightRay();
            AnimateAntiClockwiseLightRay();
            m_soundManager->PlaySound("TweenIn");
            break;
        }
        case 2:
            for (const std::string& name : m_rewardLabelNames) SetVisible(name, true);
            for (const std::string& name : m_rewardObjectNames) SetVisible(name, true);
            // The next step's waits are subject to the skip check below, not this one's.
            AnimationCompleted();
            return;
        case 3: {
            zobrin::ZBRParticleEmitter* star = GetEmitter(_starBurst);
            if (star) {
                star->setActive(true);
                const std::string texture = getLevelUpCustomParticle();
                if (!texture.empty()) star->LoadCustomTexture(texture);
            }
            // Twenty frames for each unit of the burst's duration: 2 waits 40 frames. Without the
            // emitter the wait is 0.
            Wait(static_cast<int>(DurationOf(star) * 20),
                 engine::callfunc_selector(&KSCasinoLevelUpPopup::AnimationCompleted));
            break;
        }
        case 4: {
            m_skipEnabled = true;
            for (const std::string& name : _confettiList)
                if (zobrin::ZBRParticleEmitter* confetti = GetEmitter(name)) confetti->setActive(true);
            int d = 1;
            // The last name's emitter sets the pace, its duration cut to a whole number: 2.5 gives
            // 2, so the step lasts 240 frames and the draw order changes after 160. An empty list
            // keeps 1, giving 120 and 80.
            if (!_confettiList.empty()) d = static_cast<int>(DurationOf(GetEmitter(_confettiList.back())));
            Wait(120 * d, engine::callfunc_selector(&KSCasinoLevelUpPopup::AnimationCompleted));
            Wait(80 * d, engine::callfunc_selector(&KSCasinoLevelUpPopup::ChangeParticleDrawOrder));
            break;
        }
        case 5:
            // A tap now collects at once instead of skipping. The glare wait goes on regardless,
            // and when the chain reaches its end the collected flag stops a second payout.
            m_collectEnabled = true;
            for (zobrin::ZBRBasicObject* glare : {m_glareLeft, m_glareRight}) {
                if (!glare) continue;
                glare->SetVisible(true);
                glare->SetAnimated(true);
            }
            Wait(kGlareFrames, engine::callfunc_selector(&KSCasinoLevelUpPopup::GlareAnimationCompleted));
            break;
        case 6:
        case 7:
            AnimationCompleted();
            return;
        default:
            AutoCollectReward();
            break;
    }
    // A requested skip outlives the step it was asked in: later steps set up their tweens and have
    // them skipped straight away, until AutoCollectReward clears the request. The sound manager is
    // told either way, so its skip state follows the flag.
    if (m_skipRequested) {
        m_soundManager->SetSkipSatus(true);
        Skip();
    } else {
        m_soundManager->SetSkipSatus(false);
    }
}

void KSCasinoLevelUpPopup::Skip() {
    zobrin::Tweener::SkipTweensInAScreen(this);
}

void KSCasinoLevelUpPopup::UpdateStarTweenIn(engine::Object* value) {
    // Star, level number and both rays grow by the same value; the label is cast up because the
    // list needs a single pointer type.
    const float scale = ValueOf(value);
    for (zobrin::ZBRBasicObject* object :
         {m_star, static_cast<zobrin::ZBRBasicObject*>(m_levelLabel), m_rayClockwise, m_rayAntiClockwise})
        if (object) object->SetScaleFromCenter(scale);
}

void KSCasinoLevelUpPopup::AnimateClockwiseLightRay() {
    // Completion calls this method again, so the ray keeps turning until the popup's tweens are
    // removed; 0 and 360 are the same angle, so the restart shows no jump. One turn over 3600
    // frames is 0.1 degree a frame.
    zobrin::Tweener::AddTween(zobrin::kTweenEaseNone, 360, 0, kClockwiseTurnFrames, this,
                              engine::callfunc_selector(&KSCasinoLevelUpPopup::AnimateClockwiseLightRay),
                              engine::callfuncO_selector(&KSCasinoLevelUpPopup::UpdateRayClockwise), 0);
}

void KSCasinoLevelUpPopup::AnimateAntiClockwiseLightRay() {
    zobrin::Tweener::AddTween(zobrin::kTweenEaseNone, 0, 360, kAntiClockwiseTurnFrames, this,
                              engine::callfunc_selector(&KSCasinoLevelUpPopup::AnimateAntiClockwiseLightRay),
                              engine::callfuncO_selector(&KSCasinoLevelUpPopup::UpdateRayAntiClockwise), 0);
}

void KSCasinoLevelUpPopup::UpdateRayClockwise(engine::Object* value) {
    if (m_rayClockwise) m_rayClockwise->SetRotation(ValueOf(value));
}

void KSCasinoLevelUpPopup::UpdateRayAntiClockwise(engine::Object* value) {
    if (m_rayAntiClockwise) m_rayAntiClockwise->SetRotation(ValueOf(value));
}

void KSCasinoLevelUpPopup::ChangeParticleDrawOrder() {
    for (const std::string& name : _confettiList) {
        zobrin::ZBRParticleEmitter* confetti = GetEmitter(name);
        if (!confetti) continue;
        // Taking an emitter out and adding it again puts it after the layout's objects, which
        // joined the display list later than the emitters did.
        removeDisplayChild(confetti);
        addDisplayChild(confetti);
    }
}

void KSCasinoLevelUpPopup::GlareAnimationCompleted() {
    for (zobrin::ZBRBasicObject* glare : {m_glareLeft, m_glareRight}) {
        if (!glare) continue;
        glare->SetAnimated(false);
        glare->SetVisible(false);
    }
    AnimationCompleted();
}

// ---- Frames and touches -------------------------------------------------------------------

void KSCasinoLevelUpPopup::Update(int64_t now) {
    KSLevelUp::Update(now);
    // Emitters are stepped here by hand, the star from step 3 and the confetti from step 4, and go
    // on through the later steps and the wait for closing. While a skip is requested they are told
    // to fade out.
    if (m_animationStep >= 3) {
        if (zobrin::ZBRParticleEmitter* star = GetEmitter(_starBurst)) {
            if (m_skipRequested) star->EnableAutoFade();
            star->updateWithDelta(kFrameSeconds);
        }
    }
    if (m_animationStep >= 4) {
        for (const std::string& name : _confettiList) {
            zobrin::ZBRParticleEmitter* confetti = GetEmitter(name);
            if (!confetti) continue;
            if (m_skipRequested) confetti->EnableAutoFade();
            confetti->updateWithDelta(kFrameSeconds);
        }
    }
}

bool KSCasinoLevelUpPopup::HandleTouchEndAtX(int, int) {
    // Collecting takes precedence once step 5 has enabled it. A skip can be asked for once, in
    // step 4, and further taps do nothing until step 5. m_skipRequested is set before Skip, so
    // that a step started by a skipped tween's completion already sees it. The touch counts as
    // handled in each case.
    if (m_collectEnabled) {
        AutoCollectReward();
    } else if (m_skipEnabled) {
        m_skipEnabled = false;
        m_skipRequested = true;
        Skip();
    }
    return true;
}

void KSCasinoLevelUpPopup::AutoCollectReward() {
    // Both a tap and the end of the chain lead here, so the flag goes up before the delegate is
    // told.
    if (m_rewardCollected) return;
    m_rewardCollected = true;
    int closeWait = kCloseFrames;
    // Clearing the request keeps PlayNextAnimation's check from skipping the closing tween set up
    // below; the popup then stays 90 frames instead of 60.
    if (m_skipRequested) {
        m_skipRequested = false;
        closeWait = kCloseAfterSkipFrames;
    }
    if (KSLevelUpPopUpDelegate* delegate = getDelegate()) {
        // Gives the centre of the named object, else the star's, else 0, 0, so the delegate gets a
        // point for each reward even when the layout lacks its object.
        auto positionOf = [this](const std::string& name) {
            zobrin::ZBRBasicObject* object = GetLayoutObjectByName(name);
            if (!object) object = m_star;
            return object ? engine::Point{object->GetCenterX(), object->GetCenterY()} : engine::Point{0, 0};
        };
        delegate->OnLevelUpBonusCollect(GetReward(kPrimaryReward), GetReward(kSecondaryReward),
                                        GetReward(kTertiaryReward), getLevel(), positionOf("Currency_0"),
                                        positionOf("Currency_1"), positionOf("Currency_2"));
    }
    zobrin::Tweener::AddTween(zobrin::kTweenEaseNone, 0, 1, closeWait, this,
                              engine::callfunc_selector(&KSCasinoLevelUpPopup::ClosePopUp), nullptr, 0);
}

void KSCasinoLevelUpPopup::ClosePopUp() {
    // The game hears of the closing before the base class closes the popup.
    KSGame::GetInstance()->HandleEvent(kClosedEvent);
    KSLevelUp::ClosePopUp();
}

void KSCasinoLevelUpPopup::Pause() {
    // The sequence's waits are tweens too, so this holds the current step as well as the rays; the
    // emitters advance in Update and are not touched here.
    zobrin::Tweener::PauseTweensInAScreen(this);
}

void KSCasinoLevelUpPopup::Resume() {
    zobrin::Tweener::UnpauseTweensInAScreen(this);
}

void KSCasinoLevelUpPopup::UnloadContent() {
    KSLevelUp::UnloadContent();
    // Drops the rays' repeating turns and any wait still running, so that their completions do not
    // reach an unloaded popup.
    zobrin::Tweener::RemoveTweensInAScreen(this);
    KSCasinoManager::GetInstance()->SetVisibleHTMLViews(true);
    KSCasinoManager::GetInstance()->ResumeHtmlBackgroundMusic();
}

}  // namespace kestova
