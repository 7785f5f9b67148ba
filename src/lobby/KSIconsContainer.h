// A lobby strip of machine icons. The model holds the icon list (a
// dictionary of KSIconContainerVO, from a machine sheet or ready made); the
// view puts one KSGenericIconView per list entry into its paged tile scroller
// at the tile offsets of its own layout, prices slot icons from a bet sheet,
// scrolls to and highlights the machine last entered, and can hold back the
// icons after the first page until the lobby has revealed itself. The
// controller binds them; CreateIconContainers builds a pair from a record.
// The view owns its model, its scroller and (through the scroller's pages)
// its icons; the model holds one reference to its list. Main thread.
#pragma once

#include "engine/Dictionary.h"
#include "engine/Types.h"
#include "framework/display/layoutData.h"
#include "framework/ui/controls/KSTile.h"
#include "framework/ui/widgets/KSWidgetController.h"
#include "framework/ui/widgets/KSWidgetModel.h"
#include "framework/ui/widgets/KSWidgetView.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace zobrin {
class KSBMFontLabel;
class KSScrollBarWidgetView;
class KSTileScroller;
}  // namespace zobrin

namespace kestova {

class KSGenericIconView;
class KSIconContainerData;

class KSIconsContainerModel : public zobrin::KSWidgetModel {
public:
    KSIconsContainerModel() = default;
    ~KSIconsContainerModel() override;
    void OnModelLoad() override {}
    void OnModelUnload() override {}

    virtual bool getGreyIconsOnLock() const { return greyIconsOnLock; }
    virtual void setGreyIconsOnLock(bool flag) { greyIconsOnLock = flag; }
    virtual engine::Dictionary* getIconList() const { return iconList; }
    // Retains the new list and lets go of the old one.
    virtual void setIconList(engine::Dictionary* list);
    virtual std::string getContainerAnalyticsName() const { return containerAnalyticsName; }
    virtual void setContainerAnalyticsName(const std::string& name) { containerAnalyticsName = name; }

    // The sheet's rows keyed by their "id"; a missing sheet gives an empty list.
    void ConfigureModelWithMachineSheet(const std::string& sheetName);
    // The same, every row then given the icon type.
    void ConfigureModelWithMachineSheetWithIconType(const std::string& sheetName, int iconType);
    void ConfigureModelWithMachineDict(engine::Dictionary* machines) { setIconList(machines); }

private:
    engine::Dictionary* iconList = nullptr;
    bool greyIconsOnLock = true;
    std::string containerAnalyticsName;
};

class KSIconsContainerView : public zobrin::KSWidgetView, public zobrin::KSTileScrollerPageDelegate {
public:
    KSIconsContainerView(const std::string& widgetId, int scrollerDirection, int autoScrollDelay,
                         bool centerAlign, bool deferIconCreation);
    ~KSIconsContainerView() override;

    virtual zobrin::KSBMFontLabel* getTimerLabel() const { return timerLabel; }
    virtual void setTimerLabel(zobrin::KSBMFontLabel* label) { timerLabel = label; }
    virtual std::string getBetSheetName() const { return betSheetName; }
    virtual void setBetSheetName(const std::string& name) { betSheetName = name; }
    virtual bool getLobbyScreenRevealed() const { return lobbyScreenRevealed; }
    virtual void setLobbyScreenRevealed(bool flag) { lobbyScreenRevealed = flag; }
    virtual bool getLazyLoadContents() const { return lazyLoadContents; }
    virtual void setLazyLoadContents(bool flag) { lazyLoadContents = flag; }
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;
    void AddedNewPageInScroller() override;

    void OnInitcompleted() override { ConfigureScroller(); }
    void OnViewLoad() override {}
    // Forgets the icons; its controller goes with it.
    void OnViewUnload() override;
    void OnViewUpdate() override;

    void InitScroller(const zobrin::layoutData& first, const zobrin::layoutData& second);
    // Creates the icons not created yet, in list order.
    void ConfigureScroller();

