/*
 * Turns one leaderboard row into the objects of a scroller tile. CreateCustomObject is called per
 * layout entry, picks the object by the entry's type and name, and remembers the rank, tag, trophy
 * and counting labels it meets. ArrangeLayoutObjects runs once the layout is complete, because it
 * combines values that may come from entries in any order. After that OnViewUpdate keeps the
 * counting labels' text in step with their incrementers. Draw and OverDraw split the drawing
 * between them according to whether the tile is in its place in the scroller.
 */
#include "leaderboards/KSLeaderboardTileView.h"

#include "account/KSFacebookAdapter.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUtils.h"
#include "framework/display/ZBRLayouter.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "leaderboards/KSLeaderboardManager.h"
#include "leaderboards/KSLeaderboardTileModel.h"
#include "leaderboards/LeaderboardPicture.h"
#include "net/assets/KSProfilePicLoader.h"

#include <cctype>

namespace kestova {

namespace {

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// The first `count` characters of UTF-8 text (a name is cut between
// characters, never inside one).
std::string FirstCharacters(const std::string& text, size_t count, bool* cut) {
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // UTF-8 continuation bytes have the form 10xxxxxx and start no character, so the two bytes
        // 0xC3 0xA9 count once.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        // The cut is made only when one more character begins, so text of exactly `count`
        // characters comes back whole with `cut` false.
        if (characters == count) {
            *cut = true;
            return text.substr(0, i);
        }
        ++characters;
    }
    *cut = false;
    return text;
}

}  // namespace

KSLeaderboardTileView::KSLeaderboardTileView(const std::string& id, const std::string& tileType)
    : KSWidgetView(id), KSTile(tileType) {
    // The folder name is copied here, so the manager must already hold the current one; the board
    // view sets it in its constructor, before it makes any tiles.
    if (KSLeaderboardManager* boards = KSGame::GetLeaderboardManager())
        m_picFolder = boards->getPicFolderName();
}

KSLeaderboardDataVO* KSLeaderboardTileView::Row() const {
    auto* model = GetModel<KSLeaderboardTileModel>();
    return model ? model->GetTileData() : nullptr;
}

// Row ids carry the user prefix, so the comparison needs the prefixed form of the player's id.
// Without a row or a user manager no row counts as the player's own.
bool KSLeaderboardTileView::IsOwnRow() const {
    KSLeaderboardDataVO* row = Row();
    KSUserDataManager* users = KSGame::GetUserDataManager();
    return row && users && row->userId == users->GetUserIdWithPrefix();
}

std::string KSLeaderboardTileView::DisplayName(const KSLeaderboardDataVO& row, bool own) {
    if (own) return "You";
    std::string name = row.firstName;
    if (!name.empty())
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    else
        name = row.userId;
    // The prefix goes before the characters are counted, so the ten shown are spent on the visible
    // part: with no first name, "blob_123456789012" becomes "1234567890...".
    if (!name.empty()) name = zobrin::ZBRString::replaceString(name, "blob_", "");
    bool cut = false;
    std::string shown = FirstCharacters(name, 10, &cut);
    return cut ? shown + "..." : shown;
}

// Larger amounts are cut, not rounded: the 12 digits 123456789012 lose six and read "123,456M",
// and the 15 digits 123456789012345 lose nine and read "123,456B".
std::string KSLeaderboardTileView::FormatCurrency(long long amount) {
    const std::string digits = std::to_string(amount);
    if (digits.size() <= 11) return zobrin::ZBRUtils::FormatWithCommas(digits);
    if (digits.size() <= 14)
        return zobrin::ZBRUtils::FormatWithCommas(digits.substr(0, digits.size() - 6)) + "M";
    return zobrin::ZBRUtils::FormatWithCommas(digits.substr(0, digits.size() - 9)) + "B";
}

