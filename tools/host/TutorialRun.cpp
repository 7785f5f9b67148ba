#include "host/TutorialRun.h"

#include "engine/NativeEntry.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/KSGenericPopup.h"
#include "framework/ui/ZBRLoadingScreen.h"
#include "framework/ui/ZBROverlayScreen.h"
#include "framework/ui/ZBRScreenManager.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserData.h"
#include "game/user/KSUserDataManager.h"
#include "net/jsonrpc/ServerOutbox.h"
#include "support/tutorials/KSTutorialConfigVO.h"
#include "support/tutorials/KSTutorialManager.h"
#include "support/tutorials/KSTutorialWidgetView.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>

namespace hosttutorial {

namespace {

// Frames a popup or a page may take to come up (a popup tweens in over 30, a
// bubble grows over its sheet's timer, a lobby reload takes its transition).
constexpr int kUpLimit = 600;
// Frames until the record's regular save has gone and been answered (it comes
// every 1200 frames).
constexpr int kSaveLimit = 1500;

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

std::string Format(const char* format, ...) {
    char buffer[512];
    va_list arguments;
    va_start(arguments, format);
    vsnprintf(buffer, sizeof buffer, format, arguments);
    va_end(arguments);
    return buffer;
}

zobrin::ZBRScreenManager* Screens() {
    return zobrin::EngineUtils::GetInstance()->screenManager;
}

const char* YesNo(bool flag) {
    return flag ? "yes" : "no";
}

// The player record's coins.
long long Coins() {
    kestova::KSUserData* record = kestova::KSGame::GetUserData();
    return record ? static_cast<long long>(record->GetPrimaryCurrency()) : 0;
}

bool Stored(const std::string& key) {
    return zobrin::ZBRUserDefaults::standardUserDefaults()->getBool(key, false);
}

// The popup is on top, tweened in, has built its content (a frame after it
// is shown) and takes touches.
bool PopupUp(zobrin::KSGenericPopup* popup) {
    return popup && Screens()->GetTopScreen() == popup && !popup->IsPopUpTweening() &&
           popup->GetWidgetView() && popup->GetWidgetView()->GetinitLoadCompletedStatus() &&
           !zobrin::ZBRLoadingScreen::GetInstance()->IsLoadingSomething();
}

// Taps the popup's button where the player sees it: its holder's origin plus
// the button's centre. False when the popup has no such button.
bool TapPopupButton(zobrin::KSGenericPopup* popup, const std::string& name) {
    zobrin::KSWidgetView* holder = popup ? popup->GetWidgetView() : nullptr;
    zobrin::KSButton* button = holder ? holder->GetLayoutObjectByName<zobrin::KSButton>(name) : nullptr;
    if (!button) return false;
    const engine::Point origin = holder->GetOrigin();
    TapAtLayoutPoint(origin.x + button->GetCenterX(), origin.y + button->GetCenterY());
    return true;
}

// The page widget is on the overlay under its screen's name and shows its
// continue button (after its bubble has grown).
bool PageUp(kestova::KSTutorialManager* tutorials) {
    kestova::KSTutorialWidgetView* view = tutorials->getTutorialView();
    zobrin::ZBROverlayScreen* overlay = Screens()->GetOverlay();
    return view && overlay && overlay->GetZBRUpdatable(tutorials->getCurrentScreen()) == view &&
           view->GetContinueButton() && view->GetContinueButton()->IsVisible();
}

// Where the first arrow of the page stands now, as a reading of its swing.
float ArrowPlace(kestova::KSTutorialWidgetView* view) {
    if (view->GetHorizontalArrows()->count() > 0)
        return static_cast<zobrin::ZBRBasicObject*>(view->GetHorizontalArrows()->objectAtIndex(0))
            ->GetCenterX();
    if (view->GetVerticalArrows()->count() > 0)
        return static_cast<zobrin::ZBRBasicObject*>(view->GetVerticalArrows()->objectAtIndex(0))
            ->GetCenterY();
    return 0;
}

// Each page as it comes up: what it shows, then its continue button tapped.
// False when a page did not come up or its continue did not lead on.
bool RunPages(const TutorialRunHooks& hooks, kestova::KSTutorialManager* tutorials, int row) {
    const int pages = tutorials->getPageCount();
    for (int page = 1; page <= pages; ++page) {
        int bubbleFrames = 0;
        const bool up = hooks.framesUntil(
            [tutorials, &bubbleFrames] {
                if (tutorials->getTutorialView() && !PageUp(tutorials)) ++bubbleFrames;
                return PageUp(tutorials);
            },
            kUpLimit);
        if (!up) {
            hooks.print(Format("tutorial %d: page %d of %d did not come up", row, page, pages));
            return false;
        }
        kestova::KSTutorialWidgetView* view = tutorials->getTutorialView();
        const float before = ArrowPlace(view);
        hooks.framesUntil([] { return false; }, 5);
        const float swing = ArrowPlace(view) - before;
        zobrin::KSBMFontLabel* speech = view->GetSpeechLabel();
        zobrin::KSButton* skip = view->GetLayoutObjectByName<zobrin::KSButton>("SkipBtn");
        hooks.print(Format(
            "tutorial %d: page %d of %d up on the overlay as \"%s\": %zu mask(s) at %.0f%% black, %zu "
            "arrow(s) sideways and %zu up and down (moved %+.2f in 5 frames), bubble %s in %d frame(s), "
            "message \"%s\", continue shown, skip %s",
            row, page, pages, tutorials->getCurrentScreen().c_str(), view->GetMaskRectangles().size(),
            view->GetMaskColor().a * 100, static_cast<size_t>(view->GetHorizontalArrows()->count()),
            static_cast<size_t>(view->GetVerticalArrows()->count()), swing,
            view->GetBubbleBase() ? "grown" : "none", bubbleFrames,
            speech && speech->IsVisible() ? speech->GetText().c_str() : "",
            skip && skip->IsVisible() ? "shown" : "not shown"));
        zobrin::KSButton* next = view->GetContinueButton();
        const engine::Point origin = view->GetOrigin();
        hooks.print(Format("tutorial %d: the player taps \"%s\"", row, next->getName().c_str()));
        TapAtLayoutPoint(origin.x + next->GetCenterX(), origin.y + next->GetCenterY());
        // The page's own button removed it: the next page, or the end.
        if (!hooks.framesUntil([tutorials, view] { return tutorials->getTutorialView() != view; }, 10)) {
            hooks.print(Format("tutorial %d: the tap on page %d led nowhere", row, page));
            return false;
        }
    }
    return true;
}

bool RunTutorialZero(const TutorialRunHooks& hooks, kestova::KSTutorialManager* tutorials) {
    // As the product delegate starts it after the welcome bonus: pulsing, the start popup first.
    tutorials->setPulsateAnimation(true);
    tutorials->StartTutorial(true, false, 0, nullptr);
    zobrin::KSGenericPopup* popup = tutorials->getTutorialPopup();
    if (!popup || !hooks.framesUntil([popup] { return PopupUp(popup); }, kUpLimit)) {
        hooks.print(Format("tutorial 0: no start popup came up (%s, %s)", popup ? "made" : "not made",
                           popup && Screens()->GetTopScreen() == popup ? "on top" : "not on top"));
        return false;
    }
    hooks.print(Format("tutorial 0: start popup up: \"%s\", \"%s\", buttons \"TakeTheTour\" and \"NoThanks\"",
                       tutorials->getConfigVO()->startTitleText.c_str(),
                       tutorials->getConfigVO()->startMsgText.c_str()));
    hooks.print("tutorial 0: the player taps \"TakeTheTour\"");
    if (!TapPopupButton(popup, "TakeTheTour") ||
        !hooks.framesUntil([tutorials] { return tutorials->getTutorialInProgress(); }, 10)) {
        hooks.print("tutorial 0: the tour did not start");
        return false;
    }
    if (!RunPages(hooks, tutorials, 0)) return false;
    const bool ended = !tutorials->getTutorialInProgress() && !tutorials->getTutorialView();
    // The product delegate stores the key when the completion event reaches it.
    const bool stored = Stored(tutorials->getCompletionKey());
    hooks.print(Format("tutorial 0: %s, \"%s\" stored %s", ended ? "ended" : "still running",
                       tutorials->getCompletionKey().c_str(), YesNo(stored)));
    return ended && stored;
}

bool RunTutorialTwo(const TutorialRunHooks& hooks, kestova::KSTutorialManager* tutorials) {
    // As the product delegate starts it with the bonus game's tutorial popup:
    // pulsing, no start popup, the end popup on.
    tutorials->setPulsateAnimation(true);
    tutorials->StartTutorial(false, true, 2, nullptr);
    if (!tutorials->getTutorialInProgress()) {
        hooks.print("tutorial 2: did not start");
        return false;
    }
    hooks.print(Format("tutorial 2: started without a start popup, %d page(s)", tutorials->getPageCount()));
    if (!RunPages(hooks, tutorials, 2)) return false;
    // The end asks for the lobby; its start-up shows the end popup.
    zobrin::KSGenericPopup* popup = nullptr;
    const bool up = hooks.framesUntil(
        [tutorials, &popup] {
            popup = tutorials->getTutorialPopup();
            return PopupUp(popup);
        },
        kUpLimit);
    if (!up) {
        hooks.print("tutorial 2: no end popup came up");
        return false;
    }
    hooks.print(Format("tutorial 2: end popup up over \"%s\": \"%s\", \"%s\", button \"Collect\"",
                       kestova::KSGame::GetInstance()->getCurrentScreen().c_str(),
                       tutorials->getConfigVO()->endTitleText.c_str(),
                       tutorials->getConfigVO()->endMsgText.c_str()));
    const long long before = Coins();
    const long long reward = static_cast<long long>(tutorials->getConfigVO()->tutorialReward);
    hooks.print("tutorial 2: the player taps \"Collect\"");
    if (!TapPopupButton(popup, "Collect") ||
        !hooks.framesUntil([tutorials] { return !tutorials->getTutorialPopup(); }, 10)) {
        hooks.print("tutorial 2: the collect did not close the end popup");
        return false;
    }
    const long long after = Coins();
    const bool stored = Stored(tutorials->getCompletionKey());
    hooks.print(Format("tutorial 2: reward %lld coins paid (%lld to %lld), \"%s\" stored %s", after - before,
                       before, after, tutorials->getCompletionKey().c_str(), YesNo(stored)));
    if (hooks.rewardPaid) hooks.rewardPaid();
    // No call of its own carries the reward: the record's next regular save
    // does, and its answer is back before the run goes on.
    kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager();
    int frames = 0;
    const bool saved = hooks.framesUntil(
        [users, &frames] {
            ++frames;
            const std::pair<int64_t, int64_t> unsent =
                users ? users->GetCreditsForNextSave() : std::pair<int64_t, int64_t>(0, 0);
            zobrin::ServerOutbox* outbox = zobrin::ServerOutbox::GetInstance();
            return unsent.first == 0 && unsent.second == 0 && outbox->GetEntries().empty() &&
                   !outbox->IsSending();
        },
        kSaveLimit);
    hooks.print(
        saved ? Format("tutorial 2: the record's regular save took the reward to the server in %d frame(s)",
                       frames)
              : Format("tutorial 2: no save took the reward to the server in %d frames", kSaveLimit));
    return after - before == reward && stored && saved;
}

}  // namespace

void TapAtLayoutPoint(float x, float y) {
    zobrin::EngineUtils* utils = zobrin::EngineUtils::GetInstance();
    const float hd = utils->getIsHDDisplay() ? 2.0f : 1.0f;
    const float scale = utils->getResolutionHandler();
    const float viewX = x * hd * scale + static_cast<float>(utils->getscreenWidthOffset());
    const float viewY =
        static_cast<float>(utils->screenHeight - utils->getscreenHeightOffset()) - y * hd * scale;
    engine::native::touchesBegin(1, viewX, viewY);
    engine::native::touchesEnd(1, viewX, viewY);
}

bool RunTutorials(const TutorialRunHooks& hooks) {
    kestova::KSTutorialManager* tutorials = kestova::KSTutorialManager::GetInstance();
    if (!tutorials) {
        hooks.print("tutorials: the hub has no tutorial manager");
        return false;
    }
    // A player who has seen neither: a former run on kept documents completed them.
    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    settings->setBool(false, "TutorialCompleted");
    settings->setBool(false, "TutorialCompleted02");
    settings->synchronize();
    hooks.print("tutorials: \"TutorialCompleted\" and \"TutorialCompleted02\" cleared, as for a new player");
    const bool zero = RunTutorialZero(hooks, tutorials);
    return RunTutorialTwo(hooks, tutorials) && zero;
}

}  // namespace hosttutorial
