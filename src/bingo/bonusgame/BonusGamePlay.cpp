// The bonus game's play: a touched collectible is dragged over the picture
// and placed when the finger reaches its hidden place.
#include "analytics/KestovaAnalyticsManager.h"
#include "audio/AudioEngine.h"
#include "bingo/bonusgame/AnimationWidget.h"
#include "bingo/bonusgame/BonusGamePopup.h"
#include "bingo/bonusgame/CollectibleDescriptionView.h"
#include "casino/KSCasinoManager.h"
#include "engine/String.h"
#include "framework/core/ZBRString.h"
#include "framework/display/ZBRSpriteFrame.h"
#include "framework/display/ZBRTextureCache.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/widgets/KSWidgetModel.h"
#include "framework/ui/widgets/KSWidgetPanel.h"
#include "game/hub/KSGame.h"
#include "product/LVBGameDelegate.h"
#include "quests/CollectibleSetVO.h"
#include "quests/CollectibleVO.h"
#include "support/tutorials/KSTutorialManager.h"

namespace lvb {

namespace {

constexpr const char* kDescriptionLayout = "CollectibleFGDescription_layout_widget";
constexpr const char* kResultAnimation = "CollectibleHOResultAnimConfig.json";
// Puzzle pieces are dragged at half size whether or not the picture is zoomed.
constexpr float kPuzzleDragScale = 0.5f;
constexpr int kTrackTargetInhouse = 3;
constexpr int kTrackTargetTutorial = 1;

LVBGameDelegate* Product() {
    return kestova::KSGame::GetCustomeGameDelegate<LVBGameDelegate>();
}

std::string Amount(int64_t value) {
    return std::to_string(value);
}

}  // namespace

// The id is stored before the state changes, because the drag state looks up the scroller's entry
// and the hidden place by m_selectedId.
void BonusGamePopup::OnCollectibleTouched(std::string id) {
    m_selectedId = id;
    SetCollectibleDragState(kDragging);
    if (m_picture) m_picture->SwitchViewState(false);
}

// Ends in the idle state, where the picture can be moved, only when it is zoomed. Otherwise the
// state is kDragNone, which keeps the picture still.
void BonusGamePopup::TouchEndAtX() {
    if (m_picture) SetCollectibleDragState(m_picture->IsZoomed() ? kDragIdle : kDragNone);
}

void BonusGamePopup::TouchEnd() {
    SetCollectibleDragState(kDragIdle);
    if (m_picture) m_picture->SwitchViewState(true);
}

void BonusGamePopup::DescBackButtonClicked(engine::Object*) {
    SetCollectibleDragState(kDragIdle);
}

// The one place that changes m_dragState. Asking for the current state does nothing, and a request
// to drag can be refused, which leaves the old state standing. Idle undoes all that dragging set
// up; kDragNone only stops the picture from moving and leaves the selection and the description
// alone.
void BonusGamePopup::SetCollectibleDragState(CollectibleDragState state) {
    if (state == m_dragState) return;
    if (state == kDragging) {
        kestova::HiddenObject* place = m_picture ? m_picture->GetObject(m_selectedId) : nullptr;
        // A drag needs a collectible the player has, meaning its state is not Missing, and a place
        // for it in the picture. This check also guarantees that m_picture is not null for the
        // rest of the branch.
        if (!m_scroller || m_scroller->GetCollectibleState(m_selectedId) == lvb::Missing || !place) return;
        auto* copy = new DragAndDropObject(m_selectedId);
        engine::String* texture = place->GetTextureName();
        const std::string textureName = texture ? texture->getString() : std::string();
        // The frame is looked up as texture name, slash, frame name: texture "sea" and frame
        // "shell" give "sea/shell".
        copy->LoadFrameWithName(textureName + "/" + place->GetFrameName());
        copy->SetTexture(zobrin::ZBRTextureCache::GetTextureWithName(textureName));
        // The copy is scaled to suit the picture: 0.5 for a puzzle piece, m_dragScale for a
        // collectible over an unzoomed picture. Over a zoomed picture, or for another kind, no
        // factor is set.
        if (m_kind == "puzzle")
            copy->SetScalingFactor(kPuzzleDragScale);
        else if (m_kind == "collectible" && !m_picture->IsZoomed())
            copy->SetScalingFactor(m_dragScale);
        if (m_dragView)
            m_dragView->SetCurrentDODObject(copy);
        else
            copy->release();
        // The picture is held still during the drag, so that the finger moves the copy and not the
        // scene under it. Going idle frees it again.
        m_picture->setTranslateEnabled(false);
        ShowDescription(m_selectedId);
        m_dragState = kDragging;
        return;
    }
    if (state == kDragIdle) {
        if (m_picture) m_picture->setTranslateEnabled(true);
        if (m_description) RemoveDescription();
        if (m_dragView) m_dragView->ClearView();
        // With no selection left, a late collision report for this collectible no longer matches
        // and is ignored.
        m_selectedId.clear();
        m_dragState = kDragIdle;
        return;
    }
    if (m_picture) m_picture->setTranslateEnabled(false);
    m_dragState = kDragNone;
}

// Shows one description at a time: the one before is taken off the panel first. The view is kept
// in m_description only if there is a panel to hold it; otherwise it is destroyed at once.
void BonusGamePopup::ShowDescription(const std::string& id) {
    if (m_description && m_descriptionPanel) m_descriptionPanel->RemoveWidget(m_description);
    m_description = nullptr;
    LVBGameDelegate* product = Product();
    auto* view = new CollectibleDescriptionView("CollectibleDescription:" + id);
    lvb::CollectibleVO* collectible = product ? product->GetCollectible(id) : nullptr;
    if (m_backButton) {
        // The layout's back button is not drawn by itself: it shows with the description.
        if (!m_backButtonShown) {
            // The popup keeps its own reference to the button from its creation. This second one
            // is for the display list, and RemoveDescription gives it back. m_backButtonShown
            // keeps the two in step, so that several descriptions in a row do not retain the
            // button again.
            m_backButton->retain();
            addDisplayChild(m_backButton);
            AddToInteractiveList(m_backButton);
            m_backButtonShown = true;
        }
        m_backButton->SetVisible(true);
    }
    auto* model = new CollectibleDescriptionModel(collectible, m_setAssetId);
    model->AddLayout(kDescriptionLayout, 1);
    view->initWithModel(model);
    if (m_descriptionPanel) {
        m_descriptionPanel->AddWidget(view);
        m_descriptionPanel->AddToInteractiveList(view);
        m_description = view;
    } else {
        view->Destroy();
    }
    // While a description is up the scroller takes no touches. RemoveDescription puts it back on
    // the interactive list.
    if (m_scroller) RemoveInteractiveList(m_scroller);
}

void BonusGamePopup::RemoveDescription() {
    if (!m_description) return;
    if (m_descriptionPanel) m_descriptionPanel->RemoveWidget(m_description);
    m_description = nullptr;
    if (m_scroller) AddToInteractiveList(m_scroller);
    if (m_backButton && m_backButtonShown) {
        RemoveInteractiveList(m_backButton);
        removeDisplayChild(m_backButton);
        m_backButton->release();  // the display list's reference, handed back
        m_backButtonShown = false;
    }
}

// Places the collectible once the picture reports it at its hidden place. Only the one being
// dragged counts. The id is taken by value, so it stays valid after the idle state clears
// m_selectedId.
void BonusGamePopup::HiddenImageHandleCollision(std::string id) {
    if (id != m_selectedId || !m_picture) return;
    m_picture->AddDraggableChild(id, true);
    // Created with the first placement. ClosePopUp takes a null m_placed to mean that there is
    // nothing to save.
    if (!m_placed) m_placed = new engine::Dictionary();
    m_placed->setObject(zobrin::ZBRString::createWithInt(lvb::Placed), id);
    kestova::KestovaAnalyticsManager* analytics = kestova::KestovaAnalyticsManager::GetInstance();
    kestova::KSCasinoManager* casino = kestova::KSCasinoManager::GetInstance();
    kestova::KSTutorialManager* tutorials = kestova::KSGame::GetTutorialManager();
    // A placement during a running tutorial moves it on by two pages and is tracked twice more,
    // for the tutorial's own target.
    if (tutorials && tutorials->getTutorialInProgress()) {
        tutorials->ProceedToNextPage();
        tutorials->ProceedToNextPage();
        analytics->TrackGUI("tutorial_gameplay", "collectible", "collectible_placed",
                            Amount(casino->GetPrimaryCurrency()), Amount(casino->GetXP()),
                            Amount(casino->GetSecondaryCurrency()), kTrackTargetTutorial, "", "");
        analytics->TrackGUI("tutorial_collectible", "play", "", Amount(casino->GetPrimaryCurrency()),
                            Amount(casino->GetXP()), Amount(casino->GetSecondaryCurrency()),
                            kTrackTargetTutorial, "", "");
    }
    // The scroller is told of this placement before it is asked whether all are placed, so the
    // order of these two steps matters.
    if (m_scroller) m_scroller->SetTick(id);
    if (m_scroller && m_collectButton && m_scroller->CheckAllPlaced()) {
        ShowCompletion();
        PlaySoundEffectSimple("applause_congrats.mp3", false);
    }
    SetCollectibleDragState(kDragIdle);
    m_picture->SwitchViewState(true);
    PlaySoundEffectSimple("BonusGame.mp3", false);
    LVBGameDelegate* product = Product();
    lvb::CollectibleVO* collectible = product ? product->GetCollectible(id) : nullptr;
    lvb::CollectibleSetVO* set = product ? product->GetCollectibleSetVO(m_setId) : nullptr;
    analytics->TrackInhousePlayerAction("collectible", collectible ? collectible->analyticsID : std::string(),
                                        set ? set->analyticsName : std::string(), "collectible_placed",
                                        Amount(casino->GetPrimaryCurrency()), Amount(casino->GetXP()), "",
                                        kTrackTargetInhouse, "");
}

// Needs m_collectButton, which is used with no null check; both callers test it first.
void BonusGamePopup::ShowCompletion() {
    m_collectButton->EnableButton();
    if (m_collectAnim) m_collectAnim->SetVisible(true);
    auto* model = new zobrin::KSGenericWidgetModel<std::string>("val");
    // The layout follows the kind of bonus game. For another kind the model is left with no
    // layout.
    if (m_kind == "collectible")
        model->AddLayout("CollectibleHOResultAnimWidget_layout_widget", 1);
    else if (m_kind == "puzzle")
        model->AddLayout("PuzzleHOResultAnimWidget_layout_widget", 1);
    auto* result = new AnimationWidget("BonusGameAnim");
    result->initWithModel(model);
    // The result takes the picture holder's layout entry, so it plays where the picture is. The
    // animation is loaded last, since it works on the objects the widget has by then.
    if (m_holderEntry) result->InitWithLayoutData(*m_holderEntry);
    addDisplayChild(result);
    result->OnViewLoad();
    result->LoadAnimation(kResultAnimation);
}

}  // namespace lvb
