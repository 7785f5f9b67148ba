// Which rows the gifting inbox lists, in which order and with which values:
// the collect section (daily gift, friends' gifts), the help section
// (friends' requests, friends to gift) and the invite section, each within
// its list length, with the counts the all-buttons act on.
#include "account/KSFacebookAdapter.h"
#include "engine/String.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUtils.h"
#include "gifting/framework/KSGiftingDefaultsVO.h"
#include "gifting/framework/KSGiftingInboxScreen.h"
#include "gifting/framework/KSGiftingLookups.h"
#include "gifting/framework/KSGiftingManager.h"

namespace zobrin {

using giftinglookups::Manager;

namespace {

// A limit of -1 means no limit, while 0 is reached at once and lists nothing. The loops ask before
// they take a row, so a limit of 3 lets through i = 0, 1 and 2 and stops at 3.
bool Reached(int count, int limit) {
    return limit != -1 && count >= limit;
}

}  // namespace

// The sections add to helpAllCount, inviteAllCount and collectRowCount with += and nothing here
// zeroes them, so they have to be back at zero before this runs, or a second generation counts on
// top of the first. The scroller limit comes last, once all three sections have handed over their
// rows.
void KSGiftingInboxScreen::GenerateAllCellType() {
    ++generationCount;
    GenerateCollectCell();
    GenerateHelpCell();
    GenerateInviteCell();
    SetScrollerLimit(true, true);
}

// The daily gift goes in ahead of the friends' gifts and doesn't use up the list length: the bot
// case ignores its limit, so a length of 5 can give six rows. When the daily gift can't be
// collected a null array is handed to CreateCellsWithData. Without defaults the length is 0 and no
// friend's gift is listed.
void KSGiftingInboxScreen::GenerateCollectCell() {
    KSGiftingDefaultsVO* defaults = getGiftingDefaultsVO();
    const int length = defaults ? defaults->inboxCollectListCount : 0;
    engine::Array* bot = isBotCollectible ? GenerateCellDataArray(GF_InboxCellBot, length) : nullptr;
    engine::Array* gifts = GenerateCellDataArray(GF_InboxCellCollect, length);
    CreateCellsWithData(bot, GF_InboxCellBot);
    CreateCellsWithData(gifts, GF_InboxCellCollect);
}

// Requests and friends to gift share one list length, and requests come first. With a length of 10
// and 4 requests, up to 6 friends follow; with 10 requests the rest is 0 and no friend is added.
void KSGiftingInboxScreen::GenerateHelpCell() {
    KSGiftingDefaultsVO* defaults = getGiftingDefaultsVO();
    const int length = defaults ? defaults->inboxHelpListCount : 0;
    engine::Array* requests = GenerateCellDataArray(GF_InboxCellHelp, length);
    // An unlimited length has to stay -1: taking 4 requests from it would give -5, which Reached
    // treats as a limit already met. The count is read here because CreateCellsWithData empties
    // and releases the array.
    const int remaining = length == -1 ? -1 : length - static_cast<int>(requests->count());
    engine::Array* friends = GenerateCellDataArray(GF_InboxCellGift, remaining);
    CreateCellsWithData(requests, GF_InboxCellHelp);
    CreateCellsWithData(friends, GF_InboxCellGift);
}

void KSGiftingInboxScreen::GenerateInviteCell() {
    KSGiftingDefaultsVO* defaults = getGiftingDefaultsVO();
    const int length = defaults ? defaults->inboxInviteListCount : 0;
    CreateCellsWithData(GenerateCellDataArray(GF_InboxCellInvite, length), GF_InboxCellInvite);
}

// Picks the entries for one kind of row and adds their number to the matching section count. The
// result can be empty but isn't null, which lets GenerateHelpCell count it without a check.
engine::Array* KSGiftingInboxScreen::GenerateCellDataArray(GF_InboxCellType type, int limit) {
    auto* rows = new engine::Array();
    KSGiftingManager* manager = Manager();
    KSGiftingDefaultsVO* defaults = getGiftingDefaultsVO();
    if (!defaults) return rows;
    // Reaching the collect limit doesn't drop any rows. They are still listed, with
    // isLimitExceeded set for the cell to act on.
    const bool collectLimitReached = manager->getNumberOfGiftCollected() >= defaults->giftCollectLimit;
    // A send limit of -1 has no end: the gifts left the manager counts below
    // it say nothing then.
    const bool unlimitedSends = defaults->giftSendLimit == -1;
    auto giftsLeft = [&] { return unlimitedSends || manager->getGiftsLeftForUser() >= 1; };
    int i = 0;
    switch (type) {
        case GF_InboxCellBot: {
            InboxCellDataParams params;
            params.giftType = "GiftBox";
            params.actionType = "send";
            params.requestTime = 0;
            // The daily gift has no sender, so a fixed id stands where other rows carry a friend's
            // id.
            params.id = "bot";
            params.giftValue = botGiftCoins;
            params.imageUrl = manager->getGiftAssetsBaseURl() + defaults->botImageURL;
            params.message = defaults->botGiftMessage;
            params.name = defaults->botGiftName;
            params.cellType = GF_InboxCellBot;
            params.isLimitExceeded = collectLimitReached;
            engine::Dictionary* row = GenerateCellData(params);
            rows->addObject(row);
            // Gives up the reference GenerateCellData returned, which leaves the row to the array.
            row->release();
            i = 1;
            collectRowCount += 1;
            break;
        }
        case GF_InboxCellCollect: {
            if (engine::Array* gifts = manager->getGiftArray()) {
                for (engine::Object* object : *gifts) {
                    if (Reached(i, limit)) break;
                    auto* gift = dynamic_cast<engine::Dictionary*>(object);
                    if (!gift) continue;
                    // These dictionaries come from the manager and are changed in place, not
                    // rebuilt, so there is no row to release. Both values are written again at
                    // each generation, since the coin amount and the limit may have changed since
                    // the last one.
                    gift->setObject(ZBRString::createWithLongLong(giftCoins), "giftValue");
                    gift->setObject(ZBRString::createWithBool(collectLimitReached), "isLimitExceeded");
                    rows->addObject(gift);
                    ++i;
                }
            }
            collectRowCount += i;
            break;
        }
        case GF_InboxCellHelp: {
            if (engine::Array* requests = manager->getRequestsArray()) {
                for (engine::Object* object : *requests) {
                    if (Reached(i, limit)) break;
                    auto* request = dynamic_cast<engine::Dictionary*>(object);
                    if (!request) continue;
                    const std::string friendId = TextMember(request, "id");
                    // A request that can't be answered is skipped before i goes up, so it takes no
                    // place in the list. With a limit of 3 and the first two requests refused, the
                    // third, fourth and fifth can still be listed.
                    if (!giftsLeft() || !manager->CanSentGiftToFriend(friendId, false)) continue;
                    request->setObject(ZBRString::createWithLongLong(giftCoins), "giftValue");
                    request->setObject(ZBRString::createWithBool(false), "isLimitExceeded");
                    rows->addObject(request);
                    ++i;
                }
            }
            helpAllCount += Capped(i, defaults->giftSendLimit);
            break;
        }
        case GF_InboxCellGift: {
            engine::Array* friends = manager->GetGiftEligibleFriendList();
            for (engine::Object* object : *friends) {
                // Running out of gifts ends the loop, because it holds for the friends that follow
                // as well.
                if (!giftsLeft() || Reached(i, limit)) break;
                auto* entry = dynamic_cast<engine::Dictionary*>(object);
                if (!entry) continue;
                InboxCellDataParams params;
                params.giftType = "GiftBox";
                params.requestTime = 0;
                params.giftValue = giftCoins;
                params.id = TextMember(entry, "userID");
                std::string token;  // filled by the call; never logged
                params.imageUrl = ZBRUtils::GetFacebookProfilePicURL(params.id, "square", 50, 50, token);
                params.message = defaults->requestMessage;
                params.name = TextMember(entry, "name");
                params.cellType = GF_InboxCellGift;
                params.isLimitExceeded = false;
                engine::Dictionary* row = GenerateCellData(params);
                rows->addObject(row);
                row->release();
                ++i;
            }
            helpAllCount += Capped(i, defaults->giftSendLimit);
            // The list from GetGiftEligibleFriendList belongs to this call, unlike the gift and
            // request arrays above, and is emptied and released once its rows are built.
            friends->removeAllObjects();
            friends->release();
            break;
        }
        case GF_InboxCellInvite: {
            kestova::KSFacebookAdapter* facebook = kestova::KSFacebookAdapter::GetInstance();
            engine::Array* entries = manager->GetInvitableFriendList();
            auto* invitable = dynamic_cast<engine::Array*>(facebook->GetInvitableFriendsData());
            for (engine::Object* object : *entries) {
                if (Reached(i, limit)) break;
                auto* entry = dynamic_cast<engine::Dictionary*>(object);
                if (!entry) continue;
                // An entry holds just a position in the platform's friend data. The id, the name
                // and the picture address are all looked up by that same index.
                const int index = ZBRString(TextMember(entry, "index")).intValue();
                InboxCellDataParams params;
                params.giftType = "GiftBox";
                params.requestTime = 0;
                params.giftValue = giftCoins;
                params.id = facebook->GetNonPlayingFriendsID(index);
                params.name = facebook->GetNonPlayingFriendsName(index);
                // The platform's array may be absent or shorter than the index expects: with 5
                // entries, index 5 gives null here rather than a read past the end.
                auto* data = invitable && index >= 0 && index < static_cast<int>(invitable->count())
                                 ? dynamic_cast<engine::Dictionary*>(invitable->objectAtIndex(index))
                                 : nullptr;
                params.imageUrl = TextMember(data, "url");
                params.message = defaults->inviteMessage;
                params.cellType = GF_InboxCellInvite;
                params.isLimitExceeded = false;
                engine::Dictionary* row = GenerateCellData(params);
                rows->addObject(row);
                row->release();
                ++i;
            }
            inviteAllCount += Capped(i, defaults->giftInviteLimit);
            entries->removeAllObjects();
            entries->release();
            break;
        }
    }
    return rows;
}

// Builds the flat dictionary a cell reads, with the values stored as text. The gift type, action
// type and request time are packed into one JSON string under "data" instead of getting keys of
// their own.
engine::Dictionary* KSGiftingInboxScreen::GenerateCellData(const InboxCellDataParams& params) {
    auto* inner = new engine::Dictionary();
    inner->setObject(ZBRString::createWithString(params.giftType), "gift_type");
    inner->setObject(ZBRString::createWithString(params.actionType), "action_type");
    inner->setObject(ZBRString::createWithLongLong(params.requestTime), "request_time");
    // The JSON text has to be taken before the inner dictionary is emptied on the next line.
    const std::string data = ZBRJSONParser::GetJsonString(inner);
    inner->removeAllObjects();
    inner->release();
    auto* row = new engine::Dictionary();
    row->setObject(ZBRString::createWithString(params.id), "id");
    row->setObject(ZBRString::createWithString(params.imageUrl), "imageUrl");
    row->setObject(ZBRString::createWithString(params.message), "message");
    row->setObject(ZBRString::createWithString(params.name), "name");
    row->setObject(ZBRString::createWithInt(static_cast<int>(params.cellType)), "cellType");
    row->setObject(ZBRString::createWithInt(params.isLimitExceeded ? 1 : 0), "isLimitExceeded");
    row->setObject(ZBRString::createWithLongLong(params.giftValue), "giftValue");
    row->setObject(ZBRString::createWithString(data), "data");
    return row;
}

}  // namespace zobrin
