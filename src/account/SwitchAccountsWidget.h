// The switch-accounts page at its least: the view is built from its layout's
// plain sprites; the model keeps the other account's record as the popup
// passed it (blob id, login type, balances, level). The view owns its model.
#pragma once

#include "framework/ui/widgets/KSLayoutOnlyWidgetView.h"
#include "framework/ui/widgets/KSWidgetModel.h"

#include <cstdint>
#include <string>

namespace kestova {

class SwitchAccountsWidgetView : public zobrin::KSLayoutOnlyWidgetView {
public:
    SwitchAccountsWidgetView() : KSLayoutOnlyWidgetView("SwitchAccountsWidget") {}
};

class SwitchAccountsWidgetModel : public zobrin::KSWidgetModel {
public:
    void OnModelLoad() override {}
    void OnModelUnload() override {}

    std::string newBlobId;
    std::string loginType;
    int64_t coins = 0;
    int64_t energy = 0;
    int64_t xp = 0;
    int level = 0;
    double levelFactor = 0;
};

}  // namespace kestova
