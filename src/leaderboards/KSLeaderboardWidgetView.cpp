/*
 * Runs the board screen: podium, countdown and the scroller of row tiles. The constructor prepares
 * the picture folder, the remaining time and the badge sheet, which the layout entries then rely
 * on. CreateCustomObject builds the podium from the model's first rows and sets the scroller and
 * its shadow aside. ConfigureScroller needs both the model and that scroller; it makes the tiles,
 * hands the shadow to the player's tile and records the player's new rank. From then on
 * OnViewUpdate refreshes the countdown.
 */
#include "leaderboards/KSLeaderboardWidgetView.h"

#include "account/KSFacebookAdapter.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "audio/AudioEngine.h"
#include "casino/KSCasinoManager.h"
#include "engine/Log.h"
#include "framework/core/KSTimeUtils.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRNumberConversion.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/core/ZBRUtils.h"
#include "framework/display/Tweener.h"
#include "framework/display/ZBRLayouter.h"
#include "framework/display/ZBRSpriteFrameCache.h"
#include "framework/display/ZBRTextureCache.h"
#include "framework/ui/controls/KSTileScroller.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameDelegate.h"
#include "game/user/KSUserDataManager.h"
#include "leaderboards/KSLeaderboardManager.h"
#include "leaderboards/KSLeaderboardTileModel.h"
#include "leaderboards/KSLeaderboardTileView.h"
#include "leaderboards/KSLeaderboardWidgetModel.h"
#include "leaderboards/LeaderboardPicture.h"
#include "net/assets/KSProfilePicLoader.h"

#include <cctype>
#include <cstdio>

