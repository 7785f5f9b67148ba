"""Social logins tied to accounts: which blob id owns each login.

"Game.updateSocialLogin" (blob id, login object or its text, platform,
version) links the login ("loginType", "loginId", "ksId", "email") to the
blob. A provider login ("facebook", "apple", "google") needs its proof, a
non-empty "loginToken"; an "email" login needs the address to have just
passed "Web.signup" or "Web.signin" for that blob and KS id (web_accounts.py
keeps those under "web_accounts" "proven"). Without them the answer is
status "401" and nothing changes. A login nobody owns is linked to the blob
(outcome 1); one the blob owns already answers outcome 1 again; one another
blob owns answers outcome 2 with that blob's id and its "blobData" (coins,
energy, level, xp, levelFactor from player.py's record, as texts).

"Game.syncBlobId" (current blob id, object with "newBlobId", "oldBlobId",
"loginId", "loginType", "ksId", "loginToken", optional "email", platform,
version) is the player switching to the account that owns the login: it is
answered with the new blob id only when the login is owned by "newBlobId"
and a provider login brings its proof; the switch is kept under "switches".

"User.saveFacebookDetails" (blob id, profile object or text, platform,
version) keeps the profile per blob and answers it in the typed form
("Value" {"S": text}).

Kept under "social_login": {"owners": {"<type>|<loginId>": blob id},
"switches": [...], "profiles": {blob id: profile}}.

Scripted action members read here:
  link_outcome   answer this "data" "status" (for instance 3) instead of the
                 computed one; the ownership table changes as for outcome 1
  blob_data      the owner's "blobData" for an outcome 2 (else from player.py)
  link_status    answer this top-level "status" (and "message" from
                 link_message) as a failure reply; nothing changes
"""

import json

from handlers import RpcError
from handlers import player

STATE_KEY = "social_login"
PROVIDERS = ("facebook", "apple", "google")
LOGIN_TYPES = PROVIDERS + ("email",)


def state(context):
    # Callers hold state_lock.
    return context.server.state.setdefault(STATE_KEY, {"owners": {}, "switches": [], "profiles": {}})


def as_text(value):
    if isinstance(value, str):
        return value
    if isinstance(value, bool) or not isinstance(value, (int, float)):
        raise RpcError(-32602, "Invalid params.")
    return str(value)


def object_param(value):
    if isinstance(value, dict):
        return value
    try:
        parsed = json.loads(value) if isinstance(value, str) else None
    except ValueError:
        parsed = None
    if not isinstance(parsed, dict):
        raise RpcError(-32602, "Invalid params.")
    return parsed


def login_params(params):
    if not isinstance(params, list) or len(params) < 4:
        raise RpcError(-32602, "Invalid params.")
    blob = as_text(params[0])
    login = object_param(params[1])
    login_type = login.get("loginType")
    login_id = login.get("loginId")
    if not blob or login_type not in LOGIN_TYPES or not isinstance(login_id, str) or not login_id:
        raise RpcError(-32602, "Invalid params.")
    return blob, login, login_type, login_id


def proven(login, login_type, blob, context):
    """Whether the login brings its proof (callers hold state_lock)."""
    if login_type in PROVIDERS:
        token = login.get("loginToken")
        return isinstance(token, str) and bool(token)
    web = context.server.state.get("web_accounts") or {}
    wanted = [login.get("loginId"), blob, login.get("ksId")]
    return wanted in web.get("proven", [])


def refused(message):
    return {"status": "401", "message": message}


def blob_data(blob, context):
    record = player.records(context).get(blob, {})

    def text(name):
        item = record.get(name)
        if isinstance(item, dict):
            for value in item.values():
                return str(value)
        return "0"

    return {"coins": text("coins"), "energy": text("energy"), "level": text("level"), "xp": text("xp"),
            "levelFactor": text("levelFactor")}


def update_social_login(params, context):
    blob, login, login_type, login_id = login_params(params)
    action = context.action or {}
    if "link_status" in action:
        return {"status": str(action["link_status"]), "message": str(action.get("link_message", ""))}
    key = login_type + "|" + login_id
    with context.server.state_lock:
        if not proven(login, login_type, blob, context):
            return refused("The login could not be verified.")
        owners = state(context)["owners"]
        owner = owners.get(key)
        if owner and owner != blob:
            other = action.get("blob_data") or blob_data(owner, context)
            return {"status": "200", "data": {"status": 2, "blobId": owner, "blobData": other}}
        owners[key] = blob
    outcome = action.get("link_outcome", 1)
    return {"status": "200", "data": {"status": outcome, "blobId": blob}}


def sync_blob_id(params, context):
    if not isinstance(params, list) or len(params) < 4:
        raise RpcError(-32602, "Invalid params.")
    current = as_text(params[0])
    move = object_param(params[1])
    login_type = move.get("loginType")
    login_id = move.get("loginId")
    new_blob = move.get("newBlobId")
    if not current or login_type not in LOGIN_TYPES or not isinstance(login_id, str) \
            or not isinstance(new_blob, str) or not new_blob:
        raise RpcError(-32602, "Invalid params.")
    with context.server.state_lock:
        if login_type in PROVIDERS and not proven(move, login_type, current, context):
            return refused("The login could not be verified.")
        social = state(context)
        if social["owners"].get(login_type + "|" + login_id) != new_blob:
            return refused("The login does not belong to that account.")
        social["switches"].append({"from": current, "to": new_blob, "loginType": login_type})
    return {"status": "200", "data": {"blobId": new_blob}}


def save_facebook_details(params, context):
    if not isinstance(params, list) or len(params) < 4:
        raise RpcError(-32602, "Invalid params.")
    blob = as_text(params[0])
    profile = object_param(params[1])
    if not blob:
        raise RpcError(-32602, "Invalid params.")
    kept = {name: str(profile.get(name, "")) for name in
            ("fbId", "firstName", "lastName", "userName", "gender", "email")}
    with context.server.state_lock:
        state(context)["profiles"][blob] = kept
    typed = {name: {"Value": {"S": value}} for name, value in kept.items() if name != "fbId"}
    typed["facebookId"] = {"Value": {"S": kept["fbId"]}}
    return {"status": "200", "data": typed}


HANDLERS = {
    "Game.updateSocialLogin": update_social_login,
    "Game.syncBlobId": sync_blob_id,
    "User.saveFacebookDetails": save_facebook_details,
}
