"""The product's power-up save, "User.savePowerupDataWithHashing".

params: blob id, the signed power-up data "data|time|md5(data|time|key)"
(the user-data request key of config/deployment.json, or the --settings
file), where data is JSON text such as {"powerUpOffset": {"p1": 2}}. A good
signature keeps the data, per blob id in arrival order, adds each count of
"powerUpOffset" to the player's "powerUps_" (player.py's record; a count
never goes below 0) and answers {"status": "200"}; a wrong one, data that is
not a JSON object, or offsets that are not whole numbers keep nothing, change
nothing and answer {"status": "failed"}. The game re-reads the record once
the save is confirmed and shows the server's counts, so the granted power-ups
must be on the record by then; a request key makes a resend add them once.
"""

import json

from handlers import bingo_saves
from handlers import jsonrpc
from handlers import player

STATE_KEY = "powerup_save"


def offsets_of(parsed):
    """The counts to add ({} when there are none), or None when they are not whole numbers."""
    offsets = parsed.get("powerUpOffset", {})
    if not isinstance(offsets, dict):
        return None
    if not all(bingo_saves.is_int(count) for count in offsets.values()):
        return None
    return offsets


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
    offsets = offsets_of(parsed)
    if offsets is None:
        return {"status": "failed", "message": "Invalid offsets."}
    with context.server.state_lock:
        context.server.state.setdefault(STATE_KEY, {}).setdefault(blob_id, []).append(parsed)
        record = player.records(context).setdefault(blob_id, {})
        held = bingo_saves.stored_collection(record, "powerUps")
        added = {}
        for name, count in offsets.items():
            before = player.number(str(held.get(name, 0)))
            before = before if bingo_saves.is_int(before) else 0
            added[name] = max(count, -before)
        bingo_saves.add_counts(record, "powerUps", {name: n for name, n in added.items() if n != 0})
    return {"status": "200"}


HANDLERS = {
    "User.savePowerupDataWithHashing": save_powerups,
}
