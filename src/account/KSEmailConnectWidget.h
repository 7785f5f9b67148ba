// The e-mail connect widget at its least: its configuration (a widget model:
// font name and size, two colours, where it was opened from, the gift-center
// marker and whether it was opened from a carousel) and its view, built from
// the configuration's layout. The view owns its configuration. The e-mail
// login itself arrives with the account.
#pragma once

#include "engine/Types.h"
#include "framework/ui/widgets/KSLayoutOnlyWidgetView.h"
#include "framework/ui/widgets/KSWidgetModel.h"

#include <cstdint>
#include <string>

namespace kestova {

// 8-bit red, green and blue.
struct KSRGBColour {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
};

// The text style of an e-mail page's input fields: font, size, text colour
// and hint colour.
class KSEmailFieldStyleModel : public zobrin::KSWidgetModel {
public:
    KSEmailFieldStyleModel(const std::string& fontName, int fontSize, KSRGBColour colour,
                           KSRGBColour secondColour)
        : fontName(fontName), fontSize(fontSize), colour(colour), secondColour(secondColour) {}
    void OnModelLoad() override {}
    void OnModelUnload() override {}

    std::string fontName;
    int fontSize;
    KSRGBColour colour;
    KSRGBColour secondColour;
};

class KSEmailConnectConfig : public KSEmailFieldStyleModel {
public:
    using KSEmailFieldStyleModel::KSEmailFieldStyleModel;

    std::string openedFrom;
    std::string giftCenterMarker;
    bool fromCarousel = false;
};

class KSEmailConnectWidget : public zobrin::KSLayoutOnlyWidgetView {
public:
    KSEmailConnectWidget() : KSLayoutOnlyWidgetView("KSEmailConnectWidget") {}
};

}  // namespace kestova
