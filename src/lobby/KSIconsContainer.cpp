#include "lobby/KSIconsContainer.h"

#include "framework/ui/widgets/KSWidgetsManager.h"

namespace kestova {

void KSIconsContainerModel::ConfigureModelWithMachineDict(engine::Dictionary* machines) {
    m_configuredWithDict = true;
    engine::assignRetained(m_machines, machines);
}

KSIconsContainerView::KSIconsContainerView(const std::string& name, int tileScrollerType, int count,
                                           bool flag1, bool flag2)
    : KSWidgetView(name),
      m_tileScrollerType(tileScrollerType),
      m_count(count),
      m_flag1(flag1),
      m_flag2(flag2) {
    setName(name);
}

void KSIconsContainerView::OnViewUnload() {
    zobrin::KSWidgetsManager::ReleaseControllerOf(this);
}

}  // namespace kestova
