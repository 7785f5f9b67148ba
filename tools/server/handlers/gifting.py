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
    A collect may name the app requests it collects ("requestIds", a list of
    texts). Each named request is credited once per player: when any of them
    was collected before, nothing is credited and the final answer is
    {"status": "failed", "message": "Gift already collected.",
    "collectedRequestIds" (those of the named that were), "coins", "energy"}.
    The collected ids are kept per user as "gifting_requests".

The generic actions apply: rpc_error credits nothing, drop credits and loses
the answer, bad_hash credits and spoils the digest.
"""

import json
import os
import time

from handlers import RpcError
from handlers import bingo_saves
from handlers import player

STATE_KEY = "gifting"
REQUESTS_KEY = "gifting_requests"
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


def request_ids_param(collect):
    """The app requests a collect names; None for a collect that names none."""
    if "requestIds" not in collect:
        return None
    ids = collect["requestIds"]
    if not isinstance(ids, list) or not all(isinstance(item, str) and item for item in ids):
        raise invalid()
    return ids


def collect_gifts(params, context):
    user = text_param(params, 0)
    collect, sums, ids = collect_param(params[1] if len(params) > 1 else None)
    # The call's parameter list ends with null: the product's form has two before it.
    product_form = isinstance(params, list) and (len(params) < 3 or params[2] is None)
    if not product_form:
        if text_param(params, 2) not in PLATFORM_NAMES:
            raise invalid()
        text_param(params, 3)
    request_ids = request_ids_param(collect)
    answer = {"status": "200"}
    with context.server.state_lock:
        record = player.records(context).setdefault(user, {})
        if request_ids is not None:
            collected = context.server.state.setdefault(REQUESTS_KEY, {}).setdefault(user, [])
            again = [request_id for request_id in request_ids if request_id in collected]
            if again:
                return {"status": "failed", "message": "Gift already collected.", "collectedRequestIds": again,
                        "coins": player.as_text(bingo_saves.stored_number(record, "coins")),
                        "energy": player.as_text(bingo_saves.stored_number(record, "energy"))}
            collected.extend(request_id for request_id in request_ids if request_id not in collected)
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


# ---- The framework gifting calls ----------------------------------------------------------------
#
# "Gifting.getGiftData"     params: user, store platform, game version. Answers
#     {"status": "200", "data": {"giftCollected" (text), "isBotGiftCollectable",
#     "giftCoins", "botGiftCoins" (texts)}}: the player's collected count, whether
#     today's daily gift is still to be had, and the coins of a gift and of the
#     daily gift from fixtures/gifting.json.
# "Gifting.collectGift"     params: user, platform, version, the collect's JSON
#     text ({"id", "request_id", "data"}; empty for the daily gift), the amount,
#     "1"/"0" for the daily gift. Credits the request id once per player, at
#     the server's gift value whatever amount is named; a repeated or missing
#     id credits nothing and answers "status" "failure". With "1" the daily
#     gift is credited as by "Gifting.collectBotGift" ("botCollected").
# "Gifting.collectAllGift"  the same with a JSON array of {"request_id", "data"};
#     each new id is credited once, repeated ones are skipped.
# "Gifting.collectBotGift"  params: user, platform, version. Credits the daily
#     gift once per server day: {"status": "200", "data": {"giftCollected",
#     "botCollected", "coins"}}; again that day "botCollected" is false.
# Answers also carry "giftCollected" and the player's "coins". The state is
# kept per user as "framework_gifting": {user: {"collected": [ids], "count",
# "bot_day", "calls": [{"method", "credited"}]}}.
#
# Scripted action members: "gift_collected" and "bot_collectable" set what
# "Gifting.getGiftData" answers, "gift_coins" and "bot_gift_coins" the values
# credited and answered, "server_time" the clock that names the day.

FRAMEWORK_KEY = "framework_gifting"
FRAMEWORK_FIXTURE = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..",
                                                  "fixtures", "gifting.json"))


def framework_fixture():
    with open(FRAMEWORK_FIXTURE) as source:
        return json.load(source)


def coin_values(context):
    values = framework_fixture()
    gift = context.action.get("gift_coins", values.get("giftCoins", 0))
    bot = context.action.get("bot_gift_coins", values.get("botGiftCoins", 0))
    return int(gift), int(bot)


def common_params(params):
    user = text_param(params, 0)
    if text_param(params, 1) not in PLATFORM_NAMES:
        raise invalid()
    text_param(params, 2)
    return user


def framework_state(context, user):
    return context.server.state.setdefault(FRAMEWORK_KEY, {}).setdefault(
        user, {"collected": [], "count": 0, "bot_day": None, "calls": []})


def server_day(context):
    return int(context.action.get("server_time", int(time.time()))) // 86400


def json_param(params, index):
    """The collect: the JSON text the client wrote, or the structure the
    transport made of it; None for an empty text."""
    value = params[index] if isinstance(params, list) and len(params) > index else ""
    if isinstance(value, (dict, list)):
        return value
    if not isinstance(value, str):
        raise invalid()
    if value == "":
        return None
    try:
        return json.loads(value)
    except ValueError:
        raise invalid()


def credit_coins(context, user, coins):
    record = player.records(context).setdefault(user, {})
    if coins:
        bingo_saves.add_number(record, "coins", coins)
    return player.as_text(bingo_saves.stored_number(record, "coins"))


def credit_request(context, user, kept, request_id, gift_coins):
    """True when the id was new for the player and its gift was credited."""
    if not isinstance(request_id, str) or not request_id or request_id in kept["collected"]:
        return False
    kept["collected"].append(request_id)
    kept["count"] += 1
    credit_coins(context, user, gift_coins)
    return True


def credit_bot(context, user, kept, bot_coins):
    day = server_day(context)
    if kept["bot_day"] == day:
        return False
    kept["bot_day"] = day
    credit_coins(context, user, bot_coins)
    return True


def get_gift_data(params, context):
    user = common_params(params)
    gift_coins, bot_coins = coin_values(context)
    with context.server.state_lock:
        kept = framework_state(context, user)
        collected = context.action.get("gift_collected", kept["count"])
        bot_open = context.action.get("bot_collectable", kept["bot_day"] != server_day(context))
    return {"status": "200", "data": {"giftCollected": str(collected), "isBotGiftCollectable": bool(bot_open),
                                      "giftCoins": str(gift_coins), "botGiftCoins": str(bot_coins)}}


def is_bot_flag(params, index):
    value = params[index] if isinstance(params, list) and len(params) > index else None
    if bingo_saves.is_int(value):
        value = str(value)
    if value not in ("0", "1"):
        raise invalid()
    return value == "1"


def collect_gift(params, context):
    user = common_params(params)
    collect = json_param(params, 3)
    text_param(params, 4)
    bot = is_bot_flag(params, 5)
    if collect is not None and not isinstance(collect, dict):
        raise invalid()
    gift_coins, bot_coins = coin_values(context)
    with context.server.state_lock:
        kept = framework_state(context, user)
        credited = collect is not None and credit_request(context, user, kept, collect.get("request_id"), gift_coins)
        bot_credited = bot and credit_bot(context, user, kept, bot_coins)
        kept["calls"].append({"method": "Gifting.collectGift", "credited": credited, "bot": bot_credited})
        answer = {"status": "success" if credited or bot_credited else "failure",
                  "giftCollected": str(kept["count"]), "coins": credit_coins(context, user, 0)}
        if bot:
            answer["botCollected"] = bot_credited
    return answer


def collect_all_gift(params, context):
    user = common_params(params)
    collects = json_param(params, 3)
    text_param(params, 4)
    bot = is_bot_flag(params, 5)
    if collects is None:
        collects = []
    if not isinstance(collects, list) or not all(isinstance(item, dict) for item in collects):
        raise invalid()
    gift_coins, bot_coins = coin_values(context)
    with context.server.state_lock:
        kept = framework_state(context, user)
        credited = [item.get("request_id") for item in collects
                    if credit_request(context, user, kept, item.get("request_id"), gift_coins)]
        bot_credited = bot and credit_bot(context, user, kept, bot_coins)
        kept["calls"].append({"method": "Gifting.collectAllGift", "credited": credited, "bot": bot_credited})
        answer = {"status": "success", "giftCollected": str(kept["count"]), "coins": credit_coins(context, user, 0)}
        if bot:
            answer["botCollected"] = bot_credited
    return answer


def collect_bot_gift(params, context):
    user = common_params(params)
    _, bot_coins = coin_values(context)
    with context.server.state_lock:
        kept = framework_state(context, user)
        credited = credit_bot(context, user, kept, bot_coins)
        kept["calls"].append({"method": "Gifting.collectBotGift", "credited": credited})
        data = {"giftCollected": str(kept["count"]), "botCollected": credited,
                "coins": credit_coins(context, user, 0)}
    return {"status": "200" if credited else "failure", "data": data}


def holdings(state):
    """The gift requests each player collected and how many daily gifts
    (callers hold state_lock); the coins they brought are in player.py's record."""
    held = {}
    for user, kept in state.get(FRAMEWORK_KEY, {}).items():
        values = {"gifts." + request_id: 1 for request_id in kept["collected"]}
        daily = sum(1 for call in kept["calls"] if call.get("bot") or
                    (call["method"] == "Gifting.collectBotGift" and call.get("credited")))
        if daily:
            values["dailyGifts"] = daily
        held[user] = values
    # "Gifting.collectGifts" names its requests in the same space of ids.
    for user, collected in state.get(REQUESTS_KEY, {}).items():
        held.setdefault(user, {}).update({"gifts." + request_id: 1 for request_id in collected})
    return held


HANDLERS.update({
    "Gifting.getGiftData": get_gift_data,
    "Gifting.collectGift": collect_gift,
    "Gifting.collectAllGift": collect_all_gift,
    "Gifting.collectBotGift": collect_bot_gift,
})