    void SetCustomLayoutForIcon(const std::string& layout) { customIconLayout = layout; }
    void SetCustomFontForIcon(const std::string& fontConfig, const std::string& fontName);
    void SetCustomFontForContainer(const std::string& fontConfig, const std::string& fontName);
    void SetCustomPrefixForUnlock(const std::string& text) { unlockPrefix = text; }
    void SetCustomPrefixForUnlockInfo(const std::string& text) { unlockInfoPrefix = text; }
    void SetCustomPrefixForMinBet(const std::string& text) { minBetPrefix = text; }
    // Ignored for an empty id; the pan to it runs once, after the first full walk.
    void SetLastEnteredMachineIdentifier(const std::string& machineId, int panDuration);
    void SetHighlightMachine(bool flag) { highlightMachine = flag; }
    void SetElasticity(bool flag);
    void ModifyScrollerParams(float a, float b);
    void SetClippingRect(engine::Rect rect);
    // Every icon's model evaluates its state again.
    void UpdateContainerWidgets();
    void RefreshLimitedTimeMachines(engine::Object* ignored);
    void PanMaxToMin(const std::string& ease, int duration, int delay);
    void PanPageToMin(const std::string& ease, int duration, int page, int delay);
    std::vector<KSGenericIconView*> GetChildIcons() const { return childIcons; }

    // For owners and tests.
    zobrin::KSTileScroller* GetScroller() const { return scroller; }
    zobrin::KSScrollBarWidgetView* GetScrollBar() const { return scrollBar; }
    int GetAutoScrollDelay() const { return autoScrollDelay; }
    bool GetCenterAlign() const { return centerAlign; }
    int GetDeferralStage() const { return deferralStage; }
    bool GetInitialPanDone() const { return initialPanDone; }
    bool GetHighlightMachine() const { return highlightMachine; }
    const std::string& GetIconLayout() const { return customIconLayout; }
    const std::string& GetIconFontConfig() const { return iconFontConfig; }
    const std::string& GetIconFontName() const { return iconFontName; }
    const std::string& GetUnlockPrefix() const { return unlockPrefix; }
    const std::string& GetLastEnteredMachineId() const { return lastEnteredMachineId; }
    int GetPanDuration() const { return panDuration; }
    engine::Rect GetTouchRect() const { return touchRect; }
    const std::map<std::string, zobrin::layoutData>& GetHolders() const { return holders; }

    // Wait-tween completions.
    void PanMaxToMinNow();
    void PanPageToMinNow();

private:
    zobrin::KSTileScroller* scroller = nullptr;
    zobrin::KSScrollBarWidgetView* scrollBar = nullptr;
    std::vector<KSGenericIconView*> childIcons;
    std::map<std::string, zobrin::layoutData> holders;
    engine::Rect touchRect;
    zobrin::KSBMFontLabel* timerLabel = nullptr;
    std::string customIconLayout;
    std::string iconFontConfig;
    std::string iconFontName;
    std::string unlockPrefix;
    std::string unlockInfoPrefix;
    std::string minBetPrefix;
    std::string lastEnteredMachineId;
    std::string panEase;
    std::string betSheetName;
    int panDuration = 0;
    int panPage = 0;
    int autoScrollDelay;
    bool centerAlign;
    bool initialPanDone = true;
    bool highlightMachine = false;
    int lastCreatedIndex = -1;
    int deferralStage = -1;
    bool lobbyScreenRevealed = false;
    bool lazyLoadContents = true;
};

class KSGenericIconsController : public zobrin::KSWidgetController {
public:
    KSGenericIconsController(zobrin::KSWidgetModel* model, zobrin::KSWidgetView* view,
                             const std::string& name)
        : KSWidgetController(model, view, name) {}
    void OnControllerAdded() override {}
    void OnControllerRemoved() override {}
    void OnIconTapped(const std::string&, int) {}

    // A model and view from the record (both null for a null record); the
    // caller binds them under the record's controller id and adds the view.
    static std::pair<KSIconsContainerModel*, KSIconsContainerView*> CreateIconContainers(
        KSIconContainerData* record);
};

}  // namespace kestova
