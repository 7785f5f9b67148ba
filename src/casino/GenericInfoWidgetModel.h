// The model of the generic info widget: the texts it shows, the hub events
// its buttons and its unloading raise, and what the creator passed along.
// While a model of this class exists the web-game views are hidden (the
// account widgets use it too). The creator sets the public texts after
// construction; the view initialised with it owns it; the parameters are not
// owned.
#pragma once

#include "engine/Dictionary.h"
#include "framework/ui/widgets/KSWidgetModel.h"

#include <string>

namespace zobrin {

class GenericInfoWidgetModel : public KSWidgetModel {
public:
    // Hides the web-game views.
    explicit GenericInfoWidgetModel(engine::Dictionary* creatorParameters);

    void OnModelLoad() override {}
    // Shows the web-game views again.
    void OnModelUnload() override;

    std::string title;
    std::string message;
    // Digits; shown with thousands separators.
    std::string betValue;
    // Raised after the continue or try-again button closed the popup; none when empty.
    std::string continueEvent;
    // Raised when the view unloads; none when empty.
    std::string unloadEvent;
    // Kept for the creator; the view does not read it.
    std::string infoKind = "purchase_fail";
    engine::Dictionary* parameters;
};

}  // namespace zobrin
