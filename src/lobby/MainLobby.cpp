#include "lobby/MainLobby.h"

namespace kestova {

MainLobby::~MainLobby() {
    if (m_view) m_view->Destroy();
}

void MainLobby::DrawLobby() {
    if (m_view) m_view->Draw();
}

}  // namespace kestova
