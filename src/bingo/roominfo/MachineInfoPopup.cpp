/*
 * Shows one bingo room in a popup, assembled while its layout loads. LoadContent first works out
 * the room's asset folder and fetches its information row, and only then loads the layout, whose
 * entries reach CreateCustomObject one by one. The matching Add...Area method turns the row into
 * an ordered list of texts and hands it to a new child view through Place. The position of a text
 * in that list is the whole contract with the view, so blanks stand in for missing values. The
 * room view reports back through OnRoomIconTapped, which closes the popup just as the close button
 * does.
 */
#include "bingo/roominfo/MachineInfoPopup.h"

#include "bingo/data/MachineInfoVO.h"
#include "bingo/roominfo/AchievementInfoView.h"
#include "bingo/roominfo/CollectibleRewardView.h"
#include "bingo/roominfo/RoomInfoView.h"
#include "casino/KSCasinoManager.h"
#include "engine/Log.h"
#include "engine/String.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNumberConversion.h"
#include "framework/core/ZBRSaturating.h"
#include "framework/core/ZBRUtils.h"
#include "framework/display/ZBRLayouter.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/widgets/KSWidgetModel.h"
#include "game/data/KSMachineManager.h"
#include "game/data/KSMachineVO.h"
#include "game/hub/KSGame.h"
#include "net/assets/KSAssetDownloadManager.h"
#include "product/LVBGameDelegate.h"

#include <vector>

