// One answer of the rating-feedback page: a row of the "ratingFeedback"
// sheet. "priority" is the answer's slot (1 to 6), "option" its text,
// "analytics_id" what a submitted answer reports, "enabled" whether its text
// is shown.
#pragma once

#include "framework/core/KSBasicVO.h"

#include <string>

namespace zobrin {

class RatingFeedbackVO : public kestova::KSBasicVO {
public:
    void SetVOVariables() override;
    void SetVODictionary() override;

    int index = 0;
    int priority = 0;
    std::string option;
    std::string analyticsId;
    bool enabled = false;
};

}  // namespace zobrin
