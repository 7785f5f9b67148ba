// The sub-lobby of one game kind: a widget triple whose controller is the
// screen itself, with the view built from the kind's layout and the model
// that names its music and machine widgets. The screen draws the view and the
// HUD, gives touches to the HUD first, hands the device back key to the HUD
// button routing and tells the machine strip when the screen has revealed.
// Ownership: the view owns its model; the screen's display list owns the view
// once the screen has loaded (before that the screen destroys it itself).
#pragma once

#include "framework/ui/KSInteractiveScreen.h"
#include "framework/ui/widgets/KSWidgetController.h"
#include "lobby/BingoSubLobbyModel.h"
#include "lobby/BlackjackSubLobbyModel.h"
#include "lobby/GenericSubLobbyModel.h"
#include "lobby/GenericSubLobbyView.h"
#include "lobby/KenoSubLobbyModel.h"
#include "lobby/PokerSubLobbyModel.h"
#include "lobby/SlotsSubLobbyModel.h"

#include <cstdint>
#include <string>

namespace kestova {

class GenericSubLobby : public zobrin::KSInteractiveScreen, public zobrin::KSWidgetController {
public:
    // Either may be null (a view of another kind was asked for).
    GenericSubLobby(GenericSubLobbyView* view, GenericSubLobbyModel* model,
                    const std::string& controllerName);
    ~GenericSubLobby() override;

    GenericSubLobbyView* GetView() const { return m_lobbyView; }
    GenericSubLobbyModel* GetModel() const { return m_lobbyModel; }

    void LoadContent() override;
    void UnloadContent() override;
    void ScreenRevealed() override;
    void Update(int64_t now) override;
    // The display list, the HUD, then the view's refresh.
    void Draw() override;
    // The HUD first, then the screen; the screen's answer counts.
    bool HandleTouchAtX(int x, int y) override;
    bool HandleTouchMoveAtX(int x, int y) override;
    bool HandleTouchEndAtX(int x, int y) override;
    // The device back key is the HUD's back button.
    void HandleBackButton() override;
    void OnControllerAdded() override {}
    void OnControllerRemoved() override {}

private:
    GenericSubLobbyView* m_lobbyView;
    GenericSubLobbyModel* m_lobbyModel;  // the view's
    // Once the view is in the display list, the list owns it.
    bool m_viewInDisplayList = false;
};

}  // namespace kestova
