#include "quests/QuestBubbleWidgetView.h"

namespace kestova {

QuestBubbleWidgetView::QuestBubbleWidgetView(const std::string& widgetId, const std::string& machineId)
    : KSWidgetView(widgetId), m_machineId(machineId) {}

}  // namespace kestova
