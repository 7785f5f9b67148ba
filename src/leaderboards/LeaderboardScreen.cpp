/*
 * Shows the boards held in a reply dictionary and reacts to the screen's buttons. Loading the
 * layout goes through CreateCustomObject, which appends to m_tabs and m_widgets; the two vectors
 * are paired by index, so a holder without a board still takes a null slot. ArrangeLayoutObjects
 * then wires the buttons and selects the first tab with a widget, so it must run after LoadLayout.
 * LoadContent and UnloadContent bracket the manager's open flag, the HTML views and the
 * close-notification observer. A refresh closes this screen and asks the manager for the board
 * again.
 */
#include "leaderboards/LeaderboardScreen.h"

#include "analytics/KestovaAnalyticsManager.h"
#include "casino/KSCasinoManager.h"
#include "framework/core/DictionaryMembers.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRNumberConversion.h"
#include "framework/core/ZBRString.h"
#include "framework/display/ZBRLayouter.h"
#include "framework/ui/ZBRScreenManager.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameDelegate.h"
#include "leaderboards/DummyLeaderboardScreen.h"
#include "leaderboards/KSLeaderboardManager.h"
#include "leaderboards/KSLeaderboardPayTableModel.h"
#include "leaderboards/KSLeaderboardPayTableView.h"
#include "leaderboards/KSLeaderboardWidgetModel.h"
#include "leaderboards/KSLeaderboardWidgetView.h"
#include "platform/KSGenericUtils.h"

#include <algorithm>
#include <cctype>

