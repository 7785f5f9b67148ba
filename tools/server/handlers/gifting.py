"""Collecting gifts friends sent.

"Gifting.collectGifts"  params: user (blob id), the collect (the object or its
    JSON text) with "coins", "energy", "powerup" and "giftBox" (whole numbers
    or their texts, none below 0) and "collectibles" / "randomCollectible"
    (the same list: {"value", "user"} objects for collectibles, texts for
    random collectibles), store platform, game version. Credits the sums the
    call names to player.py's record of the user: "coins" and "energy" are
    added, "powerup" goes to the power-up "powerItem1", each listed
    collectible adds one souvenir; gift boxes are kept only. Answers
    {"status": "200", "coins", "energy" (the new balances as texts),
    "powerUps_" and "userOffset": {"powerUpsOffset"} (power-ups credited),
    "collectibles_" (the JSON text of the souvenirs, when any were listed)}.
    Every call is kept per user as "gifting": {user: [{"collect", "credited"}]}.
    The product's own gift center calls it with the first two parameters
    only; that form also answers "giftSendList_" (the JSON text of the
    record's gift send list) and, when the rule's action scripts it,
    "rewardsAwarded" as given.
    Parameters of the wrong kind give -32602 "Invalid params." and credit nothing.

The generic actions apply: rpc_error credits nothing, drop credits and loses
the answer, bad_hash credits and spoils the digest.
"""

import json

from handlers import RpcError
from handlers import bingo_saves
from handlers import player

STATE_KEY = "gifting"
PLATFORM_NAMES = ("iOS", "android", "amazon")
AMOUNTS = ("coins", "energy", "powerup", "giftBox")


def invalid():
    return RpcError(-32602, "Invalid params.")


def text_param(params, index):
    value = params[index] if isinstance(params, list) and len(params) > index else None
    if bingo_saves.is_int(value):
        value = str(value)
    if not isinstance(value, str) or not value:
        raise invalid()
    return value


def amount(value):
    if isinstance(value, str):
        value = player.number(value)
    if not bingo_saves.is_int(value) or value < 0:
        raise invalid()
    return value


def collect_param(value):
    if isinstance(value, str):
        try:
            value = json.loads(value)
        except ValueError:
            raise invalid()
    if not isinstance(value, dict):
        raise invalid()
    sums = {name: amount(value.get(name, 0)) for name in AMOUNTS}
    items = value.get("collectibles", [])
    if not isinstance(items, list):
        raise invalid()
    ids = []
    for item in items:
        if isinstance(item, dict) and isinstance(item.get("value"), str):
            ids.append(item["value"])
        elif isinstance(item, str):
            ids.append(item)
        else:
            raise invalid()
    return value, sums, ids


def collect_gifts(params, context):
    user = text_param(params, 0)
    collect, sums, ids = collect_param(params[1] if len(params) > 1 else None)
    # The call's parameter list ends with null: the product's form has two before it.
    product_form = isinstance(params, list) and (len(params) < 3 or params[2] is None)
    if not product_form:
        if text_param(params, 2) not in PLATFORM_NAMES:
            raise invalid()
        text_param(params, 3)
    answer = {"status": "200"}
    with context.server.state_lock:
        record = player.records(context).setdefault(user, {})
        bingo_saves.add_number(record, "coins", sums["coins"])
        bingo_saves.add_number(record, "energy", sums["energy"])
        if sums["powerup"]:
            offsets = {"powerItem1": sums["powerup"]}
            bingo_saves.add_counts(record, "powerUps", offsets)
            answer["powerUps_"] = {key: str(count) for key, count in
                                   bingo_saves.stored_collection(record, "powerUps").items()}
            answer["userOffset"] = {"powerUpsOffset": {key: str(count) for key, count in offsets.items()}}
        if ids:
            souvenirs = bingo_saves.stored_collection(record, "souvenirs")
            for collectible in ids:
                before = player.number(str(souvenirs.get(collectible, 0)))
                souvenirs[collectible] = str((before if bingo_saves.is_int(before) else 0) + 1)
            record["souvenirs_"] = {"S": json.dumps(souvenirs, separators=(",", ":"))}
            answer["collectibles_"] = json.dumps({key: souvenirs[key] for key in ids}, separators=(",", ":"))
        answer["coins"] = player.as_text(bingo_saves.stored_number(record, "coins"))
        answer["energy"] = player.as_text(bingo_saves.stored_number(record, "energy"))
        if product_form:
            answer["giftSendList_"] = json.dumps(bingo_saves.stored_collection(record, "giftSendList"),
                                                 separators=(",", ":"))
            if "rewardsAwarded" in context.action:
                answer["rewardsAwarded"] = context.action["rewardsAwarded"]
        credited = dict(sums, collectibles=ids)
        context.server.state.setdefault(STATE_KEY, {}).setdefault(user, []).append(
            {"collect": collect, "credited": credited})
    return answer


HANDLERS = {
    "Gifting.collectGifts": collect_gifts,
}
