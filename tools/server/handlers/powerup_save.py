"""The product's power-up save, "User.savePowerupDataWithHashing".

params: blob id, the signed power-up data "data|time|md5(data|time|key)"
(the user-data request key of config/deployment.json, or the --settings
file), where data is JSON text such as {"powerUpOffset": {"p1": 2}}. A good
signature keeps the data, per blob id in arrival order, and answers
{"status": "200"}; a wrong one, or data that is not a JSON object, keeps
nothing and answers {"status": "failed"}. How the game server applies the
offsets to the player's counts is its own business: nothing here changes the
player's record.
"""

import json

from handlers import jsonrpc
from handlers import player

STATE_KEY = "powerup_save"


def save_powerups(params, context):
    blob_id = player.blob_param(params)
    key = jsonrpc.deployment_settings(context).get("userDataRequestKey", "")
    data = player.signed_blob(params[1], key) if len(params) >= 2 else None
    try:
        parsed = json.loads(data) if data is not None else None
    except ValueError:
        parsed = None
    if not isinstance(parsed, dict):
        return {"status": "failed", "message": "hash mismatch"}
    with context.server.state_lock:
        context.server.state.setdefault(STATE_KEY, {}).setdefault(blob_id, []).append(parsed)
    return {"status": "200"}


HANDLERS = {
    "User.savePowerupDataWithHashing": save_powerups,
}
