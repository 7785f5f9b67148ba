// The model of the loading screen's login choice: the profile picture to show
// beside the Facebook and guest buttons (empty: the image widget decides).
// The login view that is initialised with it owns it.
#pragma once

#include "framework/ui/widgets/KSWidgetModel.h"

#include <string>

namespace kestova {

class UserLoginWidgetModel : public zobrin::KSWidgetModel {
public:
    UserLoginWidgetModel() = default;

    void OnModelLoad() override {}
    void OnModelUnload() override {}

    void SetProfilePicUrl(const std::string& url) { profilePicUrl = url; }
    std::string GetProfilePicUrl() const { return profilePicUrl; }

private:
    std::string profilePicUrl;
};

}  // namespace kestova
