// Test support for the manage-account frame and the e-mail login: the game-configuration
// fixture (hub, recording delegate, local game server) with the account
// widgets' layouts, sheets and font configuration packaged, an account on
// the server's side (blob and KS id), the product's widget factory building
// the widgets by id, and a parent that counts the closes it is asked for.
// Server calls run on worker threads, so suites carry "Threads" in the name.
#pragma once

#include "framework/ui/widgets/KSWidgetView.h"
#include "framework/ui/widgets/KSWidgetViewParentWrapper.h"
#include "support/GameConfigTestKit.h"

#include <string>
#include <vector>

namespace zbrtest {

class CountingParent : public zobrin::KSWidgetViewParent {
public:
    void TriggerClose() override { ++closes; }
    void DisableCloseButton() override {}
    int closes = 0;
};

class SignInWidgetTest : public GameConfigTest {
protected:
    static constexpr const char* kBlobId = "Lorvane_1000001";
    static constexpr const char* kKSId = "1000001";

    void SetUp() override;
    void TearDown() override;

    // The product factory's widget for the id, with `parent` as its parent
    // when it hosts one; destroyed at the end of the test.
    zobrin::KSWidgetView* Build(const std::string& id);
    template <class T>
    T* BuildAs(const std::string& id) {
        return dynamic_cast<T*>(Build(id));
    }
    // Destroys a widget Build made before the end of the test.
    void DestroyWidget(zobrin::KSWidgetView* view);
    // The popups the hub was asked for since the last call, by name, and
    // their parameters as JSON ("null" for none).
    std::vector<std::string> TakePopupsAsked();
    std::vector<std::string> TakePopupParameters();
    // The analytics events sent through the tracking target of the account
    // widgets: the first six texts joined by "|".
    static std::vector<std::string> AccountEvents();
    // The game data's sheets from a JSON object of sheet names and rows.
    static void ServeSheets(const std::string& json);
    // The Java side's Apple, Google and Facebook sign-in states.
    static void SetSocialLogins(bool apple, bool google, bool facebook);
    static void SetSetting(const std::string& key, const std::string& value);
    static std::string Setting(const std::string& key);

    CountingParent parent;

private:
    std::vector<zobrin::KSWidgetView*> m_built;
    size_t m_popupsSeen = 0;
    size_t m_parametersSeen = 0;
};

}  // namespace zbrtest
