/*
 * Builds a tabbed lobby out of layout entries and switches between its tabs. CreateCustomObject
 * appends buttons, markers and scroller controllers to separate lists as the layout yields them,
 * and an equal position in those lists is all that ties a tab's parts together. OnInitcompleted
 * then opens one tab, and taps reach the same OpenTab, which walks the buttons and sets each tab
 * that has a controller. Controllers are registered when their scroller is made and given back in
 * OnViewUnload.
 */
#include "lobby/KSSubLobbyTabbedWidgetView.h"

#include "framework/core/BoxedNumber.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/display/TweenObject.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/widgets/KSWidgetsManager.h"
#include "game/data/KSMachineManager.h"
#include "game/hub/KSGame.h"
#include "lobby/KSIconContainerData.h"
#include "lobby/KSIconsContainer.h"
#include "lobby/KSSubLobbyTabbedWidgetModel.h"

#include <string>

namespace kestova {

namespace {

constexpr const char* kScrollerMark = "WidgetScroller";

KSIconsContainerView* StripOf(zobrin::KSWidgetController* controller) {
    return controller ? controller->GetView<KSIconsContainerView>() : nullptr;
}

// A controller goes back to the registry through its widget when it still is
// the widget's, so the widget's own unload later finds nothing to give back twice.
void GiveBack(zobrin::KSWidgetController* controller) {
    // The widget may have taken another controller since; comparing the two keeps that newer one
    // from being released in place of this one.
    zobrin::KSWidgetView* widget = controller->GetView<zobrin::KSWidgetView>();
    if (widget && widget->GetController<zobrin::KSWidgetController>() == controller)
        zobrin::KSWidgetsManager::ReleaseControllerOf(widget);
    else
        zobrin::KSWidgetsManager::RemoveController(controller);
}

}  // namespace

KSSubLobbyTabbedWidgetView::KSSubLobbyTabbedWidgetView(const std::string& widgetName, bool panOnStart)
    : KSWidgetView(widgetName), m_panOnStart(panOnStart) {}

KSSubLobbyTabbedWidgetView::~KSSubLobbyTabbedWidgetView() = default;

std::string KSSubLobbyTabbedWidgetView::BadgeNameFor(const std::string& scrollerName) {
    std::string name = scrollerName;
    // A name without the mark is kept whole, so "PokerWidgetScroller" and "Poker" both give
    // "PokerNewBadge".
    const size_t at = name.find(kScrollerMark);
    if (at != std::string::npos) name.erase(at, std::char_traits<char>::length(kScrollerMark));
    return name + "NewBadge";
}

zobrin::ZBRBasicObject* KSSubLobbyTabbedWidgetView::GetNewBadge(const std::string& name) const {
    auto it = m_newBadges.find(name);
    return it == m_newBadges.end() ? nullptr : it->second;
}

zobrin::ZBRDrawable* KSSubLobbyTabbedWidgetView::CreateCustomObject(engine::String* frameName,
                                                                    const zobrin::layoutData& entry,
                                                                    bool animated) {
    if (entry.type == "Tab") {
        auto* button = zobrin::CreateObjectFromLayout<zobrin::KSButton>(frameName, entry, animated);
        button->setButtonID(entry.name);
        // The size is read before the push below, so the first button carries 0 and the third
        // carries 2, the index that OpenTab compares with.
        button->setCallbackValue(
            zobrin::BoxedNumber<int>::numberWithValue(static_cast<int>(m_tabButtons.size())));
        button->SetCallback(this, engine::callfuncO_selector(&KSSubLobbyTabbedWidgetView::TabButtonClicked));
        m_tabButtons.push_back(button);
        // Dimmed and off until its scroller proves to have machines.
        button->SetColor(0.5f, 0.5f, 0.5f, 1.0f);
        button->DisableButton();
        button->SetFrame(0);
        addDisplayChild(button);
        AddToInteractiveList(button);
        return button;
    }
    if (entry.type == "Title") {
        auto* marker = zobrin::CreateObjectFromLayout<zobrin::ZBRBasicObject>(frameName, entry, animated);
        m_tabMarkers.push_back(marker);
        marker->SetVisible(false);
        addDisplayChild(marker);
        return marker;
    }
    if (entry.type == "NewBadge") {
        auto* badge = zobrin::CreateObjectFromLayout<zobrin::ZBRBasicObject>(frameName, entry, animated);
        m_newBadges[entry.name] = badge;
        badge->SetVisible(false);
        addDisplayChild(badge);
        return badge;
    }
    // Scrollers are known by name and tested last, so an entry typed "Tab", "Title" or "NewBadge"
    // never becomes one, whatever its name.
    if (entry.name.find(kScrollerMark) != std::string::npos) return CreateScroller(entry);
    return nullptr;
}

zobrin::ZBRDrawable* KSSubLobbyTabbedWidgetView::CreateScroller(const zobrin::layoutData& entry) {
    auto* tabbed = GetModel<KSSubLobbyTabbedWidgetModel>();
    KSIconContainerData* record = tabbed ? tabbed->GetRecord(entry.name) : nullptr;
    // Machines can come from a dictionary or from a named sheet; a record with neither counts as
    // empty.
    if (!record || (!record->getMachineDictionary() && record->machineSheet.empty())) {
        // The null keeps the tab's place. Without it the scrollers after an empty one would move
        // down by one and open under the wrong button.
        m_scrollers.push_back(nullptr);
        return nullptr;
    }
    auto [model, view] = KSGenericIconsController::CreateIconContainers(record);
    view->initWithModel(model);
    view->InitWithLayoutData(entry);
    view->SetElasticity(true);
    auto* controller = new KSGenericIconsController(model, view, record->controllerId);
    view->SetController(controller);
    zobrin::KSWidgetsManager::GetInstance();
    zobrin::KSWidgetsManager::AddController(controller, record->controllerId);
    m_scrollers.push_back(controller);
    view->setName(entry.name);
    // Strips start hidden, and OpenTab shows the chosen one.
    view->SetVisibility(false);
    AddWidget(view);
    AddToInteractiveList(view);
    // The badge is looked up at this moment, so its layout entry has to come before the scroller's
    // for it to be shown.
    if (record->showNewBadge)
        if (zobrin::ZBRBasicObject* badge = GetNewBadge(BadgeNameFor(entry.name))) badge->SetVisible(true);
    return view;
}

void KSSubLobbyTabbedWidgetView::OnInitcompleted() {
    auto* model = GetModel<KSSubLobbyTabbedWidgetModel>();
    // Without a model the tab is -1, which fails the range test below and leads to the fallback.
    const int tab = model ? model->GetTabID() : -1;
    if (tab >= 0 && static_cast<size_t>(tab) < m_scrollers.size() && m_scrollers[tab]) {
        OpenTab(tab);
        if (m_panOnStart)
            if (KSIconsContainerView* strip = StripOf(m_scrollers[tab]))
                strip->PanPageToMin(zobrin::kTweenEaseOutQuad, 150, 3, 0);
        return;
    }
    // The first tab with machines opens instead: if tab 2 is wanted but only position 1 has a
    // controller, tab 1 opens. With no controller at all nothing opens and the buttons stay
    // dimmed.
    for (size_t i = 0; i < m_scrollers.size(); ++i) {
        if (!m_scrollers[i]) continue;
        OpenTab(static_cast<int>(i));
        return;
    }
}

void KSSubLobbyTabbedWidgetView::TabButtonClicked(engine::Object* tabIndex) {
    if (!tabIndex) return;
    OpenTab(static_cast<int>(zobrin::IntegerOf(tabIndex)));
}

void KSSubLobbyTabbedWidgetView::OpenTab(int index) {
    KSGame::GetInstance()->setCurrentMachineSubType(std::to_string(index));
    for (size_t i = 0; i < m_tabButtons.size(); ++i) {
        // A layout may hold fewer scrollers than buttons; the surplus buttons are treated like
        // tabs without machines.
        zobrin::KSWidgetController* controller = i < m_scrollers.size() ? m_scrollers[i] : nullptr;
        // A tab without machines stays dimmed and off.
        if (!controller) continue;
        zobrin::KSButton* button = m_tabButtons[i];
        zobrin::ZBRBasicObject* marker = i < m_tabMarkers.size() ? m_tabMarkers[i] : nullptr;
        KSIconsContainerView* strip = StripOf(controller);
        button->SetColor(1, 1, 1, 1);
        if (static_cast<int>(i) != index) {
            button->EnableButton();
            if (marker) marker->SetVisible(false);
            if (strip) strip->SetVisibility(false);
            continue;
        }
        // The open tab cannot be tapped again.
        button->DisableButton();
        KSMachineManager::GetInstance()->setCurrentLobbyTab(button->getButtonID());
        if (marker) marker->SetVisible(true);
        if (!strip) continue;
        strip->SetVisibility(true);
        // CreateScroller named the strip after its layout entry, so this gives the same badge name
        // that was used there.
        const std::string badgeName = BadgeNameFor(strip->getName());
        zobrin::ZBRBasicObject* badge = GetNewBadge(badgeName);
        if (badge && badge->IsVisible()) {
            badge->SetVisible(false);
            zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
            // Written only when a visible badge is hidden, so opening the tab again does not save
            // the settings again.
            settings->setBool(true, badgeName);
            settings->synchronize();
        }
    }
}

void KSSubLobbyTabbedWidgetView::OnViewUpdate() {
    if (!m_subTypePublished) {
        // Set ahead of the model check, so the block runs once per view even when there is no
        // model.
        m_subTypePublished = true;
        auto* model = GetModel<KSSubLobbyTabbedWidgetModel>();
        if (model) KSGame::GetInstance()->setCurrentMachineSubType(std::to_string(model->GetTabID()));
    }
    for (zobrin::KSWidgetController* controller : m_scrollers)
        if (controller) controller->RefreshUI();
}

void KSSubLobbyTabbedWidgetView::OnViewUnload() {
    for (zobrin::KSWidgetController* controller : m_scrollers)
        if (controller) GiveBack(controller);
    // Emptied so that a later update or a second unload does not reach controllers already given
    // back.
    m_scrollers.clear();
    // The widget's own controller, when the widget is hosted outside a sub-lobby.
    zobrin::KSWidgetsManager::ReleaseControllerOf(this);
}

}  // namespace kestova
