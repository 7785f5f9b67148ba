/*
 * Builds the bonus game popup from its layout and carries it from opening to closing. If the
 * picture's layout file is already on the device, CreateCustomObject makes the picture at once; if
 * not, Update keeps asking the asset manager and Status makes it when the asset is ready.
 * m_pictureLoaded tells the two paths apart, and PlacePuzzles puts back earlier placements on
 * both. New placements gather in m_placed, which ClosePopUp hands over for saving before the popup
 * goes. UnloadContent then cuts the links through which other objects could still reach the popup.
 */
#include "bingo/bonusgame/BonusGamePopup.h"

#include "analytics/KestovaAnalyticsManager.h"
#include "bingo/bonusgame/BonusGameSaves.h"
#include "bingo/bonusgame/CollectibleDescriptionView.h"
#include "casino/KSCasinoManager.h"
#include "engine/Log.h"
#include "framework/core/BoxedNumber.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRSaturating.h"
#include "framework/core/ZBRUtils.h"
#include "framework/display/TweenObject.h"
#include "framework/display/Tweener.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/display/ZBRLayouter.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/text/ZBRBMFontLabel.h"
#include "framework/ui/widgets/KSWidgetModel.h"
#include "framework/ui/widgets/KSWidgetPanel.h"
#include "game/data/BingoMachineVO.h"
#include "game/data/KSMachineManager.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserData.h"
#include "net/assets/AssetsVO.h"
#include "product/LVBGameDelegate.h"
#include "quests/CollectibleSetVO.h"
#include "support/tutorials/KSTutorialManager.h"

#include <cstdlib>
#include <vector>

