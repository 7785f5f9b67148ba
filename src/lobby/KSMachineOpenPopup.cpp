/*
 * Plays the full-screen reveal of a machine while its game page loads, then hands over to the game
 * or leaves the room. After an optional delay SafeLoadContents builds particles, icon and layout;
 * from there PlayNextAnimation acts on m_step, which tween completions advance through
 * AnimationCompleted. A second sequence, m_flipPhase, is moved on by drawn frames in RunFlipPhase.
 * The two meet at AddExtraAnimations and again at AutoCollectReward, which waits for the growth to
 * end. The later steps also need the game-loaded notification, and a timeout leaves the room if it
 * does not come.
 */
#include "lobby/KSMachineOpenPopup.h"

#include "analytics/KSInhouseErrorTracker.h"
#include "casino/KSCasinoHUD.h"
#include "casino/KSCasinoInterface.h"
#include "casino/KSCasinoManager.h"
#include "casino/loaders/MachineLoader.h"
#include "engine/DrawPrimitives.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/MatrixStack.h"
#include "framework/core/BoxedNumber.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRProcessState.h"
#include "framework/display/TweenObject.h"
#include "framework/display/Tweener.h"
#include "framework/display/ZBRLayouter.h"
#include "framework/display/ZBRTextureCache.h"
#include "framework/ui/KSPopupManager.h"
#include "game/data/KSMachineManager.h"
#include "game/data/KSMachineVO.h"
#include "game/data/MachineIconModels.h"
#include "game/hub/KSGame.h"
#include "net/http/KSNetworkManager.h"
#include "platform/KSGenericUtils.h"
#include "support/tutorials/KSTutorialManager.h"
#include "webgames/screen/FennicBaseScreen.h"

#include <json/json.h>

#include <algorithm>
#include <cstdio>
#include <exception>

