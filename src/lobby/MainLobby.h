// The casino main lobby: its screen, view and model at their least. The
// screen keeps the view it was built from (and destroys it with itself), the
// view owns its model, and the model reports whether the downloadable lobby
// assets were loaded instead of the shipped layout. Their machine icons and
// rooms arrive with the lobby.
#pragma once

#include "casino/KSCasinoLobby.h"
#include "framework/ui/widgets/KSWidgetModel.h"
#include "framework/ui/widgets/KSWidgetView.h"

#include <string>

namespace kestova {

class MainLobbyModel : public zobrin::KSWidgetModel {
public:
    MainLobbyModel() = default;
    void OnModelLoad() override {}
    void OnModelUnload() override {}
    // Loads the downloadable lobby assets when they are enabled; none are
    // enabled until the lobby's custom assets arrive, so false.
    bool LoadCustomAssets() { return false; }
};

class MainLobbyView : public zobrin::KSWidgetView {
public:
    explicit MainLobbyView(bool flag) : KSWidgetView("MainLobby"), m_flag(flag) {}
    bool GetFlag() const { return m_flag; }
    void OnInitcompleted() override {}
    void OnViewLoad() override {}
    void OnViewUnload() override {}
    void OnViewUpdate() override {}
    // The layout's custom entries arrive with the widget.
    zobrin::ZBRDrawable* CreateCustomObject(engine::String*, const zobrin::layoutData&, bool) override {
        return nullptr;
    }

private:
    bool m_flag;
};

class MainLobby : public KSCasinoLobby {
public:
    // Either may be null (a view of another kind was asked for).
    MainLobby(MainLobbyView* view, MainLobbyModel* model, const std::string& controllerName)
        : m_view(view), m_model(model), m_controllerName(controllerName) {}
    ~MainLobby() override;

    MainLobbyView* GetView() const { return m_view; }
    MainLobbyModel* GetModel() const { return m_model; }
    const std::string& GetControllerName() const { return m_controllerName; }

protected:
    void DrawLobby() override;

private:
    MainLobbyView* m_view;
    MainLobbyModel* m_model;  // the view's
    std::string m_controllerName;
};

}  // namespace kestova
