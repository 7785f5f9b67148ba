#include "lobby/PokerSubLobbyModel.h"

#include "lobby/KSIconContainerData.h"
#include "lobby/KSWidgetDataManager.h"

namespace kestova {

namespace {

constexpr int kBigIcon = 0;
constexpr int kVideoPoker = 1;

// The side widgets scroll by themselves and centre their few tiles.
void SmallSettings(KSIconContainerData* record) {
    record->autoScrollDelay = 120;
    record->centerAlign = true;
    record->iconLayout = "PokerLobbySmallWidgetIconBig_layout_widget";
}

// The list becomes the record's; the lists the widget data manager answers
// are the caller's. An empty list counts as none, so the record's sheet shows
// instead of an empty strip.
void TakeList(KSIconContainerData* record, engine::Dictionary* machines) {
    if (machines && machines->count() > 0) record->setMachineDictionary(machines);
    engine::safeRelease(machines);
}

}  // namespace

PokerSubLobbyModel::PokerSubLobbyModel() {
    setSublobbyMusic(kSubLobbyMusic);
    AddLayout("VideoPokerSubLobby", 1);

    KSIconContainerData* machines =
        AddWidgetData(kLobbyMachineWidget, "PokerWidgetContainer", "PokerWidgetScrollerContoller",
                      "VideoPokerLobbyWidget_layout_widget");
    machines->machineSheet = "pokerLobby";
    machines->iconLayout = "PokerLobbyIconBig_layout_widget";

    KSIconContainerData* preview =
        AddWidgetData("PreviewMachineWidget", "PokerPreviewWidgetContainer", "PokerPreviewWidgetContoller",
                      "PokerPreviewWidget_layout_widget");
    SmallSettings(preview);
    preview->analyticsName = "sneak_preview";
    engine::Dictionary* previewed =
        KSWidgetDataManager::GetMachinesForFeaturing(kBigIcon, "preview", kVideoPoker);
    if (!previewed || previewed->count() == 0) {
        engine::safeRelease(previewed);
        // Without a preview the widget shows the featured machines, even none.
        preview->layoutName = "PokerTopFeaturedWidget_layout_widget";
        preview->analyticsName = "top_featured";
        previewed = KSWidgetDataManager::GetMachinesForFeaturing(kBigIcon, "featured", kVideoPoker);
    }
    TakeList(preview, previewed);

    KSIconContainerData* added =
        AddWidgetData("NewlyAddedMachineWidget", "PokerNewlyAddedWidgetContainer",
                      "PokerNewlyAddedWidgetContoller", "PokerNewlyAddedWidget_layout_widget");
    SmallSettings(added);
    added->analyticsName = "newly_added";
    added->machineSheet = "pokerLobbyNewlyAdded";
    TakeList(added, KSWidgetDataManager::GetMachinesWithNewTag(kBigIcon, kVideoPoker));

    KSIconContainerData* played =
        AddWidgetData("MostPlayedMachineWidget", "PokerMostPlayedWidgetContainer",
                      "PokerMostPlayedWidgetContoller", "PokerMostPlayedWidget_layout_widget");
    SmallSettings(played);
    played->analyticsName = "most_played";
    played->machineSheet = "pokerLobbyMostPlayed";
    TakeList(played, KSWidgetDataManager::GetMachinesForMostPlayedWidget(2, kBigIcon, kVideoPoker));
}

}  // namespace kestova
