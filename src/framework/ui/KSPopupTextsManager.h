// The popup texts by key. The hub creates the one manager, empty, and owns it;
// the texts themselves are filled in with the popups that use them.
#pragma once

namespace zobrin {

class KSPopupTextsManager {
public:
    KSPopupTextsManager() = default;
};

}  // namespace zobrin
