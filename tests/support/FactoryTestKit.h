// Test support for the casino delegate's string-id factories: a product
// delegate whose four hooks answer only the ids a test gives them (and record
// every id they are asked), installed in the hub with its record, the generic
// HUD in the casino manager, the analytics facade and the marketing-automation
// stand-in started afresh, the error reports and the lobby's machine lists
// cleared; and the ids of the factories' tables. Also the product delegate
// itself installed with a product player record, for the product's own hooks.
#pragma once

#include "casino/KSCasinoManager.h"
#include "framework/ui/KSPopupScreen.h"
#include "framework/ui/ZBRGameScreen.h"
#include "framework/ui/widgets/KSWidgetModel.h"
#include "framework/ui/widgets/KSWidgetView.h"
#include "game/user/LVBUserData.h"
#include "lobby/KSGenericHud.h"
#include "product/LVBGameDelegate.h"
#include "support/HubTestKit.h"

#include <set>
#include <string>
#include <vector>

namespace zbrtest {

// A view and a model the product hooks build for the ids they answer.
class ProductTestView : public zobrin::KSWidgetView {
public:
    explicit ProductTestView(const std::string& id) : KSWidgetView(id) {}
    void OnInitcompleted() override {}
    void OnViewLoad() override {}
    void OnViewUnload() override {}
    void OnViewUpdate() override {}
    zobrin::ZBRDrawable* CreateCustomObject(engine::String*, const zobrin::layoutData&, bool) override {
        return nullptr;
    }
};

class ProductTestModel : public zobrin::KSWidgetModel {
public:
    explicit ProductTestModel(std::string id) : id(std::move(id)) {}
    void OnModelLoad() override {}
    void OnModelUnload() override {}
    std::string id;
};

class FactoryDelegate : public lvb::LVBGameDelegate {
public:
    zobrin::ZBRGameScreen* CreateWLScreenObject(const std::string& name) override;
    zobrin::KSWidgetView* CreateWLWidgetView(const std::string& name) override;
    zobrin::KSWidgetModel* CreateWLWidgetModel(const std::string& name) override;
    zobrin::KSPopupScreen* CreateWLPopupObject(const std::string& name,
                                               engine::Dictionary* parameters) override;

    // Ids the hooks answer; every id asked, as "screen:", "view:", "model:" or "popup:" and the id.
    std::set<std::string> productScreens, productViews, productModels, productPopups;
    std::vector<std::string> hookCalls;
};

// The error reports queued under the tag.
size_t ErrorReportsTagged(const std::string& tag);

class FactoryTest : public HubTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The marketing events logged so far, oldest first.
    static std::vector<std::string> MarketingEvents();
    static size_t ErrorReportsTagged(const std::string& tag) { return zbrtest::ErrorReportsTagged(tag); }

    FactoryDelegate* delegate = nullptr;
    kestova::KSGenericHud* hud = nullptr;
};

// The product delegate installed in the hub (the hub owns it), an empty popup
// parameter registry, the generic HUD with a cart button, a product player
// record, fresh analytics and error reports, no game data, no rewarded video
// ready, no event statuses and no transition cover.
class ProductFactoryTest : public HubTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The player's record read from the blob, replacing the one before.
    void LoadRecord(const std::string& blob);
    // The game data's sheets from a JSON object text.
    static void ServeSheets(const std::string& json);
    // The Facebook login state the Java side answers.
    static void SetFacebookLoggedIn(bool loggedIn);
    // Given up at the end of the test (null passes through).
    zobrin::KSWidgetView* Keep(zobrin::KSWidgetView* view);
    zobrin::ZBRGameScreen* Keep(zobrin::ZBRGameScreen* screen);
    // The popup parameters stored under the popup's name.
    void Store(const std::string& popup, engine::Dictionary* parameters);
    bool Stored(const std::string& popup) const;

    lvb::LVBGameDelegate* product = nullptr;
    kestova::KSGenericHud* hud = nullptr;
    lvb::LVBUserData* record = nullptr;

private:
    std::vector<zobrin::KSWidgetView*> m_views;
    std::vector<zobrin::ZBRGameScreen*> m_screens;
};

}  // namespace zbrtest
