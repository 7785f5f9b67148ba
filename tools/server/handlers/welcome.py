"""The welcome bonus and the migration reward, each paid once per player.

"User.collectWelcomeBonusV1" (blob id, the asked amounts {"primary",
"secondary", "tertiary"} (the object or its text), store platform, game version) pays the
first row of the served "welcomeBonus" sheet into player.py's record: its
"primaryCurrency" to "coins" and "secondaryCurrency" to "energy", and the
power-ups of the "rewards" row named "WelcomeBonus" to "powerUps_" (the
server's amounts, not the asked ones), and marks the record
"welcomeBonusAwarded". It answers {"status": "200", "data":
{"status": "200", "credited": true|false, "coins", "energy"}}: a repeated
call succeeds without paying again ("credited" false).

"User.htmlMigration" (blob id, store platform, game version) pays the
"rewards" row named "MigrationReward" ("coins", "energy", "powerup") the
first time and answers {"status": "200", "reward": {"coins", "energy",
"powerUps_"}} (amounts as texts); a repeated call pays nothing and answers
{"status": "failed", "message": "already migrated"}.

"User.setWelcomeBonus" (blob id, {"coins", "energy", "powerups"} (the
object or its text), store platform, game version) is kept as it arrived and
answered {"status": "200"}; it pays nothing.

Every call is kept per blob id (kept as "welcome": {blob: [{"method",
"params", "credited"}]}); parameters of the wrong kind give -32602 "Invalid
params." and pay nothing.

Scripted action members read here (script them with match.kvcall):
  welcome_status  the "data" "status" text to answer; anything but "200"
                  pays nothing
  no_data         the welcome answer without "data" (pays nothing)
  reply_status    "failed": the migration answers that status and pays nothing
The generic actions apply: rpc_error pays nothing, drop pays and loses the
answer (the server counted the call), bad_hash pays and spoils the digest.
"""

import json

from handlers import RpcError
from handlers import bingo_saves
from handlers import player

STATE_KEY = "welcome"


def invalid():
    return RpcError(-32602, "Invalid params.")


def text_param(params, index):
    """A text parameter; the client writes numeric texts bare, so a number is its text."""
    value = params[index] if isinstance(params, list) and len(params) > index else None
    if bingo_saves.is_int(value) or isinstance(value, float):
        value = str(value)
    if not isinstance(value, str) or not value:
        raise invalid()
    return value


def object_param(value, members):
    """The object (sent as itself or as its JSON text), with at least the given members."""
    if isinstance(value, str):
        try:
            value = json.loads(value)
        except ValueError:
            raise invalid()
    if not isinstance(value, dict) or any(name not in value for name in members):
        raise invalid()
    return value


def number(value):
    parsed = player.number(value) if isinstance(value, str) else value
    return parsed if bingo_saves.is_int(parsed) else 0


def counts(value):
    if not isinstance(value, dict):
        return {}
    return {key: number(count) for key, count in value.items() if number(count) > 0}


def reward_row(name, context):
    for row in bingo_saves.served_sheet("rewards", context):
        if isinstance(row, dict) and row.get("name") == name:
            return row
    return {}


def kept(context, blob):
    # Callers hold state_lock.
    return context.server.state.setdefault(STATE_KEY, {}).setdefault(blob, [])


def paid(calls, method):
    return any(call["method"] == method and call["credited"] for call in calls)


def collect_welcome_bonus(params, context):
    blob = text_param(params, 0)
    object_param(params[1] if len(params) > 1 else None, ["primary", "secondary", "tertiary"])
    text_param(params, 2)
    text_param(params, 3)
    sheet = bingo_saves.served_sheet("welcomeBonus", context)
    row = sheet[0] if sheet and isinstance(sheet[0], dict) else {}
    coins, energy = number(row.get("primaryCurrency", 0)), number(row.get("secondaryCurrency", 0))
    status = str(context.action.get("welcome_status", "200"))
    answered = not context.action.get("no_data")
    with context.server.state_lock:
        calls = kept(context, blob)
        credit = status == "200" and answered and not paid(calls, "User.collectWelcomeBonusV1")
        if credit:
            record = player.records(context).setdefault(blob, {})
            bingo_saves.add_rewards(record, coins, energy, counts(reward_row("WelcomeBonus", context).get("powerup")))
            # Welcomed: a record read again does not offer the bonus a second time.
            record["welcomeBonusAwarded_"] = {"S": "true"}
        calls.append({"method": "User.collectWelcomeBonusV1", "params": params, "credited": credit})
    if not answered:
        return {"status": "200"}
    return {"status": "200", "data": {"status": status, "credited": credit,
                                      "coins": str(coins if credit else 0),
                                      "energy": str(energy if credit else 0)}}


def html_migration(params, context):
    blob = text_param(params, 0)
    text_param(params, 1)
    text_param(params, 2)
    row = reward_row("MigrationReward", context)
    coins, energy = number(row.get("coins", 0)), number(row.get("energy", 0))
    powerups = counts(row.get("powerup"))
    refused = context.action.get("reply_status") == "failed"
    with context.server.state_lock:
        calls = kept(context, blob)
        credit = not refused and not paid(calls, "User.htmlMigration")
        if credit:
            record = player.records(context).setdefault(blob, {})
            bingo_saves.add_rewards(record, coins, energy, powerups)
            # The player counts as migrated from now on, as the game server marks it.
            bingo_saves.set_number(record, "ismigrated", 1)
        calls.append({"method": "User.htmlMigration", "params": params, "credited": credit})
    if refused:
        return {"status": "failed", "message": "refused"}
    if not credit:
        return {"status": "failed", "message": "already migrated"}
    return {"status": "200", "reward": {"coins": str(coins), "energy": str(energy),
                                        "powerUps_": {key: str(count) for key, count in powerups.items()}}}


def set_welcome_bonus(params, context):
    blob = text_param(params, 0)
    object_param(params[1] if len(params) > 1 else None, ["coins", "energy", "powerups"])
    text_param(params, 2)
    text_param(params, 3)
    with context.server.state_lock:
        kept(context, blob).append({"method": "User.setWelcomeBonus", "params": params, "credited": False})
    return {"status": "200"}


HANDLERS = {
    "User.collectWelcomeBonusV1": collect_welcome_bonus,
    "User.htmlMigration": html_migration,
    "User.setWelcomeBonus": set_welcome_bonus,
}
