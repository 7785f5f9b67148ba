// The e-mail connect widget at its least: its configuration (a widget model:
// font name and size, two colours, where it was opened from, the gift-center
// marker and whether it was opened from a carousel) and its view, built from
// the configuration's layout. The view owns its configuration. The e-mail
// login itself arrives with the account.
#pragma once

#include "engine/Types.h"
#include "framework/ui/widgets/KSWidgetModel.h"
#include "framework/ui/widgets/KSWidgetView.h"

#include <cstdint>
#include <string>

namespace kestova {

// 8-bit red, green and blue.
struct KSRGBColour {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
};

class KSEmailConnectConfig : public zobrin::KSWidgetModel {
public:
    KSEmailConnectConfig(const std::string& fontName, int fontSize, KSRGBColour colour,
                         KSRGBColour secondColour)
        : fontName(fontName), fontSize(fontSize), colour(colour), secondColour(secondColour) {}
    void OnModelLoad() override {}
    void OnModelUnload() override {}

    std::string fontName;
    int fontSize;
    KSRGBColour colour;
    KSRGBColour secondColour;
    std::string openedFrom;
    std::string giftCenterMarker;
    bool fromCarousel = false;
};

class KSEmailConnectWidget : public zobrin::KSWidgetView {
public:
    KSEmailConnectWidget() : KSWidgetView("KSEmailConnectWidget") {}
    void OnInitcompleted() override {}
    void OnViewLoad() override {}
    void OnViewUnload() override {}
    void OnViewUpdate() override {}
    // The layout's custom entries arrive with the widget.
    zobrin::ZBRDrawable* CreateCustomObject(engine::String*, const zobrin::layoutData&, bool) override {
        return nullptr;
    }
};

}  // namespace kestova
