// The loader of the trivia web game: one game, launched from the trivia
// lobby, that talks to an outside trivia service with the settings handed
// over in its launch data (deployment settings, never built in). While the
// game runs it records trivia actions, keeps the player's nickname, turns a
// win into XP and tells the game the XP gained, and leaves the game by the
// back button when the game asks. It never hands events to the casino
// interface. The machine loader creates, drives and deletes it; the screen
// belongs to the screen stack once shown.
#pragma once

#include "casino/loaders/MachineLoader.h"

#include <string>

namespace fennics {
class FennicBaseScreen;
}

namespace whitelabel {

class TriviaMachineLoader : public MachineEventDelegate {
public:
    // The deployment settings of the trivia service.
    static constexpr const char* kQuestionStackURLSetting = "triviaQuestionStackURL";
    static constexpr const char* kSocketURLSetting = "triviaSocketURL";
    static constexpr const char* kMessagingAppKeySetting = "triviaMessagingAppKey";
    static constexpr const char* kMessagingAppIdSetting = "triviaMessagingAppId";
    static constexpr const char* kServiceAppKeySetting = "triviaServiceAppKey";
    static constexpr const char* kGameNameSetting = "triviaGameName";
    // The settings-store key of the player's trivia nickname.
    static constexpr const char* kNickNameKey = "nickName";

    void HandleMachineEvent(engine::Dictionary* event) override;
    // Opens the trivia game whatever the arguments; answers "trivia_lobby".
    std::string LoadMachine(const std::string& machineId, bool deferShow, bool portraitRequested,
                            const std::string& source) override;
    ~TriviaMachineLoader() override = default;
    void ShowWebView() override;
    void UnloadMachine() override;
    bool HasMachineScreen() const override { return m_screen != nullptr; }

    fennics::FennicBaseScreen* GetScreen() const { return m_screen; }

private:
    void HandleWin(engine::Dictionary* event);

    fennics::FennicBaseScreen* m_screen = nullptr;
    bool m_shown = false;
};

}  // namespace whitelabel
