// The generic reward hosted by its generic popup, at its least: the model
// keeps the popup's parameters (the reward to show), the view is the generic
// container's. The view owns its model, the model one reference to the
// parameters. The reward's collect arrives with the rewards.
#pragma once

#include "engine/Dictionary.h"
#include "framework/ui/KSGenericPopupContainer.h"

#include <string>

namespace kestova {

class GenericRewardWidgetModel : public zobrin::KSGenericPopupContainerModel {
public:
    GenericRewardWidgetModel(const zobrin::KSGenericPopupConfiguration* configuration,
                             engine::Dictionary* parameters)
        : KSGenericPopupContainerModel(configuration) {
        engine::assignRetained(m_parameters, parameters);
    }
    ~GenericRewardWidgetModel() override { engine::safeRelease(m_parameters); }
    engine::Dictionary* GetParameters() const { return m_parameters; }

private:
    engine::Dictionary* m_parameters = nullptr;
};

class GenericRewardWidgetView : public zobrin::KSGenericPopupContainerView {
public:
    explicit GenericRewardWidgetView(const std::string& name) : KSGenericPopupContainerView(name) {}
};

}  // namespace kestova
