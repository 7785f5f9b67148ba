"""The advanced analytics client's time and event services.

"/time.php" answers the server's Unix time in whole seconds as text (the
action member "time" answers that number instead). Kept: "aam_time" ->
{"asked": n}.

"/eventtracker.php" takes a standard form body (application/x-www-form-urlencoded,
decoded strictly). A form is kept with its field names in order and its
"events" split into lines (an empty field gives no lines) and answered "OK"; a
body that is not a form answers 400 "ERROR". Kept: "aam_events" ->
{"posts": [{"names": [...], "fields": {name: value}, "lines": [...]}],
"failed": n}.

Action member "fail" (both paths): answer "ERROR" (status 500) and keep
nothing but the count; the generic "body", "status", "drop" and "delay_ms"
also apply.
"""

import time

from handlers import decoded_form

FAILURE = "ERROR"


def _failed(context, name):
    with context.server.state_lock:
        kept = context.server.state.setdefault(name, {})
        kept["failed"] = kept.get("failed", 0) + 1
    return 500, FAILURE


def server_time(context):
    if context.action.get("fail"):
        return _failed(context, "aam_time")
    with context.server.state_lock:
        kept = context.server.state.setdefault("aam_time", {})
        kept["asked"] = kept.get("asked", 0) + 1
    return 200, str(int(context.action.get("time", time.time())))


def event_tracker(context):
    if context.action.get("fail"):
        return _failed(context, "aam_events")
    pairs = decoded_form(context)
    if pairs is None:
        return 400, FAILURE
    fields = dict(pairs)
    events = fields.get("events", "")
    post = {
        "names": [name for name, _ in pairs],
        "fields": fields,
        "lines": events.split("\n") if events else [],
    }
    with context.server.state_lock:
        kept = context.server.state.setdefault("aam_events", {})
        kept.setdefault("posts", []).append(post)
        kept.setdefault("failed", 0)
    return 200, "OK"


POST_HANDLERS = {
    "/time.php": server_time,
    "/eventtracker.php": event_tracker,
}
