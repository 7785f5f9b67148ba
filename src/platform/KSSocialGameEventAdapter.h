// The game-services facade over the Java class named by mGameJavaBridgeClass
// (Google Play Games): sign-in, the leaderboard and achievement screens,
// score and achievement reports and a sync. One instance, created on the
// first GetInstance and never destroyed; main thread.
#pragma once

#include "engine/Object.h"
#include "framework/core/JniCall.h"

#include <string>

namespace kestova {

class KSSocialGameEventAdapter : public engine::Object {
public:
    static KSSocialGameEventAdapter* GetInstance();

    // The Java class the wrappers call, "com/zobrin/zbrjavalib/GooglePlayGamesAdapter".
    static std::string mGameJavaBridgeClass;

    void SignIn();
    void ShowAchievements();
    void SyncWithGameServices();
    void ReportScoreToGameCenter(long long score, const std::string& board);
    // The Java side takes no fraction: `number` is not passed on.
    void ReportAchievement(const std::string& name, double number, int integer);

private:
    KSSocialGameEventAdapter() = default;
};

}  // namespace kestova

// Wrappers over the class in KSSocialGameEventAdapter::mGameJavaBridgeClass;
// without the class or the method they call nothing.
ZBR_JNI_BEGIN
void SignInJni();
void ShowAchievementsScreenJni();
void SyncWithPlatformGameServicesJni();
void ReportScoreToGameCenterJni(const char* board, long long score);
void ReportAchievementJni(const char* name, int value);
void ShowLeaderBoardJni(const char* board);
ZBR_JNI_END
