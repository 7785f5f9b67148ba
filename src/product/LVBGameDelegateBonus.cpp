// The product delegate's side of the bonus games: the popup factory's rows,
// the kept popup and the music fade.
#include "audio/AudioEngine.h"
#include "bingo/bonusgame/BonusGamePopup.h"
#include "framework/core/BoxedNumber.h"
#include "framework/display/TweenObject.h"
#include "framework/display/Tweener.h"
#include "game/hub/KSGame.h"
#include "product/LVBGameDelegate.h"
#include "support/tutorials/KSTutorialManager.h"

namespace lvb {

namespace {

constexpr int kTutorialKind = 2;

bool Contains(const std::string& text, const std::string& word) {
    return text.find(word) != std::string::npos;
}

// Takes out each occurrence, not just a leading one, and searches from the start again after each
// erase. The prefix must not be empty: it would be found at 0 forever and the loop would not end.
std::string Without(std::string text, const std::string& prefix) {
    for (size_t at = text.find(prefix); at != std::string::npos; at = text.find(prefix))
        text.erase(at, prefix.size());
    return text;
}

}  // namespace

// The markers are matched anywhere in the name and the first match wins; a name with none of them
// gives null.
zobrin::KSPopupScreen* LVBGameDelegate::CreateBonusGamePopup(const std::string& name) {
    BonusGamePopup* popup = nullptr;
    if (Contains(name, "FG_HiddenObject")) {
        popup = new BonusGamePopup(Without(name, BonusGamePopup::kHiddenObjectPrefix));
        popup->LoadLayout(BonusGamePopup::kHiddenObjectLayout, 1);
    } else if (Contains(name, "BG_Tutorial")) {
        // The tutorial is started before its popup is built, and the popup is still made when
        // there is no tutorial manager.
        if (kestova::KSTutorialManager* tutorials = kestova::KSGame::GetTutorialManager()) {
            tutorials->setPulsateAnimation(true);
            tutorials->StartTutorial(false, true, kTutorialKind, nullptr);
        }
        popup = new BonusGamePopup(Without(name, BonusGamePopup::kTutorialPrefix));
        // A plain pointer that owns nothing here; ForgetBonusGamePopup has to clear it before the
        // popup goes away.
        m_tutorialBonusGamePopup = popup;
        popup->LoadLayout(BonusGamePopup::kHiddenObjectLayout, 1);
    } else if (Contains(name, "FG_Puzzle")) {
        popup = new BonusGamePopup(Without(name, BonusGamePopup::kPuzzlePrefix));
        // Kept for the bubble that waits for the shadow-card reset.
        m_bonusGamePopup = popup;
        popup->LoadLayout(BonusGamePopup::kPuzzleLayout, 1);
    }
    return popup;
}

// Compares addresses, so a popup that was already replaced by a newer one leaves the newer pointer
// alone.
void LVBGameDelegate::ForgetBonusGamePopup(zobrin::KSPopupScreen* popup) {
    if (m_tutorialBonusGamePopup == popup) m_tutorialBonusGamePopup = nullptr;
    if (m_bonusGamePopup == popup) m_bonusGamePopup = nullptr;
}

}  // namespace lvb
