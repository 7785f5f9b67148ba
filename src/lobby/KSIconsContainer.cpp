/*
 * Builds a strip of machine icons from a list of rows and runs it while the lobby is up.
 * CreateIconContainers fills a model with the rows and a view with fonts, layouts and scroll
 * settings; CreateCustomObject collects the scroller's rectangles and tile sizes from the layout,
 * and ConfigureScroller turns rows into icon tiles. Creation can stop once the scroller gains a
 * page and continue from OnViewUpdate, with deferralStage and lastCreatedIndex carrying the
 * position between the two passes. Icon settings are read while tiles are made, so they must be in
 * place before ConfigureScroller runs.
 */
#include "lobby/KSIconsContainer.h"

#include "analytics/KSInhouseErrorTracker.h"
#include "engine/Array.h"
#include "engine/String.h"
#include "framework/core/ZBRUtils.h"
#include "framework/display/TweenObject.h"
#include "framework/display/Tweener.h"
#include "framework/ui/controls/KSScrollBarWidgetModel.h"
#include "framework/ui/controls/KSScrollBarWidgetView.h"
#include "framework/ui/controls/KSTileScroller.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "framework/ui/widgets/KSWidgetsManager.h"
#include "game/data/KSGameDataManager.h"
#include "game/data/KSMachineManager.h"
#include "game/data/MachineIconModels.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameDelegate.h"
#include "lobby/KSGenericIconView.h"
#include "lobby/KSIconContainerData.h"
#include "lobby/KSIconContainerVO.h"
#include "lobby/KSWidgetDataManager.h"

#include <cstdio>
#include <cstdlib>

