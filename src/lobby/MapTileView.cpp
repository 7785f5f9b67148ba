/*
 * Builds a tile from one map row in two stages: a layout pass, then a wait for the room's icon
 * files. CreateCustomObject takes the room id and icon path from the row at the icon holder entry,
 * and its other branches work from what that one stored. OnInitcompleted then picks the asset pack
 * to wait for, OnViewUpdate asks about it, and Status swaps the spinner for the room's icon when
 * the pack is in place. m_iconReady ties the stages together: it chooses the icon's layout, ends
 * the questions and lets the info button show.
 */
#include "lobby/MapTileView.h"

#include "bingo/widgets/MapIconModel.h"
#include "engine/Array.h"
#include "engine/String.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/ui/controls/KSButton.h"
#include "game/data/BingoMachineVO.h"
#include "game/data/KSMachineVO.h"
#include "game/hub/KSGame.h"
#include "lobby/FeaturedRoomBubbleWidgetView.h"
#include "lobby/MapIconsView.h"
#include "lobby/MapVO.h"
#include "net/ServerPathCheck.h"
#include "net/assets/AssetsVO.h"
#include "product/LVBGameDelegate.h"
#include "quests/QuestBubbleWidgetView.h"

namespace lvb {

namespace {

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

LVBGameDelegate* Product() {
    return kestova::KSGame::GetCustomeGameDelegate<LVBGameDelegate>();
}

// Only the first occurrence is replaced; text without it comes back unchanged.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

}  // namespace

MapTileView::MapTileView(const std::string& name) : KSWidgetView(name), KSTile(kTileType) {}

MapTileView::~MapTileView() {
    // The delegate keeps plain pointers to tiles; none may outlive its tile.
    if (LVBGameDelegate* product = Product()) {
        // Compared before clearing, because the delegate may by now point at another tile, whose
        // record must stay.
        if (product->getNextUnlockMachineTile() == this) product->setNextUnlockMachineTile(nullptr);
        if (product->getPreviouSFeaturedRoomTile() == this) product->setPreviouSFeaturedRoomTile(nullptr);
    }
    // An icon with no icon point to stand on, or a button that never showed,
    // never reached the display list.
    if (m_roomIcon && !GetWidget(m_roomIcon->GetWidgetId())) m_roomIcon->Destroy();
    if (m_infoButton && !m_infoButtonShown) m_infoButton->release();
    engine::safeRelease(m_assetIds);
}

// Null without a MapIconModel, in which case CreateCustomObject builds nothing.
kestova::MapVO* MapTileView::Row() const {
    MapIconModel* model = GetModel<MapIconModel>();
    return model ? model->GetMapVO() : nullptr;
}

// The half is truncated, so a holder 401 wide gives 200.
int32_t MapTileView::GetWidth() {
    return static_cast<int32_t>(m_holderLayout.w / 2);
}

int32_t MapTileView::GetHeight() {
    return static_cast<int32_t>(m_holderLayout.h / 2);
}

bool MapTileView::IconFilesPresent() const {
    if (!zobrin::ServerPathCheck::IsPlainName(m_machineId)) return false;
    // For the path "X" this looks for "X_00-hd.json", first at the path itself and then in the app
    // bundle.
    const std::string sheet = m_iconAssetPath + "_00-hd";
    return zobrin::ZBRFileSaverAdapter::FileExistAtPath(sheet + ".json") ||
           zobrin::ZBRFileSaverAdapter::FileExistAtPath(
               zobrin::ZBRFileSaverAdapter::GetFilePathInBundle(sheet, "json"));
}

zobrin::ZBRDrawable* MapTileView::CreateCustomObject(engine::String* frameName,
                                                     const zobrin::layoutData& entry, bool animated) {
    (void)animated;
    kestova::MapVO* row = Row();
    if (!row) return nullptr;
    const std::string& name = entry.name;
    LVBGameDelegate* product = Product();

    // This entry has to come before the button and point entries: it sets the room id they look
    // up, and the icon and holder size PlaceRoomIcon uses.
    if (Contains(name, "IconHolder")) {
        m_holderLayout = entry;
        m_machineId = row->machineID;
        m_iconAssetPath = GetModel<MapIconModel>()->GetIconAssetPath();
        // A placeholder gets no icon, and counting it as ready keeps OnViewUpdate from asking for
        // a pack.
        if (m_iconAssetPath == kPlaceholderId) {
            m_iconReady = true;
        } else {
            m_iconReady = IconFilesPresent();
            CreateMapIcon();
        }
        m_iconLayout = entry;
        return nullptr;
    }
    if (entry.type == "Point" && name == row->iconPosition) {
        m_iconPoint = entry;
        if (m_roomIcon) PlaceRoomIcon();
        return nullptr;
    }
    if (Contains(name, "InfoBtn") && product && product->GetMachine(m_machineId)) {
        // A button from an earlier layout pass that never showed is in no display list, so its
        // reference is given up here before the pointer is replaced.
        if (m_infoButton && !m_infoButtonShown) m_infoButton->release();
        m_infoButtonShown = false;
        m_infoButton =
            new zobrin::KSButton(this, engine::callfuncO_selector(&MapTileView::InfoButtonTapped), nullptr);
        m_infoButton->InitFromLayout(frameName, entry, false);
        if (m_iconReady) ShowInfoButton();
        return m_infoButton;
    }
    // Moves the button already built, so the InfoBtn entry must come before this point in the
    // layout.
    if (Contains(entry.type, "InfoPoint") && name == row->infoButtonPosition) {
        if (m_infoButton) m_infoButton->SetCenter(entry.x, entry.y);
        return nullptr;
    }
    // A bubble point belongs to the info point with the same ending: "BubblePoint3" becomes
    // "InfoPoint3" and matches a row whose info position is "InfoPoint3".
    if (Contains(entry.type, "BubblePoint") && product && product->GetMachineInfo(m_machineId) &&
        Replace(name, "BubblePoint", "InfoPoint") == row->infoButtonPosition) {
        m_bubblePoint = entry;
        m_readyBubblePoint = entry;
    }
    return nullptr;
}

void MapTileView::ShowInfoButton() {
    // The shown flag prevents a second insertion and tells the destructor whether the button still
    // holds an unplaced reference.
    if (!m_infoButton || m_infoButtonShown) return;
    m_infoButtonShown = true;
    addDisplayChild(m_infoButton);
    AddToInteractiveList(m_infoButton);
}

void MapTileView::PlaceRoomIcon() {
    m_roomIcon->InitWithLayoutData(m_iconLayout);
    // Point minus half its size, plus half the tile's width, which is a quarter of the holder's.
    // With x 100, w 20 and a holder 200 wide, the centre is 100 - 10 + 50 = 140.
    m_roomIcon->SetCenterX(m_iconPoint.x - m_iconPoint.w / 2 + m_holderLayout.w / 4);
    m_roomIcon->SetCenterY(m_iconPoint.y - m_iconPoint.h / 2 + m_holderLayout.h / 4);
    AddWidget(m_roomIcon);
    AddToInteractiveList(m_roomIcon);
}

void MapTileView::OnInitcompleted() {
    LVBGameDelegate* product = Product();
    kestova::BingoMachineVO* machine = product ? product->GetMachine(m_machineId) : nullptr;
    // Without a machine m_hasMachine stays false, so the tile never asks for a pack.
    if (!machine) return;
    m_hasMachine = true;
    engine::Array* packs = machine->machine_iconAssets;
    // Only the first pack is waited for. With no packs the id stays empty, and Status returns
    // before looking up a record.
    auto* first =
        packs && packs->count() > 0 ? dynamic_cast<engine::String*>(packs->objectAtIndex(0)) : nullptr;
    m_assetId = first ? first->getString() : std::string();
    engine::safeRelease(m_assetIds);
    m_assetIds = new engine::Array();
    m_assetIds->addObject(engine::String::create(m_assetId));
}

void MapTileView::OnViewUnload() {
    engine::safeRelease(m_assetIds);
}

void MapTileView::OnViewUpdate() {
    // Runs each frame, so it stops as soon as the icon is ready; the tile passes itself as the
    // delegate that receives Status.
    if (m_iconReady || !m_hasMachine || !m_assetIds) return;
    zobrin::KSAssetDownloadManager::GetInstance()->NotifyStatus(kDownloadQueue, m_assetIds, this);
}

void MapTileView::Status(std::string, int) {
    if (m_iconReady || m_assetId.empty()) return;
    // The icon files are named after the room: only a plain name may name them.
    if (!zobrin::ServerPathCheck::IsPlainName(m_machineId)) return;
    zobrin::AssetsVO* pack = zobrin::KSAssetDownloadManager::GetInstance()->GetAssetRecord(m_assetId);
    if (!pack || pack->assetStatus < kPackReady) return;
    // Set before CreateMapIcon, which reads it to choose between the room's layout and the
    // spinner.
    m_iconReady = true;
    if (m_roomIcon) {
        // The spinner leaves the touch list before it is removed or destroyed, so no touch can
        // reach a dead icon.
        RemoveFromInteractiveList(m_roomIcon);
        // An icon that was never placed is not among the widgets and has to be destroyed directly.
        if (GetWidget(m_roomIcon->GetWidgetId()) == m_roomIcon)
            RemoveWidget(m_roomIcon);
        else
            m_roomIcon->Destroy();
        m_roomIcon = nullptr;
    }
    CreateMapIcon();
    // Relies on the layout and icon point saved during the layout pass, since no layout entries
    // are visited again here.
    PlaceRoomIcon();
    ShowInfoButton();
}

// Callers set m_iconReady first and place the icon afterwards; this only builds it and reports the
// tile.
void MapTileView::CreateMapIcon() {
    kestova::MapVO* row = Row();
    auto* model = new MapIconModel(row);
    model->fontConfigFile = MapIconsView::kFontConfig;
    m_roomIcon = new MapIconsView(MapIconsView::kNamePrefix + m_machineId, true);
    m_roomIcon->initWithModel(model);
    if (m_iconReady) {
        m_roomIcon->LoadLayout(m_iconAssetPath + "_layout_widget", 1);
        if (m_infoButton) m_infoButton->SetVisible(true);
    } else {
        m_roomIcon->LoadLayout(kSpinnerLayout, 1);
    }
    LVBGameDelegate* product = Product();
    if (!product) return;
    if (m_roomIcon->IsLocked()) product->setNextUnlockMachineTile(this);
    // The empty check keeps a tile without a room id from matching an empty previous room.
    if (!m_machineId.empty() && m_machineId == product->GetPreviousFeaturedRoom())
        product->setPreviouSFeaturedRoomTile(this);
}

void MapTileView::RefreshMapIcons() {
    if (m_roomIcon) m_roomIcon->RefreshMapIcons();
}

void MapTileView::InfoButtonTapped(engine::Object*) {
    kestova::KSGame::GetInstance()->LoadPopup(MapIconsView::kInfoPopupPrefix + m_machineId, false, false,
                                              nullptr);
}

void MapTileView::ShowQuestStatusBubble(const std::string& mapName) {
    // Rooms in progress get no quest bubble; RemoveQuestStatusBubble makes the same test, so both
    // skip the same tiles.
    if (MapIconsView::IsWorkInProgress(m_machineId)) return;
    auto* bubble = new kestova::QuestBubbleWidgetView("QuestBubbleWidget", m_machineId);
    bubble->LoadLayout(
        mapName == "Island" ? "QuestBubble_Wistera_layout_widget" : "QuestBubble_Lumbra_layout_widget", 1);
    bubble->InitWithLayoutData(m_bubblePoint);
    AddWidget(bubble);
    m_questBubble = bubble;
}

void MapTileView::RemoveQuestStatusBubble() {
    if (MapIconsView::IsWorkInProgress(m_machineId)) return;
    // Hidden, not removed: the bubble stays among the tile's widgets and m_questBubble still
    // points at it.
    if (m_questBubble) m_questBubble->SetVisibility(false);
    m_questBubbleUp = false;
}

// Unlike the quest bubble, this one uses the Lumbra layout on every map and does not test for work
// in progress. m_readyBubbleUp is left to SetReadyBubbleUp.
void MapTileView::ShowRoomReadyToPlayBubble() {
    auto* bubble = new FeaturedRoomBubbleWidgetView("FeaturedBubbleWidget", m_machineId, "subLobby");
    bubble->LoadLayout("QuestBubble_Lumbra_layout_widget", 1);
    bubble->InitWithLayoutData(m_readyBubblePoint);
    AddWidget(bubble);
    m_readyBubble = bubble;
}

void MapTileView::RemoveRoomReadyToPlayBubble() {
    if (m_readyBubble) m_readyBubble->SetVisibility(false);
    m_readyBubbleUp = false;
}

}  // namespace lvb
