/*
 * Draws one dauber tile and moves it between its buy, use and active looks. The model fixes the
 * item's data and ownership when it is built; the view creates the labels and buttons during
 * layout and afterwards only switches their visibility. A buy tap registers the tile with the
 * shared purchase manager and starts the purchase. The confirmation turns the tile to owned, and
 * the success refreshes the HUD and reports the spending. An outcome for another item is passed on
 * to the tile showing it. A use tap writes the icon id into the player record and saves.
 */
#include "bingo/inventory/DauberItemWidget.h"

#include "analytics/KestovaAnalyticsManager.h"
#include "bingo/inventory/MyDauberWidget.h"
#include "casino/KSCasinoManager.h"
#include "engine/Array.h"
#include "framework/core/DictionaryMembers.h"
#include "framework/core/ZBRString.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "game/user/WLUserData.h"
#include "lobby/KSGenericHud.h"
#include "product/LVBGameDelegate.h"
#include "store/InGameCurrencyPurchaseManager.h"

namespace lvb {

namespace {

constexpr kestova::TrackingTarget kTarget = 3;

LVBGameDelegate* Product() {
    return kestova::KSGame::GetCustomeGameDelegate<LVBGameDelegate>();
}

kestova::InGameCurrencyPurchaseManager* Purchases() {
    return kestova::InGameCurrencyPurchaseManager::GetInstance();
}

// Looks through the record's list first and then asks the purchase manager. Without a record or a
// list the loop is skipped and the manager's answer alone decides.
bool Owned(const std::string& id) {
    auto* record = kestova::KSGame::GetCustomeUserData<whitelabel::WLUserData>();
    engine::Array* owned = record ? record->GetDaubSymbols() : nullptr;
    for (size_t i = 0; owned && i < owned->count(); ++i) {
        auto* text = dynamic_cast<engine::String*>(owned->objectAtIndex(i));
        if (text && text->getString() == id) return true;
    }
    // Bought since the record was read: the record does not show it yet.
    return Purchases()->IsBoughtSinceRecordRead(id);
}

// A label or button stays null until its layout entry has been built, so the state changes go
// through this check and work with a layout that lacks some entries.
template <class T>
void Show(T* object, bool visible) {
    if (object) object->SetVisible(visible);
}

}  // namespace

DauberItemWidgetModel::DauberItemWidgetModel(const whitelabel::CustomDaubItemVO& item)
    : m_id(item.id),
      m_name(item.name),
      m_price(item.value),
      m_analyticsName(item.analyticsName),
      m_owned(Owned(item.id)) {}

DauberItemWidgetView::DauberItemWidgetView(const std::string& name, DauberItemWidgetViewDelegate* delegate)
    : KSWidgetView(name), KSTile(kTileType), m_delegate(delegate) {}

void DauberItemWidgetView::OnViewLoad() {
    Purchases()->SetInGameCurrencyPurchaseManagerDelegate(this);
}

void DauberItemWidgetView::OnViewUnload() {
    Purchases()->SetInGameCurrencyPurchaseManagerDelegate(nullptr);
}

// Compares with the current icon id on each call instead of keeping a flag, so the answer follows
// a change made through another tile. Without a model the tile is never current.
bool DauberItemWidgetView::IsCurrent() const {
    auto* item = GetModel<DauberItemWidgetModel>();
    return item && item->GetDauberId() == CurrentDaubIconId();
}

zobrin::ZBRDrawable* DauberItemWidgetView::CreateCustomObject(engine::String* frameName,
                                                              const zobrin::layoutData& entry,
                                                              bool animated) {
    auto* item = GetModel<DauberItemWidgetModel>();
    if (!item) return nullptr;
    // The two states are separate questions. An owned item that is not current shows "USE" and its
    // button, while the price, the buy button and the "ACTIVE" pair are built hidden.
    const bool owned = item->IsUnlocked();
    const bool current = IsCurrent();
    const std::string& name = entry.name;
    if (entry.type == "Rect" && name == "BaseRect") {
        // Kept at full size; GetWidth and GetHeight halve it in whole numbers, so an entry 241
        // wide makes a tile 120 wide.
        m_tileWidth = static_cast<int32_t>(entry.w);
        m_tileHeight = static_cast<int32_t>(entry.h);
    } else if (entry.type == "Rect" && name == "DauberIconHolder") {
        m_icon = new zobrin::ZBRBasicObject();
        m_icon->setName(name);
        // The frame is named by sheet and item: an item called "star" asks for the icon sheet's
        // name followed by "/star".
        ShowDaubFrame(m_icon, std::string(MyDauberWidgetModel::kIconSheet) + "/" + item->GetDauberName());
        m_icon->SetCenter(entry.x, entry.y);
        TintWithDaubColor(m_icon, CurrentDaubColorId());
        addDisplayChild(m_icon);
    } else if (entry.type == "Label" && name == "DauberBuyAmount") {
        // Without the product delegate the price is shown as plain digits, 2500 as "2500".
        LVBGameDelegate* product = Product();
        const std::string price = product ? product->FormatNumberWithSigns(item->GetDauberAmount(), 1, 4)
                                          : std::to_string(item->GetDauberAmount());
        m_priceLabel = LoadAndAddLabelFromConfig<zobrin::KSBMFontLabel>(price, frameName, entry);
        Show(m_priceLabel, !owned);
    } else if (entry.type == "Label" && name == "DauberUse") {
        m_useLabel = LoadAndAddLabelFromConfig<zobrin::KSBMFontLabel>("USE", frameName, entry);
        Show(m_useLabel, owned && !current);
    } else if (entry.type == "Label" && name == "DauberActive") {
        m_activeLabel = LoadAndAddLabelFromConfig<zobrin::KSBMFontLabel>("USE", frameName, entry);
        if (m_activeLabel) m_activeLabel->SetText("ACTIVE");
        Show(m_activeLabel, current);
    } else if (entry.type == "Button") {
        // One "BtnDaubBuy" entry gives all three buttons on one spot; the
        // labels tell the states apart.
        if (name == "BtnDaubBuy") {
            m_buyButton = new zobrin::KSButton(
                this, engine::callfuncO_selector(&DauberItemWidgetView::BuyBtnClicked), nullptr);
            m_buyButton->InitFromLayout(frameName, entry, animated);
            m_buyButton->SetVisible(!owned);
            addDisplayChild(m_buyButton);
            AddToInteractiveList(m_buyButton);
        }
        // This test is wider than the ones around it: an entry whose longer name contains
        // "BtnDaubBuy" gives a use button and neither of the others.
        if (name.find("BtnDaubBuy") != std::string::npos) {
            m_useButton = new zobrin::KSButton(
                this, engine::callfuncO_selector(&DauberItemWidgetView::UseBtnClicked), nullptr);
            m_useButton->InitFromLayout(frameName, entry, animated);
            m_useButton->SetVisible(owned && !current);
            addDisplayChild(m_useButton);
            AddToInteractiveList(m_useButton);
        }
        if (name == "BtnDaubBuy") {
            // Unlike the buy and use buttons, this one gets no callback here and is not put on the
            // interactive list.
            m_activeButton = zobrin::CreateObjectFromLayout<zobrin::KSButton>(frameName, entry, animated);
            m_activeButton->SetVisible(current);
            addDisplayChild(m_activeButton);
        }
    }
    // The objects were added as children above, so none is handed back to the caller.
    return nullptr;
}

void DauberItemWidgetView::BuyBtnClicked(engine::Object*) {
    auto* item = GetModel<DauberItemWidgetModel>();
    if (!item) return;
    kestova::KSCasinoManager* casino = kestova::KSCasinoManager::GetInstance();
    const int64_t coins = casino->GetPrimaryCurrency();
    // A balance equal to the price is enough: 500 coins buy an item at 500, while 499 lead to the
    // out-of-coins report and prompt, and no purchase is started.
    if (coins < item->GetDauberAmount()) {
        LVBGameDelegate* product = Product();
        const std::string screen = product ? product->GetAnalyticsIDForScreen(std::string()) : std::string();
        kestova::KestovaAnalyticsManager::GetInstance()->TrackInhousePlayerAction(
            "ooc", "", screen, "coins", std::to_string(coins), std::to_string(casino->GetXP()),
            std::to_string(casino->GetSecondaryCurrency()), kTarget, "");
        if (product) product->TriggerOOC("coin");
        return;
    }
    // Registration comes before the purchase starts, so that even an immediate answer reaches this
    // tile. It also replaces whichever tile was registered before.
    Purchases()->SetInGameCurrencyPurchaseManagerDelegate(this);
    Purchases()->PurchaseDauber(item->GetDauberId());
}

bool DauberItemWidgetView::IsOwnPurchase(engine::Dictionary* answer) {
    // The manager tells the tile tapped last (or loaded last), also of an
    // earlier purchase of another item that settled only now.
    auto* item = GetModel<DauberItemWidgetModel>();
    return item && zobrin::TextMember(answer, "inGameItemId") == item->GetDauberId();
}

// Leaving out this tile matters because the success handler calls itself on the result: a tile
// that got itself back would forward the same answer without end.
DauberItemWidgetView* DauberItemWidgetView::TileOfOtherItem(const std::string& id) {
    DauberItemWidgetView* tile = m_delegate ? m_delegate->GetTileOf(id) : nullptr;
    return tile != this ? tile : nullptr;
}

void DauberItemWidgetView::OnInGamePurchaseSuccess(engine::Dictionary* answer) {
    if (!IsOwnPurchase(answer)) {
        // The item's own tile does the whole job, so the HUD refresh and the spending report are
        // not repeated here. This tile's registration is left alone too, as its own answer may
        // still be due.
        if (DauberItemWidgetView* tile = TileOfOtherItem(zobrin::TextMember(answer, "inGameItemId")))
            tile->OnInGamePurchaseSuccess(answer);
        return;
    }
    auto* item = GetModel<DauberItemWidgetModel>();
    // An answer can arrive here and still carry the status "failed". The tile then keeps its look
    // and nothing is reported, but the registration below is still ended.
    if (item && zobrin::TextMember(answer, "status") != "failed") {
        kestova::KSCasinoManager* casino = kestova::KSCasinoManager::GetInstance();
        if (auto* hud = dynamic_cast<kestova::KSGenericHud*>(casino->getHUD())) hud->RefreshHUD(true);
        PurchaseSucces();
        kestova::KestovaAnalyticsManager* analytics = kestova::KestovaAnalyticsManager::GetInstance();
        // The price and analytics name come from the model, the paid share from the answer, and
        // the balances are read at this moment, not at the tap.
        analytics->TrackEconomySinkWithPaid(
            analytics->GetPrimaryCurrencyName(), "custom_daub", item->GetDauberAnalyticsName(),
            item->GetDauberAmount(), zobrin::IntMember(answer, "paidCoins"),
            std::to_string(casino->GetPrimaryCurrency()), std::to_string(casino->GetXP()),
            std::to_string(casino->GetSecondaryCurrency()), "", kTarget);
    }
    // Only its own wait ends: the tile tapped since waits for its answer.
    if (Purchases()->GetInGameCurrencyPurchaseManagerDelegate() == this)
        Purchases()->SetInGameCurrencyPurchaseManagerDelegate(nullptr);
}

void DauberItemWidgetView::OnInGamePurchaseConfirmed(const std::string& itemId) {
    // The success is told once the record is read; until then the item must
    // not be offered again (a tap would buy it twice), by whichever tile shows it.
    auto* item = GetModel<DauberItemWidgetModel>();
    // Only the tile's look changes at this point. The HUD, the spending report and the end of the
    // registration are left to the success call.
    if (item && itemId == item->GetDauberId())
        PurchaseSucces();
    else if (DauberItemWidgetView* tile = TileOfOtherItem(itemId))
        tile->PurchaseSucces();
}

void DauberItemWidgetView::OnInGamePurchaseFailed(engine::Dictionary* answer) {
    // Another item's failure must not end this tile's wait. For its own failure no look has to be
    // restored, since the tap hid nothing.
    if (!IsOwnPurchase(answer)) return;
    Purchases()->SetInGameCurrencyPurchaseManagerDelegate(nullptr);
}

void DauberItemWidgetView::PurchaseSucces() {
    // The model's ownership does not change after construction, so this flag carries a later
    // purchase. ShowUseBtn accepts either of the two.
    m_bought = true;
    Show(m_buyButton, false);
    Show(m_useButton, true);
    Show(m_useLabel, true);
    Show(m_priceLabel, false);
}

void DauberItemWidgetView::ShowUseBtn() {
    Show(m_activeButton, false);
    Show(m_activeLabel, false);
    // A current item the player never bought goes back to its price: "USE"
    // would hand it out for free.
    auto* item = GetModel<DauberItemWidgetModel>();
    // The price and buy button need no call here: only PurchaseSucces hides them after layout, and
    // it also sets the flag, so for an item never owned they are still showing.
    if (!m_bought && !(item && item->IsUnlocked())) return;
    Show(m_useButton, true);
    Show(m_useLabel, true);
}

void DauberItemWidgetView::UseBtnClicked(engine::Object*) {
    SetAsCurrentDaubIcon();
}

void DauberItemWidgetView::SetAsCurrentDaubIcon() {
    auto* item = GetModel<DauberItemWidgetModel>();
    if (!item) return;
    Show(m_useButton, false);
    Show(m_useLabel, false);
    Show(m_activeButton, true);
    Show(m_activeLabel, true);
    // While the delegate runs, the record still names the previous icon; the new id is written
    // just after.
    if (m_delegate) m_delegate->SetDaub(item->GetDauberId(), item->GetDauberName());
    auto* record = kestova::KSGame::GetCustomeUserData<whitelabel::WLUserData>();
    // With no record or no symbol dictionary there is nothing to write into, and this step is
    // skipped.
    if (engine::Dictionary* symbol = record ? record->GetActiveDaubSymbol() : nullptr)
        symbol->setObject(zobrin::ZBRString::createWithString(item->GetDauberId()), "daubIcon");
    // The running game is told and the data saved only after the record has changed; saving
    // earlier would store the previous icon.
    if (LVBGameDelegate* product = Product()) product->SendBingoDataToMachine();
    if (kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager())
        users->SaveModifiedUserData();
}

// Repaints the picture only. The labels and buttons keep their look, and nothing is written to the
// record here.
void DauberItemWidgetView::SetColor(const std::string& colourId) {
    TintWithDaubColor(m_icon, colourId);
}

}  // namespace lvb
