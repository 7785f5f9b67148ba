/*
 * Indexes the survey sheet's rows by their priority text when the model is built, and holds the
 * entries and parameters until it is destroyed.
 */
#include "sales/PurchaseCancelledFeedbackWidget.h"

#include "engine/Array.h"
#include "engine/String.h"
#include "game/data/KSGameDataManager.h"

namespace kestova {

PurchaseCancelledFeedbackWidgetModel::PurchaseCancelledFeedbackWidgetModel(
    const zobrin::KSGenericPopupConfiguration* configuration, engine::Dictionary* parameters)
    : KSGenericPopupContainerModel(configuration) {
    engine::assignRetained(m_parameters, parameters);
    m_entries = engine::Dictionary::create();
    m_entries->retain();
    engine::Array* rows = KSGameDataManager::GetInstance()->getSheetData(kSheetName);
    // A missing sheet leaves the entries empty but not null.
    if (!rows) return;
    for (size_t i = 0; i < rows->count(); ++i) {
        auto* row = dynamic_cast<engine::Dictionary*>(rows->objectAtIndex(i));
        auto* priority = row ? dynamic_cast<engine::String*>(row->objectForKey("priority")) : nullptr;
        // Rows that are not dictionaries, or whose priority is not a string, are skipped.
        if (priority) m_entries->setObject(row, priority->getString());
    }
}

PurchaseCancelledFeedbackWidgetModel::~PurchaseCancelledFeedbackWidgetModel() {
    engine::safeRelease(m_entries);
    engine::safeRelease(m_parameters);
}

}  // namespace kestova
