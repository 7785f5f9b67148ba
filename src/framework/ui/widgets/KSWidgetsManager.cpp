/*
 * Keeps widget controllers in one map by name and settles when each is told and deleted. The
 * instance appears with the first GetInstance or AddController call; look-ups, removals and the
 * reset only test for it and create nothing. Removal tells a controller and deletes it, while the
 * reset merely moves the pointers to a second list.
 */
#include "framework/ui/widgets/KSWidgetsManager.h"

#include "framework/core/ZBRProcessState.h"
#include "framework/ui/widgets/KSWidgetController.h"

namespace zobrin {

KSWidgetsManager* KSWidgetsManager::s_instance = nullptr;

namespace {

const ZBRResetEntry kReset(ZBRResetLayer::kFrameworkUI, "KSWidgetsManager",
                           &KSWidgetsManager::ForgetControllers);

}  // namespace

KSWidgetsManager* KSWidgetsManager::GetInstance() {
    // Lives for the whole process, like the controllers left in it.
    if (!s_instance) s_instance = new KSWidgetsManager();
    return s_instance;
}

void KSWidgetsManager::AddController(KSWidgetController* controller, const std::string& name) {
    if (!controller) return;
    // The first registration creates the registry: dropping it here would
    // lose the controller to every later look-up and removal.
    KSWidgetsManager* registry = GetInstance();
    // Told before it is stored: during OnControllerAdded a look-up of the name still gives the
    // earlier entry, or null.
    controller->OnControllerAdded();
    registry->m_controllers[name] = controller;
}

KSWidgetController* KSWidgetsManager::GetController(const std::string& name) {
    if (!s_instance) return nullptr;
    auto it = s_instance->m_controllers.find(name);
    return it == s_instance->m_controllers.end() ? nullptr : it->second;
}

void KSWidgetsManager::RemoveController(KSWidgetController* controller) {
    if (!s_instance || !controller) return;
    // Unlisted before it is told, so a look-up by name from inside ControllerRemoved no longer
    // finds it.
    s_instance->m_controllers.erase(controller->GetControllerName());
    controller->ControllerRemoved();
    delete controller;
}

void KSWidgetsManager::ReleaseControllerOf(KSWidgetView* view) {
    KSWidgetController* controller = view ? view->GetController<KSWidgetController>() : nullptr;
    if (!controller) return;
    view->SetController(nullptr);
    // Compared by pointer because RemoveController erases by name alone: if B has replaced A under
    // one name, releasing A that way would unlist B.
    if (GetController(controller->GetControllerName()) == controller) {
        RemoveController(controller);
        return;
    }
    controller->ControllerRemoved();
    delete controller;
}

void KSWidgetsManager::Draw(const std::string&) {}

void KSWidgetsManager::ForgetControllers() {
    if (!s_instance) return;
    // These pointers can outlive their objects, as a view still deletes its own controller, so
    // they must not be dereferenced.
    for (const auto& entry : s_instance->m_controllers) s_instance->m_forgotten.push_back(entry.second);
    s_instance->m_controllers.clear();
}

}  // namespace zobrin
