// What the gift center and the product's gifting manager ask of the product
// delegate: the texts and picture of the special gift tiles, the follow-up
// of a gift collection, and the player's stock of giftable items (none is
// kept in this product).
#include "engine/Log.h"
#include "engine/String.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "game/hub/KSGame.h"
#include "game/user/LVBUserData.h"
#include "net/ServerPathCheck.h"
#include "net/assets/KSAssetDownloadManager.h"
#include "product/LVBGameDelegate.h"
#include "quests/CollectibleSetVO.h"
#include "quests/CollectibleVO.h"

namespace lvb {

namespace {

// Builds the texts and picture path of a gift tile and answers the gifting calls. A random
// collectible is resolved in steps: the record's daily gift names a collectible and a world,
// lookups turn these into objects, and CollectibleImagePath joins the set's asset folder with the
// picture's file name. A step that fails yields empty text, so the tile can still be built.
// Collecting a gift adds nothing here but asks for a refreshed record and loads a popup.
constexpr const char* kRandomCollectibles = "randomCollectibles";
constexpr const char* kGiftBox = "giftBox";
constexpr const char* kCollectibleText =
    "Swap collectibles with friends to complete a set and earn BIG rewards!";
constexpr const char* kGiftBoxTitle = "Gift Box";
constexpr const char* kGiftBoxText =
    "These surprise treats will help you on your Bingo journey. Look out for Coins, Energy, Power-ups and "
    "more!";

std::string TextAt(engine::Dictionary* dictionary, const char* key) {
    auto* text = dictionary ? dynamic_cast<engine::String*>(dictionary->objectForKey(key)) : nullptr;
    return text ? text->getString() : std::string();
}

}  // namespace

// The result has a fixed order: title, text, picture path, type and collectible id, the last being
// empty for the gift box. A type other than the two known ones gives an empty vector, so the size
// must be checked before indexing.
std::vector<std::string> LVBGameDelegate::GetGiftVectorForType(const std::string& type) {
    if (type == kGiftBox)
        return {kGiftBoxTitle, kGiftBoxText,
                zobrin::ZBRFileSaverAdapter::GetFilePathInBundle("GiftBox", "png"), type, std::string()};
    if (type != kRandomCollectibles) return {};

    auto* record = kestova::KSGame::GetCustomeUserData<LVBUserData>();
    engine::Dictionary* gift = record ? record->GetDailyCollectibleGift() : nullptr;
    const std::string collectibleId = TextAt(gift, "collectible");
    const std::string world = TextAt(gift, "world");
    lvb::CollectibleVO* collectible = collectibleId.empty() ? nullptr : GetCollectible(collectibleId);

    // The picture lies in the set's downloaded asset folder. Without a known
    // collectible, set or folder there is nothing to name; a file name from
    // the server is joined only as a plain name, so that it cannot reach
    // outside that folder.
    lvb::CollectibleSetVO* set = world.empty() ? nullptr : GetCollectibleSetVO(world);
    // Logged when a name was given but not found. A record without a daily gift leaves both names
    // empty and is not reported.
    if ((!collectibleId.empty() && !collectible) || (!world.empty() && !set))
        engine::log("[LVBGameDelegate] the random collectible %s of %s is not configured",
                    collectibleId.c_str(), world.c_str());
    const std::string imagePath = collectible && set ? CollectibleImagePath(collectible, set) : std::string();
    return {collectible ? collectible->name : std::string(), kCollectibleText, imagePath, type,
            collectibleId};
}

std::string LVBGameDelegate::CollectibleImagePath(lvb::CollectibleVO* collectible,
                                                  lvb::CollectibleSetVO* set) {
    if (!collectible || !set) return std::string();
    const std::string folder =
        zobrin::KSAssetDownloadManager::GetInstance()->GetAssetDestinationForId(set->setAssetId);
    // Tested here so that both users, the gift tile and GetCollectibleImagePath, apply the same
    // rule before a name is joined to a folder.
    if (!zobrin::ServerPathCheck::IsPlainName(collectible->feedImageUrl)) {
        engine::log("[LVBGameDelegate] the collectible %s names no plain image file",
                    collectible->id.c_str());
        return std::string();
    }
    // With no folder the joined path would begin at the slash, so empty text is returned instead.
    // Otherwise "sets/a" and "b.png" give "sets/a/b.png" in the documents; whether the file exists
    // is not checked.
    return folder.empty() ? std::string()
                          : zobrin::ZBRFileSaverAdapter::GetFilePathInDocuments(folder + "/" +
                                                                                collectible->feedImageUrl);
}

// Walks the sets in order and returns the first whose list holds the id. Null sets, sets without a
// list and entries that are not strings are passed over.
lvb::CollectibleSetVO* LVBGameDelegate::GetCollectibleSetOf(const std::string& collectibleId) {
    for (lvb::CollectibleSetVO* set : GetCollectibleSet()) {
        if (!set || !set->collectibles) continue;
        for (engine::Object* element : *set->collectibles) {
            auto* id = dynamic_cast<engine::String*>(element);
            if (id && id->getString() == collectibleId) return set;
        }
    }
    return nullptr;
}

std::string LVBGameDelegate::GetCollectibleImagePath(const std::string& collectibleId) {
    lvb::CollectibleVO* collectible = collectibleId.empty() ? nullptr : GetCollectible(collectibleId);
    // No world is given here, so the set is searched for; if none lists the collectible, the null
    // set leads to empty text.
    return collectible ? CollectibleImagePath(collectible, GetCollectibleSetOf(collectibleId))
                       : std::string();
}

int LVBGameDelegate::AvailableCountInUserBlob(const std::string&, const std::string&) {
    return 0;
}

// Null fits the stock of 0 reported above, and callers have to accept it.
engine::Object* LVBGameDelegate::GetGiftObject(const std::string&, const std::string&, const std::string&) {
    return nullptr;
}

void LVBGameDelegate::UpdateUserBlobGiftData(int64_t, engine::Dictionary*, int64_t, engine::Dictionary*) {
    RefreshRecordSoon();
    kestova::KSGame::GetInstance()->LoadPopup("GiftCollect", true, true, nullptr);
}

void LVBGameDelegate::UpdateGiftObject(engine::Object*) {}

}  // namespace lvb
