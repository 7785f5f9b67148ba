/*
 * Builds the rank-up and weekly-winner popups and drives each through numbered beats.
 * PlayAnimation assembles a popup with its layouts, sequencer and fonts; LoadContent creates the
 * objects, registers the popup as _currAnim and fires beat 0. From there, sequence ends and tween
 * ends call ProcessEvent or PlayNativeAnim, which start the next part until exitAnim closes the
 * popup. Rank and reward amount are statics shared by both classes, so they must be set before the
 * winner popup loads.
 */
#include "leaderboards/LBAnimations.h"

#include "audio/AudioEngine.h"
#include "casino/KSCasinoManager.h"
#include "engine/Log.h"
#include "engine/Texture2D.h"
#include "framework/core/BoxedNumber.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRProcessState.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUtils.h"
#include "framework/display/KSAnimationSequenceV2.h"
#include "framework/display/Tweener.h"
#include "framework/display/ZBRLayouter.h"
#include "framework/display/ZBRParticleEmitter.h"
#include "framework/display/ZBRTexture2D.h"
#include "framework/display/ZBRTextureCache.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameDelegate.h"
#include "game/user/KSUserDataManager.h"
#include "leaderboards/KSLeaderboardManager.h"
#include "leaderboards/LeaderboardPicture.h"
#include "lobby/KSGenericHud.h"
#include "net/ServerPathCheck.h"
#include "net/assets/KSProfilePicLoader.h"

