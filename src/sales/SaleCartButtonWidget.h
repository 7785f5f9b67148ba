// The lobby's buy/sale cart button at its least: the view, built from its
// layout, records that its load hook ran; the model has no data of its own
// yet. Its controller (a KSCartButtonController of the widget registry) goes
// with the view. The sale it shows arrives with the sales.
#pragma once

#include "framework/ui/widgets/KSWidgetModel.h"
#include "framework/ui/widgets/KSWidgetView.h"
#include "store/IKSCartButtonView.h"

#include <string>

namespace kestova {

class SaleCartButtonWidgetModel : public zobrin::KSWidgetModel {
public:
    SaleCartButtonWidgetModel() = default;
    void OnModelLoad() override {}
    void OnModelUnload() override {}
};

class SaleCartButtonWidget : public zobrin::KSWidgetView, public IKSCartButtonView {
public:
    explicit SaleCartButtonWidget(const std::string& layoutName) : KSWidgetView(layoutName) {}
    void OnInitcompleted() override {}
    void OnViewLoad() override { ++m_loads; }
    void OnViewUnload() override;
    void OnViewUpdate() override {}
    // The layout's custom entries arrive with the widget.
    zobrin::ZBRDrawable* CreateCustomObject(engine::String*, const zobrin::layoutData&, bool) override {
        return nullptr;
    }
    int GetLoadCount() const { return m_loads; }
    // The carts arrive with the sales; the ids asked for are kept, oldest first.
    void TriggerCartView(const std::string& id) override { m_cartsAsked.push_back(id); }
    const std::vector<std::string>& GetCartsAsked() const { return m_cartsAsked; }
    // No sale is active until the sales arrive: the buy button shows, the sale button not.
    std::vector<std::pair<std::string, bool>> GetNativeSaleStatus() override {
        return {{"BuyButton", true}, {"SaleButton", false}};
    }

private:
    int m_loads = 0;
    std::vector<std::string> m_cartsAsked;
};

}  // namespace kestova
