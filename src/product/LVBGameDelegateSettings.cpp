// What the settings popup, the support link and the quest manager ask of the
// product: the help desk with the player's metadata and tags, the switches
// passed on to the running bingo game, the like-us and rate-us pages, the
// popup's close report, the background-music fade and the quest save.
#include "analytics/KestovaAnalyticsManager.h"
#include "audio/AudioEngine.h"
#include "casino/KSCasinoManager.h"
#include "framework/core/BoxedNumber.h"
#include "framework/core/ZBRNumberConversion.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/display/TweenObject.h"
#include "framework/display/Tweener.h"
#include "game/data/KSGameDataManager.h"
#include "game/data/MobileDefaultsVO.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserData.h"
#include "game/user/KSUserDataManager.h"
#include "game/user/LVBUserData.h"
#include "platform/KSGenericUtils.h"
#include "product/LVBGameDelegate.h"
#include "support/helpdesk/HelpShiftHSTagsVO.h"
#include "support/helpdesk/HelpShiftManager.h"
#include "support/helpdesk/HelpShiftTagsVO.h"
#include "webgames/service/FennicManager.h"

#include <string>

namespace lvb {

namespace {

// Builds support requests from the player's record, passes sound switches to the web game and runs
// the music fade. Both support entries go through one method, which gathers the tags first because
// the purchase count in them also decides an argument of the FAQ call. A fade is a small cycle:
// FadeBGM stores the target and starts a tween, UpdateFading applies each step, and FadingComplete
// sets the final volume and may start a queued track with a second fade. Where the user-data
// manager or the record is absent, zeros or empty strings are used instead.
constexpr int kGuiTarget = 3;
// Used for the fade-in after a track change: from 0 to 1.0 over 30 frames.
constexpr float kNextMusicVolume = 1.0f;
constexpr int kNextMusicFadeFrames = 30;
constexpr const char* kWebGameKey = "BINGO";

// Reads the stored setting at the moment of the call, not m_musicOn, so a switch changed during a
// fade is seen when the fade ends.
bool MusicSwitchOn() {
    return zobrin::ZBRUserDefaults::standardUserDefaults()->getBool("AudioMusic", true);
}

std::string PrefixedUserId() {
    kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager();
    return users ? users->GetUserIdWithPrefix() : std::string();
}

void TrackGui(const std::string& screen, const std::string& element, const std::string& action) {
    kestova::KSCasinoManager* casino = kestova::KSCasinoManager::GetInstance();
    kestova::KestovaAnalyticsManager::GetInstance()->TrackGUI(
        screen, element, action, std::to_string(casino->GetPrimaryCurrency()),
        std::to_string(casino->GetXP()), std::to_string(casino->GetSecondaryCurrency()), kGuiTarget, "", "");
}

// A time the record keeps as text; 0 when it has none.
long long RecordTime(const char* key) {
    // Each step accepts null from the one before, and a value that is not a string object also
    // ends as 0. The text "1500" comes back as the number 1500.
    kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager();
    kestova::KSUserData* record = users ? users->getKSUserObject() : nullptr;
    engine::Dictionary* parameters = record ? record->getParameters() : nullptr;
    auto* text = parameters ? dynamic_cast<engine::String*>(parameters->objectForKey(key)) : nullptr;
    if (!text || text->getString().empty()) return 0;
    return zobrin::StringToNumber<long long>(text->getString());
}

}  // namespace

void LVBGameDelegate::ShowPlayerSupport() {
    OpenHelpShift("settings");
}

void LVBGameDelegate::HandleSupportLinkAction() {
    OpenHelpShift("loading_screen");
}

// The purchase count comes from the product's own record and is 0 without one; level, experience
// and coins come from the casino manager, and the two times from the text fields of the general
// record.
kestova::HelpShiftTagsVO* LVBGameDelegate::MakeHelpShiftTags() {
    auto* tags = new kestova::HelpShiftTagsVO();
    LVBUserData* record = kestova::KSGame::GetCustomeUserData<LVBUserData>();
    tags->numberOfPurchases = record ? record->GetMonetizationCount() : 0;
    kestova::KSCasinoManager* casino = kestova::KSCasinoManager::GetInstance();
    tags->level = casino->GetCurrentLevel();
    tags->xp = casino->GetXP();
    tags->coins = casino->GetPrimaryCurrency();
    tags->lastLogin = RecordTime("lastLogin");
    tags->joiningDate = RecordTime("joiningDate");
    return tags;
}

// The last argument is true from the first purchase on: a count of 0 gives false, 1 gives true.
void LVBGameDelegate::OpenHelpShift(const std::string& entryPoint) {
    kestova::HelpShiftTagsVO* tags = MakeHelpShiftTags();
    kestova::HelpShiftManager::GetInstance()->ShowFAQ(tags, GetUserHSTag(), entryPoint,
                                                      tags->numberOfPurchases >= 1);
}

kestova::HelpShiftHSTagsVO* LVBGameDelegate::GetUserHSTag() {
    auto* flags = new kestova::HelpShiftHSTagsVO();
    flags->vipTier = 0;
    LVBUserData* record = kestova::KSGame::GetCustomeUserData<LVBUserData>();
    kestova::MobileDefaultsVO* defaults = kestova::MobileDefaultsVO::GetFirstRow();
    // Without the defaults there is nothing to measure the player against.
    if (!defaults) return flags;
    // A player without a record is measured as 0, which still meets a threshold of 0 or less.
    const float factor = record ? record->GetMonetizationFactor() : 0;
    // The higher class is tested first because its players normally pass the lower test too. With
    // thresholds of 100 and 10, a factor of 100 sets both flags, 50 sets only isMonetizer and 5
    // sets neither.
    if (factor >= defaults->whaleMonetizationFactor) {
        flags->isMonetizer = true;
        flags->isWhale = true;
    } else if (factor >= defaults->spender) {
        flags->isMonetizer = true;
    }
    return flags;
}

void LVBGameDelegate::VolumeUpdated(bool music, bool effects) {
    // The web game gets all the switches in one message, so the voice callout, which this call
    // does not change, is read from the hub and sent along.
    fennics::FennicManager::PostVolumeUpdateToKSMachinesWithCallout(
        music, effects, kestova::KSGame::GetInstance()->getStatusVoiceCallout(), PrefixedUserId(),
        kWebGameKey);
    if (music != m_musicOn)
        m_musicOn = music;
    else if (effects != m_effectsOn)
        m_effectsOn = effects;
}

// Only the voice callout is handled; other features are ignored. Its new state is taken from the
// argument, while music and effects come from the hub.
void LVBGameDelegate::FeatureStateChanged(const std::string& name, bool on) {
    if (name != "StatusVoiceCallout") return;
    kestova::KSGame* hub = kestova::KSGame::GetInstance();
    fennics::FennicManager::PostVolumeUpdateToKSMachinesWithCallout(
        hub->getStatusMusic(), hub->getStatusEffects(), on, PrefixedUserId(), kWebGameKey);
}

void LVBGameDelegate::CloseButtonClicked() {
    TrackGui("hud", "settings", "close");
}

// Opens nothing when the defaults have no first row, since the page address comes from there.
void LVBGameDelegate::LikeUsTapped() {
    if (kestova::MobileDefaultsVO* defaults = kestova::MobileDefaultsVO::GetFirstRow())
        kestova::KSGenericUtils::GetInstance()->OpenURL(defaults->fbPageURL);
}

void LVBGameDelegate::RateUsTapped() {
    TrackGui("rate_us", "click", "");
    engine::Dictionary* config = kestova::KSGameDataManager::GetInstance()->getGameConfig();
    // A missing configuration, a missing entry or one that is not a string all lead to an empty
    // address; the rating request is made in each case.
    auto* url = config ? dynamic_cast<engine::String*>(config->objectForKey("rateFeedbackURL")) : nullptr;
    kestova::KSGenericUtils::GetInstance()->ShowInAppRating(url ? url->getString() : std::string());
}

// The objective itself is not looked at: any count change saves whatever the manager holds as
// modified.
void LVBGameDelegate::KSQuestObjectiveCountUpdate(kestova::KSObjective*) {
    if (kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager())
        users->SaveModifiedUserData();
}

void LVBGameDelegate::FadeBGM(float volume, int frames) {
    // Kept for FadingComplete, which sets the volume from it again when the tween ends, whatever
    // the steps did.
    m_musicFadeTarget = volume;
    m_musicFadeInProgress = true;
    // With the music switched off the volume must not follow the fade.
    engine::SEL_CallFuncO step =
        MusicSwitchOn() ? engine::callfuncO_selector(&LVBGameDelegate::UpdateFading) : nullptr;
    // The fade starts from the volume in force now, so a caller that wants another start must set
    // it first. The completion callback is passed even when there is no step callback, so a queued
    // track is still started with the music off.
    zobrin::Tweener::AddTween(zobrin::kTweenEaseNone,
                              engine::AudioEngine::getInstance().getBackgroundMusicVolume(), volume, frames,
                              this, engine::callfunc_selector(&LVBGameDelegate::FadingComplete), step, 0);
}

// The tween hands its value over as a boxed double; any other object is ignored and the volume
// stays as it is.
void LVBGameDelegate::UpdateFading(engine::Object* value) {
    if (auto* number = dynamic_cast<zobrin::BoxedNumber<double>*>(value))
        engine::AudioEngine::getInstance().setBackgroundMusicVolume(static_cast<float>(number->getValue()));
}

void LVBGameDelegate::FadingComplete() {
    m_musicFadeInProgress = false;
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    // Asked again rather than remembered from FadeBGM, because the player may have turned the
    // switch since; off means volume 0 whatever the target.
    const bool musicOn = MusicSwitchOn();
    audio.setBackgroundMusicVolume(musicOn ? m_musicFadeTarget : 0.0f);
    if (m_nextMusicFile.empty()) return;
    // The name is copied and the member cleared before the second fade begins. That fade ends in
    // this method too, and the empty member is what stops it from starting the track again.
    const std::string next = m_nextMusicFile;
    m_nextMusicFile.clear();
    audio.playBackgroundMusic(next, true);
    // With the switch off the new track plays at the volume 0 set above and gets no fade-in.
    if (!musicOn) return;
    // FadeBGM reads its starting point from the current volume; without this line the fade would
    // start from the old target instead of silence.
    audio.setBackgroundMusicVolume(0.0f);
    FadeBGM(kNextMusicVolume, kNextMusicFadeFrames);
}

}  // namespace lvb
