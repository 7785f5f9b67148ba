/*
 * Turns the profile layout into labels, a picture and a level meter filled with the player's
 * current values. CreateCustomObject sorts the entries by type and name and passes the labels to
 * AddLabel, which picks a text and a style by the entry's name and then builds one label from
 * them. A missing record or statistics dictionary shows as zeros and the name "Guest". The guest
 * test decides both the shown name and whether a picture is loaded from the network.
 */
#include "bingo/inventory/StatsWidgetView.h"

#include "account/KSFacebookAdapter.h"
#include "engine/Dictionary.h"
#include "engine/Log.h"
#include "engine/String.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRUtils.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/display/ZBRLayouter.h"
#include "framework/ui/controls/KSMeterObject.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "framework/ui/text/ZBRBMFontLabel.h"
#include "game/data/KSLevelManager.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "game/user/LVBUserData.h"
#include "lobby/ProfilePictureCache.h"
#include "net/assets/KSProfilePicLoader.h"

#include <cstdlib>
#include <string>

namespace whitelabel {

namespace {

constexpr int kLeft = 0;
constexpr int kCentred = 1;

// One look for a label: alignment, scale about the centre and a grey level used for red, green and
// blue alike. Balances are centred and black; statistics and notes are left-aligned and white.
struct LabelStyle {
    int alignment;
    float scale;
    float grey;  // 0 black, 1 white; always opaque
};

constexpr LabelStyle kBalance{kCentred, 0.4f, 0.0f};
constexpr LabelStyle kStat{kLeft, 0.5f, 1.0f};
constexpr LabelStyle kNote{kLeft, 0.4f, 1.0f};

std::string UserId() {
    return kestova::KSUserDataManager::GetInstance()->GetUserId();
}

// A "bingoStats" member; 0 when the dictionary or the member is absent.
int64_t Stat(engine::Dictionary* stats, const char* key) {
    // Statistics are stored as text, so a member of another type counts as absent. Text that does
    // not start with a number also reads as 0.
    auto* text = stats ? dynamic_cast<engine::String*>(stats->objectForKey(key)) : nullptr;
    return text ? std::atoll(text->getCString()) : 0;
}

std::string WithCommas(int64_t value) {
    return zobrin::ZBRUtils::FormatWithCommas(std::to_string(value));
}

// The template lets two label classes share the same steps. The text is set first, so the scaling
// works on a label that already has its content.
template <class Label>
void Style(Label* label, const std::string& text, const LabelStyle& style) {
    label->InitWithString(text, StatsWidgetView::kLabelFont, style.alignment);
    label->SetScaleFromCenter(style.scale);
    label->SetColor(style.grey, style.grey, style.grey, 1.0f);
}

// This label keeps its text centred until it is aligned.
void Style(zobrin::ZBRBMFontLabel* label, const std::string& text, const LabelStyle& style) {
    // The explicit template argument is essential. A plain Style call with this label type would
    // choose this very overload and recurse without end.
    Style<zobrin::ZBRBMFontLabel>(label, text, style);
    label->SetAlignment(style.alignment);
}

}  // namespace

// Both conditions must hold. An open Facebook session is never a guest, even with "KS_" in the id,
// and an id without "KS_" is not a guest even when no session is open. The text may stand anywhere
// in the id, not just at its start.
bool StatsWidgetView::IsGuest() {
    return !kestova::KSFacebookAdapter::GetInstance()->IsLoggedIn() &&
           UserId().find("KS_") != std::string::npos;
}

zobrin::ZBRDrawable* StatsWidgetView::CreateCustomObject(engine::String* frameName,
                                                         const zobrin::layoutData& entry, bool animated) {
    // These tests are separate and not a chain: a label entry goes on to the name and type tests
    // below after its label has been added.
    if (entry.type == "Label") AddLabel(frameName, entry, animated);
    if (entry.name == "ProfileImage") {
        zobrin::ZBRBasicObject* picture = nullptr;
        if (IsGuest()) {
            picture = zobrin::CreateObjectFromLayout<zobrin::ZBRBasicObject>(frameName, entry, animated);
        } else {
            // Players who are not guests get a loader in place of the plain sprite, built from the
            // same layout entry. It is given the remote picture's address and the player's own
            // cache path.
            auto* loader =
                zobrin::CreateObjectFromLayout<zobrin::KSProfilePicLoader>(frameName, entry, animated);
            std::string token;
            // The cache file is only named for a plain id; the loader refuses any other.
            loader->Init(zobrin::ZBRUtils::GetFacebookProfilePicURL(UserId(), "square", 50, 50, token),
                         kestova::ProfilePictureCache::PathForUser(UserId()), true, "");
            picture = loader;
        }
        addDisplayChild(picture);  // the display list takes the reference
        return picture;
    }
    if (entry.type == "LevelProgression") {
        auto* meter = zobrin::CreateObjectFromLayout<zobrin::KSMeterObject>(frameName, entry, animated);
        meter->SetMeterTo(kestova::KSLevelManager::GetInstance()->GetLevelBarProgress());
        meter->setMeterType(zobrin::kMeterSlideLeftToRight);
        addDisplayChild(meter);
    }
    return nullptr;
}

void StatsWidgetView::AddLabel(engine::String* frameName, const zobrin::layoutData& entry, bool animated) {
    // Both pointers may be null. The balances below then fall back to 0, and Stat accepts a null
    // dictionary by itself.
    auto* record = kestova::KSGame::GetCustomeUserData<lvb::LVBUserData>();
    engine::Dictionary* stats = record ? record->GetBingoStats() : nullptr;
    const std::string& name = entry.name;
    if (name == "PlayerName") {
        // The name is handled apart from the rest because it uses another label class, hence the
        // early return.
        auto* label = zobrin::CreateObjectFromLayout<zobrin::KSBMFontLabel>(frameName, entry, animated);
        // The condition groups as (guest or no record), so GetFirstName is reached only with a
        // record present.
        Style(label, IsGuest() || !record ? std::string("Guest") : record->GetFirstName(), kStat);
        addDisplayChild(label);
        return;
    }
    std::string text;
    LabelStyle style = kStat;
    if (name == "CoinLabel") {
        text = zobrin::ZBRUtils::FormatNumber(record ? record->GetPrimaryCurrency() : 0, 2, 6);
        style = kBalance;
    } else if (name == "LevelTxt") {
        text = WithCommas(kestova::KSLevelManager::GetInstance()->GetCurrentLevel());
        style = kBalance;
    } else if (name == "EnergyLabel") {
        text = zobrin::ZBRUtils::FormatNumber(record ? record->GetSecondaryCurrency() : 0, 2, 6);
        style = kBalance;
    } else if (name == "PowerupLabel") {
        text = WithCommas(record ? record->GetUserPowerUpCount() : 0);
        style = kBalance;
    } else if (name == "TotalCardsCount") {
        text = std::to_string(Stat(stats, "total_bingos_won"));
    } else if (name == "TotalRoundsPlayed") {
        engine::log("BingoStats: %s", zobrin::ZBRJSONParser::GetJsonString(stats).c_str());
        text = std::to_string(Stat(stats, "total_rounds_played"));
    } else if (name == "HighScore") {
        text = zobrin::ZBRUtils::FormatNumberWithSigns(Stat(stats, "highest_score"), 3);
    } else if (name == "HighestTournamentRank") {
        text = zobrin::ZBRUtils::FormatNumberWithSigns(record ? record->GetWeeklyHighestRank() : 0, 3);
    } else if (name == "Achievements") {
        text = "Coming Soon";
        style = kNote;
    } else {
        // Leaving before the label is created means an unknown name adds nothing to the display. A
        // new label therefore needs a branch above, not just a layout entry.
        return;
    }
    // Shared ending for the branches above, which only choose text and style. A branch that sets
    // no style gets the statistics look.
    auto* label = zobrin::CreateObjectFromLayout<zobrin::ZBRBMFontLabel>(frameName, entry, animated);
    Style(label, text, style);
    addDisplayChild(label);
}

}  // namespace whitelabel