namespace whitelabel {

namespace {

using Texts = zobrin::KSGenericWidgetModel<std::vector<std::string>>;

// May be null, so the callers test the result before they use it.
lvb::LVBGameDelegate* Product() {
    return kestova::KSGame::GetCustomeGameDelegate<lvb::LVBGameDelegate>();
}

// Only as many keys as the dictionary has entries are read.
int PowerUpTotal(engine::Dictionary* powerups) {
    if (!powerups) return 0;
    engine::log("[MachineInfoPopup] collectible power-ups %s",
                zobrin::ZBRJSONParser::GetJsonString(powerups).c_str());
    // Keys are numbered from 1: with powerItem1 = 3 and powerItem2 = 4 the count is 2, both are
    // read and the total is 7. A value that is not a String fails the cast and adds nothing.
    int total = 0;
    const size_t count = powerups->count();
    for (size_t i = 1; i <= count; ++i) {
        auto* amount = dynamic_cast<engine::String*>(powerups->objectForKey("powerItem" + std::to_string(i)));
        // The sum is formed in 64 bits and then brought back into the int32 range, so a huge
        // amount cannot wrap the total round to a negative number.
        if (amount) total = zobrin::SaturatingToInt32(int64_t{total} + amount->intValue());
    }
    return total;
}

// The model's layout is loaded, then the view goes into the popup's display
// list (which takes the reference) and touch list.
template <class View>
void Place(MachineInfoPopup* popup, View* view, const zobrin::layoutData& entry,
           std::vector<std::string> texts, const char* layout) {
    view->InitWithLayoutData(entry);
    auto* model = new Texts(texts);  // the view owns it
    model->AddLayout(layout, 1);
    view->initWithModel(model);
    popup->addDisplayChild(view);
    popup->AddToInteractiveList(view);
}

// A file of the room's asset folder, or empty when the room has no folder.
std::string PictureIn(const std::string& folder, const std::string& file) {
    // An empty folder must stay empty and not become "/file", because an empty path is how the
    // views are told there is no picture. Folder "a/b" with file "r1_CI.png" gives
    // "a/b/r1_CI.png".
    return folder.empty() ? std::string() : folder + "/" + file;
}

}  // namespace

// The picture names are built from the member m_roomId, since the parameter has been moved from by
// then. This relies on m_roomId being declared before both names in the class. Room "r1" gives
// "r1_CI" and "r1_RI".
MachineInfoPopup::MachineInfoPopup(std::string roomId)
    : KSPopupScreen(true, true),
      m_roomId(std::move(roomId)),
      m_collectiblePictureName(m_roomId + "_CI"),
      m_roomPictureName(m_roomId + "_RI") {}

void MachineInfoPopup::LoadContent() {
    KSPopupScreen::LoadContent();
    kestova::KSMachineVO* machine =
        kestova::KSMachineManager::GetInstance()->GetMachineData(m_roomId, kestova::KSMachineCategoryBingo);
    engine::Array* packs = machine ? machine->machine_iconAssets : nullptr;
    // Only the first pack counts. An empty list, or a first element that is not a String, leaves
    // this null and the room without pictures.
    auto* pack =
        packs && packs->count() > 0 ? dynamic_cast<engine::String*>(packs->objectAtIndex(0)) : nullptr;
    // No machine, no pack or a pack without a folder: no pictures.
    const std::string destination =
        pack ? zobrin::KSAssetDownloadManager::GetInstance()->GetAssetDestinationForId(pack->getString())
             : std::string();
    // Emptiness is tested on the destination, before the documents folder is put in front, so that
    // "no folder" reaches PictureIn as an empty string.
    const std::string folder = destination.empty()
                                   ? std::string()
                                   : zobrin::ZBRFileSaverAdapter::GetFilePathInDocuments(destination);
    // For now both members hold just the folder. AddRoomArea and AddCollectibleArea later replace
    // them with full file paths, so each of those expects to run once after this point; "docs/r1"
    // becomes "docs/r1/r1_RI-hd.png".
    m_roomPicturePath = folder;
    m_collectiblePicturePath = folder;
    // Must come before LoadLayout, because the areas built in the layout pass read m_roomInfo. It
    // may be null afterwards; the areas then show blank amounts.
    if (lvb::LVBGameDelegate* product = Product()) m_roomInfo = product->GetMachineInfo(m_roomId);
    LoadLayout("MachineInfoPopup", 1);
    kestova::KSCasinoManager::GetInstance()->SetVisibleHTMLViews(false);
}

zobrin::ZBRDrawable* MachineInfoPopup::CreateCustomObject(engine::String* frameName,
                                                          const zobrin::layoutData& entry, bool animated) {
    // These names have to match the layout's entries letter by letter, "AchievmentHolder"
    // included. An entry with another name creates nothing here.
    if (entry.name == "CollectibleInfoHolder") {
        AddCollectibleArea(entry);
    } else if (entry.name == "AchievmentHolder") {
        AddAchievementArea(entry);
    } else if (entry.name == "RoomInfoBg") {
        AddRoomArea(entry);
    } else if (entry.name == "CloseBtn") {
        auto* button = zobrin::CreateObjectFromLayout<zobrin::KSButton>(frameName, entry, animated);
        button->SetCallback(this, engine::callfuncO_selector(&MachineInfoPopup::CloseButtonPressed));
        addDisplayChild(button);  // the display list takes the reference
        AddToInteractiveList(button);
    }
    return nullptr;
}

// The view gets five texts in this order: coins, energy, number of power-ups, picture path, room
// id.
void MachineInfoPopup::AddCollectibleArea(const zobrin::layoutData& entry) {
    lvb::LVBGameDelegate* product = Product();
    std::vector<std::string> texts;
    // Without the room's information row the amounts stay empty.
    if (product && m_roomInfo) {
        const std::string& reward = m_roomInfo->collectibleReward;
        texts.push_back(product->FormatNumberWithSigns(product->GetRewardCoin(reward), 1, 6));
        texts.push_back(zobrin::ZBRUtils::FormatNumberWithComma(product->GetRewardEnergy(reward)));
        texts.push_back(
            zobrin::ZBRUtils::FormatNumberWithComma(PowerUpTotal(product->GetRewardPowerups(reward))));
    } else {
        // Three blanks keep the picture path at index 3 and the room id at index 4, whether or not
        // there is a row.
        texts.assign(3, std::string());
    }
    // Reads the folder stored by LoadContent and overwrites it with the file's path, which
    // GetCollectiblePicturePath returns from then on.
    m_collectiblePicturePath = PictureIn(m_collectiblePicturePath, m_collectiblePictureName + ".png");
    texts.push_back(m_collectiblePicturePath);
    texts.push_back(m_roomId);
    Place(this, new CollectibleRewardView("CollectibleInfo" + m_roomId), entry, texts,
          "CollectibleRewardView_layout_widget");
}

void MachineInfoPopup::AddAchievementArea(const zobrin::layoutData& entry) {
    lvb::LVBGameDelegate* product = Product();
    // Starts as three blanks for card cost, payout coins and payout energy, so the view gets a
    // list of the same length without a row. This area has no picture and no room id.
    std::vector<std::string> texts(3);
    if (product && m_roomInfo) {
        texts[0] = zobrin::NumberToString<int>(m_roomInfo->cardCost);
        texts[1] = zobrin::NumberToString<int>(product->GetRewardCoin(m_roomInfo->payout));
        texts[2] = zobrin::NumberToString<int>(product->GetRewardEnergy(m_roomInfo->payout));
    }
    Place(this, new AchievementInfoView(AchievementInfoView::kNamePrefix + m_roomId), entry, texts,
          "AchievmentView_layout_widget");
}

// The order filled in here is the one RoomInfoView reads by its index constants: card cost, payout
// coins, payout energy, picture path, room id. A change on one side needs the same change on the
// other.
void MachineInfoPopup::AddRoomArea(const zobrin::layoutData& entry) {
    lvb::LVBGameDelegate* product = Product();
    std::vector<std::string> texts(3);
    if (product && m_roomInfo) {
        texts[0] = zobrin::NumberToString<int>(m_roomInfo->cardCost);
        // Plain digits without separators, because RoomInfoView turns this text back into a number
        // before it adds the commas.
        texts[1] = zobrin::NumberToString<int>(product->GetRewardCoin(m_roomInfo->payout));
        texts[2] = zobrin::NumberToString<int>(product->GetRewardEnergy(m_roomInfo->payout));
    }
    m_roomPicturePath = PictureIn(m_roomPicturePath, m_roomPictureName + "-hd.png");
    texts.push_back(m_roomPicturePath);
    texts.push_back(m_roomId);
    // The name is the prefix plus the room id, and RoomInfoView strips the prefix again on a tap
    // to get the id back. The popup passes itself as the delegate.
    Place(this, new RoomInfoView(RoomInfoView::kNamePrefix + m_roomId, this), entry, texts,
          "RoomInfoView_layout_widget");
}

// The room view calls this after it has asked for the machine to be loaded, so closing is all that
// is left. The name is not needed, as the popup serves a single room.
void MachineInfoPopup::OnRoomIconTapped(std::string) {
    ClosePopUp();
}

void MachineInfoPopup::CloseButtonPressed(engine::Object*) {
    ClosePopUp();
}

}  // namespace whitelabel