namespace kestova {

namespace {

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

KSLeaderboardManager* Boards() {
    return KSGame::GetLeaderboardManager();
}

// The number after the prefix in a podium entry's name ("Player2" -> 2); 0
// when there is none.
int NumberAfter(const std::string& name, const std::string& prefix) {
    const size_t at = name.find(prefix);
    if (at == std::string::npos) return 0;
    // Reading stops at the first character that is not a digit, so "RewardAmount3Text" gives 3.
    size_t i = at + prefix.size();
    int number = 0;
    // The limit is tested before each step, so the number can reach 999999 at most and never
    // overflows an int.
    while (i < name.size() && std::isdigit(static_cast<unsigned char>(name[i])) && number < 100000)
        number = number * 10 + (name[i++] - '0');
    return number;
}

std::string Capitalised(std::string text) {
    if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

std::string Shortened(const std::string& text) {
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        // Reached only when an eleventh character begins: "Maximiliano" becomes "Maximilian...",
        // while a name of ten characters stays whole.
        if (characters == 10) return text.substr(0, i) + "...";
        ++characters;
    }
    return text;
}

}  // namespace

KSLeaderboardWidgetView::KSLeaderboardWidgetView(const std::string& id) : KSWidgetView(id) {
    // Comes first because it also gives the manager the folder name that every tile copies when it
    // is constructed.
    MaintainPictureFolder();
    if (KSLeaderboardManager* boards = Boards()) m_remainingTime = boards->getLeaderboardRemainingTime();
    // The "RankAnim" badges play from this sheet, so it is loaded before the layout is built.
    // OnViewUnload unloads the texture again.
    zobrin::ZBRTextureCache::LoadTexture(kBadgeSheet, false, "png", false);
    zobrin::ZBRSpriteFrameCache::LoadSpriteFramesFromFile(kBadgeSheet, false);
    if (KSLeaderboardManager* boards = Boards()) boards->setShowRankUpAnimation(false);
}

KSLeaderboardWidgetView::~KSLeaderboardWidgetView() {
    // The shadow is in no display list until the player's tile takes it. If no row was the
    // player's, this view still holds it and must release it.
    if (m_shadow && !m_shadowHandedOver) m_shadow->release();
}

// Keeps one picture folder per leaderboard period, named after the period's end time. With "1000"
// stored and an end time of 2000, folder 1000 is deleted, then 2000 is created and its name is
// saved for the next run.
void KSLeaderboardWidgetView::MaintainPictureFolder() {
    using zobrin::ZBRFileSaverAdapter;
    const std::string root = ZBRFileSaverAdapter::GetFilePathInDocuments(LeaderboardPicture::kRootFolder);
    if (!ZBRFileSaverAdapter::FileExistAtPath(root)) {
        engine::log("Creating %s folder!", root.c_str());
        ZBRFileSaverAdapter::CreateFolderInPath(root);
    }
    const std::string oldAssets = ZBRFileSaverAdapter::GetFilePathInDocuments("Assets/Leaderboard");
    if (ZBRFileSaverAdapter::FileExistAtPath(oldAssets)) ZBRFileSaverAdapter::RemoveAllFiles(oldAssets, true);

    KSLeaderboardManager* boards = Boards();
    const std::string end = std::to_string(boards ? boards->getLeaderboardEndTime() : 0);
    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    // The current period is the fallback value, so on a first run the stored name equals it and
    // nothing is deleted.
    const std::string stored = settings->getString(kPicFolderKey, end);
    if (boards) boards->setPicFolderName(stored);
    m_picFolder = stored;
    // The stored name comes from the settings file: only a period's number
    // names a folder that may be deleted.
    if (stored != end && LeaderboardPicture::IsDigits(stored)) {
        const std::string previous =
            ZBRFileSaverAdapter::GetFilePathInDocuments(LeaderboardPicture::kRootFolder + stored);
        if (ZBRFileSaverAdapter::FileExistAtPath(previous))
            ZBRFileSaverAdapter::RemoveAllFiles(previous, true);
    }
    const std::string current = root + end;
    if (!ZBRFileSaverAdapter::FileExistAtPath(current)) {
        engine::log("Creating %s folder!", current.c_str());
        ZBRFileSaverAdapter::CreateFolderInPath(current);
        // The setting is written only together with a newly created folder; the manager and this
        // view take the new name at the same moment, so tiles and podium use the same folder.
        settings->setString(end, kPicFolderKey);
        if (boards) boards->setPicFolderName(end);
        m_picFolder = end;
    }
    settings->synchronize();
}

// Numbers count from 1 in list order, so 1 is the first podium row. Null covers a missing model,
// the 0 that NumberAfter gives for a name without a number, and boards with fewer rows.
KSLeaderboardDataVO* KSLeaderboardWidgetView::RowAt(int number) const {
    auto* model = GetModel<KSLeaderboardWidgetModel>();
    if (!model || number < 1) return nullptr;
    std::vector<KSLeaderboardDataVO*> rows = model->GetData();
    return static_cast<size_t>(number) <= rows.size() ? rows[number - 1] : nullptr;
}

bool KSLeaderboardWidgetView::IsOwnRow(const KSLeaderboardDataVO* row) const {
    KSUserDataManager* users = KSGame::GetUserDataManager();
    return row && users && row->userId == users->GetUserIdWithPrefix();
}

// The prefix is removed before the first letter is raised, so without a first name the id
// "blob_maria" shows as "Maria". The capital is made byte by byte, and the cut to ten characters
// comes last.
std::string KSLeaderboardWidgetView::PodiumName(const KSLeaderboardDataVO& row, bool own) {
    if (own) return "You";
    std::string name =
        row.firstName.empty() ? zobrin::ZBRString::replaceString(row.userId, "blob_", "") : row.firstName;
    return Shortened(Capitalised(name));
}

// Does nothing for an object that is not a picture loader or for an empty podium place. The
// player's own picture follows the current login, as in the row tiles, so both show the same one.
void KSLeaderboardWidgetView::SetPodiumPicture(zobrin::ZBRBasicObject* object,
                                               const KSLeaderboardDataVO* row) {
    auto* loader = dynamic_cast<zobrin::KSProfilePicLoader*>(object);
    if (!loader || !row) return;
    KSUserDataManager* users = KSGame::GetUserDataManager();
    std::string raw = row->fbId;
    if (IsOwnRow(row)) {
        KSFacebookAdapter* facebook = KSFacebookAdapter::GetInstance();
        raw = facebook && facebook->IsLoggedIn() && users ? users->GetUserId() : std::string();
    }
    const std::string id = LeaderboardPicture::PictureId(raw, users ? users->getPreFix() : std::string());
    const std::string path = LeaderboardPicture::PicturePath(m_picFolder, id);
    if (!path.empty()) loader->Init(LeaderboardPicture::PictureURL(id), path, true, "LeaderboardProfileMask");
}

// Objects for the display list are added and returned. The scroller and the shadow give null
// instead, because this view keeps them itself and places them by other means.
zobrin::ZBRDrawable* KSLeaderboardWidgetView::CreateCustomObject(engine::String* frameName,
                                                                 const zobrin::layoutData& entry,
                                                                 bool animated) {
    const std::string& name = entry.name;
    const std::string& type = entry.type;
    if (type == "Player") {
        auto* loader = zobrin::CreateObjectFromLayout<zobrin::KSProfilePicLoader>(frameName, entry, animated);
        // "ProfilePic2" takes the second row; without such a row the loader is added with no
        // picture requested.
        if (Contains(name, "ProfilePic")) SetPodiumPicture(loader, RowAt(NumberAfter(name, "ProfilePic")));
        addDisplayChild(loader);
        return loader;
    }
    if (type == "Label") {
        auto* label = LoadLabelFromConfig<zobrin::KSBMFontLabel>("", frameName, entry);
        if (!label) return nullptr;
        if (Contains(name, "Player")) {
            if (KSLeaderboardDataVO* row = RowAt(NumberAfter(name, "Player")))
                label->SetText(PodiumName(*row, IsOwnRow(row)));
        } else if (Contains(name, "RewardAmount")) {
            if (KSLeaderboardDataVO* row = RowAt(NumberAfter(name, "RewardAmount")))
                label->SetText(zobrin::ZBRUtils::FormatNumberWithComma(row->reward));
        } else if (Contains(name, "TournamentEnds")) {
            label->SetText(KSTimeUtils::FormatTimeToHMS(m_remainingTime));
            // Kept so that OnViewUpdate can rewrite the text while the time runs down.
            m_timerLabel = label;
        }
        addDisplayChild(label);
        return label;
    }
    if (type == "Rect" && name == "ScrollHolder") {
        m_scroller = new zobrin::KSTileScroller(GetWidgetId() + "Scroller", zobrin::kTileScrollerVertical);
        m_scroller->InitWithLayoutData(entry);
        m_scroller->LoadLayout("LeaderboardScroller_layout_widget", 1);
        AddWidget(m_scroller);
        AddToInteractiveList(m_scroller);
        // Stays hidden while it is empty; ConfigureScroller shows it once the tiles are in.
        m_scroller->SetVisibility(false);
        return nullptr;
    }
    if (type == "RankAnim") {
        // The badge is made by hand, not from the layout, so its position, name and type have to
        // be copied from the entry. StartAnimation later looks it up by that name.
        auto* badge = new zobrin::ZBRBasicObject();
        char animation[128];
        std::snprintf(animation, sizeof animation, "%s/%s", kBadgeSheet, "BadgeAnimLeft");
        // Playing the animation and stopping it at once selects its frames but leaves the badge
        // still until StartAnimation turns it on.
        badge->PlayAnimationWithName(animation, 0.5f, 0);
        badge->SetAnimated(false);
        if (engine::String* texture = badge->GetTextureName())
            badge->SetTexture(zobrin::ZBRTextureCache::GetTextureWithName(texture));
        // Both sides use the left-hand animation; the right one is its mirror image.
        if (Contains(name, "Right")) badge->SetFlipHorizontal(true);
        badge->SetCenter(entry.x, entry.y);
        badge->setName(name);
        badge->setType(type);
        // The place is read from the digit in the name: first place gets the largest badge, and a
        // name with neither 1 nor 2 gets the third size.
        badge->SetScaleFromCenter(Contains(name, "1") ? 0.5f : Contains(name, "2") ? 0.4f : 0.38f);
        addDisplayChild(badge);
        return badge;
    }
    if (type == "RankFrame") {
        auto* frame = zobrin::CreateObjectFromLayout<zobrin::ZBRBasicObject>(frameName, entry, animated);
        if (Contains(name, "2"))
            frame->SetScaleFromCenter(0.83f);
        else if (Contains(name, "3"))
            frame->SetScaleFromCenter(0.76f);
        addDisplayChild(frame);
        return frame;
    }
    if (type == "ScrollShadow" && Contains(name, "ScrollShadow")) {
        // A second shadow entry replaces the first, which is released here unless a tile has
        // already taken it over.
        if (m_shadow && !m_shadowHandedOver) m_shadow->release();
        m_shadow = zobrin::CreateObjectFromLayout<zobrin::ZBRBasicObject>(frameName, entry, animated);
        m_shadowHandedOver = false;
        // An entry with w 400, h 40 and y 80 puts the centre at (100, 75); the entry's own x is
        // not used.
        m_shadow->SetCenter(entry.w / 4, entry.y - entry.h / 8);
        return nullptr;
    }
    if (type == "Animation") {
        auto* object = zobrin::CreateObjectFromLayout<zobrin::ZBRBasicObject>(frameName, entry, animated);
        addDisplayChild(object);
        return object;
    }
    return nullptr;
}

// Leaves at once without a model or scroller, so it has to run after the layout has created the
// scroller. In that case the rank-up trigger stays set for a later call.
void KSLeaderboardWidgetView::ConfigureScroller() {
    auto* model = GetModel<KSLeaderboardWidgetModel>();
    KSLeaderboardManager* boards = Boards();
    if (!model || !m_scroller) return;
    std::vector<KSLeaderboardDataVO*> rows = model->GetData();
    // The tiles get only a plain pointer to this font manager, so it is held in a member and
    // outlives this function.
    m_tileFonts = std::make_unique<zobrin::PlatformFontAssetManager>();
    m_tileFonts->LoadFontConfigFile(GetFontConfigFileName(), "");
    const int userRank = boards ? zobrin::StringToNumber<int>(boards->getUserRank()) : 0;
    int index = 1;
    for (KSLeaderboardDataVO* row : rows) {
        auto* tile = new KSLeaderboardTileView(
            "LeaderboardTileWidgetView" + zobrin::NumberToString<int>(index, 5), "A");
        const bool own = IsOwnRow(row);
        // The player's row shows the rank the manager reports, the others their place in the list:
        // appended as row 11 with rank 57, it shows 57. This must happen before the tile is
        // initialised, since the tile copies the rank when it creates its "Rank" label.
        row->rank = own ? userRank : index;
        ++index;
        tile->SetPlatformFontAssetManager(m_tileFonts.get());
        auto* tileModel = new KSLeaderboardTileModel(row);
        tileModel->AddLayout(own ? "LeaderboardUserItem_layout_widget" : "LeaderboardItem_layout_widget", 1);
        tile->LazyInitWithModel(tileModel);
        if (!own) {
            // A tile the scroller refuses (a layout without its tile type) has no owner.
            if (!m_scroller->AddTileToscroller(tile, false, nullptr)) tile->Destroy();
            continue;
        }
        // Only the first own tile gets the shadow. The tile's display list owns it from here on,
        // and the flag stops this view from releasing it a second time.
        if (m_shadow && !m_shadowHandedOver) {
            tile->addDisplayChild(m_shadow);
            tile->SetPinnedEdgeObject(m_shadow);
            m_shadowHandedOver = true;
        }
        if (!m_scroller->AddTileToscroller(tile, true, nullptr)) tile->Destroy();

        if (!boards) continue;
        KSUserLeaderboardData* previous = boards->GetPrevLeaderboardData();
        // Copied before the stored record is overwritten below, so the tracking call can report
        // the old rank next to the new one.
        const int oldRank = previous->rank;
        const bool triggered = boards->getRankUpTriggered();
        if (triggered) {
            KSCasinoManager* casino = KSCasinoManager::GetInstance();
            KSGameDelegate* game = KSGame::GetKSGameDelegate();
            KestovaAnalyticsManager::GetInstance()->TrackGUI(
                "leaderboard", "rankup_popup",
                "open_from_" + (game ? game->getActiveScreenName() : std::string()),
                std::to_string(casino->GetPrimaryCurrency()), std::to_string(casino->GetXP()),
                std::to_string(casino->GetSecondaryCurrency()), 1, std::to_string(userRank),
                std::to_string(oldRank));
        }
        // Only the badges of the player's own podium place start moving, together with the sound.
        if (userRank >= 1 && userRank <= 3) {
            StartAnimation(false, userRank);
            engine::AudioEngine::getInstance().playEffect("Top.mp3", false);
        }
        // The stored record is left alone only when a rank was known, it has not changed and no
        // rank-up was triggered. Old and new rank 5 keep the old score; an old rank of 0 or a move
        // from 5 to 3 writes both rank and score.
        if (!(oldRank != 0 && oldRank == userRank && !triggered)) {
            previous->rank = userRank;
            previous->score = row->coins;
        }
    }
    m_scroller->SetVisibility(true);
    // Cleared after the loop, so one trigger is tracked by a single pass.
    if (boards) boards->setRankUpTriggered(false);
}

// Rank 2 looks for "RankAnim2Left" and "RankAnim2Right"; a badge the layout does not have is
// skipped.
void KSLeaderboardWidgetView::StartAnimation(bool, int rank) {
    for (const char* side : {"Left", "Right"}) {
        const std::string name = "RankAnim" + std::to_string(rank) + side;
        if (auto* badge = GetLayoutObjectByName<zobrin::ZBRBasicObject>(name)) badge->SetAnimated(true);
    }
}

void KSLeaderboardWidgetView::AnimCompleteHandle() {
    if (m_scroller) m_scroller->SetVisibility(true);
}

void KSLeaderboardWidgetView::OnViewUnload() {
    // Tweens registered for this view are dropped so that none keeps running on a view that has
    // been unloaded.
    zobrin::Tweener::RemoveTweensInAScreen(this);
    zobrin::ZBRTextureCache::UnloadTexture(kBadgeSheet);
}

void KSLeaderboardWidgetView::OnViewUpdate() {
    // Once the counter is back at 60, the work below runs on every 60th update and the calls in
    // between only count down.
    if (--m_countdown != 0) return;
    // 86399 seconds is 23:59:59, so the time is read again only when less than a day was left at
    // the last reading. With a day or more left, the label keeps the text it was created with.
    if (m_remainingTime <= 86399) {
        if (KSLeaderboardManager* boards = Boards()) m_remainingTime = boards->getLeaderboardRemainingTime();
        // Zero and negative times are shown as zeros and never reach the formatter from here.
        if (m_timerLabel)
            m_timerLabel->SetText(m_remainingTime < 1 ? std::string("00:00:00")
                                                      : KSTimeUtils::FormatTimeToHMS(m_remainingTime));
    }
    m_countdown = 60;
}

}  // namespace kestova
