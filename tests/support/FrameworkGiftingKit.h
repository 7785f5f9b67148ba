// Test support for the framework gifting manager: its "giftDefaults" row in
// the game data, a product player record with its "giftUserList", a moved
// server clock, the scripted Facebook side (friends, app requests, dialogs)
// with invitable friends and recorded invitations, and the manager made anew
// for each test. Use inside a HubTest (or GameConfigTest) after the delegate
// is installed; call Finish() in TearDown before the base's.
// FrameworkGiftingScreenTest layers the gifting screens' steps (frames with
// the tweens, the top screen, a screen pushed and kept) on any hub fixture.
#pragma once

#include "engine/Array.h"
#include "framework/core/EngineUtils.h"
#include "framework/display/Tweener.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/ZBRScreenManager.h"
#include "gifting/framework/KSGiftingManager.h"
#include "support/FacebookGiftingKit.h"
#include "support/TempAppFolders.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace zbrtest {

class FrameworkGiftingWorld {
public:
    static constexpr int64_t kNow = 1'800'000'000;
    // Limits 10, a day's cool-downs, collect limit 5, texts named after their keys.
    static std::string StandardDefaults();

    FrameworkGiftingWorld();
    // The row (a JSON object text), a fresh record, the clock at kNow, the
    // Facebook side with no friends; no manager yet.
    void Install(const std::string& defaultsRow = StandardDefaults());
    // Replaces the sheet's row (the manager reads it anew on most operations).
    static void SetDefaults(const std::string& defaultsRow);
    static zobrin::KSGiftingManager* Manager() { return zobrin::KSGiftingManager::GetInstance(); }
    // The server time, with the device clock held still from here on.
    static void SetNow(int64_t now);
    // Drops the manager (its observers and loading screen go with it).
    static void Finish();

    // The gifting screens' layouts and sheets (tests/fixtures/framework_gifting)
    // and the test font under the manager's label font name, in the app package.
    static void PackageScreenAssets(TempAppFolders& folders);
    // The manager started with the fixture layouts' names; the gifting-data
    // call it sends is the caller's to answer or leave unanswered.
    static void InitWithFixtureLayouts();
    static constexpr const char* kPopupBaseLayout = "GiftingPopupBase";
    static constexpr const char* kPlayerCellLayout = "GiftingPlayerCell";
    static constexpr const char* kPopupSendLayout = "GiftingSend";
    static constexpr const char* kLabelFont = "GothamMedium_50";

    void AddFriend(const std::string& id, const std::string& name);
    void AddNonPlayingFriend(const std::string& id, const std::string& name);
    // A pending app request from the sender with the action's data block.
    void AddAppRequest(const std::string& requestId, const std::string& senderId, const std::string& action,
                       const std::string& senderName = "Friend");
    // Replaces the record's list ("sent", "request" or "invite").
    static void SetUserList(const std::string& name, std::initializer_list<std::string> entries);
    static std::vector<std::string> UserList(const std::string& name);
    // An autoreleased array of engine strings.
    static engine::Array* Ids(std::initializer_list<std::string> ids);
    static std::vector<std::string> Texts(engine::Array* array, const char* key = nullptr);

    // Posts the notification (a Facebook outcome) and delivers it and what
    // its handlers post.
    static void Post(const char* name);

    struct Invitation {
        std::string data;
        std::string title;
        std::string message;
        std::vector<std::string> ids;
    };
    std::vector<Invitation> Invitations() const;

    FacebookGiftingKit facebook;

private:
    std::shared_ptr<std::vector<FacebookGiftingKit::Friend>> m_nonPlaying;
};

template <class Base>
class FrameworkGiftingScreenTest : public Base {
protected:
    // Frames with the tweens stepped, as the game layer runs them.
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            zobrin::Tweener::UpdateTweens();
            Base::Frame();
        }
    }
    static zobrin::ZBRGameScreen* Top() {
        return zobrin::EngineUtils::GetInstance()->screenManager->GetTopScreen();
    }
    // Queues the screen, kept (retained) until ReleaseKept so that one that
    // never shows is still released, and runs frames until it is on top (a
    // screen still closing goes first), at most 20.
    template <class Screen>
    Screen* Push(Screen* screen) {
        screen->retain();
        m_kept.push_back(screen);
        zobrin::KSPopupManager::GetInstance()->AddPopup(screen, false);
        for (int i = 0; i < 20 && Top() != screen; ++i) Frames(1);
        return screen;
    }
    void ReleaseKept() {
        for (engine::Object* screen : m_kept) screen->release();
        m_kept.clear();
    }

private:
    std::vector<engine::Object*> m_kept;
};

}  // namespace zbrtest
