// The casino's sub-lobbies of one game kind (slots, keno, bingo, poker,
// blackjack and the rest): the screen, its view named after its layout, and
// the base model with the per-kind models, at their least. The screen keeps
// the view it was built from and destroys it with itself; the view owns its
// model. Their icon lists arrive with the lobby.
#pragma once

#include "casino/KSCasinoLobby.h"
#include "framework/ui/widgets/KSWidgetModel.h"
#include "framework/ui/widgets/KSWidgetView.h"

#include <string>

namespace kestova {

class GenericSubLobbyModel : public zobrin::KSWidgetModel {
public:
    void OnModelLoad() override {}
    void OnModelUnload() override {}
    // The kind the model is for ("SLOTS", "KENO", ...).
    virtual std::string GetLobbyKind() const = 0;
    // The sheet of the lobby's machine list ("LobbyMachineWidget"); empty
    // when the kind has none.
    virtual std::string GetMachineSheet() const { return ""; }
};

class SlotsSubLobbyModel : public GenericSubLobbyModel {
public:
    std::string GetLobbyKind() const override { return "SLOTS"; }
    std::string GetMachineSheet() const override { return "slotsLobby"; }
};

class BingoSubLobbyModel : public GenericSubLobbyModel {
public:
    std::string GetLobbyKind() const override { return "BINGO"; }
    std::string GetMachineSheet() const override { return "bingoLobby"; }
};

class PokerSubLobbyModel : public GenericSubLobbyModel {
public:
    std::string GetLobbyKind() const override { return "POKER"; }
    std::string GetMachineSheet() const override { return "pokerLobby"; }
};

class KenoSubLobbyModel : public GenericSubLobbyModel {
public:
    explicit KenoSubLobbyModel(const std::string& text) : m_text(text) {}
    std::string GetLobbyKind() const override { return "KENO"; }
    std::string GetMachineSheet() const override { return "kenoLobby"; }
    const std::string& GetText() const { return m_text; }

private:
    std::string m_text;
};

class BlackjackSubLobbyModel : public GenericSubLobbyModel {
public:
    explicit BlackjackSubLobbyModel(const std::string& text) : m_text(text) {}
    std::string GetLobbyKind() const override { return "BLACKJACK"; }
    std::string GetMachineSheet() const override { return "blackjackLobby"; }
    const std::string& GetText() const { return m_text; }

private:
    std::string m_text;
};

class GenericSubLobbyView : public zobrin::KSWidgetView {
public:
    explicit GenericSubLobbyView(const std::string& layoutName)
        : KSWidgetView(layoutName), m_layoutName(layoutName) {}
    const std::string& GetLayoutName() const { return m_layoutName; }
    void OnInitcompleted() override {}
    void OnViewLoad() override {}
    void OnViewUnload() override {}
    void OnViewUpdate() override {}
    // The layout's custom entries arrive with the widget.
    zobrin::ZBRDrawable* CreateCustomObject(engine::String*, const zobrin::layoutData&, bool) override {
        return nullptr;
    }

private:
    std::string m_layoutName;
};

class GenericSubLobby : public KSCasinoLobby {
public:
    // Either may be null (a view of another kind was asked for).
    GenericSubLobby(GenericSubLobbyView* view, GenericSubLobbyModel* model, const std::string& controllerName)
        : m_view(view), m_model(model), m_controllerName(controllerName) {}
    ~GenericSubLobby() override;

    GenericSubLobbyView* GetView() const { return m_view; }
    GenericSubLobbyModel* GetModel() const { return m_model; }
    const std::string& GetControllerName() const { return m_controllerName; }

protected:
    void DrawLobby() override;

private:
    GenericSubLobbyView* m_view;
    GenericSubLobbyModel* m_model;  // the view's
    std::string m_controllerName;
};

}  // namespace kestova
