/*
 * Shows one map of bingo rooms as a vertical tile scroller with the HUD drawn over it. Loading the
 * layout leads to CreateCustomObject, which builds the scroller, its first page background and the
 * room tiles. Once revealed, a first visit pans over the map and PanningComplete gives the touches
 * back, while other visits only send the screen event. Update and HandleTouchMoveAtX share frame
 * counters that take the two room bubbles down and bring them back. The scroll position, the
 * visited marks and the tiles that carry bubbles live in the product delegate, so UnloadContent
 * has to store the first and clear the last.
 */
#include "lobby/MapScreen.h"

#include "audio/AudioEngine.h"
#include "bingo/widgets/MapIconModel.h"
#include "bingo/widgets/MapModel.h"
#include "casino/KSCasinoManager.h"
#include "engine/Array.h"
#include "engine/Log.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/display/TweenObject.h"
#include "framework/ui/KSGenericPopup.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/ZBRLoadingScreen.h"
#include "framework/ui/ZBRLoadingScreenDelegate.h"
#include "framework/ui/controls/KSTileScroller.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "game/user/LVBUserData.h"
#include "leaderboards/KSLeaderboardManager.h"
#include "leaderboards/LBAnimations.h"
#include "lobby/MapTileView.h"
#include "lobby/MapVO.h"
#include "lobby/MapView.h"
#include "marketing/KSPlatformEventManager.h"
#include "marketing/KSPlatformEvents.h"
#include "product/LVBGameDelegate.h"
#include "support/tutorials/KSTutorialManager.h"

#include <vector>

