/*
 * Sends sign-in, achievement, score and sync requests to static methods of a Java class. Each
 * adapter method hands its arguments to a free wrapper function, which takes the class name from
 * mGameJavaBridgeClass and calls one Java method by name and type descriptor. The wrappers share
 * that string, and a process reset puts it back to the default.
 */
#include "platform/KSSocialGameEventAdapter.h"

#include "framework/core/ZBRProcessState.h"

namespace kestova {

namespace {

const char kDefaultBridgeClass[] = "com/zobrin/zbrjavalib/GooglePlayGamesAdapter";

}  // namespace

std::string KSSocialGameEventAdapter::mGameJavaBridgeClass = kDefaultBridgeClass;

namespace {

// Without this entry a replaced class name would outlive a reset. It stands below the string's
// definition, so the string is built first.
const zobrin::ZBRResetEntry kReset(zobrin::ZBRResetLayer::kPlatform, "KSSocialGameEventAdapter bridge class",
                                   [] {
                                       KSSocialGameEventAdapter::mGameJavaBridgeClass = kDefaultBridgeClass;
                                   });

}  // namespace

KSSocialGameEventAdapter* KSSocialGameEventAdapter::GetInstance() {
    static KSSocialGameEventAdapter* instance = new KSSocialGameEventAdapter();
    return instance;
}

void KSSocialGameEventAdapter::SignIn() {
    SignInJni();
}

void KSSocialGameEventAdapter::ShowAchievements() {
    ShowAchievementsScreenJni();
}

void KSSocialGameEventAdapter::SyncWithGameServices() {
    SyncWithPlatformGameServicesJni();
}

void KSSocialGameEventAdapter::ReportScoreToGameCenter(long long score, const std::string& board) {
    ReportScoreToGameCenterJni(board.c_str(), score);
}

void KSSocialGameEventAdapter::ReportAchievement(const std::string& name, double, int integer) {
    ReportAchievementJni(name.c_str(), integer);
}

}  // namespace kestova

namespace {

// Read afresh for each call, so a new class name takes effect on the next request. The pointer
// goes stale when the string is assigned; use it at once.
const char* GameClass() {
    return kestova::KSSocialGameEventAdapter::mGameJavaBridgeClass.c_str();
}

}  // namespace

ZBR_JNI_BEGIN

void SignInJni() {
    jnicall::CallStaticVoid(GameClass(), "LoginPlatformGameServices", "()V");
}

void ShowAchievementsScreenJni() {
    jnicall::CallStaticVoid(GameClass(), "ShowPlatformAchievements", "()V");
}

void SyncWithPlatformGameServicesJni() {
    jnicall::CallStaticVoid(GameClass(), "SyncWithGameServices", "()V");
}

// The descriptor fixes the order, board before score, the reverse of ReportScoreToGameCenter. J is
// a 64-bit Java long, so the score is not narrowed.
void ReportScoreToGameCenterJni(const char* board, long long score) {
    jnicall::CallStaticVoid(GameClass(), "UpdateUserLeaderboard", "(Ljava/lang/String;J)V", board, score);
}

void ReportAchievementJni(const char* name, int value) {
    jnicall::CallStaticVoid(GameClass(), "UpdateUserAchievement", "(Ljava/lang/String;I)V", name, value);
}

void ShowLeaderBoardJni(const char* board) {
    jnicall::CallStaticVoid(GameClass(), "ShowPlatformSpecificLeaderboard", "(Ljava/lang/String;)V", board);
}

ZBR_JNI_END
