"""The bingo room's saves: a card selection, a round's rewards, a spin of the wheel.

Each call's params are: the blob id, the save's JSON text signed as
"json|time|md5(json|time|key)" with the user-data request key
(config/deployment.json "userDataRequestKey", or the --settings file), and
the client's closing null. The JSON must be an object with exactly the
members of its record, in the record's order and of the record's kinds; a
wrong digest gives -32602 "Invalid digest.", any other fault -32602 "Invalid
params.", and neither changes the record.

"User.saveStatsInfo" (cardCount, roomId, cardCostToDeductInTutorial,
enabled = "false") takes the card purchase's energy from the player's
record kept by player.py: the tutorial's cost when above 0, otherwise the
cards times the room's "cardCost" in the served "machineInfo" sheet (0 for a
room the sheet lacks). Answer {"status": "200"}. A cost above the record's
energy is refused and changes nothing, so the refresh after a purchase never
brings a balance below 0: with -32602 "Not enough energy.", or, for a call
with a request key, with the final answer {"status": "failed", "message":
"Not enough energy."}.

"User.saveBingoRewardsV1" (coinsOffset, energyOffset, XpOffset,
CollectiblesOffset, PowerupsOffset, cardCount, bingoWins, roomId, level,
levelXPOffset, currentXP, levelFactor, levelBonus, levelBonusPowerups) adds
the coins (with the level bonus), energy, XP, bingo wins, power-ups and one
souvenir per collectible to the record and stores the level values. With
levelBonusPowerups above 0 the level-up power-ups are that many of the first
"powerups" row; they are added too and answered as "levelupPowerupOffset"
(an empty object otherwise). Answer {"status": "200", "levelupPowerupOffset"}.

"User.saveSpinWheelRewards" (coinsOffset; paidCoinsOffset, equal to its
magnitude, exactly when coinsOffset is below 0; energyOffset; xpOffset;
powerupsOffset; levelXPOffset, currentXP and levelFactor exactly when
xpOffset is above 0; then, optionally, level, levelBonus and
levelBonusPowerups) adds the same way, takes the lost coins from the paid
coins first (never below 0), and answers {"status": "200", "coinsOffset",
"initialPaidCoins" (the paid coins before), "energyOffset", "xpOffset",
"PowerupsOffset", "randomPowerupOffset" (the level-up power-ups)}.

Every accepted save is kept as {"method", "body"} per blob id, in arrival
order (kept as "bingo_saves"). Failures and delays come from the generic
actions (rpc_error, drop, delay_ms, bad_hash). Scripted action member read
here: levelup_powerups, an object (power-up id -> count) given and answered
as the level-up power-ups instead.
"""

import json

import ledger
from handlers import RpcError
from handlers import game_config
from handlers import jsonrpc
from handlers import player

STATE_KEY = "bingo_saves"

INT = "integer"
TEXT = "text"
NUMBER = "number"
TEXTS = "texts"
COUNTS = "counts"

STATS_MEMBERS = [("cardCount", INT), ("roomId", TEXT), ("cardCostToDeductInTutorial", INT),
                 ("enabled", TEXT)]

REWARD_MEMBERS = [("coinsOffset", INT), ("energyOffset", INT), ("XpOffset", INT),
                  ("CollectiblesOffset", TEXTS), ("PowerupsOffset", COUNTS), ("cardCount", INT),
                  ("bingoWins", INT), ("roomId", TEXT), ("level", INT), ("levelXPOffset", INT),
                  ("currentXP", INT), ("levelFactor", NUMBER), ("levelBonus", INT),
                  ("levelBonusPowerups", INT)]

SPIN_KINDS = {"coinsOffset": INT, "paidCoinsOffset": INT, "energyOffset": INT, "xpOffset": INT,
              "powerupsOffset": COUNTS, "levelXPOffset": INT, "currentXP": INT, "levelFactor": NUMBER,
              "level": INT, "levelBonus": INT, "levelBonusPowerups": INT}


class Pairs(list):
    """An object's members as (name, value) pairs, in the order they were written."""


def invalid():
    return RpcError(-32602, "Invalid params.")


def is_int(value):
    return isinstance(value, int) and not isinstance(value, bool)