namespace kestova {

using zobrin::KSTileScroller;
using zobrin::Tweener;

// ---- Model ----------------------------------------------------------------------------

KSIconsContainerModel::~KSIconsContainerModel() {
    engine::safeRelease(iconList);
}

void KSIconsContainerModel::setIconList(engine::Dictionary* list) {
    engine::assignRetained(iconList, list);
}

void KSIconsContainerModel::ConfigureModelWithMachineSheet(const std::string& sheetName) {
    setIconList(KSGameDataManager::GetVODictionary<KSIconContainerVO>(sheetName, "id"));
}

// The sheet has to be loaded first, since the type is then written over in the loaded rows
// themselves; entries that are not icon rows are left alone.
void KSIconsContainerModel::ConfigureModelWithMachineSheetWithIconType(const std::string& sheetName,
                                                                       int iconType) {
    ConfigureModelWithMachineSheet(sheetName);
    if (!iconList) return;
    for (const auto& entry : *iconList)
        if (auto* row = dynamic_cast<KSIconContainerVO*>(entry.object)) row->type = iconType;
}

// ---- View -----------------------------------------------------------------------------

namespace {

void TrackError(const char* title, const std::string& message) {
    KSInhouseErrorTracker::GetInstance()->TrackErrorMessageFromMainThread(
        title, message, KSInhouseErrorTracker::GetFrameworkOwner());
}

std::string TextOf(engine::Object* object) {
    auto* text = dynamic_cast<engine::String*>(object);
    return text ? text->getString() : std::string();
}

// The icon model of the row's kind; null for a category without icons.
KSGenericIconModelBase* NewIconModel(KSMachineVO* machine, int category, int type, bool greyOnLock) {
    // A machine of another class than its category calls for reaches the icon model as null,
    // because dynamic_cast gives null on a mismatch.
    switch (category) {
        case KSMachineCategorySlots:
            return new SlotIconModel(dynamic_cast<SlotMachineVO*>(machine), type, greyOnLock);
        case KSMachineCategoryPoker:
            return new PokerIconModel(dynamic_cast<PokerMachineVO*>(machine), type, greyOnLock);
        case KSMachineCategoryBingo:
            return new BingoIconModel(dynamic_cast<BingoMachineVO*>(machine), type, greyOnLock);
        case KSMachineCategoryBlackjack:
            return new BlackjackIconModel(dynamic_cast<BlackjackMachineVO*>(machine), type, greyOnLock);
        case KSMachineCategoryKeno:
            return new KenoIconModel(dynamic_cast<KenoMachineVO*>(machine), type, greyOnLock);
        default:
            return nullptr;
    }
}

}  // namespace

// deferralStage is -1 when all icons are made in one pass. With deferral it goes from 0 to 1 when
// the scroller gains a page, which pauses creation, and to 2 when OnViewUpdate resumes it.
KSIconsContainerView::KSIconsContainerView(const std::string& widgetId, int scrollerDirection,
                                           int autoScrollDelay, bool centerAlign, bool deferIconCreation)
    : KSWidgetView(widgetId),
      autoScrollDelay(autoScrollDelay),
      centerAlign(centerAlign),
      deferralStage(deferIconCreation ? 0 : -1) {
    setName(widgetId);
    scroller =
        new KSTileScroller(widgetId + "Scroller", static_cast<zobrin::TileScrollerType>(scrollerDirection));
    AddToInteractiveList(scroller);
    if (autoScrollDelay != 0) scroller->EnableAutoScrollingWithDelay(autoScrollDelay);
}

KSIconsContainerView::~KSIconsContainerView() {
    // Once a child widget, the scroller goes with the display list.
    if (scroller && !GetWidget(scroller->GetWidgetId())) {
        // The scroller has not become a child widget, as when the layout has no TouchArea entry,
        // so the view unregisters and destroys it here.
        RemoveFromInteractiveList(scroller);
        scroller->Destroy();
    }
}

void KSIconsContainerView::InitScroller(const zobrin::layoutData&, const zobrin::layoutData& second) {
    InitWithLayoutData(second);
}

// Rect and Holder entries only feed the scroller, so null is a normal result here and not a
// failure. TouchArea has to come before ClipRect in the layout, because the clip is measured from
// it.
zobrin::ZBRDrawable* KSIconsContainerView::CreateCustomObject(engine::String* frameName,
                                                              const zobrin::layoutData& entry, bool) {
    const std::string& name = entry.name;
    if (entry.type == "Rect") {
        // The entry gives a centre point and a size in doubled units, so the width is w / 2 and
        // the left edge lies w / 4 from the centre: x = 200 and w = 400 give an edge at 100 and a
        // width of 200.
        const float x = entry.x - entry.w / 4;
        const float y = entry.y - entry.h / 4;
        if (name == "TouchArea") {
            touchRect = engine::Rect{{x, y}, {entry.w / 2, entry.h / 2}};
            scroller->SetValidTouchArea(0, 0, static_cast<int>(entry.w / 2), static_cast<int>(entry.h / 2),
                                        nullptr, nullptr);
            scroller->InitWithLayoutData(entry);
            if (centerAlign) scroller->EnableCenterAlignment();
            if (!GetWidget(scroller->GetWidgetId())) AddWidget(scroller);
        } else if (name == "ClipRect") {
            engine::Rect clip{{x, y}, {entry.w / 2, entry.h / 2}};
            // A clip origin beyond the touch area's is made relative to it: touch x 100 and clip x
            // 130 give 30.
            if (x - touchRect.origin.x > 0) clip.origin.x = x - touchRect.origin.x;
            if (y - touchRect.origin.y > 0) clip.origin.y = y - touchRect.origin.y;
            scroller->UpdateDefaultClipRect(clip);
        }
    }
    if (entry.type == "Holder") {
        // Small is looked for first, so a name containing both words counts as Small; a holder
        // with neither adds no tile type.
        const char* tileType = name.find("Small") != std::string::npos ? "Small"
                               : name.find("Big") != std::string::npos ? "Big"
                                                                       : nullptr;
        if (tileType) {
            scroller->AddOffsets(tileType, entry);
            holders.emplace(tileType, entry);  // the first of each type gives the size
        }
        return nullptr;
    }
    if (entry.type == "Label" && name == "TimerText") {
        timerLabel = LoadAndAddLabelFromConfig<zobrin::KSBMFontLabel>("", frameName, entry);
        return timerLabel;
    }
    if (entry.type == "CustomWidget") {
        KSGameDelegate* delegate = KSGame::GetKSGameDelegate();
        zobrin::KSWidgetView* widget = delegate ? delegate->CreateWidgetView(name) : nullptr;
        if (!widget) return nullptr;
        widget->InitWithLayoutData(entry);
        widget->SetCenterX(entry.x);
        widget->SetCenterY(entry.y);
        widget->LazyLoad();
        AddWidget(widget);
        AddToInteractiveList(widget);
        widget->setName(name);
        return widget;
    }
    if (name.find("ScrollbarWidget") != std::string::npos) {
        auto* barModel = new zobrin::KSScrollBarWidgetModel(scroller);
        barModel->AddLayout("SlotsScrollbarWidget_layout_widget", 1);
        scrollBar = new zobrin::KSScrollBarWidgetView(name);
        scrollBar->InitWithLayoutData(entry);
        scrollBar->initWithModel(barModel);
        AddToInteractiveList(scrollBar);
        AddWidget(scrollBar);
        return scrollBar;
    }
    return nullptr;
}

void KSIconsContainerView::AddedNewPageInScroller() {
    // Later pages change nothing: only the move from 0 to 1 pauses creation, so the second pass
    // runs to the end of the list.
    if (deferralStage == 0) deferralStage = 1;
}

// Walks the whole list and makes the icons not made yet, so it can be called again to continue.
// With icons 0 to 4 made, lastCreatedIndex is 4, and the next pass skips those five and begins at
// index 5. A pause also leaves the initial pan to the later pass, because the return comes before
// it.
void KSIconsContainerView::ConfigureScroller() {
    engine::Dictionary* betRow = nullptr;
    if (!betSheetName.empty()) {
        engine::Array* rows = KSGameDataManager::GetInstance()->getSheetData(betSheetName);
        if (rows && rows->count() > 0) betRow = dynamic_cast<engine::Dictionary*>(rows->objectAtIndex(0));
    }
    auto* listModel = GetModel<KSIconsContainerModel>();
    engine::Dictionary* list = listModel ? listModel->getIconList() : nullptr;
    if (!list) return;

    int entryIndex = 0;
    for (const auto& item : *list) {
        if (deferralStage == 1) return;  // the rest follow once the lobby is revealed
        const int index = entryIndex++;
        if (index <= lastCreatedIndex) continue;
        auto* entry = dynamic_cast<KSIconContainerVO*>(item.object);
        if (!entry) continue;
        KSMachineVO* machine = KSMachineManager::GetInstance()->GetMachineDataForIcon(entry);
        if (!machine) {
            char message[256];
            std::snprintf(message, sizeof message, "Machine id : %s, machine category :%d", entry->id.c_str(),
                          entry->category);
            TrackError("Machine Data Null", message);
            continue;
        }
        // NewIconModel has no model outside this range, and its result is used below without a
        // null test.
        if (entry->category < KSMachineCategorySlots || entry->category > KSMachineCategoryKeno) continue;

        auto* icon =
            new KSGenericIconView(item.key, entry->type, nullptr, listModel->getContainerAnalyticsName());
        // Type 0 takes the size of the big holder and every other type that of the small one; if
        // the layout has no such holder, the icon gets no holder data.
        auto holder = holders.find(entry->type == 0 ? "Big" : "Small");
        if (holder != holders.end()) icon->setIconHolderData(holder->second);
        icon->setCustomUnlockPrefix(unlockPrefix);
        icon->setCustomUnlockInfoPrefix(unlockInfoPrefix);

        std::string minimumBet;
        if (betRow && entry->category == KSMachineCategorySlots) {
            auto* slot = dynamic_cast<SlotMachineVO*>(machine);
            const std::string valueName = slot ? slot->machine_betValueName : std::string();
            // 10 is used when the bet row has nothing under machine_betValueName, and the gap is
            // reported. A value that is not a string, or not a number, parses as 0. The text shows
            // the value times the pay lines: 50 and 25 give 1250.
            long long betValue = 10;
            if (engine::Object* value = betRow->objectForKey(valueName)) {
                betValue = std::strtoll(TextOf(value).c_str(), nullptr, 10);
            } else {
                TrackError("Bet Value mismatch", "BetValueName : " + valueName);
            }
            minimumBet =
                zobrin::ZBRUtils::FormatNumberWithComma(betValue * (slot ? slot->machine_payLines : 0));
        }
        icon->setMinBetString(minBetPrefix + minimumBet);
        icon->LoadFontConfig(iconFontConfig, iconFontName);

        // A custom layout wins for all types. The defaults cover only types 0 and 1, so an icon of
        // another type without a custom layout gets none.
        std::string layout = customIconLayout;
        if (layout.empty() && entry->type == 0) layout = "IconBig_layout_widget";
        if (layout.empty() && entry->type == 1) layout = "IconSmall_layout_widget";
        KSGenericIconModelBase* iconModel =
            NewIconModel(machine, entry->category, entry->type, listModel->getGreyIconsOnLock());
        if (!layout.empty()) iconModel->AddLayout(layout, 1);
        if (lazyLoadContents)
            icon->LazyInitWithModel(iconModel);
        else
            icon->initWithModel(iconModel);

        if (!scroller->AddTileToscroller(icon, false, this)) {
            // Refused (no tile type of its size): it never joins the strip.
            icon->Destroy();
            continue;
        }
        // SetLatestIconPosForPan names no icon, so it is called right after this tile was added
        // and before the next one goes in.
        if (!initialPanDone && entry->id == lastEnteredMachineId && entry->type == 1) {
            if (highlightMachine) icon->HighlightIcon();
            scroller->SetLatestIconPosForPan();
        }
        childIcons.push_back(icon);
        // Moves only when a tile was accepted, so entries that failed after the last icon are
        // tried again in a later pass.
        lastCreatedIndex = index;
    }
    if (!initialPanDone) {
        scroller->PanToLatestIconPos(zobrin::kTweenEaseInOutSine, panDuration);
        initialPanDone = true;
    }
}

void KSIconsContainerView::OnViewUpdate() {
    if (timerLabel && KSWidgetDataManager::GetSlotsPreviewWidgetEnabledStatus()) {
        const int64_t remaining = KSWidgetDataManager::GetRemainingTimeForSlotsPreviewWidget();
        // At zero the label is emptied and the preview state of each icon is reset, again on every
        // update for as long as the preview stays enabled.
        if (remaining < 1) {
            timerLabel->SetText("");
            for (KSGenericIconView* icon : childIcons)
                KSWidgetDataManager::ResetPreviewStateForIcon(icon->GetWidgetId());
        } else {
            timerLabel->SetText(KSGenericIconView::FormatTimeToHMS(remaining));
        }
    }
    if (lobbyScreenRevealed && deferralStage == 1) {
        // Has to change before the call: ConfigureScroller returns at its first entry while the
        // stage is 1.
        deferralStage = 2;
        ConfigureScroller();
    }
    if (scrollBar) scrollBar->UpdateWidgets();
}

void KSIconsContainerView::OnViewUnload() {
    childIcons.clear();
    zobrin::KSWidgetsManager::ReleaseControllerOf(this);
}

// Only stored: each icon loads the font when ConfigureScroller makes it, so a later change does
// not reach existing icons.
void KSIconsContainerView::SetCustomFontForIcon(const std::string& fontConfig, const std::string& fontName) {
    iconFontConfig = fontConfig;
    iconFontName = fontName;
}

void KSIconsContainerView::SetCustomFontForContainer(const std::string& fontConfig,
                                                     const std::string& fontName) {
    LoadFontConfig(fontConfig, fontName);
}

// Has to come before ConfigureScroller, which looks for the machine while it adds tiles. An empty
// id leaves the earlier machine, duration and pan state as they are.
void KSIconsContainerView::SetLastEnteredMachineIdentifier(const std::string& machineId, int duration) {
    if (machineId.empty()) return;
    lastEnteredMachineId = machineId;
    panDuration = duration;
    initialPanDone = false;
}

void KSIconsContainerView::SetElasticity(bool flag) {
    scroller->SetMinMaxTweeningState(flag);
}

void KSIconsContainerView::ModifyScrollerParams(float a, float b) {
    scroller->ModifyTheScrollingParameters(a, b);
}

void KSIconsContainerView::SetClippingRect(engine::Rect rect) {
    scroller->SetClipRect(rect);
}

void KSIconsContainerView::UpdateContainerWidgets() {
    for (KSGenericIconView* icon : childIcons)
        if (KSGenericIconModelBase* iconModel = icon->GetIconModel()) iconModel->UpdateMachineStatus();
}

void KSIconsContainerView::RefreshLimitedTimeMachines(engine::Object*) {
    UpdateContainerWidgets();
}

// The tween serves purely as a timer, with no update callback. Its completion takes no arguments,
// so ease and duration wait in members; a second pan call before it fires replaces them for both,
// and panDuration is also the length of the initial pan.
void KSIconsContainerView::PanMaxToMin(const std::string& ease, int duration, int delay) {
    panEase = ease;
    panDuration = duration;
    Tweener::AddTween(zobrin::kTweenEaseNone, 0, 1, delay, this,
                      engine::callfunc_selector(&KSIconsContainerView::PanMaxToMinNow), nullptr, 0);
}

void KSIconsContainerView::PanPageToMin(const std::string& ease, int duration, int page, int delay) {
    panEase = ease;
    panDuration = duration;
    panPage = page;
    Tweener::AddTween(zobrin::kTweenEaseNone, 0, 1, delay, this,
                      engine::callfunc_selector(&KSIconsContainerView::PanPageToMinNow), nullptr, 0);
}

void KSIconsContainerView::PanMaxToMinNow() {
    scroller->PanMaxToMin(panEase, panDuration);
}

void KSIconsContainerView::PanPageToMinNow() {
    scroller->PanPageToMin(panEase, panDuration, panPage);
}

// ---- Controller -------------------------------------------------------------------------

std::pair<KSIconsContainerModel*, KSIconsContainerView*> KSGenericIconsController::CreateIconContainers(
    KSIconContainerData* record) {
    // Builds the pair without a controller and without making icons; both pointers pass to the
    // caller, and a null record gives a pair of nulls.
    if (!record) return {nullptr, nullptr};
    auto* model = new KSIconsContainerModel();
    model->setGreyIconsOnLock(false);
    auto* view =
        new KSIconsContainerView(record->containerId, record->scrollerDirection, record->autoScrollDelay,
                                 record->centerAlign, record->deferIconCreation);
    model->AddLayout(record->layoutName, 1);
    // A machine list that is present but empty still wins over the sheet, since only its pointer
    // is tested.
    if (record->getMachineDictionary())
        model->ConfigureModelWithMachineDict(record->getMachineDictionary());
    else
        model->ConfigureModelWithMachineSheet(record->machineSheet);
    model->setContainerAnalyticsName(record->analyticsName);
    view->SetCustomLayoutForIcon(record->iconLayout);
    view->SetCustomFontForIcon(record->iconFontConfig, "");
    view->SetCustomFontForContainer(record->containerFontConfig, "");
    view->SetCustomPrefixForUnlock(record->unlockPrefix);
    view->setBetSheetName(record->betSheet);
    if (record->scrollParamA > 0 && record->scrollParamB > 0)
        view->ModifyScrollerParams(record->scrollParamA, record->scrollParamB);
    // Highlighting depends on a remembered machine: without an id the flag is not passed on and
    // there is no machine to pan to. The 100 is the length of that pan.
    if (!record->lastEnteredMachineId.empty()) {
        if (record->highlightLastMachine) view->SetHighlightMachine(true);
        view->SetLastEnteredMachineIdentifier(record->lastEnteredMachineId, 100);
    }
    return {model, view};
}

}  // namespace kestova