namespace kestova {

namespace {

const char kTag[] = "[KSMachineOpenPopup]";
// Particles advance by a fixed frame whatever the real frame time.
constexpr float kFrameSeconds = 1.0f / 60.0f;
// Y turn per drawn frame of the first flip: 360 degrees in 24 frames.
constexpr float kFlipStep = 15;
constexpr float kGrownScale = 0.7f;
constexpr float kGrowthStep = 0.002f;
constexpr float kRayFadeStep = 0.005f;
constexpr float kRayGrowthAlpha = 1.3f;

double ValueOf(engine::Object* value) {
    auto* number = dynamic_cast<zobrin::BoxedNumber<double>*>(value);
    return number ? number->getValue() : 0.0;
}

bool IsIOS() {
    return KSGenericUtils::GetInstance()->GetApplicationPlatform() == KSGenericUtils::kPlatformIOS;
}

std::string OpenParticleTexture() {
    return KSMachineManager::GetInstance()->getMachineOpenParticleTextureName();
}

// The error-report tag of a machine whose load failed.
std::string LoadingFailedTag(const std::string& machineId) {
    const char* format = whitelabel::MachineLoader::kLoadingFailedTag;
    // The first call only measures, the second writes. The + 1 counts the string's own terminator
    // slot; without it the last character would be cut. A formatting error gives a negative length
    // and so an empty tag.
    const int length = std::snprintf(nullptr, 0, format, machineId.c_str());
    std::string tag(static_cast<size_t>(length > 0 ? length : 0), '\0');
    std::snprintf(tag.data(), tag.size() + 1, format, machineId.c_str());
    return tag;
}

}  // namespace

// Shared by all popups of this class: CreateIconModel replaces it each time content is loaded, and
// it outlives the popup that made it.
std::unique_ptr<KSGenericIconModelBase> KSMachineOpenPopup::_iconModel;
std::vector<std::string> KSMachineOpenPopup::_confettiList;
bool KSMachineOpenPopup::_confettiListLoaded = false;

namespace {

const zobrin::ZBRResetEntry kReset(zobrin::ZBRResetLayer::kFeature, "KSMachineOpenPopup confetti list",
                                   &KSMachineOpenPopup::ResetConfettiListForTesting);

}  // namespace

KSMachineOpenPopup::KSMachineOpenPopup(const std::string& machineId, KSMachineCategory category,
                                       bool isPortrait)
    : KSPopupScreen(true, true), m_machineId(machineId), m_category(category), m_isPortrait(isPortrait) {
    const bool ios = IsIOS();
    m_loadDelay = isPortrait && !ios ? kPortraitLoadDelay : 0;
    KSMachineVO* row = KSMachineManager::GetInstance()->GetMachineData(machineId, category);
    // Goes by the text slot! in the machine's name, whatever the category, and stays false on iOS
    // or without a machine row. It shortens step 5 and the retry wait in AutoCollectReward.
    m_isSlot = !ios && row && row->machine_name.find("slot!") != std::string::npos;
    setPopupTweenSoundsEnabled(false);
    if (!_confettiListLoaded) LoadConfettiList();
}

KSMachineOpenPopup::~KSMachineOpenPopup() {
    // -1 is the value ApplyGLTransformations reads as no start point, so a later popup does not
    // grow from this one's origin.
    zobrin::KSPopupManager::GetInstance()->setPopupStartPoint(engine::Point{-1, -1});
    // Neither the tweens nor the notification center keep their target alive.
    if (m_observing)
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->removeObserver(this,
                                                                                  kGameLoadedNotification);
    zobrin::Tweener::RemoveTweensInAScreen(this);
    engine::safeRelease(m_unlockEmitter);
    engine::safeRelease(m_rayClockwise);
    engine::safeRelease(m_rayAntiClockwise);
    engine::safeRelease(m_iconPicture);
    m_emitters.clear();
    m_confetti.clear();
}

void KSMachineOpenPopup::ResetConfettiListForTesting() {
    _confettiList.clear();
    _confettiListLoaded = false;
}

void KSMachineOpenPopup::LoadConfettiList() {
    // Set before reading, so a missing or broken file is not read again by each new popup; the
    // reveal then plays without confetti.
    _confettiListLoaded = true;
    _confettiList.clear();
    const std::string text = engine::FileUtils::getInstance()->getStringFromFile(kConfettiListFile);
    Json::Value list;
    try {
        Json::Reader reader;
        if (text.empty() || !reader.parse(text, list) || !list.isArray()) {
            engine::log("%s no confetti list in %s", kTag, kConfettiListFile);
            return;
        }
    } catch (const std::exception&) {
        return;
    }
    for (const Json::Value& entry : list)
        if (entry.isString()) _confettiList.push_back(entry.asString());
}

zobrin::ZBRParticleEmitter* KSMachineOpenPopup::GetEmitter(const std::string& name) const {
    auto found = m_emitters.find(name);
    return found == m_emitters.end() ? nullptr : found->second;
}

std::vector<RotateObject*> KSMachineOpenPopup::TurningObjects() const {
    std::vector<RotateObject*> objects;
    for (RotateObject* object : {m_iconPicture, m_iconFrame, m_frameLight})
        if (object) objects.push_back(object);
    return objects;
}

std::vector<zobrin::ZBRParticleEmitter*> KSMachineOpenPopup::AllEmitters() const {
    std::vector<zobrin::ZBRParticleEmitter*> emitters = m_confetti;
    if (zobrin::ZBRParticleEmitter* star = GetEmitter(kStarEmitterName)) emitters.push_back(star);
    if (m_unlockEmitter) emitters.push_back(m_unlockEmitter);
    return emitters;
}

// ---- Loading ------------------------------------------------------------------------

void KSMachineOpenPopup::LoadContent() {
    // m_viewsHidden records that the views are owed back; IsReadyToExitPopup or LeaveRoom shows
    // them and clears it.
    KSCasinoManager::GetInstance()->SetVisibleHTMLViews(false);
    m_viewsHidden = true;
    zobrin::Tweener::AddTween(zobrin::kTweenEaseNone, 0, 1, m_loadDelay, this,
                              engine::callfunc_selector(&KSMachineOpenPopup::SafeLoadContents),
                              engine::callfuncO_selector(&KSMachineOpenPopup::UpdateDelayFunction), 0);
}

// The order matters: the icon model and the name suffix have to exist before LoadLayout, because
// CreateCustomObject reads both, and ArrangeLayoutObjects works on the rays and picture which that
// layout produced. m_contentsLoaded comes near the end, so Draw does not meet half-built parts.
void KSMachineOpenPopup::SafeLoadContents() {
    InitialiseParticles();
    KSPopupScreen::LoadContent();
    setShowBlackBG(false);
    KSTutorialManager* tutorials = KSGame::GetTutorialManager();
    if (tutorials && tutorials->getTutorialInProgress()) tutorials->ProceedToNextPage();
    CreateIconModel();
    m_nameSuffix = "1";
    LoadLayout(kLayoutName, 1);
    ArrangeLayoutObjects();
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->addObserver(
        this, engine::callfuncO_selector(&KSMachineOpenPopup::WaitForGameLoad), kGameLoadedNotification,
        nullptr);
    m_observing = true;
    // A page that never reports loaded would hold the player under the
    // reveal for good.
    Delay(kGameLoadWaitFrames, engine::callfunc_selector(&KSMachineOpenPopup::GameLoadTimedOut));
    PlaySoundEffectSimple("DoubleWhip.mp3", false);
    m_contentsLoaded = true;
    ReportMissingParts();
}

// Each emitter starts inactive at the centre of the design area and waits for its step in
// PlayNextAnimation. The star is made first, so a confetti entry of the same name is skipped as a
// duplicate.
void KSMachineOpenPopup::InitialiseParticles() {
    zobrin::EngineUtils* utils = zobrin::EngineUtils::GetInstance();
    const float x = static_cast<float>(utils->designWidth / 2);
    const float y = static_cast<float>(utils->designHeight / 2);
    auto make = [&](const std::string& name) {
        auto* emitter = new zobrin::ZBRParticleEmitter(engine::String::create(name));
        emitter->setActive(false);
        addDisplayChild(emitter);  // the display list takes the reference
        emitter->SetPosition(x, y);
        m_emitters[name] = emitter;
        return emitter;
    };
    make(kStarEmitterName);
    for (const std::string& name : _confettiList) {
        // A name listed twice is one emitter: it must not run twice as fast.
        if (m_emitters.count(name)) continue;
        m_confetti.push_back(make(name));
    }
}

// Cleared first, so an unknown category leaves no model rather than the previous popup's;
// CreateIconImage and ReportMissingParts both handle that null. A machine without a row reaches
// the model as a null pointer.
void KSMachineOpenPopup::CreateIconModel() {
    _iconModel.reset();
    KSMachineVO* row = KSMachineManager::GetInstance()->GetMachineData(m_machineId, m_category);
    switch (m_category) {
        case KSMachineCategorySlots:
            _iconModel.reset(new SlotIconModel(dynamic_cast<SlotMachineVO*>(row), 0, false));
            break;
        case KSMachineCategoryPoker:
            _iconModel.reset(new PokerIconModel(dynamic_cast<PokerMachineVO*>(row), 0, false));
            break;
        case KSMachineCategoryBingo:
            _iconModel.reset(new BingoIconModel(dynamic_cast<BingoMachineVO*>(row), 0, false));
            break;
        case KSMachineCategoryBlackjack:
            _iconModel.reset(new BlackjackIconModel(dynamic_cast<BlackjackMachineVO*>(row), 0, false));
            break;
        case KSMachineCategoryKeno:
            _iconModel.reset(new KenoIconModel(dynamic_cast<KenoMachineVO*>(row), 0, false));
            break;
        default:
            break;
    }
}

// Returns null for all entries, since the parts kept here are added to the display list directly
// or, like the rays, drawn by Draw. Names carry the suffix set in SafeLoadContents: with 1, the
// picture holder is ImageHolder1. The rays have no suffix.
zobrin::ZBRDrawable* KSMachineOpenPopup::CreateCustomObject(engine::String* frameName,
                                                            const zobrin::layoutData& entry, bool animated) {
    const std::string& name = entry.name;
    if (name == "ImageHolder" + m_nameSuffix) {
        m_pictureEntry = entry;
        m_hasPictureEntry = true;
        CreateIconImage();
    } else if (name == "IconHolder" + m_nameSuffix) {
        m_iconHolder = zobrin::CreateObjectFromLayout<zobrin::ZBRBasicObject>(frameName, entry, animated);
        addDisplayChild(m_iconHolder);
    } else if (name == "FrameLightAnim" + m_nameSuffix || name == "IconFrame" + m_nameSuffix) {
        RotateObject* object = zobrin::CreateObjectFromLayout<RotateObject>(frameName, entry, animated);
        // Starts at 360 because the first flip counts down to 0. The rotation centre is w / 4 as
        // the entry's size is in doubled units: w = 400 is drawn 200 wide, with its middle at 100.
        object->setYRotation(360);
        object->SetRotationCenter(entry.w / 4, entry.h / 4);
        if (name == "FrameLightAnim" + m_nameSuffix) {
            object->SetAnimSpeed(0.1f);
            m_frameLight = object;
        } else {
            m_iconFrame = object;
        }
        addDisplayChild(object);
    } else if (name == "RayClockwise" || name == "RayAntiClockwise") {
        zobrin::ZBRBasicObject*& ray = name == "RayClockwise" ? m_rayClockwise : m_rayAntiClockwise;
        engine::safeRelease(ray);
        ray = zobrin::CreateObjectFromLayout<zobrin::ZBRBasicObject>(frameName, entry, animated);
    }
    return nullptr;
}

// On each early return m_iconPicture stays set, without a loaded picture and outside the display
// list. The flip and growth then still run on it and keep the sequence going.
void KSMachineOpenPopup::CreateIconImage() {
    engine::safeRelease(m_iconPicture);
    m_iconPicture = new RotateObject();
    m_iconPicture->setYRotation(360);
    m_iconPicture->SetRotationCenter(m_pictureEntry.w / 4, m_pictureEntry.h / 4);
    const std::string path = _iconModel ? _iconModel->GetIconImage() : std::string();
    if (path.empty()) return;
    zobrin::ZBRTexture2D* texture = zobrin::ZBRTextureCache::LoadTexture(path, false, "png", false);
    engine::Texture2D* image = texture ? texture->getTexture() : nullptr;
    const engine::Size size = image ? image->getContentSizeInPixels() : engine::Size();
    // An image that did not load has no size to scale from: it counts as no picture.
    if (size.width <= 0 || size.height <= 0) return;
    // The picture is made at half its pixel size and then scaled by width alone, which keeps its
    // proportions: 400 pixels in a holder of w = 200 is made 200 wide and scaled by 0.5, so it
    // shows 100 wide, half of w like the other parts.
    m_iconPicture->InitializeSimple(0, 0, size.width / 2, size.height / 2, texture);
    m_pictureScale = m_pictureEntry.w / size.width;
    m_iconPicture->SetScaleFromCenter(m_pictureScale);
    m_iconPicture->SetCenter(m_pictureEntry.x, m_pictureEntry.y);
    m_iconPicture->SetVisible(true);
    m_iconPicture->retain();  // the display list's reference; the popup keeps its own
    addDisplayChild(m_iconPicture);
}

// The unlock emitter is active from here on but stands still until Update advances it, which
// begins after AddExtraAnimations. It belongs to the popup and is drawn by Draw, not by the
// display list.
void KSMachineOpenPopup::ArrangeLayoutObjects() {
    m_iconBase = GetLayoutObjectByName("IconBase");
    m_unlockEmitter = new zobrin::ZBRParticleEmitter(engine::String::create(kUnlockEmitterName));
    m_unlockEmitter->setActive(true);
    const std::string texture = OpenParticleTexture();
    if (!texture.empty()) m_unlockEmitter->LoadCustomTexture(texture);
    if (m_iconPicture && m_iconPicture->GetTexture()) {
        m_unlockEmitter->SetPosition(m_iconPicture->GetCenterX(), m_iconPicture->GetCenterY());
    } else {
        zobrin::EngineUtils* utils = zobrin::EngineUtils::GetInstance();
        m_unlockEmitter->SetPosition(static_cast<float>(utils->designWidth / 2),
                                     static_cast<float>(utils->designHeight / 2));
    }
    if (m_iconBase) m_iconBase->SetVisible(false);
    if (m_rayClockwise) {
        m_rayClockwise->SetScaleFromCenter(2.0f);
        m_rayClockwise->SetAlpha(0);
    }
    if (m_rayAntiClockwise) {
        m_rayAntiClockwise->SetScaleFromCenter(2.2f);
        m_rayAntiClockwise->SetAlpha(0);
    }
}

// Only reports: the reveal goes on without the missing parts, since the steps test each one before
// use. Two absent rays read as RayClockwise, RayAntiClockwise in one message.
void KSMachineOpenPopup::ReportMissingParts() {
    std::string missing;
    auto add = [&missing](const std::string& part) { missing += (missing.empty() ? "" : ", ") + part; };
    if (!m_hasPictureEntry) add("ImageHolder" + m_nameSuffix);
    if (!m_rayClockwise) add("RayClockwise");
    if (!m_rayAntiClockwise) add("RayAntiClockwise");
    if (!_iconModel) add("an icon model for category " + std::to_string(static_cast<int>(m_category)));
    if (missing.empty()) return;
    engine::log("%s machine %s plays without %s", kTag, m_machineId.c_str(), missing.c_str());
    KSInhouseErrorTracker::GetInstance()->TrackErrorMessageFromMainThread(
        "Machine Reveal Incomplete", "Machine " + m_machineId + " reveal plays without " + missing,
        KSInhouseErrorTracker::GetFrameworkOwner());
}

// ---- Frames -----------------------------------------------------------------------

void KSMachineOpenPopup::Update(int64_t now) {
    KSPopupScreen::Update(now);
    // Particles move only from their own step on: the star from step 3, confetti from step 4, the
    // unlock emitter once the extras have begun.
    if (m_step > 2) {
        if (zobrin::ZBRParticleEmitter* star = GetEmitter(kStarEmitterName))
            star->updateWithDelta(kFrameSeconds);
    }
    if (m_step > 3) {
        for (zobrin::ZBRParticleEmitter* confetti : m_confetti) confetti->updateWithDelta(kFrameSeconds);
    }
    if (m_extrasDone && m_unlockEmitter) m_unlockEmitter->updateWithDelta(kFrameSeconds);
}

void KSMachineOpenPopup::Draw() {
    if (!m_contentsLoaded) return;
    zobrin::EngineUtils* utils = zobrin::EngineUtils::GetInstance();
    const float f = utils->getIsHDDisplay() ? 2.0f : 1.0f;
    engine::drawSolidRect(engine::Point{0, 0},
                          engine::Point{static_cast<float>(utils->designWidth) * f,
                                        static_cast<float>(utils->designHeight) * f},
                          engine::Color4F{0, 0, 0, 0.8f * getTweenValue()});
    if (m_rayClockwise) m_rayClockwise->Draw();
    if (m_rayAntiClockwise) m_rayAntiClockwise->Draw();
    if (m_unlockEmitter) m_unlockEmitter->Draw();
    engine::pushMatrix();
    KSPopupScreen::Draw();
    // Comes after the drawing, so a changed angle or scale shows in the next frame. It also ties
    // the flip to drawn frames, not to the Tweener.
    RunFlipPhase();
    engine::popMatrix();
}

void KSMachineOpenPopup::ApplyGLTransformations() {
    const engine::Point start = zobrin::KSPopupManager::GetInstance()->getPopupStartPoint();
    if (start.x == -1) {
        KSPopupScreen::ApplyGLTransformations();
        return;
    }
    const float s = getTweenValue();
    const float f = zobrin::EngineUtils::GetInstance()->getIsHDDisplay() ? 2.0f : 1.0f;
    // Lets the popup grow out of the start point. From (100, 50) at s = 0.25 without HD the shift
    // is (75, 37.5); at s = 1 it is 0 and the popup has its full size.
    engine::translate(start.x * (1 - s) * f, start.y * (1 - s) * f, 0);
    engine::scale(s, s, 1);
}

// Phase 0 is the first flip, 1 and 2 are the growth, and 3 is rest. m_flipFlag arms the first flip
// and the work special to phase 1, and AutoCollectReward waits until the phase is above 1.
void KSMachineOpenPopup::RunFlipPhase() {
    // Without a picture (a layout without its holder) the flip and the growth
    // count as done, so the steps still follow one another.
    const float pictureScale = m_iconPicture ? m_iconPicture->GetScaleFromCenter() : kGrownScale;
    switch (m_flipPhase) {
        case 0:
            if (!m_flipFlag) break;
            if (m_iconPicture && m_iconPicture->getYRotation() > 0) {
                const float turned = m_iconPicture->getYRotation() - kFlipStep;
                for (RotateObject* object : TurningObjects()) object->setYRotation(turned);
            } else {
                // Disarmed before the next step starts, so the flip's end is acted on once.
                // PlayNextAnimation is called directly, which plays the current step without
                // moving m_step on.
                m_flipFlag = false;
                PlayNextAnimation();
            }
            break;
        case 1:
            if (m_flipFlag) {
                for (zobrin::ZBRBasicObject* ray : {m_rayClockwise, m_rayAntiClockwise})
                    if (ray) ray->SetAlpha(std::min(ray->GetAlpha() + kRayFadeStep, kRayGrowthAlpha));
                if (pictureScale < kGrownScale) {
                    for (RotateObject* object : TurningObjects())
                        object->SetScaleFromCenter(object->GetScaleFromCenter() + kGrowthStep);
                } else {
                    for (RotateObject* object : TurningObjects()) object->setYRotation(0);
                    m_flipFlag = false;
                    m_flipPhase = 2;
                }
            }
            // Phase 1 runs the growth below in the same frame as well, so parts gain up to two
            // steps per frame: from 0.5 to 0.7 is 100 steps of 0.002, about 50 frames. With the
            // scale already reached, phase 3 follows within this one call.
            [[fallthrough]];
        case 2: {
            const float scale = m_iconPicture ? m_iconPicture->GetScaleFromCenter() : kGrownScale;
            if (scale < kGrownScale) {
                for (RotateObject* object : TurningObjects())
                    object->SetScaleFromCenter(object->GetScaleFromCenter() + kGrowthStep);
            } else {
                m_flipPhase = 3;
            }
            break;
        }
        default:
            break;
    }
}

// ---- Steps ------------------------------------------------------------------------

void KSMachineOpenPopup::Delay(int frames, engine::SEL_CallFunc completion) {
    // A tween from 0 to 1 serves as the timer, so removing this popup's tweens also cancels every
    // pending step and the load timeout.
    zobrin::Tweener::AddTween(zobrin::kTweenEaseNone, 0, 1, frames, this, completion,
                              engine::callfuncO_selector(&KSMachineOpenPopup::UpdateDelayFunction), 0);
}

void KSMachineOpenPopup::AnimationCompleted() {
    ++m_step;
    PlayNextAnimation();
}

// Steps 2 to 4 follow one another, step 5 needs both the loaded game and the extras, and step 6
// comes when AutoCollectReward finds the growth unfinished. Values outside the cases do nothing.
void KSMachineOpenPopup::PlayNextAnimation() {
    engine::log("KSMachineOpenPopup::PlayNextAnimation : %d", m_step);
    switch (m_step) {
        case 1: {
            if (m_iconPicture) m_iconPicture->SetVisible(true);
            if (m_iconHolder) m_iconHolder->SetVisible(true);
            // The tween begins at the picture's scale but drives only the holder and the rays,
            // through UpdateStarTweenIn; the picture keeps its own.
            const float from = m_iconPicture ? m_iconPicture->GetScaleFromCenter() : 0.0f;
            zobrin::Tweener::AddTween(zobrin::kTweenEaseOutElastic, from, 1.0f, 30, this,
                                      engine::callfunc_selector(&KSMachineOpenPopup::AnimationCompleted),
                                      engine::callfuncO_selector(&KSMachineOpenPopup::UpdateStarTweenIn), 0);
            if (m_rayClockwise) {
                m_rayClockwise->SetVisible(true);
                AnimateClockwiseLightRay();
            }
            if (m_rayAntiClockwise) {
                m_rayAntiClockwise->SetVisible(true);
                AnimateAntiClockwiseLightRay();
            }
            break;
        }
        case 2:
            PlaySoundEffectSimple("BGShineFX.mp3", false);
            AnimationCompleted();
            break;
        case 3: {
            zobrin::ZBRParticleEmitter* star = GetEmitter(kStarEmitterName);
            float duration = 0;
            if (star) {
                star->setActive(true);
                const std::string texture = OpenParticleTexture();
                if (!texture.empty()) star->LoadCustomTexture(texture);
                if (engine::ParticleSystemQuad* system = star->getParticleSystem())
                    duration = system->getDuration();
            }
            // Goes on before the star has finished: a duration of 1.5 gives 30 frames, while at
            // 1/60 second per update it takes 90. Without a star the wait is 0.
            Delay(static_cast<int>(duration * 20),
                  engine::callfunc_selector(&KSMachineOpenPopup::AnimationCompleted));
            PlaySoundEffectSimple("StarSparkle_01.mp3", false);
            break;
        }
        case 4: {
            for (zobrin::ZBRParticleEmitter* confetti : m_confetti) confetti->setActive(true);
            // The last name in the list sets the pace for all confetti. The fraction is cut, so a
            // duration of 2.7 gives d = 2: the draw order changes after 120 frames and the extras
            // start after 260. Without a usable particle system d stays 1.
            int d = 1;
            if (!m_confetti.empty() && !_confettiList.empty()) {
                zobrin::ZBRParticleEmitter* last = GetEmitter(_confettiList.back());
                engine::ParticleSystemQuad* system = last ? last->getParticleSystem() : nullptr;
                if (system) d = static_cast<int>(system->getDuration());
            }
            Delay(130 * d, engine::callfunc_selector(&KSMachineOpenPopup::AddExtraAnimations));
            Delay(60 * d, engine::callfunc_selector(&KSMachineOpenPopup::ChangeParticleDrawOrder));
            break;
        }
        case 5:
            zobrin::Tweener::AddTween(zobrin::kTweenEaseInBack, 0, 80, m_isSlot ? 65 : 130, this,
                                      engine::callfunc_selector(&KSMachineOpenPopup::AutoCollectReward),
                                      engine::callfuncO_selector(&KSMachineOpenPopup::AnimateCoinFall), 0);
            break;
        case 6:
            m_tapToFinish = true;
            AnimationCompleted();
            break;
        default:
            break;
    }
}

// Each update adds 0.005 to a ray's alpha, so 30 of them bring it from 0 to only 0.15; the growth
// phase adds more. At the tween's end v is 1, which leaves the rays at scales 1.2 and 1.7.
void KSMachineOpenPopup::UpdateStarTweenIn(engine::Object* value) {
    const float v = static_cast<float>(ValueOf(value));
    for (zobrin::ZBRBasicObject* ray : {m_rayClockwise, m_rayAntiClockwise}) {
        if (!ray) continue;
        ray->SetAlpha(ray->GetAlpha() < 1 ? ray->GetAlpha() + kRayFadeStep : 1.0f);
    }
    if (m_iconHolder) m_iconHolder->SetScaleFromCenter(v);
    if (m_rayClockwise) m_rayClockwise->SetScaleFromCenter(v * 1.2f);
    if (m_rayAntiClockwise) m_rayAntiClockwise->SetScaleFromCenter(v * 1.7f);
}

// Completes into itself, so the ray turns until the popup's tweens are removed: 360 degrees in
// 1800 frames is 0.2 per frame. The other ray takes 3600 frames and turns at half that speed, the
// other way.
void KSMachineOpenPopup::AnimateClockwiseLightRay() {
    zobrin::Tweener::AddTween(zobrin::kTweenEaseNone, 360, 0, 1800, this,
                              engine::callfunc_selector(&KSMachineOpenPopup::AnimateClockwiseLightRay),
                              engine::callfuncO_selector(&KSMachineOpenPopup::UpdateRayClockwise), 0);
}

void KSMachineOpenPopup::AnimateAntiClockwiseLightRay() {
    zobrin::Tweener::AddTween(zobrin::kTweenEaseNone, 0, 360, 3600, this,
                              engine::callfunc_selector(&KSMachineOpenPopup::AnimateAntiClockwiseLightRay),
                              engine::callfuncO_selector(&KSMachineOpenPopup::UpdateRayAntiClockwise), 0);
}

void KSMachineOpenPopup::UpdateRayClockwise(engine::Object* value) {
    if (m_rayClockwise) m_rayClockwise->SetRotation(static_cast<float>(ValueOf(value)));
}

void KSMachineOpenPopup::UpdateRayAntiClockwise(engine::Object* value) {
    if (m_rayAntiClockwise) m_rayAntiClockwise->SetRotation(static_cast<float>(ValueOf(value)));
}

void KSMachineOpenPopup::ChangeParticleDrawOrder() {
    for (zobrin::ZBRParticleEmitter* confetti : m_confetti) {
        removeDisplayChild(confetti);
        addDisplayChild(confetti);
    }
}

// This and WaitForGameLoad can come in either order. Each sets its own flag before testing the
// other's, so whichever is second starts step 5.
void KSMachineOpenPopup::AddExtraAnimations() {
    m_extrasDone = true;
    for (RotateObject* object : TurningObjects()) object->setYRotation(360);
    m_flipPhase = 1;
    m_flipFlag = true;
    PlaySoundEffectSimple("Whip+StarSparkle.mp3", false);
    if (m_gameLoaded) AnimationCompleted();
}

void KSMachineOpenPopup::WaitForGameLoad(engine::Object*) {
    m_gameLoaded = true;
    if (m_extrasDone) AnimationCompleted();
}

// ---- Finishing ----------------------------------------------------------------------

void KSMachineOpenPopup::AutoCollectReward() {
    engine::log("KSMachineOpenPopup::AutoCollectReward");
    // While the growth has not ended, step 6 enables the tap and this method comes back later:
    // after 150 frames if m_isSlot is set, otherwise 200.
    if (m_flipPhase <= 1) {
        AnimationCompleted();
        Delay(m_isSlot ? 150 : 200, engine::callfunc_selector(&KSMachineOpenPopup::AutoCollectReward));
        return;
    }
    // m_exitState is 0 until an exit begins, 1 during the extra wait off Wi-Fi and 2 once the exit
    // is under way, so repeated taps start no second one.
    if (m_exitState != 0) return;
    if (KSGenericUtils::GetInstance()->IsNetworkConnectedToWifi()) {
        IsReadyToExitPopup();
        return;
    }
    m_exitState = 1;
    Delay(200, engine::callfunc_selector(&KSMachineOpenPopup::IsReadyToExitPopup));
}

void KSMachineOpenPopup::IsReadyToExitPopup() {
    m_exitState = 2;
    // m_exitRequested lets the hand-over happen once, and LeaveRoom sets it to rule the hand-over
    // out.
    if (m_exitRequested) return;
    m_exitRequested = true;
    if (zobrin::KSNetworkManager::IsConnected()) {
        whitelabel::MachineLoader::getInstance()->ShowMachineView();
        KSCasinoManager::GetInstance()->SetVisibleHTMLViews(true);
        m_viewsHidden = false;
        return;
    }
    if (KSCasinoHUD* hud = KSCasinoManager::GetInstance()->getHUD()) hud->setIsHudVisible(true);
    ExitScreen();
}

void KSMachineOpenPopup::HandleBackButton() {
    // The reveal covers the room's screen, which would otherwise have the key.
    LeaveRoom();
}

void KSMachineOpenPopup::GameLoadTimedOut() {
    // The delay is not cancelled when the game loads, so it still fires then and has to be ignored
    // here.
    if (m_gameLoaded || m_leftRoom) return;
    engine::log("%s machine %s: no game loaded after %d frames; leaving the room", kTag, m_machineId.c_str(),
                kGameLoadWaitFrames);
    KSInhouseErrorTracker::GetInstance()->TrackErrorMessageFromMainThread(
        LoadingFailedTag(m_machineId),
        "The page of machine " + m_machineId + " did not report its game loaded within " +
            std::to_string(kGameLoadWaitFrames / 60) + " s",
        KSInhouseErrorTracker::GetFrameworkOwner());
    LeaveRoom();
}

void KSMachineOpenPopup::LeaveRoom() {
    // Both tests keep a second call, as from the back button and then the timeout, from sending
    // the back event twice.
    if (m_leftRoom || getExited()) return;
    m_leftRoom = true;
    // Nothing of the reveal follows, the hand-over to the game included.
    m_exitRequested = true;
    m_exitState = 2;
    // Drops all pending steps and delays before the screen closes, so none calls back into the
    // popup.
    zobrin::Tweener::RemoveTweensInAScreen(this);
    KSCasinoManager* casino = KSCasinoManager::GetInstance();
    if (KSCasinoHUD* hud = casino->getHUD()) hud->setIsHudVisible(true);
    if (m_viewsHidden) {
        casino->SetVisibleHTMLViews(true);
        m_viewsHidden = false;
    }
    ExitScreen();
    // Sent last, through the local pointer, so nothing after ExitScreen touches the popup's
    // members.
    casino->TriggerMachineEvent(fennics::FennicBaseScreen::kBackButtonEvent, 0, 0);
}

bool KSMachineOpenPopup::HandleTouchEndAtX(int, int) {
    // Until step 6 the touch is reported as not handled; after it a tap does what the timer for
    // AutoCollectReward would do, exit guards included.
    if (!m_tapToFinish) return false;
    AutoCollectReward();
    return true;
}

void KSMachineOpenPopup::Pause() {
    // Holds the steps, the exit wait and the load timeout, as all of them are tweens. The flip
    // advances in Draw and is not held by this.
    zobrin::Tweener::PauseTweensInAScreen(this);
    for (zobrin::ZBRParticleEmitter* emitter : AllEmitters()) emitter->SetPausedState(true);
}

void KSMachineOpenPopup::Resume() {
    zobrin::Tweener::UnpauseTweensInAScreen(this);
    for (zobrin::ZBRParticleEmitter* emitter : AllEmitters()) emitter->SetPausedState(false);
}

void KSMachineOpenPopup::UnloadContent() {
    // Cleared so that the destructor, which makes the same test, does not remove the observer
    // twice.
    if (m_observing) {
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->removeObserver(this,
                                                                                  kGameLoadedNotification);
        m_observing = false;
    }
    KSPopupScreen::UnloadContent();
    zobrin::Tweener::RemoveTweensInAScreen(this);
    if (KSCasinoInterface* casino = KSCasinoManager::GetInstance()->GetCasinoInterface())
        casino->TriggerMachineEvent("CheckAndTriggerLOEMomentWithDelay", 0, 0);
}

}  // namespace kestova
