/*
 * Joins a bitmap-font label to the counter it owns: the constructor's flag picks digit or number
 * counting, and Update steps it only while updating is on.
 */
#include "framework/ui/controls/KSIncrementerLabel.h"

namespace zobrin {

KSIncrementerLabel::KSIncrementerLabel(bool digitMode)
    : incrementer(digitMode ? static_cast<KSIncrementer*>(new KSDigitIncrementer())
                            : static_cast<KSIncrementer*>(new KSNumberIncrementer())) {}

KSIncrementerLabel::~KSIncrementerLabel() {
    engine::safeRelease(incrementer);
}

void KSIncrementerLabel::Update() {
    if (updating && incrementer) incrementer->Update();
}

}  // namespace zobrin