namespace kestova {

namespace {

// Callers treat a null manager as possible and skip the step or fall back.
KSLeaderboardManager* Boards() {
    return KSGame::GetLeaderboardManager();
}

}  // namespace

LeaderboardScreen::LeaderboardScreen(engine::Dictionary* leaderboardData, bool exitAtOnce)
    : KSPopupScreen(false, true), m_exitAtOnce(exitAtOnce) {
    setLeaderboardData(leaderboardData);
}

LeaderboardScreen::~LeaderboardScreen() {
    // UnloadContent clears m_observing after removing the observer, so this covers a screen
    // destroyed without being unloaded, and the removal is not done twice.
    if (m_observing)
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->removeObserver(
            this, KSLeaderboardManager::kCloseLeaderboardNotification);
    engine::safeRelease(m_leaderboardData);
}

void LeaderboardScreen::setLeaderboardData(engine::Dictionary* data) {
    engine::assignRetained(m_leaderboardData, data);
}

void LeaderboardScreen::Track(const std::string& action) {
    KSCasinoManager* casino = KSCasinoManager::GetInstance();
    KSGameDelegate* game = KSGame::GetKSGameDelegate();
    KSLeaderboardManager* boards = Boards();
    KestovaAnalyticsManager::GetInstance()->TrackInhousePlayerAction(
        "leaderboard", action, "open_from_" + (game ? game->getActiveScreenName() : std::string()),
        boards ? boards->getUserRank() : std::string(), std::to_string(casino->GetPrimaryCurrency()),
        std::to_string(casino->GetXP()), std::to_string(casino->GetSecondaryCurrency()), 3, "");
}

void LeaderboardScreen::LoadContent() {
    KSLeaderboardManager* boards = Boards();
    if (boards) boards->setIsLeaderboardOpen(true);
    KSPopupScreen::LoadContent();
    KSCasinoManager::GetInstance()->SetVisibleHTMLViews(false);
    LoadLayout(kLayoutName, 2);
    ArrangeLayoutObjects();
    // One opening reports at most one action: a click wins, a refresh reports nothing, and
    // otherwise "open" is sent. The flag acted on is cleared so that it does not affect the next
    // opening.
    if (boards && boards->getTriggeredWithClick()) {
        Track("click");
        boards->setTriggeredWithClick(false);
    } else if (boards && boards->getRefreshBtnClicked()) {
        boards->setRefreshBtnClicked(false);
    } else {
        Track("open");
    }
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->addObserver(
        this, engine::callfuncO_selector(&LeaderboardScreen::CloseFromNotification),
        KSLeaderboardManager::kCloseLeaderboardNotification, nullptr);
    m_observing = true;
    KSGenericUtils::GetInstance()->HideCustomLoader();
}

zobrin::ZBRDrawable* LeaderboardScreen::CreateCustomObject(engine::String* frameName,
                                                           const zobrin::layoutData& entry, bool animated) {
    const std::string& type = entry.type;
    if (type == "Tab") {
        auto* tab = zobrin::CreateObjectFromLayout<zobrin::KSButton>(frameName, entry, animated);
        // Taken before the push, so the first tab carries "0", its own index in m_tabs, which
        // TabButtonClicked parses back.
        tab->setCallbackValue(zobrin::ZBRString::createWithInt(static_cast<int>(m_tabs.size())));
        m_tabs.push_back(tab);
        tab->SetCallback(this, engine::callfuncO_selector(&LeaderboardScreen::TabButtonClicked));
        // Starts disabled; TabButtonClicked enables it only when a widget shares its index, so a
        // tab without a board stays disabled.
        tab->DisableButton();
        addDisplayChild(tab);
        AddToInteractiveList(tab);
        return tab;
    }
    if (type == "PayTableHolder") {
        auto* view = new KSLeaderboardPayTableView(entry.name);
        auto* model = new KSLeaderboardPayTableModel();
        model->AddLayout("LeaderboardPaytable_layout_widget", 1);
        view->LoadFontConfig(KSLeaderboardManager::kFontConfig, "");
        view->initWithModel(model);
        view->InitWithLayoutData(entry);
        addDisplayChild(view);
        AddToInteractiveList(view);
        return view;
    }
    if (type == "Holder") {
        // The holder's name gives the key into the reply: "WeeklyHolder" becomes "Weekly", then
        // "weekly".
        std::string kind = zobrin::ZBRString::replaceString(entry.name, "Holder", "");
        // The unsigned char parameter matters because tolower is undefined for negative values
        // other than EOF.
        std::transform(kind.begin(), kind.end(), kind.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        engine::Dictionary* board = zobrin::DictionaryMember(m_leaderboardData, kind.c_str());
        if (!board) {
            // Keeps the slot, so later widgets still line up with their tabs.
            m_widgets.push_back(nullptr);
            return nullptr;
        }
        std::vector<KSLeaderboardDataVO*> rows = KSBasicVO::GetVOVector<KSLeaderboardDataVO>(
            dynamic_cast<engine::Array*>(board->objectForKey("data")));
        KSLeaderboardManager* boards = Boards();
        const int rank = boards ? zobrin::StringToNumber<int>(boards->getUserRank()) : 0;
        // A rank of zero or less, or one past the list, means the player is not among the rows, so
        // their own entry is appended if the board has one: rank 57 with 50 rows adds a 51st,
        // while rank 12 adds none. Without a manager the rank counts as 0.
        if (rank <= 0 || static_cast<size_t>(rank) > rows.size()) {
            if (engine::Dictionary* own = zobrin::DictionaryMember(board, "userData")) {
                auto* row = new KSLeaderboardDataVO();  // autoreleased; the list holds its reference
                // Matches the release that the loop below gives each row.
                row->retain();
                row->InitWithDictionary(own);
                rows.push_back(row);
            }
        }
        KSLeaderboardWidgetView* view = nullptr;
        // An empty list builds no view; the null is still stored below to hold the index.
        if (!rows.empty()) {
            view = new KSLeaderboardWidgetView(entry.name);
            auto* model = new KSLeaderboardWidgetModel(kind, rows);
            model->AddLayout("LeaderboardWidget_layout_widget", 1);
            view->LoadFontConfig(KSLeaderboardManager::kFontConfig, "");
            view->initWithModel(model);
            view->InitWithLayoutData(entry);
            addDisplayChild(view);
            AddToInteractiveList(view);
        }
        // Gives back this method's references only after the model and view have been set up from
        // the rows.
        for (KSLeaderboardDataVO* row : rows) row->release();
        m_widgets.push_back(view);
        return view;
    }
    if (type == "Button") {
        auto* button = zobrin::CreateObjectFromLayout<zobrin::KSButton>(frameName, entry, animated);
        addDisplayChild(button);
        return button;
    }
    return nullptr;
}

void LeaderboardScreen::ArrangeLayoutObjects() {
    if (zobrin::KSButton* close = GetLayoutObjectByName<zobrin::KSButton>("CloseBtn")) {
        AddToInteractiveList(close);
        // The extra touch offset equals the button's own size, so a 40 by 30 button gets 40 and
        // 30.
        close->SetTouchExtraOffsetX(close->GetWidth());
        close->SetTouchExtraOffsetY(close->GetHeight());
        close->SetCallback(this, engine::callfuncO_selector(&LeaderboardScreen::CloseButtonTapped));
    }
    const struct {
        const char* name;
        engine::SEL_CallFuncO callback;
    } buttons[] = {
        {"RefreshBtn", engine::callfuncO_selector(&LeaderboardScreen::RefreshBtnClick)},
        {"HallofFameBtn", engine::callfuncO_selector(&LeaderboardScreen::HallOfFameBtnClick)},
        {"InfoBtn", engine::callfuncO_selector(&LeaderboardScreen::InfoBtnClicked)},
    };
    for (const auto& b : buttons) {
        if (zobrin::KSButton* button = GetLayoutObjectByName<zobrin::KSButton>(b.name)) {
            AddToInteractiveList(button);
            button->SetCallback(this, b.callback);
        }
    }
    // Selects the first usable tab: with widgets null, view, view it picks index 1, and tab 0
    // stays disabled.
    for (size_t i = 0; i < m_widgets.size(); ++i) {
        if (!m_widgets[i]) continue;
        TabButtonClicked(zobrin::ZBRString::createWithInt(static_cast<int>(i)));
        break;
    }
}

void LeaderboardScreen::TabButtonClicked(engine::Object* index) {
    auto* text = dynamic_cast<engine::String*>(index);
    // An argument that is not a string gives -1, which matches no tab, so each tab that has a
    // widget is enabled and that widget hidden.
    const int selected = text ? zobrin::StringToNumber<int>(text->getString()) : -1;
    for (size_t i = 0; i < m_tabs.size(); ++i) {
        KSLeaderboardWidgetView* widget = i < m_widgets.size() ? m_widgets[i] : nullptr;
        if (!widget) continue;
        if (static_cast<int>(i) == selected) {
            m_tabs[i]->DisableButton();
            widget->SetVisibility(true);
        } else {
            m_tabs[i]->EnableButton();
            widget->SetVisibility(false);
        }
    }
}

void LeaderboardScreen::CloseButtonTapped(engine::Object*) {
    CloseBtnClick(false);
}

void LeaderboardScreen::CloseBtnClick(bool byRefresh) {
    KSLeaderboardManager* boards = Boards();
    // When the board was shown after a rank-up, its end is announced for a refresh as well as for
    // a close.
    if (boards && boards->getLeaderboardAfterRankUp())
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(
            kRankUpCompletedNotification);
    if (!byRefresh) Track("close");
    ClosePopUp();
}

void LeaderboardScreen::RefreshBtnClick(engine::Object*) {
    zobrin::EngineUtils::GetInstance()->screenManager->AddScreen(new DummyLeaderboardScreen());
    KSLeaderboardManager* boards = Boards();
    // Set before ShowLeaderboard, so that the next LoadContent can find it and skip the "open"
    // report; passing true below likewise suppresses "close".
    if (boards) boards->setRefreshBtnClicked(true);
    CloseBtnClick(true);
    if (boards) boards->ShowLeaderboard(false);
}

void LeaderboardScreen::HallOfFameBtnClick(engine::Object*) {}

void LeaderboardScreen::InfoBtnClicked(engine::Object*) {
    if (KSLeaderboardManager* boards = Boards()) boards->ShowLeaderboardInfoPopup();
}

// Goes straight to ClosePopUp, so this route sends neither the "close" report nor the rank-up
// notification.
void LeaderboardScreen::CloseFromNotification(engine::Object*) {
    ClosePopUp();
}

void LeaderboardScreen::ClosePopUp() {
    if (m_exitAtOnce)
        ExitScreen();
    else
        KSPopupScreen::ClosePopUp();
}

void LeaderboardScreen::Update(int64_t) {
    // Null slots of holders without a board are skipped.
    for (KSLeaderboardWidgetView* widget : m_widgets)
        if (widget) widget->UpdateWidgets();
}

void LeaderboardScreen::UnloadContent() {
    if (KSLeaderboardManager* boards = Boards()) boards->setIsLeaderboardOpen(false);
    KSPopupScreen::UnloadContent();
    KSCasinoManager::GetInstance()->SetVisibleHTMLViews(true);
    if (m_observing)
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->removeObserver(
            this, KSLeaderboardManager::kCloseLeaderboardNotification);
    m_observing = false;
}

}  // namespace kestova
