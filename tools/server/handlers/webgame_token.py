"""The web-game session-token service: "/webgame/token" and "/webgame/validate".

"/webgame/token" takes "Authorization: Basic <credential>" where the credential
is the deployment setting "webGameTokenCredential" (401 otherwise, and when the
server has no settings) and a form body with "appId", "userID" and "platform";
it answers {"token": <a new token>}. "/webgame/validate" takes
"Authorization: Bearer <token>" with the same body and answers {"status": "OK",
"errorMessage": ""} for a token it issued and not revoked, else {"status":
"INVALID", "errorMessage": ...}. Both keep every request's form under the
kept name "webgame_token" ({"issued": [...], "requests": [...]}).

Scripting, beside the server's own actions: an action member "token" makes
the token service issue that text (null: an answer without "token"), and
"validation_status" / "error_message" set the validation answer; the scripted
"revoke" action member, on any request to either path, forgets every issued
token before answering.
"""

import urllib.parse

STATE_KEY = "webgame_token"
CREDENTIAL_SETTING = "webGameTokenCredential"


def token_state(context):
    with context.server.state_lock:
        return context.server.state.setdefault(STATE_KEY, {"issued": [], "requests": []})


def form_of(context):
    try:
        pairs = urllib.parse.parse_qsl(context.body.decode("utf-8"), keep_blank_values=True)
    except (UnicodeDecodeError, ValueError):
        pairs = []
    return {name: value for name, value in pairs}


def keep_request(context, kind):
    state = token_state(context)
    with context.server.state_lock:
        state["requests"].append({"kind": kind, "form": form_of(context),
                                  "authorization": context.headers.get("Authorization") or ""})
        if context.action.get("revoke"):
            state["issued"] = []
    return state


def token(context):
    state = keep_request(context, "token")
    expected = context.server.settings.get(CREDENTIAL_SETTING)
    line = context.headers.get("Authorization") or ""
    if not expected or line != "Basic " + expected:
        return 401, {"status": "401", "message": "invalid credential"}
    with context.server.state_lock:
        issued = "wg-token-%d" % (len(state["issued"]) + 1)
        if "token" in context.action:
            issued = context.action["token"]
        if issued is None:
            return 200, {}
        state["issued"].append(issued)
    return 200, {"token": issued}


def validate(context):
    state = keep_request(context, "validate")
    line = context.headers.get("Authorization") or ""
    presented = line[len("Bearer "):] if line.startswith("Bearer ") else None
    with context.server.state_lock:
        known = presented is not None and presented in state["issued"]
    status = "OK" if known else "INVALID"
    message = "" if known else "unknown or expired token"
    status = context.action.get("validation_status", status)
    message = context.action.get("error_message", message)
    answer = {"status": status}
    if message is not None:
        answer["errorMessage"] = message
    return 200, answer


POST_HANDLERS = {
    "/webgame/token": token,
    "/webgame/validate": validate,
}
