#include "bingo/inventory/CollectiblePanel.h"

#include "engine/Array.h"
#include "engine/String.h"
#include "framework/core/ZBRString.h"
#include "game/data/BingoMachineVO.h"
#include "game/hub/KSGame.h"
#include "product/LVBGameDelegate.h"
#include "quests/CollectibleSetVO.h"

namespace whitelabel {

namespace {

constexpr const char* kRoomPanelLayout = "CollectibleRoomPanel_layout_widget";
constexpr const char* kOverviewLayout = "CollectibleOverview_layout_widget";

lvb::LVBGameDelegate* Product() {
    return kestova::KSGame::GetCustomeGameDelegate<lvb::LVBGameDelegate>();
}

// The set and the room that pays it, or nothing when either is missing.
struct PaidSet {
    lvb::CollectibleSetVO* set = nullptr;
    kestova::BingoMachineVO* room = nullptr;
};

PaidSet FindPaidSet(const std::string& setId) {
    PaidSet found;
    lvb::LVBGameDelegate* product = Product();
    if (!product) return found;
    lvb::CollectibleSetVO* set = product->GetCollectibleSetVO(setId);
    if (!set) return found;
    const std::string roomId = product->GetMachineIDUsingCollectibleID(setId);
    kestova::BingoMachineVO* room = roomId.empty() ? nullptr : product->GetMachine(roomId);
    if (!room) return found;
    found.set = set;
    found.room = room;
    return found;
}

// A pack already downloaded is unpacked; one not yet there is downloaded first.
void MakePackReady(const std::string& setId, const lvb::CollectibleSetVO& set) {
    auto* ids = engine::Array::create();
    ids->addObject(engine::String::create(set.setAssetId));
    zobrin::KSAssetDownloadManager::GetInstance()->Extract(setId, ids);
}

// The test is the text containing the type, so an empty type passes.
bool TextHolds(const std::string& text, const std::string& type) {
    return text.find(type) != std::string::npos;
}

}  // namespace

zobrin::ZBRDrawable* CollectiblePanel::CreateCustomObject(engine::String*, const zobrin::layoutData& entry,
                                                          bool) {
    if (entry.type != "Holder") return nullptr;
    m_holder = entry;
    // The room panel sits where its own layout puts it, not on the holder.
    BuildRoomPanel();
    return nullptr;
}

void CollectiblePanel::BuildRoomPanel() {
    lvb::LVBGameDelegate* product = Product();
    auto* panel = new lvb::CollectiblesRoomPanelView(
        "CollectiblesRoomPanel",
        product ? product->GetCollectibleSet() : std::vector<lvb::CollectibleSetVO*>());
    auto* model = new lvb::CollectibleRoomPanelModel();
    model->AddLayout(kRoomPanelLayout, 1);
    panel->initWithModel(model);
    m_roomPanel = panel;
    panel->SetDelegate(this);
    AddWidget(panel);
    AddToInteractiveList(panel);
}

void CollectiblePanel::OnImageTapped(std::string name) {
    if (name.find(lvb::CollectiblesRoomPanelView::kTileSuffix) != std::string::npos)
        PlayBonusGame(
            zobrin::ZBRString::replaceString(name, lvb::CollectiblesRoomPanelView::kTileSuffix, ""));
    else
        ShowSetOverview(name);
}

void CollectiblePanel::PlayBonusGame(const std::string& setId) {
    const PaidSet paid = FindPaidSet(setId);
    if (!paid.room) return;
    MakePackReady(setId, *paid.set);
    std::string popup;
    if (TextHolds("collectible", paid.room->bonusGameType))
        popup = "FG_HiddenObject:";
    else if (TextHolds("puzzle", paid.room->bonusGameType))
        popup = "FG_Puzzle:";
    else
        return;
    kestova::KSGame::GetInstance()->LoadPopup(popup + paid.room->collectibleID, true, false, nullptr);
}

void CollectiblePanel::ShowSetOverview(const std::string& setId) {
    const PaidSet paid = FindPaidSet(setId);
    if (!paid.room) return;
    MakePackReady(setId, *paid.set);
    // The panel reporting this tap goes after the touch is dispatched.
    if (m_roomPanel) RemoveWidget(m_roomPanel);
    m_roomPanel = nullptr;
    if (m_setView) RemoveWidget(m_setView);
    m_setView = nullptr;

    auto* model = new lvb::CollectibleSetModel();
    model->AddLayout(kOverviewLayout, 1);
    auto* view = new lvb::CollectibleSetView(paid.room->machine_name, paid.set->oldCollectibles);
    m_setView = view;
    view->initWithModel(model);
    view->SetOrigin(static_cast<int>(m_holder.x - m_holder.w / 4),
                    static_cast<int>(m_holder.y - m_holder.h / 4));
    view->SetDelegate(this);
    AddWidget(view);
    AddToInteractiveList(view);
}

void CollectiblePanel::OnBackToSummaryClicked() {
    if (m_setView) {
        // The tap comes from the overview's own button: the view is taken down
        // now but freed with the frame, after its touch has been dispatched.
        m_setView->retain();
        RemoveWidget(m_setView);
        m_setView->autorelease();
    }
    m_setView = nullptr;
    BuildRoomPanel();
}

}  // namespace whitelabel