namespace kestova {

LBAnimations* LBAnimations::_instance = nullptr;
// The popup that beats are sent to, not owned here. It is set at the end of LoadContent and
// cleared by UnloadContent or the destructor, so a beat outside that span does nothing.
LBAnimations::LBAnimation* LBAnimations::_currAnim = nullptr;
// Rank and amount are static, so deleting the instance leaves them as they are; Reset is what
// zeroes them.
int64_t LBAnimations::_rank = 0;
int64_t LBAnimations::_rewardAmount = 0;
const std::string LBAnimations::layout_surfacing = "LeaderboardRankUpScreen";
const std::string LBAnimations::layout_fireworkCenter = "LeaderboardFireworksAnim";
const std::string LBAnimations::layout_weeklyWinner = "LeaderboardRewardScreen";
const std::string LBAnimations::layout_fireworks = "LeaderboardFireworks";
const std::string LBAnimations::layout_badgeAnim = "LeaderboardBadgeAnim";

namespace {

constexpr const char* kBackground = "LeaderboardBg";

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// A null or a number boxed as another type than double gives 0, so a tween callback that received
// one would act as if the tween stood at its start.
float ValueOf(engine::Object* value) {
    auto* number = dynamic_cast<zobrin::BoxedNumber<double>*>(value);
    return number ? static_cast<float>(number->getValue()) : 0.0f;
}

// Null or a non-string object gives an empty text, which matches none of the sequence names
// SequenceCompleteHandle compares with.
std::string TextOf(engine::Object* value) {
    auto* text = dynamic_cast<engine::String*>(value);
    return text ? text->getString() : std::string();
}

// The frame of an earlier object, as "<its texture>/<name>"; empty without it.
std::string FrameOf(zobrin::ZBRLayouter* layouter, const std::string& name) {
    // Works by lookup among the objects loaded so far, so the layout entry that supplies the frame
    // must come before the entries that borrow it.
    zobrin::ZBRBasicObject* object = layouter->GetLayoutObjectByName(name);
    engine::String* texture = object ? object->GetTextureName() : nullptr;
    return texture ? texture->getString() + "/" + name : std::string();
}

}  // namespace

// ---- The singleton -------------------------------------------------------------

LBAnimations* LBAnimations::GetInstance() {
    if (!_instance) _instance = new LBAnimations();
    return _instance;
}

// The check keeps the pointer from dangling: after a delete, GetInstance finds null and builds a
// new object with no plays and the shown flag off.
LBAnimations::~LBAnimations() {
    if (_instance == this) _instance = nullptr;
}

namespace {

// The next GetInstance makes one as at library load.
const zobrin::ZBRResetEntry kReset(zobrin::ZBRResetLayer::kFeature, "LBAnimations",
                                   [] { delete LBAnimations::GetInstance(); });

}  // namespace

// Leaves _instance and _currAnim alone, so a popup that is loaded keeps receiving its beats.
void LBAnimations::Reset() {
    m_rankUpShown = false;
    m_plays = 0;
    _rank = 0;
    _rewardAmount = 0;
}

LBAnimations::LBAnimation* LBAnimations::PlayAnimation(int type) {
    // Unknown types leave before the play count rises and before a popup exists, since the popup's
    // constructor already fades the music.
    if (type != LB_RANK_UP && type != LB_WEEKLY_WINNER) return nullptr;
    ++m_plays;
    auto* animation = new LBAnimation(static_cast<LBAnimType>(type));
    if (type == LB_RANK_UP) {
        // The manager may be absent; the animation is then built all the same, without the mark on
        // the board.
        if (KSLeaderboardManager* boards = KSGame::GetLeaderboardManager()) boards->setRankUpTriggered(true);
        // LoadContent loads layouts in the order they are added here, which also fixes the order
        // in which objects are created and can look each other up.
        animation->AddLayout(layout_fireworkCenter, 1);
        animation->AddLayout(layout_surfacing, 1);
        animation->SetupSequencer("LeaderboardRankUpAnim.json");
    } else {
        animation->AddLayout(layout_fireworks, 1);
        animation->AddLayout(layout_weeklyWinner, 2);
        animation->AddLayout(layout_badgeAnim, 1);
        animation->SetupSequencer("LeaderboardWeeklyWinner.json");
        // Must happen before the popup loads: without the font manager, CreateWinnerObject returns
        // null for each label, and the reward counter is missing.
        animation->InitFontHandler("LBWeeklyWinnerFontConfig.json");
    }
    return animation;
}

// The same beat number means different moments. Rank-up: 0 on load, 2 at the first zoom, 1 after
// exitAnim. Weekly winner: 0 on load, 1 when entryAnim ends, 2 when blastAnim ends.
void LBAnimations::ProcessEvent(LBAnimType type, short beat) {
    LBAnimation* animation = _currAnim;
    if (!animation) return;
    if (type == LB_RANK_UP) {
        if (beat == 0) {
            // Two tracks start together: the sequencer plays the file's entryAnim while
            // PlayNativeAnim runs the tweened steps. The tweens, not the end of entryAnim, carry
            // the rank-up forward.
            animation->PlaySequence("entryAnim", true);
            animation->PlayNativeAnim();
            // The product's popup factory fetches the board silently and shows nothing.
            KSGame::GetInstance()->LoadPopup("Leaderboard", false, false, nullptr);
        } else if (beat == 1) {
            if (KSLeaderboardManager* boards = KSGame::GetLeaderboardManager())
                boards->ShowLoaderWhenResponseInProgress();
        } else if (beat == 2) {
            animation->PlaySequence("starAnim", false);
        }
        return;
    }
    if (beat == 0)
        animation->PlaySequence("entryAnim", true);
    else if (beat == 1) {
        animation->PlaySequence("blastAnim", false);
        // Relies on SequenceCompleteHandle having set step 4 already; at step 0 this call would
        // start the rank-up's opening tween instead.
        animation->PlayNativeAnim();
    } else if (beat == 2) {
        animation->PlaySequence("exitAnim", false);
    }
}

// ---- The popup ------------------------------------------------------------------

LBAnimations::LBAnimation::LBAnimation(LBAnimType type) : KSPopupScreen(false, true), m_type(type) {
    // The volume is read before the fade begins, so the destructor can fade back to it. The music
    // stays low for the object's whole life, including the time it waits in a queue before
    // loading.
    m_savedVolume = engine::AudioEngine::getInstance().getBackgroundMusicVolume();
    if (KSGameDelegate* game = KSGame::GetKSGameDelegate()) game->BackgroundMusicFadeInOut(0.1f, 30);
    setShowBlackBG(false);
}

LBAnimations::LBAnimation::~LBAnimation() {
    if (KSGameDelegate* game = KSGame::GetKSGameDelegate()) game->BackgroundMusicFadeInOut(m_savedVolume, 30);
    // The tweens hold this popup as their target, and the arrow tween restarts itself without end,
    // so they must be removed before the object is gone.
    zobrin::Tweener::RemoveTweensInAScreen(this);
    engine::safeRelease(m_sequencer);
    // Covers a popup destroyed without UnloadContent. The comparison keeps it from clearing the
    // pointer of another popup that has loaded since.
    if (_currAnim == this) _currAnim = nullptr;
}

// Reads the shared static at the time of the call, not a copy taken at construction, so a later
// SetRewardAmount also changes what an existing popup reports.
int64_t LBAnimations::LBAnimation::GetRewardAmount() const {
    return _rewardAmount;
}
int64_t LBAnimations::LBAnimation::GetRank() const {
    return _rank;
}

// Fills two parallel lists that LoadContent walks by one index; both must grow together. Layouts
// added after LoadContent are not loaded.
void LBAnimations::LBAnimation::AddLayout(const std::string& name, int sheets) {
    m_layoutNames.push_back(name);
    m_sheetCounts.push_back(sheets);
}

void LBAnimations::LBAnimation::SetupSequencer(const std::string& file) {
    // A second call replaces the first sequencer; the popup holds one reference, which the
    // destructor drops.
    engine::safeRelease(m_sequencer);
    m_sequencer = new KSAnimationSequenceV2(this);
    m_sequencer->PreLoadAnimations(file);
}

void LBAnimations::LBAnimation::InitFontHandler(const std::string& file) {
    m_fonts = std::make_unique<zobrin::PlatformFontAssetManager>();
    m_fonts->LoadFontConfigFile(file, "");
}

void LBAnimations::LBAnimation::LoadContent() {
    KSPopupScreen::LoadContent();
    // Paired with the call in UnloadContent that shows the views again; keep both or the views
    // stay hidden after the popup.
    KSCasinoManager::GetInstance()->SetVisibleHTMLViews(false);
    m_background = zobrin::ZBRTextureCache::LoadTexture(kBackground, false, "jpg", false);
    // Without the picture the popup still plays, just with no backdrop.
    if (m_background && m_background->getTexture()) {
        const engine::Size size = m_background->getTexture()->getContentSizeInPixels();
        auto* backdrop = new zobrin::ZBRBasicObject();
        backdrop->InitializeSimple(0, 0, size.width / 2, size.height / 2, m_background);
        zobrin::EngineUtils* utils = zobrin::EngineUtils::GetInstance();
        backdrop->SetCenter(utils->designWidth / 2.0f, utils->designHeight / 2.0f);
        // Added before the layouts load, so the backdrop precedes their objects in the display
        // list.
        addDisplayChild(backdrop);
    }
    for (size_t i = 0; i < m_layoutNames.size(); ++i) LoadLayout(m_layoutNames[i], m_sheetCounts[i]);
    // Has to follow the layouts and precede the beat: ProcessEvent returns at once while _currAnim
    // is null, and the beat's steps use the emitters and objects the layouts created.
    _currAnim = this;
    LBAnimations::GetInstance()->ProcessEvent(m_type, 0);
}

void LBAnimations::LBAnimation::UnloadContent() {
    KSPopupScreen::UnloadContent();
    KSCasinoManager::GetInstance()->SetVisibleHTMLViews(true);
    // Gives the texture back by name, matching the LoadTexture call in LoadContent.
    zobrin::ZBRTextureCache::UnloadTexture(kBackground);
    if (auto* hud = dynamic_cast<KSGenericHud*>(KSCasinoManager::GetInstance()->getHUD()))
        hud->RefreshHUD(false);
    if (_currAnim == this) _currAnim = nullptr;
}

void LBAnimations::LBAnimation::Update(int64_t now) {
    KSPopupScreen::Update(now);
    // Emitters advance by a fixed 0.02 per call, whatever time has passed, and only once a native
    // step has set the flag. Those not yet activated are skipped.
    if (m_emittersRunning)
        for (zobrin::ZBRParticleEmitter* emitter : m_emitters)
            if (emitter->getActive()) emitter->updateWithDelta(0.02f);
    for (zobrin::KSIncrementerLabel* counter : m_counters) {
        counter->Update();
        // Writes the text again after each counter update to add the thousands separators, for
        // example 12500 as 12,500.
        counter->SetText(zobrin::ZBRUtils::FormatNumberWithComma(counter->incrementer->Value()));
    }
}

void LBAnimations::LBAnimation::PlaySequence(const std::string& name, bool withInit) {
    if (!m_sequencer) return;
    // Set again before each play so that the end of any sequence comes back to
    // SequenceCompleteHandle, which tells them apart by name.
    m_sequencer->SetAnimationEndCallback(this,
                                         engine::callfuncO_selector(&LBAnimation::SequenceCompleteHandle));
    if (withInit)
        m_sequencer->PlayAnimationAndInit(name, 0);
    else
        m_sequencer->PlayAnimationWithoutInit(name, 0);
}

void LBAnimations::LBAnimation::SequenceCompleteHandle(engine::Object* value) {
    const std::string name = TextOf(value);
    LBAnimations* animations = LBAnimations::GetInstance();
    // For the rank-up only exitAnim matters; the ends of entryAnim and starAnim are ignored
    // because the zoom tweens decide when to go on.
    if (m_type == LB_RANK_UP) {
        if (name == "exitAnim") {
            ClosePopUp();
            animations->ProcessEvent(m_type, 1);
        }
        return;
    }
    if (name == "entryAnim") {
        // Must be set before beat 1, which calls PlayNativeAnim; step 4 starts the emitters and
        // adds no tween.
        m_nativeStep = 4;
        animations->ProcessEvent(m_type, 1);
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(
            KSLeaderboardManager::kCloseLeaderboardNotification);
    } else if (name == "blastAnim") {
        for (zobrin::KSIncrementerLabel* counter : m_counters) {
            if (counter->getName() != "RewardAmount") continue;
            counter->StartUpdate();
            // The amount is read here, when blastAnim has ended, so the count runs from 0 to the
            // value the static holds at this moment.
            counter->incrementer->UpdateTo(_rewardAmount, 60);
        }
        animations->ProcessEvent(m_type, 2);
    } else if (name == "exitAnim") {
        ClosePopUp();
    }
}

// A small state machine for the work the sequence files don't do. Rank-up goes from 0 to 1,
// alternates 1 and 2, then ends at 3; the weekly winner enters at 4. The tweens call it again on
// completion, so each step must set up its own successor.
void LBAnimations::LBAnimation::PlayNativeAnim() {
    engine::log("LBAnim::PlayNativeAnim : %d", m_nativeStep);
    switch (m_nativeStep) {
        case 0:
            // An opening wait: the tween moves nothing on screen, and its value becomes the next
            // step through NativeAnimUpdater.
            zobrin::Tweener::AddTween("None", 0, 1, 90, this,
                                      engine::callfunc_selector(&LBAnimation::PlayNativeAnim),
                                      engine::callfuncO_selector(&LBAnimation::NativeAnimUpdater), 0);
            break;
        case 1:
            // True just for the first zoom, because step 2 raises the count before step 1 comes
            // round again. It keeps starAnim, the emitters and the arrow loop from being started
            // repeatedly.
            if (m_zoomBeats == 0) {
                LBAnimations::GetInstance()->ProcessEvent(m_type, 2);
                // Starts from index 1: the first emitter created, RocketGlow, is held back for
                // step 3.
                for (size_t i = 1; i < m_emitters.size(); ++i) m_emitters[i]->setActive(true);
                m_emittersRunning = true;
                TriggerArrowAnim();
            }
            zobrin::Tweener::AddTween("None", 0, 0.15f, 5, this,
                                      engine::callfunc_selector(&LBAnimation::SurfacingZoomComplete),
                                      engine::callfuncO_selector(&LBAnimation::SurfacingZoomUpdate), 0);
            break;
        case 2:
            // Counts shrinks, not single tweens. SurfacingZoomComplete stops at 6, which gives six
            // grows and six shrinks, twelve tweens in all.
            ++m_zoomBeats;
            zobrin::Tweener::AddTween("None", 0, 0.15f, 5, this,
                                      engine::callfunc_selector(&LBAnimation::SurfacingZoomComplete),
                                      engine::callfuncO_selector(&LBAnimation::SurfacingZoomUpdate), 0);
            break;
        case 3:
            if (_currAnim) _currAnim->PlaySequence("exitAnim", false);
            if (!m_emitters.empty()) m_emitters[0]->setActive(true);
            break;
        case 4:
            m_emittersRunning = true;
            if (!m_emitters.empty()) m_emitters[0]->setActive(true);
            break;
        default:
            break;
    }
}

void LBAnimations::LBAnimation::NativeAnimUpdater(engine::Object* value) {
    // The cast drops the fraction: 0.99 still gives step 0, and only the value 1 gives step 1. The
    // tween's end value must therefore arrive before its completion callback.
    m_nativeStep = static_cast<int>(ValueOf(value));
}

void LBAnimations::LBAnimation::SurfacingZoomUpdate(engine::Object* value) {
    const float v = ValueOf(value);
    // Step 1 grows and step 2 shrinks, both measured from scale 1: at v = 0.15 the result is 1.15
    // or 0.85.
    const float scale = m_nativeStep == 1 ? 1 + v : 1 - v;
    for (const char* name : {"RankUp", "RankUpAnim"})
        if (zobrin::ZBRBasicObject* object = GetLayoutObjectByName(name)) object->SetScaleFromCenter(scale);
}

void LBAnimations::LBAnimation::SurfacingZoomComplete() {
    engine::log("LBAnim::Beat : %d", m_zoomBeats);
    zobrin::ZBRBasicObject* anim = GetLayoutObjectByName("RankUpAnim");
    // The count is 0 only after the very first grow, so the frame animation starts once, at that
    // point.
    if (m_zoomBeats == 0 && anim) anim->SetAnimated(true);
    if (m_zoomBeats > 5) {
        if (anim) anim->SetAnimated(false);
        // Reached after the sixth shrink; step 3 then plays exitAnim, whose end closes the popup.
        m_nativeStep = 3;
    } else {
        m_nativeStep = m_nativeStep == 1 ? 2 : 1;
    }
    PlayNativeAnim();
}

// One phase of the arrow loop. ArrowAnimComplete calls it again, so it needs a single start; a
// second one would run two loops over the same phase counter.
void LBAnimations::LBAnimation::TriggerArrowAnim() {
    zobrin::Tweener::AddTween("None", 0, 0.5f, 10, this,
                              engine::callfunc_selector(&LBAnimation::ArrowAnimComplete),
                              engine::callfuncO_selector(&LBAnimation::ArrowAnimUpdate), 0);
}

void LBAnimations::LBAnimation::SetArrowAlpha(const char* first, const char* second, float alpha) {
    // Arrows that are not in the layout are skipped, so a layout with fewer arrows still works.
    for (const char* name : {first, second})
        if (zobrin::ZBRBasicObject* arrow = GetLayoutObjectByName(name)) arrow->SetAlpha(alpha);
}

void LBAnimations::LBAnimation::ArrowAnimUpdate(engine::Object* value) {
    const float v = ValueOf(value);
    // Four phases fade pairs of arrows against each other. The lower left one is named just
    // "Arrow". With v = 0.25, phase 1 puts the top pair at 0 and the lower pair at 0.75; phase 2
    // then puts the middle pair at 1 and the lower pair at 0.25.
    switch (m_arrowPhase) {
        case 0:
            SetArrowAlpha("ArrowLeftMiddle", "ArrowRightMiddle", 0.5f - v);
            break;
        case 1:
            SetArrowAlpha("ArrowLeftTop", "ArrowRightTop", 0.5f - 2 * v);
            SetArrowAlpha("Arrow", "ArrowRightBottom", 0.5f + v);
            break;
        case 2:
            SetArrowAlpha("ArrowLeftMiddle", "ArrowRightMiddle", 0.5f + 2 * v);
            SetArrowAlpha("Arrow", "ArrowRightBottom", 0.5f - v);
            break;
        default:
            SetArrowAlpha("ArrowLeftMiddle", "ArrowRightMiddle", 0.5f - 2 * v);
            SetArrowAlpha("ArrowLeftTop", "ArrowRightTop", 0.5f + v);
            break;
    }
}

void LBAnimations::LBAnimation::ArrowAnimComplete() {
    // Wraps 3 back to 0, and must change before the next tween starts so that its updates use the
    // new phase.
    m_arrowPhase = (m_arrowPhase + 1) % 4;
    TriggerArrowAnim();
}

zobrin::ZBRParticleEmitter* LBAnimations::LBAnimation::AddEmitter(const std::string& name, float x, float y,
                                                                  bool layoutObject) {
    auto* emitter = new zobrin::ZBRParticleEmitter(engine::String::create(name));
    emitter->setName(name);
    emitter->SetPosition(x, y);
    // Emitters start switched off; PlayNativeAnim turns them on by their index in m_emitters, so
    // the order of AddEmitter calls decides which one lights when.
    emitter->setActive(false);
    // Registration makes the emitter findable by name among the layout objects; the winner's
    // Glitter does without it.
    if (layoutObject) AddLayoutObject(emitter);
    addDisplayChild(emitter);
    m_emitters.push_back(emitter);
    return emitter;
}

zobrin::ZBRDrawable* LBAnimations::LBAnimation::CreateCustomObject(engine::String* frameName,
                                                                   const zobrin::layoutData& entry,
                                                                   bool animated) {
    return m_type == LB_RANK_UP ? CreateRankUpObject(frameName, entry, animated)
                                : CreateWinnerObject(frameName, entry, animated);
}

zobrin::ZBRDrawable* LBAnimations::LBAnimation::CreateRankUpObject(engine::String* frameName,
                                                                   const zobrin::layoutData& entry,
                                                                   bool animated) {
    const std::string& name = entry.name;
    const std::string& type = entry.type;
    zobrin::ZBRBasicObject* object = nullptr;
    // The exact name is tested before the substring below. In the other order "Arrow" would look
    // for its own frame before it exists and would not be created.
    if (type == "Particle" || name == "Arrow") {
        object = zobrin::CreateObjectFromLayout<zobrin::ZBRBasicObject>(frameName, entry, animated);
    } else if (Contains(name, "Arrow")) {
        // The other arrows share the picture of "Arrow", so that entry must come first in the
        // layout; otherwise they are left out.
        const std::string frame = FrameOf(this, "Arrow");
        if (frame.empty()) return nullptr;
        object = zobrin::CreateObjectFromLayout<zobrin::ZBRBasicObject>(engine::String::create(frame), entry,
                                                                        false);
    } else if (type == "Animation") {
        if (name == "RankUpAnim") {
            object = zobrin::CreateObjectFromLayout<zobrin::ZBRBasicObject>(frameName, entry, animated);
        } else if (Contains(name, "FireworksAnim")) {
            const std::string frame = (frameName ? frameName->getString() : std::string()) + "Left";
            object = zobrin::CreateObjectFromLayout<zobrin::ZBRBasicObject>(engine::String::create(frame),
                                                                            entry, animated);
            // Added here because this branch returns early: the emitters must follow the rocket in
            // the display list, and the common add at the end would come too late.
            addDisplayChild(object);
            // First of the three on purpose: index 0 is the one kept for step 3, the next two
            // start with the first zoom.
            AddEmitter("RocketGlow", entry.x, entry.y, true);
            AddEmitter("RocketGlow1", entry.x, entry.y - 80, true);
            AddEmitter("RocketGlow2", entry.x, entry.y - 80, true);
            return object;
        } else {
            return nullptr;
        }
    } else if (name == "Badge" || name == "RankUp" || name == "RankUpStar") {
        object = zobrin::CreateObjectFromLayout<zobrin::ZBRBasicObject>(frameName, entry, animated);
    }
    if (object) addDisplayChild(object);
    return object;
}

zobrin::ZBRDrawable* LBAnimations::LBAnimation::CreateWinnerObject(engine::String* frameName,
                                                                   const zobrin::layoutData& entry,
                                                                   bool animated) {
    const std::string& name = entry.name;
    const std::string& type = entry.type;
    if (type == "Label") {
        if (!m_fonts) return nullptr;
        if (name == "RewardAmount") {
            auto* counter =
                m_fonts->CreateCustomLabel<zobrin::KSDigitIncrementerLabel>("0", frameName, entry);
            if (!counter) return nullptr;
            counter->incrementer->InitValues(0, 0, 1.0f);
            // Starts hidden and at 0; counting begins when blastAnim ends.
            counter->SetVisible(false);
            addDisplayChild(counter);
            m_counters.push_back(counter);
            return counter;
        }
        if (name == "RewardName") {
            auto* label = m_fonts->CreateCustomLabel<zobrin::KSBMFontLabel>("You", frameName, entry);
            if (label) addDisplayChild(label);
            return label;
        }
        return nullptr;
    }
    if (type != "Animation") return nullptr;
    zobrin::ZBRBasicObject* object = nullptr;
    // The badge and name plate have frames for ranks 1 to 3 only. Other ranks, including 0, leave
    // the frame unset.
    const bool rankShown = _rank >= 1 && _rank <= 3;
    if (name == "ExplositionAnimTopLeft" || name == "BadgetAnimTop" || name == "TitleGlowAnim" ||
        Contains(name, "Fireworks")) {
        object = zobrin::CreateObjectFromLayout<zobrin::ZBRBasicObject>(frameName, entry, animated);
    } else if (name == "ExplositionAnimBottomLeft" || name == "ExplositionAnimTopRight" ||
               name == "ExplositionAnimBottomRight") {
        const std::string frame = FrameOf(this, "ExplositionAnimTopLeft");
        if (frame.empty()) return nullptr;
        object = zobrin::CreateObjectFromLayout<zobrin::ZBRBasicObject>(engine::String::create(frame), entry,
                                                                        animated);
        // The two tests mirror the top-left picture into the other corners: bottom left flips
        // vertically, top right horizontally, and bottom right passes both tests and flips both
        // ways.
        if (name != "ExplositionAnimTopRight") object->SetFlipVertical(true);
        if (name != "ExplositionAnimBottomLeft") object->SetFlipHorizontal(true);
    } else if (name == "Badge") {
        object = zobrin::CreateObjectFromLayout<zobrin::ZBRBasicObject>(frameName, entry, animated);
        // The frames are stills, one for each rank, so playback is stopped before one is chosen:
        // rank 2 shows frame 1.
        object->SetAnimated(false);
        if (rankShown) object->SetFrame(static_cast<int>(_rank) - 1);
        addDisplayChild(object);
        // The only emitter of the weekly winner, hence index 0, which step 4 activates.
        AddEmitter("Glitter", entry.x, entry.y, false);
        AddPlayerPicture();
        return object;
    } else if (Contains(name, "BadgeAnim")) {
        // If BadgeAnimLeft already exists, this is its counterpart and is mirrored; the left one
        // must come first in the layout.
        const bool mirrored = GetLayoutObjectByName("BadgeAnimLeft") != nullptr;
        object = zobrin::CreateObjectFromLayout<zobrin::ZBRBasicObject>(frameName, entry, animated);
        if (mirrored) object->SetFlipHorizontal(true);
    } else if (name == "NameBase") {
        object = zobrin::CreateObjectFromLayout<zobrin::ZBRBasicObject>(frameName, entry, animated);
        object->SetAnimated(false);
        if (rankShown) object->SetFrame(static_cast<int>(_rank) - 1);
    }
    if (object) addDisplayChild(object);
    return object;
}

// Replaces the RankMask object with a loader for the player's profile picture, at the same place
// and size. It runs while the badge is created, so RankMask must stand before Badge in the layout,
// or nothing happens.
void LBAnimations::LBAnimation::AddPlayerPicture() {
    zobrin::ZBRBasicObject* mask = GetLayoutObjectByName("RankMask");
    if (!mask) return;
    // Taking the mask out hands its reference to this method. Each way out must pass it on, by
    // adding the mask again or by releasing it.
    removeDisplayChild(mask);
    KSUserDataManager* users = KSGame::GetUserDataManager();
    std::string id = users ? users->GetUserId() : std::string();
    // Ids containing "KS_" and empty ids get no picture, and the plain mask stays. An absent user
    // manager also ends here as an empty id, so users is not null below.
    if (id.find("KS_") != std::string::npos || id.empty()) {
        addDisplayChild(mask);  // the reference handed back by removeDisplayChild
        return;
    }
    id = zobrin::ZBRString::replaceString(id, users->getPreFix(), "");
    const std::string file = "Assets/" + id + "-hd.jpeg";
    // The player's own id names the file: only a plain name may.
    if (!zobrin::ServerPathCheck::IsPlainName(id + "-hd.jpeg")) {
        addDisplayChild(mask);
        return;
    }
    auto* loader = new zobrin::KSProfilePicLoader();
    zobrin::layoutData entry;
    // The loader takes over the mask's name, so later lookups of "RankMask" find the picture.
    entry.name = "RankMask";
    entry.type = mask->getType();
    entry.x = mask->GetCenterX();
    entry.y = mask->GetCenterY();
    entry.w = mask->GetWidth() * 2;
    entry.h = mask->GetHeight() * 2;
    // Must be read while the mask is still registered, since FrameOf finds it by name.
    const std::string frame = FrameOf(this, "RankMask");
    loader->InitFromLayout(engine::String::create(frame), entry, false);
    std::string token;
    loader->Init(zobrin::ZBRUtils::GetFacebookProfilePicURL(id, "square", 160, 160, token),
                 zobrin::ZBRFileSaverAdapter::GetFilePathInDocuments(file), true, "LBRewardScreenMask");
    // Unregistered before the release, so the layout's list doesn't keep a pointer to a freed
    // object, and before the loader is registered under the same name.
    RemoveLayoutObject(mask);
    mask->release();  // the reference removeDisplayChild handed back
    AddLayoutObject(loader);
    addDisplayChild(loader);
}

}  // namespace kestova
