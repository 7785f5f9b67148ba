"""The game's configuration calls: the initial configuration, the game data,
the machine configuration, the time-event data, the CCPA status, the
stand-alone account-id request (the social-login link is social_login.py's).

Answers come from the JSON files in tools/server/fixtures/; "{base}" in them
becomes this server's own address ("https://<Host>"), so that the service
addresses of the initial configuration point back here (its platform-service
address answers "/token"). The replies get the game server's format and digest
from jsonrpc.py like every other method.

Accounts: the server keeps, until a reset, the accounts it made. The initial
configuration names the player by the KS id it was given (parameters 3 and 5)
or, when that is empty, finds or makes an account from the user-details text
(parameter 4: "facebookId", "guestId", "vendorId", "advId", looked up in that
order); "User.getGameId" does the same from its four ids. Blob ids are the
account id with the prefix "Lorvane_" (the --settings member "userIdPrefix"
changes it).

Scripted action members read here:
  config_case    a name, or a list of names, changing the initial configuration:
                 "maintenance", "ban", "force_update" (without a picture),
                 "force_update_image", "empty_config" ("config" is {}),
                 "no_config" ("gameConfig" without "config"), "deleted_user",
                 "no_game_id" (no "gameIdObject"), "empty_ks_id" ("ks_id" "");
                 "empty_game_data" gives "GameData.getGameData" an empty "content"
  answer_merge   an object merged member by member (objects recursively) into
                 the answer of the initial configuration or the game data
  server_time    the "serverTime" to send (otherwise the clock's seconds)
Bad digests and broken JSON come from the generic members "bad_hash",
"drop_hash" and "malformed" (README.md).
"""

import copy
import json
import os
import time

from handlers import RpcError

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURES = os.path.normpath(os.path.join(HERE, "..", "fixtures"))
STATE_KEY = "game_config"
ID_LOOKUP_ORDER = ("facebookId", "guestId", "vendorId", "advId")


def fixture(name, context):
    """The fixture file with "{base}" replaced by this server's address."""
    with open(os.path.join(FIXTURES, name), encoding="utf-8") as handle:
        text = handle.read()
    host = context.headers.get("Host") or "127.0.0.1:%d" % context.server.server_address[1]
    # The address goes inside JSON strings: keep it plain.
    base = "https://" + "".join(c for c in host if c.isalnum() or c in ".:-[]")
    return json.loads(text.replace("{base}", base))


def merge(target, extra):
    for key, value in extra.items():
        if isinstance(value, dict) and isinstance(target.get(key), dict):
            merge(target[key], value)
        else:
            target[key] = copy.deepcopy(value)


def cases(context):
    named = context.action.get("config_case", [])
    return set([named] if isinstance(named, str) else named)


def as_text(value):
    """The client sends numeric texts as numbers ("1000001", "12"): their text."""
    if isinstance(value, str):
        return value
    if isinstance(value, bool) or not isinstance(value, (int, float)):
        raise RpcError(-32602, "Invalid params.")
    return str(value)


def text_params(params, count):
    """The first count parameters, each as text; an RpcError otherwise."""
    if not isinstance(params, list) or len(params) < count:
        raise RpcError(-32602, "Invalid params.")
    return [as_text(value) for value in params[:count]]


def state(context):
    # Callers hold state_lock.
    return context.server.state.setdefault(STATE_KEY, {"accounts": [], "sessions": 0, "ccpa": {}})


def blob_id(ks_id, context):
    settings = context.server.settings or {}
    return settings.get("userIdPrefix", "Lorvane_") + ks_id


def account_for(ks_id, ids, context):
    """The account of the KS id, or the one the ids name, or a new one."""
    with context.server.state_lock:
        accounts = state(context)["accounts"]
        if ks_id:
            for account in accounts:
                if account["ks_id"] == ks_id:
                    return account
            account = {"ks_id": ks_id}
            accounts.append(account)
            return account
        for member in ID_LOOKUP_ORDER:
            wanted = ids.get(member)
            if not isinstance(wanted, str) or not wanted:
                continue
            for account in accounts:
                if account.get(member) == wanted:
                    return account
        account = {"ks_id": str(1000001 + len(accounts))}
        account.update({m: ids[m] for m in ID_LOOKUP_ORDER if isinstance(ids.get(m), str) and ids[m]})
        accounts.append(account)
        return account


