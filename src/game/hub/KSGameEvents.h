// The hub's own event and notification names; each text equals its qualified name.
#pragma once

namespace kestova {

class KSGameEvents {
public:
    static constexpr const char* ReloadGame = "KSGameEvents::ReloadGame";
    static constexpr const char* NetworkDisabled = "KSGameEvents::NetworkDisabled";
    static constexpr const char* NetworkEnabled = "KSGameEvents::NetworkEnabled";
    static constexpr const char* UserLoggedInToFB = "KSGameEvents::UserLoggedInToFB";
    static constexpr const char* UserDeclinedFBLogin = "KSGameEvents::UserDeclinedFBLogin";
    static constexpr const char* KSLoadingCompletedProcess = "KSGameEvents::KSLoadingCompletedProcess";
    static constexpr const char* UserIDFetchCompleted = "KSGameEvents::UserIDFetchCompleted";
    static constexpr const char* SaveModifiedDataCallCompleted =
        "KSGameEvents::SaveModifiedDataCallCompleted";
    static constexpr const char* SaveOffsetDataCallCompleted = "KSGameEvents::SaveOffsetDataCallCompleted";
    static constexpr const char* NetworkRetry = "KSGameEvents::NetworkRetry";
    // Posted by a reload once it has removed every tween: what waited for a
    // tween's completion hears that it will not come.
    static constexpr const char* TweensRemovedForReload = "KSGameEvents::TweensRemovedForReload";
};

}  // namespace kestova
