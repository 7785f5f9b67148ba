#include "sales/KSSalesManager.h"

namespace kestova {

KSSalesManager* KSSalesManager::s_instance = nullptr;

KSSalesManager* KSSalesManager::GetInstance() {
    if (!s_instance) s_instance = new KSSalesManager();
    return s_instance;
}

void KSSalesManager::Purge() {
    delete s_instance;
    s_instance = nullptr;
}

}  // namespace kestova
