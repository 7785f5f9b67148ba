#include "quests/CollectibleSetView.h"

#include "engine/String.h"
#include "framework/display/ZBRLayouter.h"
#include "framework/ui/controls/KSButton.h"

#include <algorithm>

namespace kestova {

CollectibleSetView::CollectibleSetView(const std::string& roomName, engine::Array* collectibles)
    : KSWidgetView("CollectibleSetView"), m_roomName(roomName) {
    if (!collectibles) return;
    for (engine::Object* element : *collectibles)
        if (auto* id = dynamic_cast<engine::String*>(element)) m_ids.push_back(id->getString());
}

zobrin::ZBRDrawable* CollectibleSetView::CreateCustomObject(engine::String* frameName,
                                                            const zobrin::layoutData& entry, bool animated) {
    if (entry.type != "Button" || entry.name != kBackButton) return nullptr;
    auto* button = zobrin::CreateObjectFromLayout<zobrin::KSButton>(frameName, entry, animated);
    button->SetCallback(this, engine::callfuncO_selector(&CollectibleSetView::BackToSummaryPressed));
    addDisplayChild(button);  // the display list takes the reference
    AddToInteractiveList(button);
    return nullptr;
}

void CollectibleSetView::BackToSummaryPressed(engine::Object*) {
    // The delegate removes this view; nothing of it is touched afterwards.
    if (m_delegate) m_delegate->OnBackToSummaryClicked();
}

void CollectibleSetView::CollectibleTapped(const std::string& id) {
    if (std::find(m_ids.begin(), m_ids.end(), id) != m_ids.end()) m_taps.push_back(id);
}

}  // namespace kestova
