#include "lobby/GenericSubLobby.h"

namespace kestova {

GenericSubLobby::~GenericSubLobby() {
    if (m_view) m_view->Destroy();
}

void GenericSubLobby::DrawLobby() {
    if (m_view) m_view->Draw();
}

}  // namespace kestova
