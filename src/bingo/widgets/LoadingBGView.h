// The animated background behind the login and start-up loading screens: a
// widget over a list model of background layout names
// (KSGenericWidgetModel<std::vector<std::string>>). Each view draws one of
// them at random and plays that layout's "S1" from "<name>AnimConfig.json"
// over and over until it unloads. The view owns its model and its sequencer.
#pragma once

#include "framework/ui/widgets/KSWidgetView.h"

#include <string>

namespace kestova {
class KSAnimationSequenceV2;
}

namespace whitelabel {

class LoadingBGView : public zobrin::KSWidgetView {
public:
    LoadingBGView() : KSWidgetView("LoadingBG") {}
    ~LoadingBGView() override;

    // Draws the layout and loads it.
    void OnInitcompleted() override;
    // Starts "S1" from the file's initial states.
    void OnViewLoad() override;
    void OnViewUnload() override;
    void OnViewUpdate() override {}
    zobrin::ZBRDrawable* CreateCustomObject(engine::String*, const zobrin::layoutData&, bool) override {
        return nullptr;
    }

    // The sequencer's end callback: the finished animation again, from where it left the objects.
    void AnimComplete(engine::Object* animationName);

    int GetChosenLayout() const { return chosenLayout; }
    // The chosen layout's name; "" when the model names none.
    std::string GetChosenLayoutName() const;
    kestova::KSAnimationSequenceV2* GetAnimationSequencer() const { return animationSequencer; }

private:
    kestova::KSAnimationSequenceV2* animationSequencer = nullptr;
    int chosenLayout = 0;
    // Set while AnimComplete plays again: an animation that ends at once
    // (no groups) would otherwise call back into itself without end.
    bool replaying = false;
};

}  // namespace whitelabel
