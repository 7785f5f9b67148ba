// The tabbed sub-lobby widget (the slots and poker lobbies): one machine
// scroller per tab, a title marker per tab and "new" badges.
#pragma once

#include "lobby/KSSubLobbyTabbedWidgetController.h"
#include "lobby/KSSubLobbyTabbedWidgetModel.h"
#include "lobby/KSSubLobbyTabbedWidgetView.h"
