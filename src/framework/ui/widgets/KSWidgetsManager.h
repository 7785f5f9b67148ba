// The process-wide registry of widget controllers by name: code that did not
// build a widget finds its controller here. The registry owns every
// controller stored in it; RemoveController deletes it. Main thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace zobrin {

class KSWidgetController;
class KSWidgetView;

class KSWidgetsManager {
public:
    // Creates the registry on first use.
    static KSWidgetsManager* GetInstance();

    // The operations below do nothing (or find nothing) while the registry has
    // not been created; they may be called on the class or on the instance.

    // Calls the controller's OnControllerAdded, then stores it under the name,
    // which must be the controller's own name (removal looks that up). A
    // controller already stored under the name is dropped from the registry
    // without being removed or destroyed.
    static void AddController(KSWidgetController* controller, const std::string& name);
    // Null when nothing is stored under the name.
    static KSWidgetController* GetController(const std::string& name);
    // The stored controller when it is a T, else null.
    template <class T>
    static T* GetController(const std::string& name) {
        return dynamic_cast<T*>(GetController(name));
    }
    // Erases the entry of the controller's own name, calls its
    // ControllerRemoved, then deletes it. Null is ignored.
    static void RemoveController(KSWidgetController* controller);
    // The view's controller going with its view: taken off the view first (so
    // a controller whose removal unloads the view again finds nothing left),
    // then removed (and deleted) when it is the one stored under its name,
    // else only told and deleted, so a later controller of the same name
    // stays registered. A view without a controller is left alone.
    static void ReleaseControllerOf(KSWidgetView* view);
    static void Draw(const std::string& name);
    // Empties the registry without deleting anything: a controller still
    // stored belongs to a view that points to it, and that view deletes it
    // when it goes (as for any controller no longer stored under its name).
    static void ForgetControllers();

private:
    KSWidgetsManager() = default;
    std::map<std::string, KSWidgetController*> m_controllers;
    // The controllers stored when the registry was emptied. Nothing frees
    // them here, as nothing did before; a view that points to one still
    // deletes it when it goes.
    std::vector<KSWidgetController*> m_forgotten;
    static KSWidgetsManager* s_instance;
};

}  // namespace zobrin
