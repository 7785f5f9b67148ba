#include "framework/ui/widgets/SpeechBubbleView.h"

#include "framework/display/ZBRLayouter.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/text/ZBRBMFontLabel.h"
#include "framework/ui/widgets/KSWidgetModel.h"

#include <vector>

namespace zobrin {

SpeechBubbleView::SpeechBubbleView(const std::string& widgetId, const std::string& fontConfig)
    : KSWidgetView(widgetId), fontConfigFileName(fontConfig) {
    LoadFontConfig(fontConfigFileName, "");
}

void SpeechBubbleView::OnButtonClick(engine::Object*) {
    if (delegate) delegate->OnSpeechBubbleButtonClick(kButtonName);
}

std::string SpeechBubbleView::ModelText(size_t index) const {
    // A bubble bound to another kind of model shows no text.
    auto* texts = dynamic_cast<KSGenericWidgetModel<std::vector<std::string>>*>(model);
    if (!texts || index >= texts->value.size()) return std::string();
    return texts->value[index];
}

ZBRDrawable* SpeechBubbleView::CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                                  bool animated) {
    if (entry.name == "Title")
        return LoadAndAddLabelFromConfig<ZBRBMFontLabel>(ModelText(0), frameName, entry);
    if (entry.name == "Description")
        return LoadAndAddLabelFromConfig<ZBRBMFontLabel>(ModelText(1), frameName, entry);
    if (entry.type == "Button") {
        auto* button = CreateObjectFromLayout<KSButton>(frameName, entry, animated);
        // The button keeps its callback value; holding the view that owns it
        // would keep both alive, and the click does not read it.
        button->SetCallback(this, engine::callfuncO_selector(&SpeechBubbleView::OnButtonClick));
        addDisplayChild(button);
        AddToInteractiveList(button);
        return button;
    }
    return nullptr;
}

}  // namespace zobrin
