/*
 * Ties the fields of an answer row to their column keys in two matching lists, so a new column
 * takes a line in both.
 */
#include "support/rating/RatingFeedbackVO.h"

namespace zobrin {

void RatingFeedbackVO::SetVOVariables() {
    SetVOVariable(&index, "index");
    SetVOVariable(&priority, "priority");
    SetVOVariable(&option, "option");
    SetVOVariable(&analyticsId, "analytics_id");
    SetVOVariable(&enabled, "enabled");
}

void RatingFeedbackVO::SetVODictionary() {
    SetVODict(&index, "index");
    SetVODict(&priority, "priority");
    SetVODict(&option, "option");
    SetVODict(&analyticsId, "analytics_id");
    SetVODict(&enabled, "enabled");
}

}  // namespace zobrin
