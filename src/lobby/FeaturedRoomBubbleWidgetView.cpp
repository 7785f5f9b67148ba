/*
 * Fills a speech bubble with a popup text that names a room's machine, and hides it after a fixed
 * number of view updates. The constructor looks the name up first, because the label made from the
 * layout takes its text from GenerateBubbleText when it is built.
 */
#include "lobby/FeaturedRoomBubbleWidgetView.h"

#include "bingo/data/MachineInfoVO.h"
#include "framework/core/ZBRString.h"
#include "framework/display/TweenObject.h"
#include "framework/ui/KSPopupTextsManager.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "game/hub/KSGame.h"
#include "product/LVBGameDelegate.h"

namespace lvb {

namespace {

constexpr int kPopInFrames = 30;

}  // namespace

FeaturedRoomBubbleWidgetView::FeaturedRoomBubbleWidgetView(const std::string& widgetId,
                                                           const std::string& roomId,
                                                           const std::string& textPrefix)
    : KSWidgetView(widgetId), m_roomId(roomId), m_textPrefix(textPrefix) {
    LoadFontConfig("MachineInfoFontConfig.json", "");
    auto* delegate = kestova::KSGame::GetCustomeGameDelegate<LVBGameDelegate>();
    whitelabel::MachineInfoVO* info = delegate ? delegate->GetMachineInfo(roomId) : nullptr;
    // With no delegate or no such room the name stays empty, and "{name}" in the text is replaced
    // by nothing.
    if (info) m_machineName = info->machineName;
}

void FeaturedRoomBubbleWidgetView::OnViewLoad() {
    if (GetOrigin().x > kRightHandSideX)
        if (zobrin::ZBRBasicObject* info = GetLayoutObjectByName("BubbleInfo")) info->SetFlipHorizontal(true);
    // From 1 to 1: the bubble keeps its size, the tween only runs its course.
    TweenYScaleTo(1, 0, zobrin::kTweenEaseOutBack, kPopInFrames, 1.0f, 1.0f);
}

void FeaturedRoomBubbleWidgetView::OnViewUpdate() {
    // Equality makes this fire once. ShowBubble does not reset the count, so a bubble shown again
    // after the 500th update stays up.
    if (++m_updateCount == kHideAfterUpdates) SetVisibility(false);
}

zobrin::ZBRDrawable* FeaturedRoomBubbleWidgetView::CreateCustomObject(engine::String* frameName,
                                                                      const zobrin::layoutData& entry, bool) {
    if (entry.type == "label")
        LoadAndAddLabelFromConfig<zobrin::KSBMFontLabel>(GenerateBubbleText(), frameName, entry);
    return nullptr;
}

std::string FeaturedRoomBubbleWidgetView::GenerateBubbleText() const {
    zobrin::KSPopupTextsManager* texts = kestova::KSGame::GetPopupTextsManager();
    const std::string text =
        texts ? texts->GetPopupText(m_textPrefix + "PrevFeaturedBubbleText") : std::string();
    // Without a texts manager the input is empty, and so is the bubble.
    return zobrin::ZBRString::replaceString(text, "{name}", m_machineName);
}

}  // namespace lvb
