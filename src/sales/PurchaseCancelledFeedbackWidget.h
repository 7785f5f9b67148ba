// The purchase-cancelled survey hosted by its generic popup, at its least:
// the model reads the "purchaseCancelledFeedback" sheet into its entries by
// priority text (each with "enabled" and "option") and keeps the popup's
// parameters; the view is the generic container's. The view owns its model,
// the model one reference to its entries and to the parameters. The answers
// arrive with the survey.
#pragma once

#include "engine/Dictionary.h"
#include "framework/ui/KSGenericPopupContainer.h"

#include <string>

namespace kestova {

class PurchaseCancelledFeedbackWidgetModel : public zobrin::KSGenericPopupContainerModel {
public:
    static constexpr const char* kSheetName = "purchaseCancelledFeedback";

    PurchaseCancelledFeedbackWidgetModel(const zobrin::KSGenericPopupConfiguration* configuration,
                                         engine::Dictionary* parameters);
    ~PurchaseCancelledFeedbackWidgetModel() override;

    // Priority text to its row (a dictionary with "enabled" and "option").
    engine::Dictionary* GetPopupData() const { return m_entries; }
    engine::Dictionary* GetParameters() const { return m_parameters; }

private:
    engine::Dictionary* m_entries = nullptr;
    engine::Dictionary* m_parameters = nullptr;
};

class PurchaseCancelledFeedbackWidgetView : public zobrin::KSGenericPopupContainerView {
public:
    explicit PurchaseCancelledFeedbackWidgetView(const std::string& name)
        : KSGenericPopupContainerView(name) {}
};

}  // namespace kestova
