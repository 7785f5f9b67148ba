// The three steps of the account deletion popups at their least: the info,
// the confirmation and the delete-my-account views, each built from its
// model's layout (a KSGenericWidgetModel<bool>, which the view owns). The
// deletion itself is the hub's.
#pragma once

#include "framework/ui/widgets/KSLayoutOnlyWidgetView.h"

#include <string>

namespace kestova {

class GenericDeleteInfoWidget : public zobrin::KSLayoutOnlyWidgetView {
public:
    GenericDeleteInfoWidget() : KSLayoutOnlyWidgetView("GenericDeleteInfoWidget") {}
};

class DeleteConfirmationWidget : public zobrin::KSLayoutOnlyWidgetView {
public:
    DeleteConfirmationWidget() : KSLayoutOnlyWidgetView("DeleteConfirmationInfoWidget") {}
};

class DeleteMyAccountWidget : public zobrin::KSLayoutOnlyWidgetView {
public:
    // Whether the page offers the unsubscribe link.
    explicit DeleteMyAccountWidget(bool unsubscribeLinkEnabled)
        : KSLayoutOnlyWidgetView("DeleteMyAccountWidget"), m_flag(unsubscribeLinkEnabled) {}
    bool GetFlag() const { return m_flag; }

private:
    bool m_flag;
};

}  // namespace kestova
