"""The platform-event REST service beside the game server, and a header echo.

"/token" issues a bearer token for any "Authorization: Basic <credential>"
line; the other calls need "Authorization: Bearer <that token>" and answer
401 with a JSON body otherwise. Bodies are JSON objects. The service keeps,
per user id, the events triggered, the attributes set, and the scripted
events table and dashboard status it answers, until a reset.
Content archives and images are served by the server itself under /files/.
"""

import json

STATE_KEY = "platform_events"


def service_state(context):
    with context.server.state_lock:
        return context.server.state.setdefault(STATE_KEY, {"tokens": [], "users": {}})


def authorization(context):
    return context.headers.get("Authorization") or ""


def parsed_body(context):
    try:
        body = json.loads(context.body.decode("utf-8") or "null")
    except ValueError:
        return None
    return body if isinstance(body, dict) else None


def unauthorized():
    return 401, {"status": "401", "message": "invalid or missing token"}


def bad_request(message):
    return 400, {"status": "400", "message": message}


def with_user(context, handle):
    """Checks the bearer token and the body's "user_id", then runs handle."""
    state = service_state(context)
    line = authorization(context)
    with context.server.state_lock:
        known = line.startswith("Bearer ") and line[len("Bearer "):] in state["tokens"]
    if not known:
        return unauthorized()
    body = parsed_body(context)
    if body is None or not isinstance(body.get("user_id"), str):
        return bad_request("a JSON object with \"user_id\" is expected")
    with context.server.state_lock:
        user = state["users"].setdefault(body["user_id"], {"events": [], "attributes": {}})
        return handle(body, user)


def token(context):
    line = authorization(context)
    if not line.startswith("Basic ") or not line[len("Basic "):]:
        return unauthorized()
    state = service_state(context)
    with context.server.state_lock:
        issued = "local-token-%d" % (len(state["tokens"]) + 1)
        state["tokens"].append(issued)
    return 200, {"status": "200", "token": issued}


def get_all_user_events(context):
    """The user's events table: event type to event name to the records, in
    the service's order. A scripted `events` object becomes the user's table
    (kept for later calls); a new user has none."""
    scripted = context.action.get("events")

    def handle(body, user):
        if isinstance(scripted, dict):
            user["table"] = scripted
        return 200, user.get("table", {})
    return with_user(context, handle)


def trigger_event(context):
    def handle(body, user):
        if not isinstance(body.get("event"), str):
            return bad_request("\"event\" is expected")
        user["events"].append({"event": body["event"], "parameter": body.get("parameter")})
        return 200, {"status": "200", "event": body["event"]}
    return with_user(context, handle)


def set_user_attributes(context):
    def handle(body, user):
        user["attributes"].update({k: v for k, v in body.items() if k != "user_id"})
        return 200, {"status": "200", "attributes": dict(user["attributes"])}
    return with_user(context, handle)


def get_user_event_status(context):
    """The dashboard switches (event type to event name to a boolean) and the
    two rewarded-ad caps "rewardedVideoCap" and "rewardedVideoCapSurvey"
    (0 until scripted). A scripted `event_status` object becomes the user's
    status (kept for later calls)."""
    scripted = context.action.get("event_status")

    def handle(body, user):
        if isinstance(scripted, dict):
            user["status"] = scripted
        status = {"rewardedVideoCap": 0, "rewardedVideoCapSurvey": 0}
        status.update(user.get("status", {}))
        return 200, status
    return with_user(context, handle)


def gifting_notifier(context):
    state = service_state(context)
    line = authorization(context)
    with context.server.state_lock:
        known = line.startswith("Bearer ") and line[len("Bearer "):] in state["tokens"]
    if not known:
        return unauthorized()
    body = parsed_body(context)
    receivers = body.get("recieverIds") if body else None
    if not body or not isinstance(body.get("senderId"), str) or not isinstance(receivers, list):
        return bad_request("\"senderId\" and \"recieverIds\" are expected")
    return 200, {"status": "200", "notified": len(receivers)}


def echo_headers(context):
    """The header lines in the order they arrived, and the body."""
    return 200, {"headers": [[name, value] for name, value in context.headers.items()],
                 "body": context.body.decode("utf-8", "replace")}


POST_HANDLERS = {
    "/token": token,
    "/getAllUserEvents": get_all_user_events,
    "/triggerEvent": trigger_event,
    "/setUserAttributes": set_user_attributes,
    "/getUserEventStatus": get_user_event_status,
    "/giftingNotifierLp": gifting_notifier,
    "/echoHeaders": echo_headers,
}
