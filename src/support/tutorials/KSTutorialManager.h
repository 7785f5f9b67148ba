// The configured tutorials: a row of "tutorialConfig" names a sheet of pages;
// a run is an optional start popup, one page widget after another on the
// overlay layer, then an end popup with a coin reward or a hub event. Whether
// a tutorial was completed lives in the settings store under its completion
// key. The hub creates the one manager and holds its reference; the manager
// holds its row and its pages, the overlay layer owns the page widget, the
// popup queue owns the start and end popups.
#pragma once

#include "engine/Array.h"
#include "engine/Object.h"
#include "support/tutorials/KSTutorialConfigVO.h"

#include <string>

namespace zobrin {
class KSGenericPopup;
struct KSGenericPopupConfiguration;
class ZBRUpdatable;
}  // namespace zobrin

namespace kestova {

class KSTutorialWidgetView;

class KSTutorialManager : public engine::Object {
public:
    static constexpr const char* NotifyShowEndPopup = "KSTutorialManager::NotifyShowEndPopup";
    static constexpr const char* kConfigSheet = "tutorialConfig";
    static constexpr const char* kCompletionKey = "TutorialCompleted";
    static constexpr const char* kFontConfig = "TutorialFontConfig.json";

    KSTutorialManager();
    ~KSTutorialManager() override;
    KSTutorialManager(const KSTutorialManager&) = delete;
    KSTutorialManager& operator=(const KSTutorialManager&) = delete;

    virtual KSTutorialConfigVO* getConfigVO() { return configVO; }
    // Retains the new row, releases the old one.
    virtual void setConfigVO(KSTutorialConfigVO* config);
    virtual engine::Array* getTutorialDataVO() { return tutorialDataVO; }
    // Retains the new pages, releases the old ones.
    virtual void setTutorialDataVO(engine::Array* pages);
    virtual bool getTutorialInProgress() { return tutorialInProgress; }
    virtual zobrin::KSGenericPopup* getTutorialPopup() { return tutorialPopup; }
    virtual void setTutorialPopup(zobrin::KSGenericPopup* popup) { tutorialPopup = popup; }
    virtual bool getShowEndPopup() { return showEndPopup; }
    virtual void setShowEndPopup(bool value) { showEndPopup = value; }
    virtual bool getCloseEndPopup() { return closeEndPopup; }
    virtual void setCloseEndPopup(bool value) { closeEndPopup = value; }
    virtual bool getSkipEndPopup() { return skipEndPopup; }
    virtual void setSkipEndPopup(bool value) { skipEndPopup = value; }
    virtual bool getSkipTutorial() { return skipTutorial; }
    virtual void setSkipTutorial(bool value) { skipTutorial = value; }
    virtual bool getPulsateAnimation() { return pulsateAnimation; }
    virtual void setPulsateAnimation(bool value) { pulsateAnimation = value; }
    virtual KSTutorialWidgetView* getTutorialView() { return tutorialView; }
    virtual void setTutorialView(KSTutorialWidgetView* view) { tutorialView = view; }
    virtual bool getShowRewardPopup() { return showRewardPopup; }
    virtual void setShowRewardPopup(bool value) { showRewardPopup = value; }

    // The hub's manager.
    static KSTutorialManager* GetInstance();

    // Row 0 and its pages, without touching the completion key or the page counter.
    void InitializeTutorial();
    // Selects the row and loads its pages; false (nothing changed) for a
    // missing sheet or a row outside it.
    bool SetTutorialValues(int row);
    // With `startPopup` the start popup (of `configuration`, or the default
    // one when null) comes first, else the first page at once.
    void StartTutorial(bool startPopup, bool endPopup, int row,
                       const zobrin::KSGenericPopupConfiguration* configuration);
    void ShowStartPopup(const zobrin::KSGenericPopupConfiguration* configuration);
    void ShowTutorialScreen();
    void SkipTutorial();
    void SkipTutorialFromTutorialScreen();
    void CreateTutorialWidget(const std::string& screen);
    void CreateTutorialWidgetForScreen(const std::string& screen);
    void AddTutorialWidgetForScreen();
    void ProceedToNextPage();
    void ShowEndPopup();
    void ShowRewardPopup();
    void CollectReward();
    void EnablePulsatingAnimationsOnPopupButtons() { setPulsateAnimation(true); }

    // Button and notification entries.
    void TakeTheTourPressed(engine::Object* unused);
    void NoThanksPressed(engine::Object* unused);
    void CollectPressed(engine::Object* unused);
    void ShowEndPopupNotified(engine::Object* unused);
    void ScreenRevealed(engine::Object* unused);
    // Close action of the end popup: its frame's close button collects too.
    void EndPopupClosing();

    // Callers' tests stand a tutorial in for a running one (no pages change).
    void setTutorialInProgress(bool value) { tutorialInProgress = value; }
    const std::string& getCompletionKey() const { return completionKey; }
    int getCurrentPage() const { return currentPage; }
    int getPageCount() const { return pageCount; }
    const std::string& getCurrentScreen() const { return currentScreen; }
    const std::string& getLastScreen() const { return lastScreen; }

private:
    // Each record is a GUI event with the player's balances, in-house only.
    void TrackTutorialEvent(const std::string& category, const std::string& action, const std::string& label);
    // Closes and forgets the start or end popup, if one is up.
    void ClosePopup();
    // Loads the pages of `configVO`.
    void LoadPages();
    // Puts the page widget on the overlay, or once the page before has left it.
    void PutUpPage();
    void PutUpWaitingPage();

    std::string completionKey;
    int currentPage = 0;
    int pageCount = 0;
    std::string currentScreen;
    std::string lastScreen;
    KSTutorialConfigVO* configVO = nullptr;
    engine::Array* tutorialDataVO = nullptr;
    bool tutorialInProgress = false;
    zobrin::KSGenericPopup* tutorialPopup = nullptr;
    bool showEndPopup = false;
    bool closeEndPopup = false;
    bool skipEndPopup = false;
    bool skipTutorial = false;
    bool pulsateAnimation = false;
    KSTutorialWidgetView* tutorialView = nullptr;
    bool showRewardPopup = false;
    // The end popup is closing by itself: collecting only lets go of it.
    bool m_endPopupClosing = false;
    // The page widget last handed back to the overlay, still under its name
    // until the end of the frame; only compared, never used.
    const zobrin::ZBRUpdatable* m_leavingView = nullptr;
    // A frame's wait for that name to free is under way.
    bool m_pageWaiting = false;
};

}  // namespace kestova