namespace lvb {

namespace {

LVBGameDelegate* Product() {
    return kestova::KSGame::GetCustomeGameDelegate<LVBGameDelegate>();
}

}  // namespace

MapScreen::MapScreen(const std::string& mapName, const std::string& mapSheet, bool tutorial)
    : m_mapName(mapName), m_mapSheet(mapSheet), m_tutorial(tutorial), m_tiles(new engine::Array()) {}

MapScreen::~MapScreen() {
    // Covers a screen destroyed without being unloaded; after UnloadContent the call finds another
    // pointer or null and changes nothing.
    ForgetAsCurrentMap();
    engine::safeRelease(m_tiles);
    engine::safeRelease(m_placeholderRow);
}

// Clears the delegate's pointer only while it still names this screen, so a map that has
// registered itself in the meantime stays registered.
void MapScreen::ForgetAsCurrentMap() {
    LVBGameDelegate* product = Product();
    if (product && product->getRoomMapScreen() == this) product->setRoomMapScreen(nullptr);
}

// ---- Loading -----------------------------------------------------------------------

void MapScreen::LoadContent() {
    KSInteractiveScreen::LoadContent();
    // The map name is the stem of the resource names: "Abc" loads the layout "AbcMap" and the
    // music "Abc_bgm.mp3". This call must come before the scroll position is restored, since
    // m_scroller is set while the layout is read.
    LoadLayout(m_mapName + "Map", 1);

    LVBGameDelegate* product = Product();
    const std::string music = m_mapName + "_bgm.mp3";
    // While a fade is running the track is handed to the delegate as the next one instead of being
    // started over it.
    if (product && product->getMusicFadeInProgress())
        product->setNextMusicFile(music);
    else
        PlayBackgroundMusic(music, true);

    if (product) {
        product->setActiveLobbyNameForAnalytics(IsWistera() ? "wis_lobby" : "lum_lobby");
        // Puts the map back where UnloadContent left it. Any map that is not Wistera uses the
        // Lumbra values, here and when storing.
        if (m_scroller)
            m_scroller->SetScrollProgression(IsWistera() ? product->getWisteraLobbyScrollProgression()
                                                         : product->getLumbraLobbyScrollProgression(),
                                             false);
    }
    // Switching music off does not keep the track from being started; it is silenced through the
    // volume.
    engine::AudioEngine::getInstance().setBackgroundMusicVolume(
        kestova::KSGame::GetInstance()->getStatusMusic() ? 1.0f : 0.0f);
    RevealScreen();
}

zobrin::ZBRDrawable* MapScreen::CreateCustomObject(engine::String*, const zobrin::layoutData& entry, bool) {
    // Only the first scroller entry counts; a second one would replace m_scroller and the tiles
    // already added to it.
    if (entry.name != kScrollerObject || m_scroller) return nullptr;
    m_scroller = new zobrin::KSTileScroller("MapScroller", zobrin::kTileScrollerVertical);
    m_scroller->InitWithLayoutData(entry);
    m_scroller->LoadLayout(m_mapName + "MapTileScroller", 0);
    m_scroller->OnViewLoad();
    addDisplayChild(m_scroller);
    AddToInteractiveList(m_scroller);
    // From here on the helpers work through m_scroller, so it must be assigned and have its layout
    // before they run.
    AddPageBackground(1);
    m_scroller->EnableUseAdvanceOffsetForPaggingLimit(1);
    AddMapTileToScroller();
    return m_scroller;
}

// Builds the page background from the layout numbered `number`, for example "AbcMap_1" for the map
// "Abc". Needs m_scroller to be set, as it does not check.
void MapScreen::AddPageBackground(int number) {
    auto* model = new MapModel(m_mapSheet);
    model->AddLayout(m_mapName + "Map_" + std::to_string(number), 1);
    auto* page = new MapView(m_mapName + "MapPage", m_mapName);
    page->initWithModel(model);
    m_scroller->AddPageBackgroundToscroller(page);
}

void MapScreen::AddMapTileToScroller() {
    if (!m_scroller) return;
    LVBGameDelegate* product = Product();
    // Without a delegate the list is empty, which leaves the map without tiles and, as zero is
    // even, without a placeholder.
    std::vector<kestova::MapVO*> rows =
        product ? product->GetMapVOs(m_mapSheet) : std::vector<kestova::MapVO*>();

    auto addTile = [&](kestova::MapVO* row) {
        auto* model = new MapIconModel(row);
        model->AddLayout(m_mapName + "MapTile_layout_widget", 1);
        auto* tile = new MapTileView(MapTileView::kNamePrefix + row->machineID + row->iconPosition);
        tile->initWithModel(model);
        // A tile the scroller refuses is destroyed here and kept out of m_tiles, so the loops over
        // that array never meet it.
        if (!m_scroller->AddTileToscroller(tile, false, this)) {
            tile->Destroy();
            return;
        }
        m_tiles->addObject(tile);
    };

    // Tiles fill the map two to a page: an odd count is made even at the far end.
    if (rows.size() % 2 == 1) {
        engine::safeRelease(m_placeholderRow);
        m_placeholderRow = new kestova::MapVO();
        m_placeholderRow->retain();
        m_placeholderRow->machineID = MapTileView::kPlaceholderId;
        // The count is odd here, so the remainder is 1 or 3: five rows give "Pos_1", seven give
        // "Pos_3".
        m_placeholderRow->iconPosition = "Pos_" + std::to_string(rows.size() % 4);
        addTile(m_placeholderRow);
    }
    // Rows go in from last to first, after any placeholder: three rows A, B, C are added as
    // placeholder, C, B, A.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) addTile(*row);
    m_scroller->SetClipRect(
        engine::Rect{{0, 0},
                     {static_cast<float>(zobrin::EngineUtils::GetInstance()->designWidth),
                      static_cast<float>(zobrin::EngineUtils::GetInstance()->designHeight)}});
}

void MapScreen::RefreshMapIcons() {
    // The cast relies on AddMapTileToScroller being the one place that fills m_tiles, and it adds
    // nothing but MapTileView objects.
    for (engine::Object* object : *m_tiles) static_cast<MapTileView*>(object)->RefreshMapIcons();
}

// Alternates between the two page layouts: a toggle of 0 becomes 1 and adds layout 2, the next
// call turns it back to 0 and adds layout 1.
void MapScreen::AddedNewPageInScroller() {
    m_pageToggle = (m_pageToggle + 1) % 2;
    AddPageBackground(m_pageToggle + 1);
}

// ---- Reveal and the first-visit pan -----------------------------------------------

bool MapScreen::IsFirstVisit() const {
    LVBGameDelegate* product = Product();
    if (!product) return false;
    if (m_mapName == kWisteraMapName) return !product->getIsRevisitingWisteraLobby();
    if (m_mapName == kLumbraMapName) return !product->getIsRevisitingLumbraLobby();
    // A map with any other name never counts as a first visit, so it gets no pan.
    return false;
}

void MapScreen::TriggerScreenEvent() {
    LVBGameDelegate* product = Product();
    const bool returning = product && product->getIsRevisitingMainLobby();
    kestova::KSPlatformEventManager::GetInstance()->TriggerEvent(
        returning ? kestova::KSPlatformEvents::EventType::RETURN_TO_SCREEN
                  : kestova::KSPlatformEvents::EventType::ENTER_SCREEN,
        kestova::KSPlatformEvents::ScreenName::BINGO_LOBBY, false, false);
}

void MapScreen::ScreenRevealed() {
    if (IsFirstVisit() && m_scroller) {
        m_scroller->PanMinToMax(zobrin::kTweenEaseOutQuad, kPanFrames);
        // A map that fits the screen starts no pan, so no pan's end would
        // give the touches back.
        if (m_scroller->GetPageHolder()->getTweeningWidget()) {
            // Keeps the player from scrolling or leaving through the HUD during the pan;
            // PanningComplete turns both on again.
            m_scroller->DisableTouch();
            kestova::KSCasinoManager::GetInstance()->DisableAllHUDButtons();
        } else {
            PanningComplete();
        }
    } else {
        // After a first-visit pan PanningComplete sends this event instead, once the touches are
        // back. A first visit without a scroller also ends up here.
        TriggerScreenEvent();
    }
    zobrin::ZBRLoadingScreen* loading = zobrin::ZBRLoadingScreen::GetInstance();
    if (loading->GetDelegate()) loading->SetDelegate(nullptr);
}

// Needs both a previously featured tile and a room that is ready. The delegate is told that the
// bubble was shown, and m_readyBubbleShown stops Update from asking again and starts its frame
// counter.
void MapScreen::ShowReadyBubbleIfDue() {
    LVBGameDelegate* product = Product();
    MapTileView* featured = product ? product->getPreviouSFeaturedRoomTile() : nullptr;
    if (!featured || !product->IsRoomReadyToPlay()) return;
    featured->ShowRoomReadyToPlayBubble();
    product->SetRoomReadyBubbleShown(true);
    m_readyBubbleShown = true;
}

void MapScreen::PanningComplete() {
    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    // The key reads as true until it is written, so the tutorial is offered the first time;
    // storing false and synchronizing keeps later visits and launches from repeating it.
    if (m_tutorial && settings->getBool(kTutorialKey, true)) {
        zobrin::KSGenericPopupConfiguration start;
        start.showCloseButton = false;
        start.size = 2;
        start.showBlackBackground = false;
        start.widgetLayoutName = "TutorialWisteraStartPopup_layout_widget";
        start.fontConfigFileName = "TutorialFontConfig.json";
        if (kestova::KSTutorialManager* tutorials = kestova::KSGame::GetTutorialManager()) {
            tutorials->setPulsateAnimation(true);
            tutorials->StartTutorial(true, false, 1, &start);
        }
        settings->setBool(false, kTutorialKey);
        settings->synchronize();
    }
    kestova::KSCasinoManager::GetInstance()->EnableAllHUDButtons();
    if (m_scroller) m_scroller->EnableTouch();
    TriggerScreenEvent();

    LVBGameDelegate* product = Product();
    if (!product) return;
    // The visit is marked here and not when the pan starts, so a map left in the middle of its pan
    // is not marked as visited by this screen.
    if (m_mapName == kWisteraMapName) product->setIsRevisitingWisteraLobby(true);
    if (m_mapName == kLumbraMapName) product->setIsRevisitingLumbraLobby(true);
    if (MapTileView* next = product->getNextUnlockMachineTile()) {
        next->ShowQuestStatusBubble(m_mapName);
        m_questBubbleShown = true;
    }
    ShowReadyBubbleIfDue();
}

// ---- Frames ----------------------------------------------------------------------------

void MapScreen::Update(int64_t dt) {
    LVBGameDelegate* product = Product();
    if (m_scroller) m_scroller->UpdateWidgets();
    if (m_scroller && m_scroller->getTweeningWidget()) {
        m_panning = true;
    } else if (m_panning) {
        // Cleared before the call so that the end of a tween is handled once and the following
        // frames take the branch below.
        m_panning = false;
        PanningComplete();
    } else if (product) {
        MapTileView* next = product->getNextUnlockMachineTile();
        // Catches the cases PanningComplete did not serve: a visit without a pan, or a tile the
        // delegate learned of only later.
        if (!m_questBubbleShown && next) {
            next->ShowQuestStatusBubble(m_mapName);
            m_questBubbleShown = true;
        }
        if (!m_readyBubbleShown) ShowReadyBubbleIfDue();
    }
    kestova::KSCasinoManager::GetInstance()->UpdateHUD(dt);

    // The counter runs only once the bubble has been shown; with a limit of 100 the removal starts
    // on frame 101. It keeps growing past the limit, which is how HandleTouchMoveAtX knows that
    // the bubble's time is over.
    if (m_questBubbleShown && ++m_questBubbleFrames > kBubbleFrames)
        if (MapTileView* next = product ? product->getNextUnlockMachineTile() : nullptr)
            next->RemoveQuestStatusBubble();
    if (m_readyBubbleShown && ++m_readyBubbleFrames > kBubbleFrames)
        if (MapTileView* featured = product ? product->getPreviouSFeaturedRoomTile() : nullptr)
            featured->RemoveRoomReadyToPlayBubble();

    CheckRankUp();
}

// Runs every frame, so it has to switch itself off: the manager's flag and the session flag are
// both changed as soon as the rank-up is played, even when PlayAnimation returns no popup. The
// player's record is marked and saved as well, if there is one.
void MapScreen::CheckRankUp() {
    LVBGameDelegate* product = Product();
    if (!product || !product->getShowSurfacing()) return;
    kestova::KSLeaderboardManager* board = kestova::KSGame::GetLeaderboardManager();
    kestova::LBAnimations* animations = kestova::LBAnimations::GetInstance();
    if (board && board->getShowRankUpAnimation() && !animations->getRankUpShownInSession()) {
        if (zobrin::KSPopupScreen* popup = animations->PlayAnimation(0))
            zobrin::KSPopupManager::GetInstance()->AddPopup(popup, false);
        PlaySoundEffectSimple("RankUp.mp3", false);
        board->setShowRankUpAnimation(false);
        animations->setRankUpShownInSession(true);
        if (auto* record = dynamic_cast<LVBUserData*>(kestova::KSGame::GetUserData())) {
            record->SetLeaderBoardSurfacingShown(true);
            if (kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager())
                users->SaveModifiedUserData();
        }
        return;
    }
    // Reached on frames without a rank-up to play, including those after one was played; the test
    // keeps the flag from being set again on each frame.
    if (!product->getLeaderboardIntroPending()) product->setLeaderboardIntroPending(true);
}

void MapScreen::Draw() {
    // The HUD is drawn second so that it lies over the map.
    KSInteractiveScreen::Draw();
    kestova::KSCasinoManager::GetInstance()->DrawHUD();
}

// ---- Touches -----------------------------------------------------------------------

bool MapScreen::HandleTouchAtX(int x, int y) {
    bool taken = false;
    // Touches in the HUD strip at the high end of y are kept from the map: with a height of 768
    // and a strip of 100, y 667 reaches it and 668 does not. The HUD is given every touch, but its
    // answer is not used, so the result speaks for the map alone.
    if (y < zobrin::EngineUtils::GetInstance()->designHeight - kHudStrip)
        taken = KSInteractiveScreen::HandleTouchAtX(x, y);
    kestova::KSCasinoManager::GetInstance()->HandleHUDTouchStart(x, y);
    return taken;
}

bool MapScreen::HandleTouchMoveAtX(int x, int y) {
    bool taken = false;
    if (y < zobrin::EngineUtils::GetInstance()->designHeight - kHudStrip)
        taken = KSInteractiveScreen::HandleTouchMoveAtX(x, y);
    kestova::KSCasinoManager::GetInstance()->HandleHUDTouchMove(x, y);
    LVBGameDelegate* product = Product();
    if (!product) return taken;
    for (engine::Object* object : *m_tiles) {
        auto* tile = static_cast<MapTileView*>(object);
        // Moving a finger brings an expired bubble back. The tile's flag prevents a second showing
        // while it is up, and resetting the counter gives it a full run again. A bubble that was
        // never shown has a counter of 0 and is not started from here.
        if (tile == product->getNextUnlockMachineTile() && !tile->GetQuestBubbleUp() &&
            m_questBubbleFrames > kBubbleFrames) {
            tile->ShowQuestStatusBubble(m_mapName);
            tile->SetQuestBubbleUp(true);
            m_questBubbleFrames = 0;
        }
        if (tile == product->getPreviouSFeaturedRoomTile() && !tile->GetReadyBubbleUp() &&
            m_readyBubbleFrames > kBubbleFrames) {
            tile->ShowRoomReadyToPlayBubble();
            tile->SetReadyBubbleUp(true);
            m_readyBubbleFrames = 0;
        }
    }
    return taken;
}

bool MapScreen::HandleTouchEndAtX(int x, int y) {
    bool taken = false;
    if (y < zobrin::EngineUtils::GetInstance()->designHeight - kHudStrip)
        taken = KSInteractiveScreen::HandleTouchEndAtX(x, y);
    kestova::KSCasinoManager::GetInstance()->HandleHUDTouchEnd(x, y);
    return taken;
}

void MapScreen::HandleBackButton() {
    if (auto* casino = kestova::KSGame::GetCustomeGameDelegate<whitelabel::WLGameDelegate>())
        casino->HandleHudButtons("BackButton");
}

// ---- Unloading ---------------------------------------------------------------------

void MapScreen::UnloadContent() {
    StopBackgroundMusic();
    if (LVBGameDelegate* product = Product()) {
        // The tiles belong to this screen, so the delegate must not keep pointers to them once it
        // is unloaded.
        product->setNextUnlockMachineTile(nullptr);
        product->setPreviouSFeaturedRoomTile(nullptr);
        if (m_scroller) {
            // Read before the base class unloads, while the scroller is still there to ask.
            const float progression = m_scroller->GetScrollProgression();
            if (IsWistera())
                product->setWisteraLobbyScrollProgression(progression);
            else
                product->setLumbraLobbyScrollProgression(progression);
        }
    }
    ForgetAsCurrentMap();
    KSInteractiveScreen::UnloadContent();
}

}  // namespace lvb
