// Test support for the product's own gift center: its layouts and font
// configuration in the app package (written by the kit), the product
// gifting's rows, collectibles and sets in the game data, a product record,
// a scripted Facebook side with friends, and the gifting manager started on
// them; and a fixture that opens the popup.
#pragma once

#include "gifting/GiftCenterPopup.h"
#include "gifting/NBGiftingManager.h"
#include "support/FacebookGiftingKit.h"
#include "support/SysPopupFixtures.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zobrin {
class KSButton;
class KSTileScroller;
class KSWidgetView;
}  // namespace zobrin

namespace zbrtest {

// The tiles of a scroller's pages, in list order (none without a scroller).
std::vector<zobrin::KSWidgetView*> TilesOf(zobrin::KSTileScroller* scroller);
// Their widget ids.
std::vector<std::string> TileIdsOf(zobrin::KSTileScroller* scroller);

class ProductGiftCenterWorld {
public:
    static constexpr int64_t kNow = 1'800'000'000;

    // The popup's and the tabs' layouts and fonts into the app package.
    static void PackageAssets(TempAppFolders& folders);
    // The rows ("coins", "giftBox", "collectibles", "randomCollectibles" with
    // a day's cool-down), the collectibles "c7" (Lantern, of the set "Toys",
    // pack "ToysPack") and "c8" (Kite, of no set), a product record, the clock at kNow, the Facebook side
    // with the friends, and the manager started (its first load answered).
    void Install(const std::vector<FacebookGiftingKit::Friend>& friends);
    static lvb::NBGiftingManager* Manager() { return lvb::NBGiftingManager::GetInstance(); }
    // A request of the action ("send" or "request") from the friend, then a
    // load of the manager's answered by the Java side.
    void AddRequest(const std::string& requestId, const std::string& senderId, const std::string& action,
                    const std::string& type, const std::string& value, int64_t sentAt = kNow);
    void Load();

    FacebookGiftingKit facebook;
};

// A hub with the gift center's assets and world (friends "f1" Anna, "f2"
// Bob and "f3" annika), analytics afresh, and the popup opened through the
// popup queue.
class ProductGiftCenterTest : public SysPopupTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Opens the popup on the tab with the gift parameters ("type:value:extra").
    lvb::GiftCenterPopup* Open(const std::string& tab, const std::string& gift = "giftBox::");
    // Closes the popup and lets it go.
    void Close();
    zobrin::KSButton* Button(const std::string& name) const;
    template <class T>
    T* Tab() const {
        return dynamic_cast<T*>(popup ? popup->GetCurrentTabWidget() : nullptr);
    }
    static lvb::NBGiftingManager* Nb() { return ProductGiftCenterWorld::Manager(); }

    ProductGiftCenterWorld world;
    lvb::GiftCenterPopup* popup = nullptr;
};

}  // namespace zbrtest