def of_kind(value, kind):
    if kind == INT:
        return is_int(value)
    if kind == TEXT:
        return isinstance(value, str)
    if kind == NUMBER:
        return is_int(value) or isinstance(value, float)
    if kind == TEXTS:
        return isinstance(value, list) and all(isinstance(item, str) for item in value)
    if kind == COUNTS:
        return isinstance(value, dict) and all(is_int(count) for count in value.values())
    return False


def signed_body(params, context):
    """The save's members as (name, value) pairs in their order; RpcError when refused."""
    if not isinstance(params, list) or len(params) < 2 or (len(params) > 2 and params[2] is not None) \
            or len(params) > 3:
        raise invalid()
    blob_id = player.blob_param(params)
    if not blob_id:
        raise invalid()
    key = jsonrpc.deployment_settings(context).get("userDataRequestKey", "")
    text = player.signed_blob(params[1], key)
    if text is None:
        raise RpcError(-32602, "Invalid digest.")
    try:
        pairs = json.loads(text, object_pairs_hook=Pairs)
    except ValueError:
        raise invalid()
    if not isinstance(pairs, Pairs):
        raise invalid()
    return blob_id, text, pairs


def check_members(pairs, members):
    if [name for name, _ in pairs] != [name for name, _ in members]:
        raise invalid()
    for (name, value), (_, kind) in zip(pairs, members):
        if not of_kind(plain(value), kind):
            raise invalid()
    return {name: plain(value) for name, value in pairs}


def plain(value):
    """A value parsed with pairs turned back into what json.loads gives."""
    if isinstance(value, Pairs):
        return {name: plain(inner) for name, inner in value}
    if isinstance(value, list):
        return [plain(item) for item in value]
    return value


def served_sheet(name, context):
    sheet = game_config.fixture("game_data.json", context).get("content", {}).get(name)
    return sheet if isinstance(sheet, list) else []


def room_card_cost(room_id, context):
    for row in served_sheet("machineInfo", context):
        if isinstance(row, dict) and row.get("machineID") == room_id:
            cost = player.number(str(row.get("cardCost", "0")))
            return cost if is_int(cost) else 0
    return 0


def levelup_powerups(count, context):
    scripted = context.action.get("levelup_powerups")
    if isinstance(scripted, dict):
        return scripted
    if count <= 0:
        return {}
    for row in served_sheet("powerups", context):
        if isinstance(row, dict) and isinstance(row.get("id"), str):
            return {row["id"]: count}
    return {}


# ---- The stored record (callers hold state_lock) -------------------------------------------------


def stored_number(record, name):
    value = player.number(record.get(name, {}).get("N", "0"))
    return value if value is not None else 0


def add_number(record, name, delta):
    record[name] = {"N": player.as_text(stored_number(record, name) + delta)}


def set_number(record, name, value):
    record[name] = {"N": player.as_text(value)}


def stored_collection(record, name):
    text = record.get(name + "_", {}).get("S")
    try:
        value = json.loads(text) if isinstance(text, str) else None
    except ValueError:
        value = None
    return value if isinstance(value, dict) else {}


def add_counts(record, name, counts, as_text=False):
    if not counts:
        return
    stored = stored_collection(record, name)
    for key, count in counts.items():
        before = player.number(str(stored.get(key, 0)))
        total = (before if is_int(before) else 0) + count
        stored[key] = str(total) if as_text else total
    record[name + "_"] = {"S": json.dumps(stored, separators=(",", ":"))}


def add_rewards(record, coins, energy, powerups):
    """Credits coins, energy and power-up counts to the record."""
    add_number(record, "coins", coins)
    add_number(record, "energy", energy)
    add_counts(record, "powerUps", powerups)


def keep(context, blob_id, method, text):
    context.server.state.setdefault(STATE_KEY, {}).setdefault(blob_id, []).append(
        {"method": method, "body": json.loads(text)})


# ---- The calls ----------------------------------------------------------------------------------


