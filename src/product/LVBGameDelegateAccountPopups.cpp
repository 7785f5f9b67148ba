// The product popup factory's account, connection and system entries: the
// settings popup, the app inbox, the rate-us prompt and the sign-in, account
// and deletion popups. The account popups are custom popups whose hosted
// widgets come from the widget-view factory; the factory only picks their
// frame, layout, widget prefix and close button, and keeps the request's
// parameters for the widgets that read them.
#include "analytics/KSInhouseErrorTracker.h"
#include "engine/String.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/ui/KSCustomPopup.h"
#include "game/data/KSGameDataManager.h"
#include "platform/KSGenericUtils.h"
#include "product/LVBGameDelegate.h"
#include "support/appinbox/AppInboxPopup.h"
#include "support/appinbox/AppInboxWidgetView.h"
#include "support/rating/RateUsPopup.h"
#include "support/settings/KSSettingsPopup.h"

#include <cstdint>
#include <string>

namespace lvb {

namespace {

constexpr const char* kRatedGameVersionKey = "RatedGameVersion";
constexpr const char* kAppInboxFontName = "IBMPlexSansBold_70";

enum class Parameters {
    kNotStored,
    // Kept only when the request brought a dictionary.
    kStoredWhenGiven,
    // The hosted widget cannot work without them: no dictionary, no popup.
    kRequired,
};

struct AccountPopup {
    const char* name;  // also the popup name the parameters are kept under
    int32_t size;
    const char* layout;
    const char* prefix;
    bool closeEnabled;
    Parameters parameters;
};

const AccountPopup kAccountPopups[] = {
    {"SingleSignOnPopup", 3, "SingleSignOnPopup", "", true, Parameters::kStoredWhenGiven},
    {"IDFAPopup", 0, "IDFAPopup", "", false, Parameters::kNotStored},
    {"SwitchAccountsPopup", 3, "SwitchAccountsPopup", "", false, Parameters::kRequired},
    {"VerifyEmailPopup", 1, "VerifyEmailPopup", "", true, Parameters::kStoredWhenGiven},
    {"EditEmailPopup", 1, "EditEmailPopup", "", true, Parameters::kNotStored},
    {"RestorePasswordPopup", 3, "RestorePasswordPopup", "", true, Parameters::kNotStored},
    {"ReconnectInfoPopup", 1, "GenericInfoPopup", "Reconnect", false, Parameters::kNotStored},
    {"LogoutConfirmationPopup", 0, "LogoutConfirmationPopup", "", false, Parameters::kRequired},
    {"GenericDeleteAccountPopup", 1, "GenericDeleteAccountPopup", "GenericDelete", true,
     Parameters::kNotStored},
    {"DeleteConfirmationPopup", 1, "GenericDeleteAccountPopup", "DeleteConfirmation", false,
     Parameters::kNotStored},
    {"DeleteMyAccountPopup", 1, "DeleteMyAccountPopup", "", true, Parameters::kNotStored},
};

void ReportError(const char* tag, const std::string& message) {
    kestova::KSInhouseErrorTracker::GetInstance()->TrackErrorMessage(
        tag, message, kestova::KSInhouseErrorTracker::GetFrameworkOwner());
}

// The game configuration's text; a missing one is reported and reads empty.
std::string ConfigAddress(const char* key) {
    engine::Dictionary* config = kestova::KSGameDataManager::GetInstance()->getGameConfig();
    auto* text = config ? dynamic_cast<engine::String*>(config->objectForKey(key)) : nullptr;
    if (!text) {
        ReportError("SettingsAddressMissing", "no \"" + std::string(key) + "\" in the game configuration");
        return std::string();
    }
    return text->getString();
}

}  // namespace

zobrin::KSPopupScreen* LVBGameDelegate::CreateSettingsPopup() {
    const std::string terms = ConfigAddress("ToSURL");
    const std::string privacy = ConfigAddress("privacyPolicyURL");
    return new kestova::KSSettingsPopup(this, terms, privacy, getConsumablePacksPresent());
}

zobrin::KSPopupScreen* LVBGameDelegate::CreateAppInboxPopup() {
    kestova::AppInboxWidgetView::appInboxWidgetViewFontName = kAppInboxFontName;
    return new kestova::AppInboxPopup();
}

zobrin::KSPopupScreen* LVBGameDelegate::CreateRateUsPopup() {
    const std::string rated =
        zobrin::ZBRUserDefaults::standardUserDefaults()->getString(kRatedGameVersionKey, "0");
    const std::string current = kestova::KSGenericUtils::GetInstance()->GetGameVersion();
    if (GetVersionFromString(current) <= GetVersionFromString(rated)) return nullptr;
    return new lvb::RateUsPopup();
}

zobrin::KSPopupScreen* LVBGameDelegate::CreateAccountPopup(const std::string& name,
                                                           engine::Dictionary* parameters) {
    for (const AccountPopup& row : kAccountPopups) {
        if (name != row.name) continue;
        if (row.parameters == Parameters::kRequired && !parameters) {
            // Its widget would be built with none of the account data it shows.
            ReportError("AccountPopupWithoutParameters", "\"" + name + "\" requested without its parameters");
            return nullptr;
        }
        if (row.parameters != Parameters::kNotStored && parameters)
            if (engine::Dictionary* params = getPopupParams()) params->setObject(parameters, row.name);
        auto* popup = new zobrin::KSCustomPopup(true);
        popup->size = row.size;
        popup->layoutName = row.layout;
        popup->widgetNamePrefix = row.prefix;
        popup->closeEnabled = row.closeEnabled;
        return popup;
    }
    return nullptr;
}

}  // namespace lvb
