/*
 * Defines the font name shared by the widgets; it starts empty.
 */
#include "support/AppInboxWidgetView.h"

namespace kestova {

std::string AppInboxWidgetView::appInboxWidgetViewFontName;

}  // namespace kestova
