// The casino delegate's widget model factory: the lobby models, the icon
// strips, the fixed hourly bonus, the cart buttons, the banner carousel and
// the tabbed poker and slots lobbies with their strip records, after the
// product's hook.
#include "casino/delegate/WLGameDelegate.h"
#include "engine/Log.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUserDefaults.h"
#include "game/data/KSMachineManager.h"
#include "game/data/KSMachineVO.h"
#include "game/hub/KSGame.h"
#include "lobby/FlexibleWidget.h"
#include "lobby/GenericSubLobby.h"
#include "lobby/KSIconContainerData.h"
#include "lobby/KSIconsContainer.h"
#include "lobby/KSSubLobbyTabbedWidget.h"
#include "lobby/KSWidgetDataManager.h"
#include "lobby/MainLobby.h"
#include "rewards/hourly/HourlyBonusController.h"
#include "rewards/hourly/HourlyBonusModel.h"
#include "sales/SaleCartButtonWidget.h"

#include <string>

namespace whitelabel {

namespace {

using kestova::KSIconContainerData;
using kestova::KSWidgetDataManager;

// An exact comparison, used for ids that must match in full. Ids that may carry extra text go
// through Contains instead.
bool Is(const std::string& id, const char* text) {
    return zobrin::ZBRString::isEqualToString(id, text);
}

// True wherever the text occurs, including when the two are equal. Because longer ids also match,
// the order of such tests matters: the more specific text has to be tested first.
bool Contains(const std::string& id, const char* text) {
    return id.find(text) != std::string::npos;
}

// Fills the strip from a query when it returns machines, and otherwise from a named sheet, so the
// widget gets a source either way. The layout and the analytics name are the same in both cases.
kestova::KSIconsContainerModel* MostPlayedModel() {
    auto* model = new kestova::KSIconsContainerModel();
    model->AddLayout("MostPlayedWidget_layout_widget", 1);
    if (engine::Dictionary* machines = KSWidgetDataManager::GetMachinesForMostPlayedWidget(2, 0, -2)) {
        model->ConfigureModelWithMachineDict(machines);
        machines->release();  // the lists are the caller's
    } else {
        // Reached only when the query gives null. A dictionary that exists but is empty still
        // counts as an answer and takes the branch above.
        model->ConfigureModelWithMachineSheet("mostPlayedWidget");
    }
    model->setContainerAnalyticsName("most_played");
    return model;
}

// One widget id gives two different strips. A slots preview, when there is one, takes the place of
// the featured strip and brings its own layout and analytics name, so reports can tell the two
// apart.
kestova::KSIconsContainerModel* TopFeaturedModel() {
    auto* model = new kestova::KSIconsContainerModel();
    if (engine::Dictionary* preview = KSWidgetDataManager::GetMachinesForSlotsPreviewWidget(0)) {
        model->AddLayout("SneakPreviewWidget_layout_widget", 1);
        model->ConfigureModelWithMachineDict(preview);
        // Must follow the configure call, which still needs the dictionary. The early return below
        // leaves nothing else to clean up.
        preview->release();
        model->setContainerAnalyticsName("sneak_preview");
        return model;
    }
    model->AddLayout("TopFeaturedWidget_layout_widget", 1);
    // Configured with no icon list when neither query has one.
    engine::Dictionary* featured = KSWidgetDataManager::GetMachinesForSlotsFeaturedWidget(0);
    // The pointer may be null here, which is why safeRelease follows and not a plain release. The
    // preview branch above can call release directly because its pointer has been tested.
    model->ConfigureModelWithMachineDict(featured);
    engine::safeRelease(featured);
    model->setContainerAnalyticsName("top_featured");
    return model;
}

zobrin::KSWidgetModel* HourlyBonusModel() {
    const char* stars = "***********************************";
    engine::log("%s", stars);
    engine::log("**********Hardcoded bonus**********");
    engine::log("%s", stars);
    return new zobrin::HourlyBonusModel(1000, false, "HourlyBonusWidget", 1);
}

// A new record with one reference, given to the dictionary that keeps it.
KSIconContainerData* AddRecord(engine::Dictionary* records, const std::string& key) {
    auto* record = new KSIconContainerData();
    records->setObject(record, key);
    // Gives up the reference from new, so the dictionary is the owner from here on. The returned
    // pointer is borrowed: callers fill in the record through it, must not release it, and can use
    // it only while the dictionary keeps the record.
    record->release();
    return record;
}

// Builds one record per table row, then turns the sub-type of the current machine into the tab to
// open, so that a player coming back from a machine lands on the matching tab. Records that differ
// only in these four strings can be added as a row.
kestova::KSSubLobbyTabbedWidgetModel* PokerLobbyModel() {
    struct PokerRow {
        const char* key;
        const char* viewName;
        const char* controllerName;
        const char* machineSheet;
    };
    // The position of a row matches the tab number chosen further down: CP is 0, MSP 1, MPP 2 and
    // DOD 3. Moving a row means changing those numbers too.
    static const PokerRow rows[] = {
        {"CPWidgetScroller", "CPWidgetContainer", "CPWidgetScrollerContoller", "pokerCPLobby"},
        {"MSPWidgetScroller", "MSPWidgetContainer", "MSPWidgetScrollerContoller", "pokerMSPLobby"},
        {"MPPWidgetScroller", "MPPWidgetContainer", "MPPWidgetScrollerContoller", "pokerMPPLobby"},
        {"DODWidgetScroller", "DODWidgetContainer", "DODWidgetScrollerContoller", "dodLobby"},
    };
    engine::Dictionary* records = engine::Dictionary::create();
    for (const PokerRow& row : rows) {
        KSIconContainerData* record = AddRecord(records, row.key);
        record->layoutName = "PokerLobbyScrollerWidget_layout_widget";
        record->containerId = row.viewName;
        record->controllerId = row.controllerName;
        record->machineSheet = row.machineSheet;
        record->iconFontConfig = "MainLobbyIconWidgetFontConfig.json";
        record->iconLayout = "PokerLobbyIconBig_layout_widget";
        record->centerAlign = true;
        record->deferIconCreation = false;
    }
    // "MSPT" before "MSP": the tournament tab is the MSP one.
    const std::string subType = kestova::KSGame::GetInstance()->getCurrentMachineSubType();
    // Tab 0 is also the result when nothing matches, for example with an empty sub-type. The tests
    // are substring tests and the first hit wins: a sub-type holding both "MSPT" and "CP" opens
    // tab 1, while one holding "MSP" and "CP" opens tab 0, because "CP" is tested before plain
    // "MSP".
    int tab = 0;
    if (Contains(subType, "MSPT"))
        tab = 1;
    else if (Contains(subType, "MPP"))
        tab = 2;
    else if (Contains(subType, "CP"))
        tab = 0;
    else if (Contains(subType, "MSP"))
        tab = 1;
    else if (Contains(subType, "DOD"))
        tab = 3;
    auto* model = new kestova::KSSubLobbyTabbedWidgetModel(records, tab);
    model->AddLayout("VideoPokerLobbyWidget_layout_widget", 1);
    return model;
}

// Builds the featured, slots and favourites records, each from a machine query with a sheet name
// beside it or as its fallback, and then picks the tab to open. The shared settings are applied by
// one small function so that the three records stay alike.
kestova::KSSubLobbyTabbedWidgetModel* SlotsLobbyModel() {
    engine::Dictionary* records = engine::Dictionary::create();
    auto common = [](KSIconContainerData* record) {
        record->iconFontConfig = "SlotLobbyFontConfig.json";
        record->betSheet = "machineBetValues";
        record->centerAlign = true;
    };

    KSIconContainerData* featured = AddRecord(records, "FeaturedWidgetScroller");
    common(featured);
    // The record is given either a dictionary or a sheet name, not both. The query's dictionary
    // belongs to this function, so it is released once the record has been given it.
    if (engine::Dictionary* machines = KSWidgetDataManager::GetMachinesForFeaturing(0, "featured", 0)) {
        featured->setMachineDictionary(machines);
        machines->release();
    } else {
        featured->machineSheet = "slotsFavorites";
    }
    featured->layoutName = "FeaturedScrollerWidget";
    featured->containerId = "FeaturedWidgetContainer";
    featured->controllerId = "FeaturedWidgetScrollerContoller";
    featured->unlockPrefix = "Unlocks at ";

    KSIconContainerData* slots = AddRecord(records, "SlotsWidgetScroller");
    common(slots);
    // May be null, which is why it is passed on untested and let go with safeRelease. The sheet
    // name is set in every case here, unlike in the other two records, where it is only the
    // fallback.
    engine::Dictionary* combined =
        KSWidgetDataManager::CombineMachinesByCount("slotsLobbyJackpot", "smallCount", "slotsLobby");
    slots->setMachineDictionary(combined);
    engine::safeRelease(combined);
    slots->machineSheet = "slotsLobby";
    slots->layoutName = "SlotsLobbyScrollerWidget";
    slots->containerId = "SlotsWidgetContainer";
    slots->controllerId = "SlotsWidgetScrollerContoller";
    slots->unlockPrefix = "Unlocks at ";
    slots->scrollParamA = 60;
    slots->scrollParamB = 5;
    // May be null. The highlight below needs both a current machine object and a machine type
    // other than -1; if either is missing, the two highlight fields keep their defaults.
    kestova::KSMachineVO* current = kestova::KSMachineManager::GetInstance()->getCurrentMachineVO();
    if (static_cast<int>(kestova::KSGame::GetInstance()->getCurrentMachineType()) != -1 && current) {
        slots->highlightLastMachine = true;
        slots->lastEnteredMachineId = current->machine_identifier;
    }

    KSIconContainerData* favourites = AddRecord(records, "FavoritesWidgetScroller");
    common(favourites);
    // Same pattern as the featured record: a dictionary when the query gives one, otherwise the
    // sheet. Which of the two was taken also decides about the badge below.
    if (engine::Dictionary* machines = KSWidgetDataManager::GetMachinesForFavoritesWidget(8, {0}, 0)) {
        favourites->setMachineDictionary(machines);
        machines->release();
    } else {
        favourites->machineSheet = "slotsFavorites";
    }
    favourites->layoutName = "FavoritesScrollerWidget";
    favourites->containerId = "FavoritesWidgetContainer";
    favourites->controllerId = "FavoritesWidgetScrollerContoller";
    // The badge needs two things: the stored flag is still false or missing, and the record holds
    // a machine dictionary. It must therefore come after the query above, and a record that fell
    // back to the sheet gets no badge. The flag is only read here, not set.
    if (!zobrin::ZBRUserDefaults::standardUserDefaults()->getBool("FavoritesNewBadge", false) &&
        favourites->getMachineDictionary())
        favourites->showNewBadge = true;

    const std::string subType = kestova::KSGame::GetInstance()->getCurrentMachineSubType();
    // Tab 1, the slots tab, stands unless the sub-type is exactly one of the listed digits. "0"
    // gives tab 0, while an empty text or "10" keeps tab 1, because the comparison is exact.
    int tab = 1;
    const char* tabs[] = {"0", "1", "2", "3"};
    for (int i = 0; i < 4; ++i)
        if (Is(subType, tabs[i])) tab = i;
    auto* model = new kestova::KSSubLobbyTabbedWidgetModel(records, tab);
    model->AddLayout("SlotsLobbyWidget", 1);
    return model;
}

}  // namespace

// Tries the product's hook, then the exact ids, then the ids matched by substring. The first hit
// is returned as a new model, and the hook can replace any model below by answering for its id. An
// unknown id gives null, so the caller has to test the result.
zobrin::KSWidgetModel* WLGameDelegate::CreateModelForID(const std::string& name) {
    if (zobrin::KSWidgetModel* model = CreateWLWidgetModel(name)) return model;

    if (Is(name, "MAINLOBBY")) {
        auto* model = new kestova::MainLobbyModel();
        // The default layout is added only when the custom assets did not load, so the model does
        // not end up with both.
        if (!model->LoadCustomAssets()) model->AddLayout("MainLobby", 1);
        return model;
    }
    if (Is(name, "SLOTS")) return new kestova::SlotsSubLobbyModel();
    if (Is(name, "KENO")) return new kestova::KenoSubLobbyModel("");
    if (Is(name, "BINGO")) return new kestova::BingoSubLobbyModel();
    if (Is(name, "POKER")) return new kestova::PokerSubLobbyModel();
    if (Is(name, "BLACKJACK")) return new kestova::BlackjackSubLobbyModel("");
    // From here to the hourly bonus the id must match in full; a longer id that merely contains
    // one of these names falls through to the substring tests below.
    if (Is(name, "MostPlayedWidget")) return MostPlayedModel();
    if (Is(name, "TopFeaturedWidget")) return TopFeaturedModel();
    if (Is(name, "HourlyBonusWidget")) return HourlyBonusModel();

    // The split button before the general cart button: its id contains both.
    if (Contains(name, "SplitCartButtonWidget")) {
        // The same model class as for the general cart button. Only the layout differs, so a wrong
        // order of the two tests would show up as the wrong button and not as an error.
        auto* model = new kestova::SaleCartButtonWidgetModel();
        model->AddLayout("SplitCartButtonWidget_layout_widget", 1);
        return model;
    }
    if (Contains(name, "CartButtonWidget")) {
        auto* model = new kestova::SaleCartButtonWidgetModel();
        model->AddLayout("CartSaleWidget", 1);
        return model;
    }
    if (Contains(name, "FlexibleWidget")) {
        auto* model = new zobrin::FlexibleWidgetModel();
        model->AddLayout("FlexibleWidget_layout_widget", 1);
        return model;
    }
    // Matches by substring, so an id such as "VideoPokerLobbyWidget" ends up here as well. Any new
    // id that contains this text must be tested earlier.
    if (Contains(name, "PokerLobbyWidget")) return PokerLobbyModel();
    if (Contains(name, "SlotsLobbyWidget")) return SlotsLobbyModel();
    return nullptr;
}

}  // namespace whitelabel
