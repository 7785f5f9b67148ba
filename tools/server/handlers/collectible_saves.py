"""The bonus game's saves: a collectible set's reward, the placed collectibles
and the room's shadow card.

"User.saveCollectibleSet" (blob id, the JSON text signed as
"json|time|md5(json|time|key)" with the user-data request key, the closing
null) takes an object of exactly coinsOffset and energyOffset (decimal
texts), PowerupsOffset (power-up id -> count, a number or a decimal text) and
CollectiblesOffset (the set's collectible ids), each once. It adds the
coins, energy and power-ups to player.py's record, takes one souvenir of each
collectible (never below 0) and forgets their placed states, and answers
{"status": "200", "coins", "energy" (the new balances as texts), "powerUps_"
(every power-up count as texts)}.

"User.updateCollectibles" (blob id, signed {"CollectiblesOffset": {id: state}})
stores the states in the record's "collectibles"; answer {"status": "200"}.
Its kept entry also holds the signed JSON text exactly as it arrived
("text").

"Game.setShadowCardDetails" (blob id, shadow-card id, the card's new value
"0", the closing null; not signed; the client writes numeric texts bare, so
the id and the value may come as numbers) clears the card in the record's
"shadowCardDetails" (an empty id changes nothing there); answer
{"status": "200"}. Its kept body is {"shadowCardId", "value"}.

A wrong digest gives -32602 "Invalid digest.", any other fault -32602
"Invalid params."; neither changes the record. Every accepted call is kept as
{"method", "body"} per blob id in arrival order (kept as
"collectible_saves"). Failures and delays come from the generic actions: a
rule {"match": {"kvcall": method}, "action": {"rpc_error": {...}},
"times": n} fails the next n calls, and a failed call is not kept.
"""

import json

from handlers import bingo_saves
from handlers import player

STATE_KEY = "collectible_saves"
SET_MEMBERS = ["coinsOffset", "energyOffset", "PowerupsOffset", "CollectiblesOffset"]


def decimal(value):
    number = player.number(value) if isinstance(value, str) else None
    if not bingo_saves.is_int(number):
        raise bingo_saves.invalid()
    return number


def counts(value):
    if not isinstance(value, dict):
        raise bingo_saves.invalid()
    result = {}
    for key, count in value.items():
        result[key] = count if bingo_saves.is_int(count) else decimal(count)
    return result


def keep(context, blob_id, method, body, **extra):
    context.server.state.setdefault(STATE_KEY, {}).setdefault(blob_id, []).append(
        dict(method=method, body=body, **extra))


def store_collection(record, name, value):
    record[name + "_"] = {"S": json.dumps(value, separators=(",", ":"))}


def save_collectible_set(params, context):
    blob_id, text, pairs = bingo_saves.signed_body(params, context)
    if sorted(name for name, _ in pairs) != sorted(SET_MEMBERS):
        raise bingo_saves.invalid()
    body = {name: bingo_saves.plain(value) for name, value in pairs}
    coins = decimal(body["coinsOffset"])
    energy = decimal(body["energyOffset"])
    powerups = counts(body["PowerupsOffset"])
    collectibles = body["CollectiblesOffset"]
    if not bingo_saves.of_kind(collectibles, bingo_saves.TEXTS):
        raise bingo_saves.invalid()
    with context.server.state_lock:
        record = player.records(context).setdefault(blob_id, {})
        bingo_saves.add_rewards(record, coins, energy, powerups)
        souvenirs = bingo_saves.stored_collection(record, "souvenirs")
        states = bingo_saves.stored_collection(record, "collectibles")
        for collectible in collectibles:
            left = player.number(str(souvenirs.get(collectible, 0)))
            souvenirs[collectible] = str(max(0, (left if bingo_saves.is_int(left) else 0) - 1))
            states.pop(collectible, None)
        store_collection(record, "souvenirs", souvenirs)
        store_collection(record, "collectibles", states)
        keep(context, blob_id, "User.saveCollectibleSet", json.loads(text))
        balances = {
            "coins": player.as_text(bingo_saves.stored_number(record, "coins")),
            "energy": player.as_text(bingo_saves.stored_number(record, "energy")),
            "powerUps_": {key: str(count) for key, count in
                          bingo_saves.stored_collection(record, "powerUps").items()},
        }
    return dict(status="200", **balances)


def update_collectibles(params, context):
    blob_id, text, pairs = bingo_saves.signed_body(params, context)
    if [name for name, _ in pairs] != ["CollectiblesOffset"]:
        raise bingo_saves.invalid()
    states = counts(bingo_saves.plain(pairs[0][1]))
    with context.server.state_lock:
        record = player.records(context).setdefault(blob_id, {})
        stored = bingo_saves.stored_collection(record, "collectibles")
        stored.update({key: str(state) for key, state in states.items()})
        store_collection(record, "collectibles", stored)
        keep(context, blob_id, "User.updateCollectibles", json.loads(text), text=text)
    return {"status": "200"}


def id_text(value):
    """A parameter the client may have sent bare: it writes numeric texts as numbers."""
    if isinstance(value, str):
        return value
    if bingo_saves.is_int(value):
        return str(value)
    raise bingo_saves.invalid()


def set_shadow_card_details(params, context):
    blob_id = player.blob_param(params)
    if not isinstance(params, list) or len(params) not in (3, 4) or not blob_id \
            or (len(params) == 4 and params[3] is not None):
        raise bingo_saves.invalid()
    shadow_id, value = id_text(params[1]), id_text(params[2])
    with context.server.state_lock:
        record = player.records(context).setdefault(blob_id, {})
        if shadow_id:
            cards = bingo_saves.stored_collection(record, "shadowCardDetails")
            cards[shadow_id] = value
            store_collection(record, "shadowCardDetails", cards)
        keep(context, blob_id, "Game.setShadowCardDetails", {"shadowCardId": shadow_id, "value": value})
    return {"status": "200"}


HANDLERS = {
    "User.saveCollectibleSet": save_collectible_set,
    "User.updateCollectibles": update_collectibles,
    "Game.setShadowCardDetails": set_shadow_card_details,
}
