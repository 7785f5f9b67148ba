// The full-screen popup that runs an automatic share of a configured kind.
// So far it keeps what it was opened with; the share sheet arrives with
// sharing.
#pragma once

#include "framework/ui/KSPopupScreen.h"

#include <string>

namespace kestova {

namespace ActionSheetConfigManager {
inline constexpr char bingo_round_over[] = "bingo_round_over";
}

class ActionSheetAutoShareScreen : public zobrin::KSPopupScreen {
public:
    ActionSheetAutoShareScreen(const std::string& configId, const std::string& screenName,
                               const std::string& text, float value)
        : KSPopupScreen(true, true),
          m_configId(configId),
          m_screenName(screenName),
          m_text(text),
          m_value(value) {}

    const std::string& GetConfigId() const { return m_configId; }
    const std::string& GetScreenName() const { return m_screenName; }
    const std::string& GetText() const { return m_text; }
    float GetValue() const { return m_value; }

private:
    std::string m_configId;
    std::string m_screenName;
    std::string m_text;
    float m_value;
};

}  // namespace kestova
