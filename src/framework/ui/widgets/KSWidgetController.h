// Binds a widget's model and view under the name it is registered by in the
// widget registry (KSWidgetsManager), and refreshes the view every 60th call
// of RefreshUIOnUpdate (once a second when called every frame). The
// controller owns neither model nor view; the registry deletes a controller
// when it is removed from it.
#pragma once

#include "framework/ui/widgets/KSWidgetView.h"

#include <cstdint>
#include <string>
#include <type_traits>

namespace zobrin {

class KSWidgetModel;

class KSWidgetController {
public:
    static constexpr int32_t kRefreshInterval = 60;

    // Attaches itself to the view (which does not own it).
    KSWidgetController(KSWidgetModel* model, KSWidgetView* view, std::string controllerName);
    KSWidgetController(const KSWidgetController&) = delete;
    KSWidgetController& operator=(const KSWidgetController&) = delete;

    // Counts down and refreshes when the count reaches 0; overrides call this
    // one. The base ignores the time.
    virtual void RefreshUIOnUpdate(int64_t time);
    // Called by the registry when the controller is added, and when it is removed.
    virtual void OnControllerAdded() = 0;
    virtual void OnControllerRemoved() = 0;
    virtual ~KSWidgetController() = default;

    // Builds a few more lazily built children, updates the view's widget tree
    // and restarts the count.
    void RefreshUI();
    std::string GetControllerName() const { return m_controllerName; }
    void ControllerRemoved() { OnControllerRemoved(); }
    int32_t GetRefreshCountdown() const { return m_refreshCountdown; }

    // The view as a T; null when it is not one. As KSWidgetView, the view unchanged.
    template <class T>
    T* GetView() const {
        if constexpr (std::is_same<T, KSWidgetView>::value)
            return m_view;
        else
            return dynamic_cast<T*>(m_view);
    }

    // The model as a T; null when it is not one.
    template <class T>
    T* GetModel() const {
        return dynamic_cast<T*>(m_model);
    }

protected:
    std::string m_controllerName;
    KSWidgetModel* m_model;
    KSWidgetView* m_view;
    int32_t m_refreshCountdown = kRefreshInterval;
};

}  // namespace zobrin
