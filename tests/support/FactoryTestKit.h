// Test support for the casino delegate's string-id factories: a product
// delegate whose four hooks answer only the ids a test gives them (and record
// every id they are asked), installed in the hub with its record, the generic
// HUD in the casino manager, the analytics facade and the marketing-automation
// stand-in started afresh, the error reports and the lobby's machine lists
// cleared; and the ids of the factories' tables.
#pragma once

#include "casino/KSCasinoManager.h"
#include "framework/ui/KSPopupScreen.h"
#include "framework/ui/ZBRGameScreen.h"
#include "framework/ui/widgets/KSWidgetModel.h"
#include "framework/ui/widgets/KSWidgetView.h"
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

class FactoryTest : public HubTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The marketing events logged so far, oldest first.
    static std::vector<std::string> MarketingEvents();
    // The error reports queued under the tag.
    static size_t ErrorReportsTagged(const std::string& tag);

    FactoryDelegate* delegate = nullptr;
    kestova::KSGenericHud* hud = nullptr;
};

}  // namespace zbrtest
