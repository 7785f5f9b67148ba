// A speech bubble with a title, a description and an OK button that tells
// its delegate when it is tapped (the bonus-game reward explains itself with
// it). The texts come from a KSGenericWidgetModel holding a list of strings:
// the title at index 0, the description at index 1. The delegate is not
// owned; labels and buttons belong to the view's display list.
#pragma once

#include "framework/ui/widgets/KSWidgetView.h"

#include <string>

namespace zobrin {

class SpeechBubbleDelegate {
public:
    virtual void OnSpeechBubbleButtonClick(std::string buttonName) = 0;

protected:
    ~SpeechBubbleDelegate() = default;
};

class SpeechBubbleView : public KSWidgetView {
public:
    static constexpr const char* kButtonName = "OkBtn";

    // Loads the font configuration at once.
    SpeechBubbleView(const std::string& widgetId, const std::string& fontConfigFileName);

    void SetDelegate(SpeechBubbleDelegate* value) { delegate = value; }
    // Every layout button reports "OkBtn"; nothing without a delegate.
    void OnButtonClick(engine::Object* value);

    void OnInitcompleted() override {}
    void OnViewLoad() override {}
    void OnViewUnload() override {}
    void OnViewUpdate() override {}
    // "Title" and "Description" labels from the model's texts; "Button" entries.
    ZBRDrawable* CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                    bool animated) override;

    const std::string& GetFontConfigName() const { return fontConfigFileName; }

private:
    std::string ModelText(size_t index) const;

    std::string fontConfigFileName;
    SpeechBubbleDelegate* delegate = nullptr;
};

}  // namespace zobrin
