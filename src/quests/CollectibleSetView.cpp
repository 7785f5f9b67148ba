/*
 * Turns the layout's entries into the parts of the set screen and swaps the description card on a
 * tap. CreateCustomObject makes the container, the first card, the labels and the back button; a
 * tap then travels from a tile through the container to OnCollectibleTap, which ends in
 * ShowDescription. The "DescriptionHolder" entry is kept in m_holder, because later cards are
 * placed by it after the layout pass.
 */
#include "quests/CollectibleSetView.h"

#include "bingo/bonusgame/CollectibleDescriptionView.h"
#include "engine/String.h"
#include "framework/display/ZBRLayouter.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/text/ZBRBMFontLabel.h"
#include "game/hub/KSGame.h"
#include "product/LVBGameDelegate.h"

namespace lvb {

namespace {

constexpr int kCentred = 1;
constexpr float kLabelScale = 0.5f;

// A child placed on an entry: its centre less a quarter of its size.
void PlaceOn(zobrin::KSWidgetView* view, const zobrin::layoutData& entry) {
    // With x 100 and w 50 the origin is 100 - 12.5 = 87.5, and the cast drops the fraction to give
    // 87.
    view->SetOrigin(static_cast<int>(entry.x - entry.w / 4), static_cast<int>(entry.y - entry.h / 4));
}

}  // namespace

CollectibleSetView::CollectibleSetView(const std::string& name, engine::Array* collectibleIds)
    : KSWidgetView(name), m_collectibleIds(collectibleIds) {}

CollectibleSetView::~CollectibleSetView() = default;

void CollectibleSetView::OnBackToSummaryClicked(engine::Object*) {
    // The delegate removes this view; nothing of it is touched afterwards.
    if (m_delegate) m_delegate->OnBackToSummaryClicked();
}

zobrin::ZBRDrawable* CollectibleSetView::CreateCustomObject(engine::String* frameName,
                                                            const zobrin::layoutData& entry, bool animated) {
    if (entry.type == "Widget") {
        if (entry.name == "VTileScroller" && !m_container) {
            // This constructor takes no set title, so the container draws its pictures from the
            // old scheme's shared pack.
            m_container =
                new CollectibleContainerView(GetWidgetId() + ":CollectibleScroller", m_collectibleIds);
            auto* model = new CollectiblesContainerModel();
            model->AddLayout(kContainerLayout, 1);
            m_container->initWithModel(model);
            PlaceOn(m_container, entry);
            m_container->SetDelegate(this);
            AddWidget(m_container);
            AddToInteractiveList(m_container);
        } else if (entry.name == "DescriptionHolder") {
            m_holder = entry;
            // An empty or null list, or a first slot that is no string, still gets a card, built
            // without a collectible.
            auto* first = m_collectibleIds && m_collectibleIds->count() > 0
                              ? dynamic_cast<engine::String*>(m_collectibleIds->objectAtIndex(0))
                              : nullptr;
            ShowDescription(kFirstDescription, first ? first->getString() : std::string());
        }
        return nullptr;
    }
    if (entry.name == "BackToSummary") {
        auto* button = zobrin::CreateObjectFromLayout<zobrin::KSButton>(frameName, entry, animated);
        button->SetCallback(this, engine::callfuncO_selector(&CollectibleSetView::OnBackToSummaryClicked));
        addDisplayChild(button);  // the display list takes the reference
        AddToInteractiveList(button);
    } else if (entry.name == "RoomName" || entry.name == "powerupText" || entry.name == "energyText") {
        // The room's title is this widget's own id, the name given to the constructor; the other
        // two labels are fixed texts.
        const std::string text = entry.name == "RoomName"      ? GetWidgetId()
                                 : entry.name == "powerupText" ? "5"
                                                               : "50";
        auto* label = zobrin::CreateObjectFromLayout<zobrin::ZBRBMFontLabel>(frameName, entry, animated);
        label->InitWithString(text, kLabelFont, kCentred);
        label->SetScaleFromCenter(kLabelScale);
        addDisplayChild(label);
    }
    return nullptr;
}

void CollectibleSetView::OnCollectibleTap(std::string id) {
    // The id is part of the widget name, so collectible "7" gets the card
    // "CollectibleDescription:7".
    ShowDescription("CollectibleDescription:" + id, id);
}

void CollectibleSetView::ShowDescription(const std::string& widgetId, const std::string& collectibleId) {
    // From a tap this runs inside the container's touch: the old card goes once it is dispatched.
    if (m_description) RemoveWidget(m_description);
    // Cleared at once, so m_description does not point at the removed card while the new one is
    // built.
    m_description = nullptr;
    auto* product = kestova::KSGame::GetCustomeGameDelegate<LVBGameDelegate>();
    // Stays null without a product or with an empty id; the lookup is then not made.
    CollectibleVO* collectible =
        product && !collectibleId.empty() ? product->GetCollectible(collectibleId) : nullptr;
    // No set title: the old scheme's shared pack holds the pictures.
    auto* model = new CollectibleDescriptionModel(collectible, std::string());
    model->AddLayout(kDescriptionLayout, 1);
    auto* card = new CollectibleDescriptionView(widgetId);
    card->initWithModel(model);
    PlaceOn(card, m_holder);
    AddWidget(card);
    AddToInteractiveList(card);
    m_description = card;
}

}  // namespace lvb
