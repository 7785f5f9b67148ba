/*
 * Answers every layout entry with null, so the widget adds no custom object.
 */
#include "lobby/MachineUnlockWidget.h"

namespace kestova {

zobrin::ZBRDrawable* MachineUnlockWidget::CreateCustomObject(engine::String*, const zobrin::layoutData&,
                                                             bool) {
    return nullptr;
}

}  // namespace kestova
