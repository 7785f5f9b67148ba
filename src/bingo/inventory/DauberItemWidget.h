// One dauber item tile of the custom dauber tab's scroller: the item's
// picture in the current daub colour and, by its state, the price with a buy
// button (not owned), "USE" (owned) or "ACTIVE" (the current daub icon,
// whatever the ownership). Buying pays coins through the in-game-currency
// purchase manager; using writes the choice into the record, tells a running
// bingo game and saves. Main thread only.
#pragma once

#include "bingo/inventory/CustomDaubItemVO.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/controls/KSTile.h"
#include "framework/ui/widgets/KSWidgetModel.h"
#include "framework/ui/widgets/KSWidgetView.h"
#include "store/InGameCurrencyPurchaseManagerDelegate.h"

#include <cstdint>
#include <string>

namespace zobrin {
class KSBMFontLabel;
}  // namespace zobrin

namespace lvb {

class DauberItemWidgetView;

class DauberItemWidgetViewDelegate {
public:
    // The item made current: its id and frame name.
    virtual void SetDaub(const std::string& id, const std::string& name) = 0;
    // The tile that shows the item (null: none), for a purchase outcome of
    // that item told to another tile.
    virtual DauberItemWidgetView* GetTileOf(const std::string& id) = 0;

protected:
    ~DauberItemWidgetViewDelegate() = default;
};

class DauberItemWidgetModel : public zobrin::KSWidgetModel {
public:
    // Ownership is read from the record's "daubSymbols" (or a purchase
    // confirmed since the record was read) now and not again.
    explicit DauberItemWidgetModel(const whitelabel::CustomDaubItemVO& item);
    void OnModelLoad() override {}
    void OnModelUnload() override {}

    const std::string& GetDauberId() const { return m_id; }
    const std::string& GetDauberName() const { return m_name; }
    int32_t GetDauberAmount() const { return m_price; }
    const std::string& GetDauberAnalyticsName() const { return m_analyticsName; }
    bool IsUnlocked() const { return m_owned; }

private:
    std::string m_id;
    std::string m_name;
    int32_t m_price = 0;
    std::string m_analyticsName;
    bool m_owned = false;
};

class DauberItemWidgetView : public zobrin::KSWidgetView,
                             public zobrin::KSTile,
                             public kestova::InGameCurrencyPurchaseManagerDelegate {
public:
    static constexpr const char* kTileType = "A";

    // The delegate (the tab) is not owned.
    DauberItemWidgetView(const std::string& name, DauberItemWidgetViewDelegate* delegate);

    // Half the "BaseRect" entry's size.
    int32_t GetWidth() override { return m_tileWidth / 2; }
    int32_t GetHeight() override { return m_tileHeight / 2; }

    // Added to the scroller: the purchase manager tells this tile.
    void OnViewLoad() override;
    void OnViewUnload() override;
    void OnInitcompleted() override {}
    void OnViewUpdate() override {}
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;

    void BuyBtnClicked(engine::Object* sender = nullptr);
    void UseBtnClicked(engine::Object* sender = nullptr);
    void SetAsCurrentDaubIcon();
    // Not owned -> owned.
    void PurchaseSucces();
    // Current -> owned (another item became current); an item never owned
    // keeps only its price and buy button.
    void ShowUseBtn();
    // The widget's four-component tint stays callable beside the colour id.
    using zobrin::KSWidgetView::SetColor;
    void SetColor(const std::string& colourId);

    void OnInGamePurchaseSuccess(engine::Dictionary* answer) override;
    void OnInGamePurchaseFailed(engine::Dictionary* answer) override;
    // Its own item confirmed: owned from now on, before the record is read
    // again. Another item's confirmation or success goes to that item's tile.
    void OnInGamePurchaseConfirmed(const std::string& itemId) override;

    zobrin::ZBRBasicObject* GetIcon() const { return m_icon; }
    zobrin::KSBMFontLabel* GetPriceLabel() const { return m_priceLabel; }
    zobrin::KSBMFontLabel* GetUseLabel() const { return m_useLabel; }
    zobrin::KSBMFontLabel* GetActiveLabel() const { return m_activeLabel; }
    zobrin::KSButton* GetBuyButton() const { return m_buyButton; }
    zobrin::KSButton* GetUseButton() const { return m_useButton; }
    zobrin::KSButton* GetActiveButton() const { return m_activeButton; }

private:
    // Which of the three states shows; a missing object is skipped.
    void ShowState(bool buy, bool use, bool active);
    bool IsCurrent() const;
    // Whether a purchase's answer is of this tile's item.
    bool IsOwnPurchase(engine::Dictionary* answer);
    // The tab's tile of another item (null: none, or this one).
    DauberItemWidgetView* TileOfOtherItem(const std::string& id);

    int32_t m_tileWidth = 0;
    int32_t m_tileHeight = 0;
    zobrin::ZBRBasicObject* m_icon = nullptr;
    DauberItemWidgetViewDelegate* m_delegate = nullptr;
    zobrin::KSBMFontLabel* m_priceLabel = nullptr;
    zobrin::KSBMFontLabel* m_useLabel = nullptr;
    zobrin::KSBMFontLabel* m_activeLabel = nullptr;
    zobrin::KSButton* m_buyButton = nullptr;
    zobrin::KSButton* m_useButton = nullptr;
    zobrin::KSButton* m_activeButton = nullptr;
    // Bought while the tab is open.
    bool m_bought = false;
};

}  // namespace lvb
