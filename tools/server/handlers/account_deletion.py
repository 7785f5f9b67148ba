"""The account's deletion: "User.clearData" (prefixed user id, platform,
version, digest). The digest is md5 of "<user id>|<platform>|<key>" with the
user-data request key (config/deployment.json "userDataRequestKey", or the
--settings file); a wrong one answers status "401". Only a blob id this
server issued (an account of game_config.py, under its prefix) is deleted,
and only once: its player.py record goes, and a second call, or one for an
unknown blob, answers "404". The digest carries no time or nonce, so a
captured call could be sent again; the once-only rule is what stops that.

Kept under "account_deletion": {"deleted": [blob ids]}.
"""

import hashlib

from handlers import game_config
from handlers import jsonrpc
from handlers import player

STATE_KEY = "account_deletion"


def clear_data(params, context):
    user, platform, _, digest = game_config.text_params(params, 4)
    key = jsonrpc.deployment_settings(context).get("userDataRequestKey", "")
    wanted = hashlib.md5((user + "|" + platform + "|" + key).encode("utf-8")).hexdigest()
    if not key or digest != wanted:
        return {"status": "401", "message": "Bad request digest."}
    with context.server.state_lock:
        issued = {game_config.blob_id(account["ks_id"], context)
                  for account in game_config.state(context)["accounts"]}
        deleted = context.server.state.setdefault(STATE_KEY, {"deleted": []})["deleted"]
        if user not in issued or user in deleted:
            return {"status": "404", "message": "No such account."}
        deleted.append(user)
        player.records(context).pop(user, None)
    return {"status": "200"}


HANDLERS = {"User.clearData": clear_data}
