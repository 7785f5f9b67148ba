// Test support for the account widgets of the manage-account popup: the
// local game server and the hub (GameConfigTest), an app package holding the
// widgets' layouts, their sprite sheet and font configurations, the popup
// texts they read, a game that has loaded, an account (blob and KS id), a device
// clock the test moves, a hosting popup that counts its closes, the product
// factory's popup parameters, and the account analytics and web-view
// changes read back.
#pragma once

#include "engine/LogCapture.h"
#include "framework/ui/widgets/KSWidgetView.h"
#include "framework/ui/widgets/KSWidgetViewParentWrapper.h"
#include "support/GameConfigTestKit.h"

#include <json/json.h>

#include <cstdint>
#include <string>
#include <vector>

namespace zbrtest {

// The popup hosting a widget under test: counts its closes.
class CountingHost : public zobrin::KSWidgetViewParent {
public:
    void TriggerClose() override { ++closes; }
    void DisableCloseButton() override {}
    int closes = 0;
};

class AccountWidgetTest : public GameConfigTest {
protected:
    static constexpr const char* kBlob = "Lorvane_1000001";
    static constexpr const char* kKSID = "1000001";

    void SetUp() override;
    void TearDown() override;

    // The product factory's widget for the id, hosted by `host`; destroyed
    // at the end of the test unless the test destroys it first (Drop).
    template <class V>
    V* Build(const std::string& id) {
        return dynamic_cast<V*>(Keep(delegate->CreateWLWidgetView(id)));
    }
    zobrin::KSWidgetView* Keep(zobrin::KSWidgetView* view);
    // Destroys a view Build made (it unloads first).
    void Drop(zobrin::KSWidgetView* view);
    // The parameters the popup factory stored under the popup's name.
    void StorePopupParameters(const std::string& popup, engine::Dictionary* parameters);

    // The device clock in whole seconds, moved by the test.
    static void Advance(int64_t seconds);
    // One view update per call, as the hosting popup runs it.
    static void Update(zobrin::KSWidgetView* view, int count = 1);

    static bool Shown(zobrin::ZBRDrawable* object);
    // The account events ("player_action" records) with the label, oldest first.
    static std::vector<Json::Value> AccountEvents(const std::string& label);
    // Every account event as "action|label|value1", oldest first.
    static std::vector<std::string> AccountEventNames();
    // "hidden" and "shown" for each change of the web games' views, oldest first.
    std::vector<std::string> WebViewChanges() const;
    // An e-mail account signed up (and so proven) for this device's blob and
    // KS id, stored as the device's e-mail login, its verified flag as given.
    void SignedUpWithEmail(const std::string& address, bool verified);

    CountingHost host;
    engine::hosttest::LogCapture log;

private:
    std::vector<zobrin::KSWidgetView*> m_views;
};

}  // namespace zbrtest
