"""The marketing-event calendar: "MarketingEvents.getAllEvents".

params: user (blob id), platform name ("iOS", "android", "amazon" or empty),
game version. The answer is {"status": "200", "data": {"eventList": {...}}};
the list is empty unless scripted.

Scripted action members read here:
  events      an object sent as "eventList"
  no_events   true: the answer's "data" has no "eventList"
"""

import copy

from handlers import RpcError


def get_all_events(params, context):
    if not isinstance(params, list) or len(params) < 3:
        raise RpcError(-32602, "Invalid params.")
    user, platform, version = params[:3]
    if not isinstance(user, str) or not user or not isinstance(platform, str) \
            or not isinstance(version, str) or not version:
        raise RpcError(-32602, "Invalid params.")
    if context.action.get("no_events"):
        return {"status": "200", "data": {}}
    events = context.action.get("events")
    return {"status": "200", "data": {"eventList": copy.deepcopy(events) if isinstance(events, dict) else {}}}


HANDLERS = {
    "MarketingEvents.getAllEvents": get_all_events,
}
