// The sale popup's widgets at their least: the offer view, the cart title
// view and their model, which keeps the sale, where the offer was opened
// from and its trigger type, and records which layouts it was prepared with
// (the sale popup's, the cart's or the cart title's). The view owns its
// model; the sale belongs to the sales manager (the model retains it while
// it lives). The offers themselves arrive with the sales.
#pragma once

#include "framework/ui/widgets/KSLayoutOnlyWidgetView.h"
#include "framework/ui/widgets/KSWidgetModel.h"

#include <string>

namespace kestova {

class KSSalesVO;

class SaleWidgetModel : public zobrin::KSWidgetModel {
public:
    SaleWidgetModel(KSSalesVO* sale, const std::string& placement, int triggerType);
    ~SaleWidgetModel() override;
    void OnModelLoad() override {}
    void OnModelUnload() override {}

    // The sale popup's, the cart's and the cart title's layouts; each records its form.
    void InitializeSale(KSSalesVO* sale);
    void InitializeCart(KSSalesVO* sale);
    void InitializeTitle(KSSalesVO* sale);

    KSSalesVO* GetSale() const { return m_sale; }
    const std::string& GetPlacement() const { return m_placement; }
    int GetTriggerType() const { return m_triggerType; }
    // "sale", "cart" or "title"; empty before one of the three.
    const std::string& GetForm() const { return m_form; }

private:
    KSSalesVO* m_sale = nullptr;
    std::string m_placement;
    int m_triggerType;
    std::string m_form;
};

class SaleWidgetView : public zobrin::KSLayoutOnlyWidgetView {
public:
    SaleWidgetView() : KSLayoutOnlyWidgetView("SaleWidget") {}
};

class TitleWidget : public zobrin::KSLayoutOnlyWidgetView {
public:
    TitleWidget() : KSLayoutOnlyWidgetView("TitleWidget") {}
};

}  // namespace kestova