def object_param(value):
    """A parameter holding a JSON object, sent as the object or as its text."""
    if isinstance(value, dict):
        return value
    if value == "":
        return {}
    try:
        parsed = json.loads(value) if isinstance(value, str) else None
    except ValueError:
        parsed = None
    if not isinstance(parsed, dict):
        raise RpcError(-32602, "Invalid params.")
    return parsed


def get_init_config(params, context):
    """params: game version, store platform, KS id, user details (object or its text), KS id."""
    if not isinstance(params, list) or len(params) < 5:
        raise RpcError(-32602, "Invalid params.")
    version, platform, ks_id = text_params(params, 3)
    as_text(params[4])
    if not version or not platform:
        raise RpcError(-32602, "Invalid params.")
    ids = object_param(params[3])
    if not ks_id and not ids:
        raise RpcError(-32602, "Invalid params.")
    account = account_for(ks_id, ids, context)
    with context.server.state_lock:
        state(context)["sessions"] += 1
        session = "local-session-%d" % state(context)["sessions"]

    answer = fixture("init_config.json", context)
    answer["sessionId"] = session
    answer["serverTime"] = int(context.action.get("server_time", time.time()))
    named = cases(context)
    answer["gameIdObject"] = {"data": {"ks_id": "" if "empty_ks_id" in named else account["ks_id"],
                                       "blob_id": blob_id(account["ks_id"], context)}}
    game_config = answer["gameConfig"]
    config = game_config["config"]
    if "maintenance" in named:
        config["isMaintenance"] = True
    if "ban" in named:
        config["userBanned"] = True
    if "force_update" in named or "force_update_image" in named:
        game_config["forceUpdate"] = True
    if "force_update_image" in named:
        config["forceUpdateImage"] = answer["cdnURL"] + "force_update.png"
    if "empty_config" in named:
        game_config["config"] = {}
    if "no_config" in named:
        del game_config["config"]
    if "deleted_user" in named:
        answer["isDeletedUser"] = True
    if "no_game_id" in named:
        del answer["gameIdObject"]
    if isinstance(context.action.get("answer_merge"), dict):
        merge(answer, context.action["answer_merge"])
    return answer


def get_game_id(params, context):
    """params: guest id, Facebook id, vendor id, advertising id, empty text."""
    guest, facebook, vendor, advertising = text_params(params, 4)
    ids = {"guestId": guest, "facebookId": facebook, "vendorId": vendor, "advId": advertising}
    if not any(ids.values()):
        raise RpcError(-32602, "Invalid params.")
    account = account_for("", ids, context)
    return {"status": "200", "data": {"id": account["ks_id"]}}


def add_lobby_sheets(answer, context):
    """The lobby widgets' sheets (lobby_sheets.json), kept apart from the
    other sheets; a sheet of the same name in game_data.json wins."""
    content = answer.setdefault("content", {})
    for name, rows in fixture("lobby_sheets.json", context).items():
        content.setdefault(name, rows)


def get_game_data(params, context):
    """params: blob id, store platform, game version."""
    user, _, _ = text_params(params, 3)
    if not user:
        raise RpcError(-32602, "Invalid params.")
    answer = fixture("game_data.json", context)
    add_lobby_sheets(answer, context)
    if "empty_game_data" in cases(context):
        answer["content"] = {}
    if isinstance(context.action.get("answer_merge"), dict):
        merge(answer, context.action["answer_merge"])
    return answer


def get_all_machine_config(params, context):
    """params: blob id, OS, game version, screen size, store platform."""
    user = text_params(params, 5)[0]
    if not user:
        raise RpcError(-32602, "Invalid params.")
    return fixture("machine_config.json", context)


def get_events(params, context):
    """params: "gamedata", blob id, platform, version name."""
    kind, user, _, _ = text_params(params, 4)
    if kind != "gamedata" or not user:
        raise RpcError(-32602, "Invalid params.")
    return fixture("time_events.json", context)


def set_ccpa(params, context):
    """params: blob id, store platform, game version. Records the opt-out."""
    user, platform, version = text_params(params, 3)
    if not user:
        raise RpcError(-32602, "Invalid params.")
    with context.server.state_lock:
        state(context)["ccpa"][user] = {"platform": platform, "version": version}
    return {"status": "200", "ccpaOptOut": True}


HANDLERS = {
    "Game.getInitConfig": get_init_config,
    "User.getGameId": get_game_id,
    "GameData.getGameData": get_game_data,
    "machineConfig.getAllMachineConfig": get_all_machine_config,
    "TimeEventData.getEvents": get_events,
    "Privacy.setCCPA": set_ccpa,
}
