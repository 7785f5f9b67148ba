/*
 * Gives the session-token methods of FennicManager empty bodies: calling them in any order changes
 * nothing, and GetToken returns an empty string whatever was called before it.
 */
#include "webgames/service/FennicManager.h"

namespace fennics {

void FennicManager::Init(std::string, std::string) {}
void FennicManager::GetSessionToken() {}
void FennicManager::ForceRefreshToken() {}
void FennicManager::CheckAndUpdateSessionToken() {}
std::string FennicManager::GetToken() {
    return std::string();
}
void FennicManager::ResetToken() {}
void FennicManager::requestToken() {}
void FennicManager::checkValid() {}
void FennicManager::forceRequestToken() {}
void FennicManager::tokenRequestSucess(engine::Object*) {}
void FennicManager::tokenValidityCheckSucess(engine::Object*) {}

}  // namespace fennics