def save_stats_info(params, context):
    blob_id, text, pairs = signed_body(params, context)
    body = check_members(pairs, STATS_MEMBERS)
    if body["enabled"] != "false" or body["cardCount"] < 0 or body["cardCostToDeductInTutorial"] < 0:
        raise invalid()
    tutorial_cost = body["cardCostToDeductInTutorial"]
    cost = tutorial_cost if tutorial_cost > 0 else body["cardCount"] * room_card_cost(body["roomId"], context)
    with context.server.state_lock:
        record = player.records(context).setdefault(blob_id, {})
        if cost > 0 and cost > stored_number(record, "energy"):
            if ledger.request_key(context.query) is None:
                raise RpcError(-32602, "Not enough energy.")
            # A keyed save is the outbox's: an error object would have it
            # sent again, so the refusal is a final answer.
            return {"status": "failed", "message": "Not enough energy."}
        add_number(record, "energy", -cost)
        keep(context, blob_id, "User.saveStatsInfo", text)
    return {"status": "200"}


def save_bingo_rewards(params, context):
    blob_id, text, pairs = signed_body(params, context)
    body = check_members(pairs, REWARD_MEMBERS)
    bonus_powerups = levelup_powerups(body["levelBonusPowerups"], context)
    with context.server.state_lock:
        record = player.records(context).setdefault(blob_id, {})
        add_number(record, "coins", body["coinsOffset"] + body["levelBonus"])
        add_number(record, "energy", body["energyOffset"])
        add_number(record, "xp", body["XpOffset"])
        add_number(record, "bingoWins", body["bingoWins"])
        set_number(record, "level", body["level"])
        set_number(record, "levelXPOffset", body["levelXPOffset"])
        set_number(record, "levelFactor", body["levelFactor"])
        add_counts(record, "powerUps", body["PowerupsOffset"])
        add_counts(record, "powerUps", bonus_powerups)
        souvenirs = {}
        for collectible in body["CollectiblesOffset"]:
            souvenirs[collectible] = souvenirs.get(collectible, 0) + 1
        add_counts(record, "souvenirs", souvenirs, as_text=True)
        keep(context, blob_id, "User.saveBingoRewardsV1", text)
    return {"status": "200", "levelupPowerupOffset": bonus_powerups}


def spin_members(pairs):
    names = [name for name, _ in pairs]
    values = dict((name, plain(value)) for name, value in pairs)
    coins = values.get("coinsOffset")
    xp = values.get("xpOffset")
    if not is_int(coins) or not is_int(xp):
        raise invalid()
    wanted = ["coinsOffset"] + (["paidCoinsOffset"] if coins < 0 else []) + \
        ["energyOffset", "xpOffset", "powerupsOffset"] + \
        (["levelXPOffset", "currentXP", "levelFactor"] if xp > 0 else [])
    if xp > 0 and "level" in names:
        wanted += ["level", "levelBonus", "levelBonusPowerups"]
    if names != wanted:
        raise invalid()
    for name in names:
        if not of_kind(values[name], SPIN_KINDS[name]):
            raise invalid()
    if coins < 0 and values["paidCoinsOffset"] != -coins:
        raise invalid()
    return values


def save_spin_wheel_rewards(params, context):
    blob_id, text, pairs = signed_body(params, context)
    body = spin_members(pairs)
    bonus_powerups = levelup_powerups(body.get("levelBonusPowerups", 0), context)
    with context.server.state_lock:
        record = player.records(context).setdefault(blob_id, {})
        initial_paid = stored_number(record, "paidCoins")
        add_number(record, "coins", body["coinsOffset"] + body.get("levelBonus", 0))
        if "paidCoinsOffset" in body:
            set_number(record, "paidCoins", max(0, initial_paid - body["paidCoinsOffset"]))
        add_number(record, "energy", body["energyOffset"])
        add_number(record, "xp", body["xpOffset"])
        for name in ("level", "levelXPOffset", "levelFactor"):
            if name in body:
                set_number(record, name, body[name])
        add_counts(record, "powerUps", body["powerupsOffset"])
        add_counts(record, "powerUps", bonus_powerups)
        keep(context, blob_id, "User.saveSpinWheelRewards", text)
    return {"status": "200", "coinsOffset": body["coinsOffset"], "initialPaidCoins": initial_paid,
            "energyOffset": body["energyOffset"], "xpOffset": body["xpOffset"],
            "PowerupsOffset": body["powerupsOffset"], "randomPowerupOffset": bonus_powerups}


HANDLERS = {
    "User.saveStatsInfo": save_stats_info,
    "User.saveBingoRewardsV1": save_bingo_rewards,
    "User.saveSpinWheelRewards": save_spin_wheel_rewards,
}