namespace lvb {

namespace {

constexpr const char* kScrollerLayout = "CollectibleHOScrollerWidget_layout_widget";
constexpr const char* kScrollerPanelLayout = "CollectibleHOPanel_layout_widget";
constexpr const char* kFontConfig = "FGFontConfig.json";
// How near its place a piece must come to drop. Puzzle pieces are given more room than hidden
// objects, 50 against 15.
constexpr float kPuzzleDistanceToDrop = 50;
constexpr float kHiddenObjectDistanceToDrop = 15;
constexpr float kHiddenObjectScale = 0.66f;
constexpr int kTrackTargetInhouse = 3;
constexpr int kTrackTargetTutorial = 1;
constexpr float kHintPulseScale = 0.75f;
constexpr int kHintPulseFrames = 40;

LVBGameDelegate* Product() {
    return kestova::KSGame::GetCustomeGameDelegate<LVBGameDelegate>();
}

bool TutorialRunning() {
    kestova::KSTutorialManager* tutorials = kestova::KSGame::GetTutorialManager();
    return tutorials && tutorials->getTutorialInProgress();
}

// Reads a number held as text: "250" gives 250. Null, an object of another type and text that does
// not start with a number all give 0, so callers can pass a missing entry straight in.
long long IntegerOf(engine::Object* value) {
    auto* text = dynamic_cast<engine::String*>(value);
    return text ? std::atoll(text->getString().c_str()) : 0;
}

}  // namespace

// The fonts are loaded here because the labels made from the layout later take theirs from
// m_fonts.
BonusGamePopup::BonusGamePopup(std::string setId) : KSPopupScreen(false, true), m_setId(std::move(setId)) {
    m_fonts.LoadFontConfigFile(kFontConfig, std::string());
}

// Repeats the detaching done in UnloadContent, for a popup destroyed without being unloaded. The
// m_observingRefresh flag keeps the observer from being removed twice. The watched ids and the
// back button are released only here, as UnloadContent leaves them alone.
BonusGamePopup::~BonusGamePopup() {
    HideSpinnerOnce();
    BonusGameSaves::GetInstance()->Detach(this);
    if (m_observingRefresh)
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->removeObserver(this, kRefreshNotification);
    zobrin::Tweener::RemoveTweensInAScreen(this);
    if (LVBGameDelegate* product = Product()) product->ForgetBonusGamePopup(this);
    engine::safeRelease(m_placed);
    engine::safeRelease(m_placedInSave);
    engine::safeRelease(m_watchedAssetIds);
    engine::safeRelease(m_backButton);
}

// Goes from the collectible set to its room and from the room to the name of its reward. The
// result is empty when there is no product delegate or when the id does not lead to a bingo room.
std::string BonusGamePopup::RewardName() const {
    LVBGameDelegate* product = Product();
    if (!product) return std::string();
    const std::string roomId = product->GetMachineIDUsingCollectibleID(m_setId);
    auto* room = dynamic_cast<kestova::BingoMachineVO*>(
        kestova::KSMachineManager::GetInstance()->GetMachineData(roomId, kestova::KSMachineCategoryBingo));
    return room ? room->collectibleReward : std::string();
}

// Gives the path without its extension; the check for the file adds ".json" itself. For set "S7"
// in folder "sets" a puzzle's file is "sets/S7/S7_PuzzleWidget_layout_widget" if the asset's
// folder is "sets/S7". It depends on m_setAssetId, so it is of use only after LoadContent has set
// that.
std::string BonusGamePopup::PictureLayoutPath(bool puzzle) const {
    const std::string folder =
        zobrin::KSAssetDownloadManager::GetInstance()->GetAssetDestinationForId(m_setAssetId);
    return zobrin::ZBRFileSaverAdapter::GetFilePathInDocuments(
        folder + "/" + m_setId + (puzzle ? "_PuzzleWidget_layout_widget" : "_HOWidget_layout_widget"));
}

// Either loader may be missing, since each is made only if the layout has it and the picture was
// not there yet.
void BonusGamePopup::HideLoaders() {
    if (m_pictureLoader) m_pictureLoader->SetVisible(false);
    if (m_setLoader) m_setLoader->SetVisible(false);
}

// ---- Layout ----------------------------------------------------------------------------

zobrin::ZBRDrawable* BonusGamePopup::CreateCustomObject(engine::String* frameName,
                                                        const zobrin::layoutData& entry, bool animated) {
    // Called for one layout entry at a time. What it makes it adds to the display itself, and it
    // returns null for every entry. An entry passes through two separate chains of tests: the
    // first builds the main parts and the reward labels, the second the remaining named ones.
    LVBGameDelegate* product = Product();
    const std::string& name = entry.name;
    if (name == "ObjectScroller") {
        // The entry belongs to the caller, so a copy is kept for use after this call.
        m_scrollerEntry = std::make_unique<zobrin::layoutData>(entry);
        engine::Array* collectibles = product ? product->GetFGCollectibleArray(m_setId) : nullptr;
        m_scroller = new CollectibleContainerView("CollectiblesEngagement", m_setId, collectibles);
        m_scroller->SetDelegate(this);
        m_scroller->InitWithLayoutData(entry);
        m_scroller->SetScrollerLayout(kScrollerLayout);
        m_scroller->LoadLayout(kScrollerPanelLayout, 1);
        // The description panel gets the scroller's own entry, so a description appears in the
        // place of the scroller.
        m_descriptionPanel = new zobrin::KSWidgetPanel("DescPanel");
        m_descriptionPanel->InitWithLayoutData(entry);
        addDisplayChild(m_scroller);
        m_scroller->OnViewLoad();
        AddToInteractiveList(m_scroller);
        m_descriptionPanel->OnViewLoad();
        addDisplayChild(m_descriptionPanel);
    } else if (name == "ObjectHolder" || name == "ObjectHolderWithZoom") {
        // The entry's name decides the kind of picture here: "ObjectHolder" is a puzzle,
        // "ObjectHolderWithZoom" a scene with hidden objects that can be zoomed.
        const bool puzzle = name == "ObjectHolder";
        // This copy is read again when Status builds the picture later and when ShowCompletion
        // places the result animation.
        m_holderEntry = std::make_unique<zobrin::layoutData>(entry);
        const std::string layoutPath = PictureLayoutPath(puzzle);
        // The panel is made even when the picture's file is not there yet, so that Status has
        // somewhere to add the picture.
        m_picturePanel = new zobrin::KSWidgetPanel("HiddenImagePanel");
        m_picturePanel->InitWithLayoutData(entry);
        addDisplayChild(m_picturePanel);
        m_picturePanel->OnViewLoad();
        AddToInteractiveList(m_picturePanel);
        // With the file present the picture is built right away, and loaders that earlier entries
        // made are hidden. Without it, a zoomable scene shows them until Status takes over.
        if (zobrin::ZBRFileSaverAdapter::FileExistAtPath(layoutPath + ".json")) {
            m_pictureLoaded = true;
            m_picture = new HiddenImageHolderView(m_setId);
            if (puzzle) {
                m_picture->SetDistanceToDrop(kPuzzleDistanceToDrop);
                m_dragScale = 1.0f;
            } else {
                m_picture->setZoomEnabled(true);
                m_picture->SetScaleFactor(kHiddenObjectScale);
                m_picture->SetDistanceToDrop(kHiddenObjectDistanceToDrop);
                m_dragScale = kHiddenObjectScale;
            }
            AddImageToHolder(m_picture, layoutPath, entry);
            HideLoaders();
        } else if (!puzzle) {
            if (m_pictureLoader) m_pictureLoader->SetVisible(true);
            if (m_setLoader) m_setLoader->SetVisible(true);
        }
    } else if (name == "btnClose") {
        auto* close = new zobrin::KSButton(
            this, engine::callfuncO_selector(&BonusGamePopup::CloseButtonClicked), nullptr);
        close->InitFromLayout(frameName, entry, animated);
        addDisplayChild(close);
        AddToInteractiveList(close);
    } else if (entry.type != "LoadingAnim") {
        if (name == "CollectButton") {
            m_collectButton = new zobrin::KSButton(
                this, engine::callfuncO_selector(&BonusGamePopup::CollectReward), nullptr);
            m_collectButton->InitFromLayout(frameName, entry, animated);
            addDisplayChild(m_collectButton);
            AddToInteractiveList(m_collectButton);
            m_collectButton->EnablePulsatingAnimation();
            // The button stays disabled until ShowCompletion enables it, once all collectibles are
            // placed.
            m_collectButton->DisableButton();
        } else if (entry.type == "Label" && product) {
            const std::string reward = RewardName();
            std::string text;
            // Stays true only for the three reward labels. Another label, such as "RoomText", gets
            // nothing here and may still be built by the second chain.
            bool known = true;
            if (name == "CoinLabel") {
                text = zobrin::ZBRUtils::FormatNumberWithComma(product->GetRewardCoin(reward));
            } else if (name == "EnergyLabel") {
                text = zobrin::ZBRUtils::FormatNumberWithComma(product->GetRewardEnergy(reward));
            } else if (name == "PowerUpLabel") {
                // Adds up the amounts under the numbered keys. With "powerItem1" as "2" and
                // "powerItem2" as "3" the count is 2 and the label shows 5. A key that is missing
                // adds 0, and the sum stops at the limit of its type instead of wrapping round.
                long long total = 0;
                if (engine::Dictionary* powerUps = product->GetRewardPowerups(reward)) {
                    engine::log("[BonusGamePopup] reward power-ups %s",
                                zobrin::ZBRJSONParser::GetJsonString(powerUps).c_str());
                    // Only "powerItem1" up to the entry count are read.
                    for (unsigned int i = 1; i <= powerUps->count(); ++i)
                        total = zobrin::SaturatingAdd(
                            total, IntegerOf(powerUps->objectForKey("powerItem" + std::to_string(i))));
                }
                text = zobrin::ZBRUtils::FormatNumberWithComma(total);
            } else {
                known = false;
            }
            if (known)
                if (auto* label = m_fonts.CreateCustomLabel<zobrin::ZBRBMFontLabel>(text, frameName, entry))
                    addDisplayChild(label);
        }
    } else if (!m_pictureLoaded && (name == "HiddenImageLoader" || name == "CollectibleSetLoader")) {
        // Reached only by entries of type "LoadingAnim", and only while there is no picture. If
        // the holder's entry came first and found its file, no loader is made.
        auto* loader = zobrin::CreateObjectFromLayout<zobrin::ZBRBasicObject>(frameName, entry, animated);
        addDisplayChild(loader);
        loader->SetFlipVertical(true);
        loader->SetVisible(true);
        (name == "HiddenImageLoader" ? m_pictureLoader : m_setLoader) = loader;
    }

    if (name == "CollectBtnAnim") {
        m_collectAnim = zobrin::CreateObjectFromLayout<zobrin::ZBRBasicObject>(frameName, entry, animated);
        addDisplayChild(m_collectAnim);
        // Hidden until ShowCompletion shows it together with the enabled button.
        m_collectAnim->SetVisible(false);
    } else if (name == "DraggableView") {
        m_dragView = new DragAndDropView("DraggableView");
        m_dragView->InitWithLayoutData(entry);
        m_dragView->SetDADDelegate(this);
        m_dragView->OnViewLoad();
        addDisplayChild(m_dragView);
        AddToInteractiveList(m_dragView);
    } else if (name == "RoomText") {
        LVBGameDelegate* delegate = Product();
        const std::string roomId =
            delegate ? delegate->GetMachineIDUsingCollectibleID(m_setId) : std::string();
        auto* room =
            dynamic_cast<kestova::BingoMachineVO*>(kestova::KSMachineManager::GetInstance()->GetMachineData(
                roomId, kestova::KSMachineCategoryBingo));
        // This entry does more than make a label: it sets m_kind. The scale of a dragged piece,
        // the layout of the result animation and the kind of picture built in Status all depend on
        // it, so a layout without "RoomText" leaves them with no kind to go by.
        m_kind = room ? room->bonusGameType : std::string();
        lvb::CollectibleSetVO* set = delegate ? delegate->GetCollectibleSetVO(m_setId) : nullptr;
        // The search runs the other way round from what one might expect: it looks for the kind
        // inside "puzzle". "puzzle" is found and gives "puzzle pieces"; "collectible" is not and
        // gives "collectibles". An empty kind counts as found and gets " pieces".
        const std::string ending = std::string("puzzle").find(m_kind) != std::string::npos ? " pieces" : "s";
        const std::string text = "Drop your " + (set ? set->setName : std::string()) + " " + m_kind + ending +
                                 " into place in the scene above to win a special prize!";
        if (auto* label = m_fonts.CreateCustomLabel<zobrin::ZBRBMFontLabel>(text, frameName, entry))
            addDisplayChild(label);
    } else if (name == "BackBtn") {
        // The button is made but not displayed; ShowDescription adds it when needed. Until then
        // the popup's own reference keeps it alive, and a button from an earlier entry is released
        // first.
        engine::safeRelease(m_backButton);
        m_backButton = new zobrin::KSButton(
            this, engine::callfuncO_selector(&BonusGamePopup::DescBackButtonClicked), nullptr);
        m_backButton->InitFromLayout(frameName, entry, animated);
    } else if (name == "Zoom") {
        m_zoomHint = zobrin::CreateObjectFromLayout<zobrin::ZBRBasicObject>(frameName, entry, animated);
        addDisplayChild(m_zoomHint);
    }
    return nullptr;
}

// Gives the picture its layout, delegate, clip area and limits and puts it in the panel. Both ways
// of making the picture end here, after they have set its scale and drop distance.
void BonusGamePopup::AddImageToHolder(HiddenImageHolderView* view, const std::string& layoutPath,
                                      const zobrin::layoutData& entry) {
    auto* model = new zobrin::KSGenericWidgetModel<std::vector<std::string>>(std::vector<std::string>());
    model->AddLayout(layoutPath, 1);
    view->SetDelegate(this);
    view->initWithModel(model);
    // The clip area is half the entry's size and centred on its position. An entry at 400, 300
    // that is 800 wide and 600 high gives an area from 200, 150 that is 400 by 300, and the
    // picture's translate limit is 200 and 150.
    view->SetClipRect(engine::Rect{engine::Point{entry.x - entry.w / 4, entry.y - entry.h / 4},
                                   engine::Size{entry.w / 2, entry.h / 2}});
    view->SetTranslateLimit({entry.w / 4, entry.h / 4});
    if (m_picturePanel) {
        m_picturePanel->AddWidget(view);
        m_picturePanel->AddToInteractiveList(view);
    }
    m_pictureLoaded = true;
}

// Puts the collectibles that the scroller reports as Placed back into the picture when the popup
// opens or the picture arrives late. It passes false to AddDraggableChild, where a placement made
// in play passes true. The picture is reset at the end even if nothing was put back.
void BonusGamePopup::PlacePuzzles() {
    LVBGameDelegate* product = Product();
    engine::Array* collectibles = product ? product->GetFGCollectibleArray(m_setId) : nullptr;
    if (collectibles && m_scroller)
        for (unsigned int i = 0; i < collectibles->count(); ++i) {
            auto* id = dynamic_cast<engine::String*>(collectibles->objectAtIndex(i));
            if (id && m_picture && m_scroller->GetCollectibleState(id->getString()) == lvb::Placed)
                m_picture->AddDraggableChild(id->getString(), false);
        }
    if (m_picture) m_picture->ResetImage();
}

// ---- Lifecycle -------------------------------------------------------------------------

void BonusGamePopup::LoadContent() {
    LVBGameDelegate* product = Product();
    if (product) product->setIsBonusGameOpen(true);
    lvb::CollectibleSetVO* set = product ? product->GetCollectibleSetVO(m_setId) : nullptr;
    // Set before the base class loads its content, because the path of the picture's layout is
    // built from it.
    m_setAssetId = set ? set->setAssetId : std::string();
    // This list is kept for as long as the popup waits for the picture, as Update passes it on
    // every time. The extraction request below gets a list of its own.
    engine::safeRelease(m_watchedAssetIds);
    m_watchedAssetIds = new engine::Array();
    m_watchedAssetIds->addObject(engine::String::create(m_setAssetId));
    KSPopupScreen::LoadContent();
    kestova::KSCasinoManager::GetInstance()->SetVisibleHTMLViews(false);
    auto* ids = engine::Array::create();
    ids->addObject(engine::String::create(m_setAssetId));
    zobrin::KSAssetDownloadManager::GetInstance()->Extract(kQueueName, ids);
    // Only for a picture that was already on the device. One that comes later is filled by Status.
    if (m_picture) PlacePuzzles();
    // A set finished on an earlier visit opens with the reward ready to collect.
    if (m_scroller && m_collectButton && m_scroller->CheckAllPlaced()) ShowCompletion();

    kestova::KestovaAnalyticsManager* analytics = kestova::KestovaAnalyticsManager::GetInstance();
    kestova::KSUserData* record = kestova::KSGame::GetUserData();
    // These amounts come from the user record and fall back to "0" without one. The tutorial event
    // below takes its amounts from the casino manager instead.
    const std::string coins = record ? std::to_string(record->GetPrimaryCurrency()) : "0";
    const std::string xp = record ? std::to_string(record->GetXp()) : "0";
    const std::string energy = record ? std::to_string(record->GetSecondaryCurrency()) : "0";
    analytics->TrackGUI("collectible_popup", "open", "", coins, xp, energy, kTrackTargetInhouse,
                        set ? set->analyticsName : std::string(), "");
    if (TutorialRunning()) {
        kestova::KSCasinoManager* casino = kestova::KSCasinoManager::GetInstance();
        analytics->TrackGUI("tutorial_collectible", "trigger", "",
                            std::to_string(casino->GetPrimaryCurrency()), std::to_string(casino->GetXP()),
                            std::to_string(casino->GetSecondaryCurrency()), kTrackTargetTutorial, "", "");
    }
}

// Undoes what LoadContent switched on: the open flag is cleared and the HTML views come back.
// ClosePopUp must have handed m_placed over by now, since it is released here.
void BonusGamePopup::UnloadContent() {
    LVBGameDelegate* product = Product();
    if (product) product->setIsBonusGameOpen(false);
    KSPopupScreen::UnloadContent();
    kestova::KSCasinoManager::GetInstance()->SetVisibleHTMLViews(true);
    if (m_dragView) m_dragView->ClearView();
    m_holderEntry.reset();
    m_scrollerEntry.reset();
    engine::safeRelease(m_placed);
    engine::safeRelease(m_placedInSave);
    zobrin::Tweener::RemoveTweensInAScreen(this);
    // Nothing may reach the popup once it is gone: the save's reply, the
    // record's refresh and the shadow-card reset are all cut off here. A
    // save still out goes on in the outbox; its spinner goes with the popup.
    HideSpinnerOnce();
    BonusGameSaves::GetInstance()->Detach(this);
    if (m_observingRefresh) {
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->removeObserver(this, kRefreshNotification);
        // Cleared so that the destructor does not remove the observer a second time.
        m_observingRefresh = false;
    }
    if (product) product->ForgetBonusGamePopup(this);
}

void BonusGamePopup::Update(int64_t now) {
    KSPopupScreen::Update(now);
    if (m_scroller) m_scroller->UpdateWidgets();
    if (m_picturePanel) m_picturePanel->UpdateWidgets();
    if (m_descriptionPanel) m_descriptionPanel->UpdateWidgets();
    // Asks for the status on every update until the picture is there; the answer comes back
    // through Status.
    if (!m_pictureLoaded && m_watchedAssetIds)
        zobrin::KSAssetDownloadManager::GetInstance()->NotifyStatus(kQueueName, m_watchedAssetIds, this);
}

// Ignores its arguments and reads the asset's record itself. It can be called many times while the
// download runs: nothing happens until the record reaches kAssetReady, and after the first success
// m_pictureLoaded turns later calls away.
void BonusGamePopup::Status(std::string, int) {
    if (m_pictureLoaded || m_setAssetId.empty()) return;
    zobrin::AssetsVO* record = zobrin::KSAssetDownloadManager::GetInstance()->GetAssetRecord(m_setAssetId);
    if (!record || record->assetStatus < kAssetReady) return;
    // The layout entry is no longer at hand to name the kind of picture, so m_kind from the
    // "RoomText" entry decides.
    const bool puzzle = m_kind == "puzzle";
    m_picture = new HiddenImageHolderView(m_setId);
    if (puzzle) {
        m_picture->SetDistanceToDrop(kPuzzleDistanceToDrop);
    } else {
        m_picture->SetScaleFactor(kHiddenObjectScale);
        m_picture->setZoomEnabled(true);
        m_dragScale = kHiddenObjectScale;
    }
    AddImageToHolder(m_picture, PictureLayoutPath(puzzle),
                     m_holderEntry ? *m_holderEntry : zobrin::layoutData{});
    m_pictureLoaded = true;
    // LoadContent may have run with no picture to fill, so the earlier placements are put in now.
    PlacePuzzles();
    HideLoaders();
}

void BonusGamePopup::CloseButtonClicked(engine::Object*) {
    ClosePopUp();
}

// Does nothing while m_collecting is set, so the popup stays open during that time. The close
// button comes through here as well.
void BonusGamePopup::ClosePopUp() {
    if (m_collecting) return;
    if (TutorialRunning()) {
        kestova::KSCasinoManager* casino = kestova::KSCasinoManager::GetInstance();
        kestova::KestovaAnalyticsManager::GetInstance()->TrackGUI(
            "tutorial_collectible", "close", "", std::to_string(casino->GetPrimaryCurrency()),
            std::to_string(casino->GetXP()), std::to_string(casino->GetSecondaryCurrency()),
            kTrackTargetTutorial, "", "");
    }
    // Only placements made since the popup opened are sent, as collectible id to state under
    // "CollectiblesOffset". This has to come before the base class closes the popup, because
    // unloading releases m_placed.
    if (m_placed) {
        auto* status = engine::Dictionary::create();
        status->setObject(m_placed, "CollectiblesOffset");
        if (LVBGameDelegate* product = Product()) product->SaveCollectableStatusToSearver(status);
    }
    KSPopupScreen::ClosePopUp();
}

// ---- The zoom hint's pulse (nothing starts it) ------------------------------------------------

void BonusGamePopup::InfoTween() {
    // m_hintPulse is set by the first step, not here, and cleared when the way back ends, so a new
    // pulse is refused while one is moving. The hint shrinks from 1.0 to 0.75 in 40 frames and
    // InfoTweenBack takes it back in another 40.
    if (m_hintPulse || !m_zoomHint) return;
    zobrin::Tweener::AddTween(zobrin::kTweenEaseOutCirc, 1.0f, kHintPulseScale, kHintPulseFrames, this,
                              engine::callfunc_selector(&BonusGamePopup::InfoTweenBack),
                              engine::callfuncO_selector(&BonusGamePopup::InfoTweenStep), 0);
}

void BonusGamePopup::InfoTweenStep(engine::Object* value) {
    m_hintPulse = true;
    // Both halves of the pulse report here. The value arrives boxed as a double, and one of
    // another type leaves the scale as it is.
    auto* number = dynamic_cast<zobrin::BoxedNumber<double>*>(value);
    if (m_zoomHint && number) m_zoomHint->SetScaleFromCenter(static_cast<float>(number->getValue()));
}

void BonusGamePopup::InfoTweenBack() {
    zobrin::Tweener::AddTween(zobrin::kTweenEaseOutCirc, kHintPulseScale, 1.0f, kHintPulseFrames, this,
                              engine::callfunc_selector(&BonusGamePopup::InfoTweenEnd),
                              engine::callfuncO_selector(&BonusGamePopup::InfoTweenStep), 0);
}

void BonusGamePopup::InfoTweenEnd() {
    m_hintPulse = false;
}

}  // namespace lvb
