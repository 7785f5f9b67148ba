// The privacy notice's model: the notice text and the addresses of the terms
// of service and the privacy policy, from the game data's configuration.
#pragma once

#include "framework/ui/widgets/KSWidgetModel.h"

#include <string>

namespace kestova {

class CCPAWidgetModel : public zobrin::KSWidgetModel {
public:
    CCPAWidgetModel(const std::string& message, const std::string& termsURL, const std::string& privacyURL)
        : message(message), termsURL(termsURL), privacyURL(privacyURL) {}
    void OnModelLoad() override {}
    void OnModelUnload() override {}

    std::string message;
    std::string termsURL;
    std::string privacyURL;
};

}  // namespace kestova
