// Counting labels: a bitmap-font label that owns an incrementer (a number or
// a digit incrementer) and advances it on Update while updating is on. The
// owner reads the incrementer's value each frame, formats it and sets the
// text. Laid out from layouts and font configurations like other labels.
// Main thread only.
#pragma once

#include "framework/ui/controls/KSIncrementer.h"
#include "framework/ui/text/KSBMFontLabel.h"

#include <cstdint>

namespace zobrin {

class KSIncrementerLabel : public KSBMFontLabel {
public:
    // A digit incrementer when digitMode is set, else a number incrementer.
    explicit KSIncrementerLabel(bool digitMode);
    ~KSIncrementerLabel() override;

    // One frame of the count while updating; nothing otherwise.
    void Update();
    void StartUpdate() { updating = true; }
    void PauseUpdate() { updating = false; }
    bool IsUpdating() const { return updating; }

    // Fixed text: owners then leave the label's text alone.
    bool getContainsHardText() const { return containsHardText; }
    void setContainsHardText(bool flag) { containsHardText = flag; }
    // Digit-group size the owner formats the number with.
    int32_t getFormattingSignSize() const { return formattingSignSize; }
    void setFormattingSignSize(int32_t size) { formattingSignSize = size; }

    // The count, owned by the label; owners reach it directly.
    KSIncrementer* incrementer;

private:
    bool updating = false;
    bool containsHardText = false;
    int32_t formattingSignSize = 3;
};

class KSNumberIncrementerLabel : public KSIncrementerLabel {
public:
    KSNumberIncrementerLabel() : KSIncrementerLabel(false) {}
};

class KSDigitIncrementerLabel : public KSIncrementerLabel {
public:
    KSDigitIncrementerLabel() : KSIncrementerLabel(true) {}
};

}  // namespace zobrin
