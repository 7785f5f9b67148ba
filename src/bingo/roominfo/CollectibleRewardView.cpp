/*
 * Places the collectible's picture, the reward labels and the plain images as the layout is
 * walked, taking each text from the model by its fixed position. The picture may not be ready in
 * that pass, so its place is kept in m_holder and OnViewUpdate tries again until m_pictureCreated
 * is set. A tap looks the room up afresh and opens the popup of its bonus game.
 */
#include "bingo/roominfo/CollectibleRewardView.h"

#include "bingo/roominfo/RoomPicture.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/display/ZBRLayouter.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "framework/ui/widgets/KSWidgetModel.h"
#include "game/data/BingoMachineVO.h"
#include "game/data/KSMachineManager.h"
#include "game/hub/KSGame.h"

#include <vector>

namespace whitelabel {

namespace {

using Texts = zobrin::KSGenericWidgetModel<std::vector<std::string>>;

// Positions in the model's list; they must follow the order in which the model is filled.
constexpr size_t kCoins = 0;
constexpr size_t kEnergy = 1;
constexpr size_t kPowerUps = 2;
constexpr size_t kPicturePath = 3;
constexpr size_t kRoomId = 4;

// The word contains the type, not the other way round: an empty type is a
// hidden-object game.
bool IsKind(const char* word, const std::string& type) {
    // Any part of the word matches, and an empty type is found in every word; "puzzle" is not
    // found in "collectible".
    return std::string(word).find(type) != std::string::npos;
}

}  // namespace

CollectibleRewardView::CollectibleRewardView(std::string name) : KSWidgetView(name) {
    LoadFontConfig("MachineInfoFontConfig.json", "");
}

std::string CollectibleRewardView::Text(size_t index) const {
    Texts* texts = GetModel<Texts>();
    return ModelText(texts ? &texts->value : nullptr, index);
}

zobrin::ZBRDrawable* CollectibleRewardView::CreateCustomObject(engine::String* frameName,
                                                               const zobrin::layoutData& entry,
                                                               bool animated) {
    if (entry.type == "Holder") {
        // Copied, because the entry is only lent for this call and OnViewUpdate needs it later.
        m_holder = entry;
        AddRoomPicture(this, this, Text(kPicturePath), m_holder, m_pictureCreated);
    } else if (entry.type == "Label") {
        if (entry.name == "CoinTxt")
            LoadAndAddLabelFromConfig<zobrin::KSBMFontLabel>(Text(kCoins), frameName, entry);
        else if (entry.name == "EnergyTxt")
            LoadAndAddLabelFromConfig<zobrin::KSBMFontLabel>(Text(kEnergy), frameName, entry);
        else if (entry.name == "PowerUpTxt")
            LoadAndAddLabelFromConfig<zobrin::KSBMFontLabel>(Text(kPowerUps), frameName, entry);
    } else if (entry.type == "Image") {
        // The display list takes the reference.
        addDisplayChild(zobrin::CreateObjectFromLayout<zobrin::ZBRBasicObject>(frameName, entry, animated));
    }
    return nullptr;
}

void CollectibleRewardView::OnViewUpdate() {
    if (!m_pictureCreated) AddRoomPicture(this, this, Text(kPicturePath), m_holder, m_pictureCreated);
}

void CollectibleRewardView::OnImageTapped(std::string) {
    auto* room =
        dynamic_cast<kestova::BingoMachineVO*>(kestova::KSMachineManager::GetInstance()->GetMachineData(
            Text(kRoomId), kestova::KSMachineCategoryBingo));
    // An unknown room, or a machine of another class, makes the tap do nothing.
    if (!room) return;
    std::string popup;
    // This test must come first: an empty type matches both words and has to end up here.
    if (IsKind("collectible", room->bonusGameType))
        popup = "FG_HiddenObject:";
    else if (IsKind("puzzle", room->bonusGameType))
        popup = "FG_Puzzle:";
    else
        return;
    // The popup's name carries the collectible's id after the colon: a puzzle with id 7 opens
    // "FG_Puzzle:7".
    kestova::KSGame::GetInstance()->LoadPopup(popup + room->collectibleID, true, false, nullptr);
}

}  // namespace whitelabel
