// An app-inbox message widget at its least: shown from the plain sprites of
// its model's layout. The inbox popup's widgets share one bitmap font, set
// class-wide by whoever opens the inbox. The view owns its model.
#pragma once

#include "framework/ui/widgets/KSLayoutOnlyWidgetView.h"

#include <string>

namespace kestova {

class AppInboxWidgetView : public zobrin::KSLayoutOnlyWidgetView {
public:
    // Empty until the inbox is first opened.
    static std::string appInboxWidgetViewFontName;

    AppInboxWidgetView() : KSLayoutOnlyWidgetView("AppInboxWidget") {}
};

}  // namespace kestova
