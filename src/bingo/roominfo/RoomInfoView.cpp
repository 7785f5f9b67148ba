/*
 * Fills the room area from a list of texts and starts the room when its picture is tapped. The
 * layout pass creates the labels and makes a first attempt at the picture; OnViewUpdate repeats
 * that attempt until m_pictureCreated is set. A tap comes back to OnImageTapped, which checks that
 * the room may be played, asks the machine catalogue to load it and then tells the delegate.
 */
#include "bingo/roominfo/RoomInfoView.h"

#include "bingo/roominfo/RoomPicture.h"
#include "framework/core/ZBRNumberConversion.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUtils.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "framework/ui/widgets/KSWidgetModel.h"
#include "game/data/KSMachineManager.h"
#include "game/data/KSMachineVO.h"
#include "game/hub/KSGame.h"
#include "game/user/LVBUserData.h"
#include "game/user/LVBUserMachineData.h"

#include <cstdint>
#include <vector>

namespace whitelabel {

namespace {

using Texts = zobrin::KSGenericWidgetModel<std::vector<std::string>>;

// Positions in the model's text list; they must stay in step with the order in which
// MachineInfoPopup::AddRoomArea fills it.
constexpr size_t kCardCost = 0;
constexpr size_t kPayoutCoins = 1;
constexpr size_t kPayoutEnergy = 2;
constexpr size_t kPicturePath = 3;
constexpr size_t kRoomId = 4;

}  // namespace

RoomInfoView::RoomInfoView(std::string name, RoomInfoViewDelegate* delegate)
    : KSWidgetView(name), m_delegate(delegate) {
    // Loaded at construction so that the font settings are there when the layout pass creates
    // labels from them.
    LoadFontConfig("MachineInfoFontConfig.json", "");
}

std::string RoomInfoView::Text(size_t index) const {
    Texts* texts = GetModel<Texts>();
    return ModelText(texts ? &texts->value : nullptr, index);
}

zobrin::ZBRDrawable* RoomInfoView::CreateCustomObject(engine::String* frameName,
                                                      const zobrin::layoutData& entry, bool) {
    if (entry.type == "Holder") {
        // The entry is copied because OnViewUpdate needs the same placement for its later
        // attempts, after the layout pass is over.
        m_holder = entry;
        AddRoomPicture(this, this, Text(kPicturePath), m_holder, m_pictureCreated);
    } else if (entry.type == "Label") {
        if (entry.name == "CardCost") {
            LoadAndAddLabelFromConfig<zobrin::KSBMFontLabel>(Text(kCardCost), frameName, entry);
        } else if (entry.name == "CoinPayOut") {
            // Empty only when the popup has no information row for the room.
            const std::string coins = Text(kPayoutCoins);
            // The text "12500" is parsed to 12500 and shown as "12,500". An empty text skips the
            // parsing, so the label stays blank instead of showing a number.
            const std::string shown =
                coins.empty()
                    ? coins
                    : zobrin::ZBRUtils::FormatNumberWithComma(zobrin::StringToNumber<int32_t>(coins));
            LoadAndAddLabelFromConfig<zobrin::KSBMFontLabel>(shown, frameName, entry);
        } else if (entry.name == "EnergyPayOut") {
            LoadAndAddLabelFromConfig<zobrin::KSBMFontLabel>(Text(kPayoutEnergy), frameName, entry);
        }
    }
    return nullptr;
}

void RoomInfoView::OnViewUpdate() {
    // Costs one test per update once the picture exists, since AddRoomPicture sets the flag on
    // success.
    if (!m_pictureCreated) AddRoomPicture(this, this, Text(kPicturePath), m_holder, m_pictureCreated);
}

void RoomInfoView::OnImageTapped(std::string name) {
    // The picture carries this view's widget id, so a tap on "RoomInfoViewr1" yields the room id
    // "r1".
    const std::string roomId = zobrin::ZBRString::replaceString(name, kNamePrefix, "");
    auto* record = kestova::KSGame::GetCustomeUserData<lvb::LVBUserData>();
    // Without a user record there is no room data, and then only a featured room passes the check
    // below.
    lvb::LVBUserMachineData* roomData = record ? record->GetUserRoomData(roomId) : nullptr;
    kestova::KSMachineManager* catalogue = kestova::KSMachineManager::GetInstance();
    kestova::KSMachineVO* machine = catalogue->GetMachineData(roomId, kestova::KSMachineCategoryBingo);
    if (!machine) return;
    // A featured room is open to everyone, whatever the player's list says.
    if (!machine->machine_featured && !(roomData && roomData->enabled)) return;
    // The load is requested before the delegate is told, because the delegate answers by closing
    // the popup this view sits in.
    catalogue->LoadMachineViaDummyScreen(Text(kRoomId), kestova::KSMachineCategoryBingo, true, false, "");
    if (m_delegate) m_delegate->OnRoomIconTapped(name);
}

}  // namespace whitelabel