// Without a row nothing is built. Otherwise each object made here is added to the display list
// before it is returned, and entries that match no branch give null.
zobrin::ZBRDrawable* KSLeaderboardTileView::CreateCustomObject(engine::String* frameName,
                                                               const zobrin::layoutData& entry,
                                                               bool animated) {
    KSLeaderboardDataVO* row = Row();
    if (!row) return nullptr;
    const bool own = IsOwnRow();
    const std::string& name = entry.name;
    const std::string& type = entry.type;

    if (type == "Player") {
        auto* loader = zobrin::CreateObjectFromLayout<zobrin::KSProfilePicLoader>(frameName, entry, animated);
        KSUserDataManager* users = KSGame::GetUserDataManager();
        std::string raw = row->fbId;
        // The player's own row ignores the row's fbId and asks the current login instead; when
        // logged out the id passed on is empty.
        if (own) {
            KSFacebookAdapter* facebook = KSFacebookAdapter::GetInstance();
            raw = facebook && facebook->IsLoggedIn() && users ? users->GetUserId() : std::string();
        }
        const std::string id = LeaderboardPicture::PictureId(raw, users ? users->getPreFix() : std::string());
        const std::string path = LeaderboardPicture::PicturePath(m_picFolder, id);
        // With an empty path the loader stays in the layout but is never told to load a picture.
        if (!path.empty()) loader->Init(LeaderboardPicture::PictureURL(id), path, true, "");
        addDisplayChild(loader);
        return loader;
    }
    if (name == "LeaderboardItemBg") {
        auto* background = zobrin::CreateObjectFromLayout<zobrin::ZBRBasicObject>(frameName, entry, animated);
        background->SetAnimated(false);
        background->SetFrame(own ? 1 : 0);
        addDisplayChild(background);
        return background;
    }
    if (name == "RankUp") {
        auto* mark = zobrin::CreateObjectFromLayout<zobrin::ZBRBasicObject>(frameName, entry, animated);
        if (row->reward > 0) mark->SetVisible(false);
        addDisplayChild(mark);
        return mark;
    }
    if (type == "Label") {
        if (name == "Rank") {
            auto* label = LoadLabelFromConfig<zobrin::KSDigitIncrementerLabel>("", frameName, entry);
            if (!label) return nullptr;
            // The rank is kept for ArrangeLayoutObjects, which picks the medal frames from it.
            // Rank 0 means unranked and shows "--".
            m_rank = row->rank;
            if (m_rank != 0) {
                // Start and end are equal, so the counter rests on the rank until InitTweenValues
                // gives it a range.
                label->incrementer->InitValues(m_rank, m_rank, 1.0f);
                label->SetText(std::to_string(m_rank));
            } else {
                label->SetText("--");
            }
            // Counting labels are stored in layout order, and InitTweenValues addresses them by
            // that index.
            m_counters.push_back(label);
            addDisplayChild(label);
            return label;
        }
        if (name == "PlayerName")
            return LoadAndAddLabelFromConfig<zobrin::KSBMFontLabel>(DisplayName(*row, own), frameName, entry);
        if (Contains(name, "RewardText")) {
            auto* label = LoadLabelFromConfig<zobrin::KSDigitIncrementerLabel>("", frameName, entry);
            if (!label) return nullptr;
            if (row->reward > 0) {
                label->incrementer->InitValues(row->reward, row->reward, 1.0f);
                label->SetText(zobrin::ZBRUtils::FormatNumberWithComma(row->reward));
            } else {
                // A row without a reward hides the label but still stores it below, so the indexes
                // of the counting labels do not depend on the reward.
                label->SetVisible(false);
            }
            m_counters.push_back(label);
            addDisplayChild(label);
            return label;
        }
        if (Contains(name, "WinAmountText"))
            return LoadAndAddLabelFromConfig<zobrin::KSBMFontLabel>(FormatCurrency(row->coins), frameName,
                                                                    entry);
        return nullptr;
    }
    if (type == "Animation") {
        auto* object = zobrin::CreateObjectFromLayout<zobrin::ZBRBasicObject>(frameName, entry, animated);
        // This test must come before the "ItemGlow" one, since "PlayerItemGlow" contains that text
        // too and would otherwise be treated as the ordinary glow.
        if (Contains(name, "PlayerItemGlow")) {
            if (Contains(name, "Right")) object->SetFlipHorizontal(true);
            object->SetAnimationLoopCount(0);
            object->SetVisible(false);
        } else if (name == "RankUpAnim") {
            const bool play = own && row->reward < 1;
            object->SetVisible(play);
            object->SetAnimated(play);
        } else if (Contains(name, "ItemGlow")) {
            object->SetAnimationLoopCount(1);
            object->SetAnimated(own);
        } else if (Contains(name, "Trophy")) {
            object->SetAnimated(false);
            // The row's rank is read directly, because m_rank may still be 0 if the "Rank" label
            // comes later in the layout.
            object->SetVisible(row->rank >= 1 && row->rank <= 3);
            m_trophy = object;
        } else if (Contains(name, "Tag")) {
            object->SetAnimated(false);
            object->SetVisible(row->reward > 0);
            m_tag = object;
        }
        addDisplayChild(object);
        return object;
    }
    return nullptr;
}

void KSLeaderboardTileView::ArrangeLayoutObjects() {
    if (m_rank >= 1 && m_rank <= 3) {
        // Frames count from 0, so rank 2 uses frame 1 on both tag and trophy. Any other rank,
        // including 0, gives the tag frame 3 and leaves the trophy alone, which is hidden for such
        // rows.
        const int frame = static_cast<int>(m_rank) - 1;
        if (m_tag) m_tag->SetFrame(frame);
        if (m_trophy) m_trophy->SetFrame(frame);
    } else if (m_tag) {
        m_tag->SetFrame(3);
    }
}

void KSLeaderboardTileView::OnViewUpdate() {
    for (zobrin::KSDigitIncrementerLabel* label : m_counters) {
        label->Update();
        const int64_t value = label->incrementer->Value();
        // A value of 0 leaves the text as it is, which keeps the "--" of an unranked row from
        // being replaced by "0".
        if (value != 0) label->SetText(zobrin::ZBRUtils::FormatNumberWithComma(value));
    }
}

// Only sets the range; StartRollupAnim starts the counting. An index with no label is ignored, and
// the negative test must come first because the cast would turn -1 into a huge number.
void KSLeaderboardTileView::InitTweenValues(int index, long long from, long long to) {
    if (index < 0 || static_cast<size_t>(index) >= m_counters.size()) return;
    m_counters[index]->incrementer->InitValues(from, to, 60.0f);
}

void KSLeaderboardTileView::StartRollupAnim() {
    for (zobrin::KSDigitIncrementerLabel* label : m_counters) label->StartUpdate();
}

// Draws only while the tile is in place and OverDraw only while it is not, so for a given state
// just one of the two paints the tile and the pinned edge follows the same switch.
void KSLeaderboardTileView::Draw() {
    if (!GetInPlace()) return;
    KSWidgetView::Draw();
    if (m_pinnedEdge) m_pinnedEdge->SetVisible(false);
}

void KSLeaderboardTileView::OverDraw() {
    if (GetInPlace()) return;
    KSWidgetView::Draw();
    if (m_pinnedEdge) m_pinnedEdge->SetVisible(true);
}

}  // namespace kestova
