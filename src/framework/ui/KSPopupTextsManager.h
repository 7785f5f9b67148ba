// The texts of popups and account widgets, by key, from the "popupTexts"
// game-data sheet. The hub creates the one manager and owns it for the
// process. It loads the sheet on the first lookup that finds it and keeps the
// records (one reference each) from then on; a later refresh of the game data
// does not reload them. Main thread only.
#pragma once

#include <map>
#include <string>

namespace zobrin {

class KSPopupTextVO;

class KSPopupTextsManager {
public:
    KSPopupTextsManager() = default;
    ~KSPopupTextsManager();
    KSPopupTextsManager(const KSPopupTextsManager&) = delete;
    KSPopupTextsManager& operator=(const KSPopupTextsManager&) = delete;

    // The text for the key (compared exactly), the sheet's two characters
    // backslash and "n" turned into line breaks; empty, and logged, when
    // there is none. While no text is loaded every lookup tries the sheet again.
    std::string GetPopupText(const std::string& key);
    size_t GetLoadedTextCount() const { return m_popupTexts.size(); }

private:
    std::map<std::string, KSPopupTextVO*> m_popupTexts;
};

}  // namespace zobrin
