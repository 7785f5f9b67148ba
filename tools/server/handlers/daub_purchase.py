"""The custom dauber purchase, "InGamePurchase.updateDaub".

params: the prefixed user id (the blob id), the dauber item id, the platform,
the game version, and the client's closing null. The call travels as a
hashed call (its reply carries the "hashKey" like every reply). The price is
the item's "value" in the served "customDaubs" sheet (game_data.json), or
the scripted daub_price. With enough coins the price is taken from the
record's "coins", from its "paidCoins" first (never below 0), the item is
added to the record's "daubSymbols" (kept once, in purchase order) and the
answer is {"status": "200", "paidCoins": the part paid with paid coins,
"coins": the balance after}. An unknown item, an item the record's
"daubSymbols" already hold, or coins short of the price, changes nothing and
answers {"status": "failed", "paidCoins": 0}. Every call
is kept as {"item", "status"} per blob id, in arrival order (kept as
"daub_purchases"). Failures and delays come from the generic actions
(rpc_error, drop, delay_ms). Scripted action member read here: daub_price,
an integer used as the price instead of the sheet's.
"""

import json

from handlers import RpcError
from handlers import bingo_saves
from handlers import player

STATE_KEY = "daub_purchases"


def sheet_price(item_id, context):
    for row in bingo_saves.served_sheet("customDaubs", context):
        if isinstance(row, dict) and row.get("id") == item_id:
            price = player.number(str(row.get("value", "0")))
            return price if bingo_saves.is_int(price) else None
    return None


def owned_daubers(record):
    text = record.get("daubSymbols_", {}).get("S")
    try:
        value = json.loads(text) if isinstance(text, str) else None
    except ValueError:
        value = None
    return [item for item in value if isinstance(item, str)] if isinstance(value, list) else []


def update_daub(params, context):
    blob_id = player.blob_param(params)
    item_id = params[1] if len(params) >= 2 else None
    if not isinstance(item_id, str) or not item_id:
        raise RpcError(-32602, "Invalid params.")
    scripted = context.action.get("daub_price")
    price = scripted if bingo_saves.is_int(scripted) else sheet_price(item_id, context)
    with context.server.state_lock:
        record = player.records(context).setdefault(blob_id, {})
        coins = bingo_saves.stored_number(record, "coins")
        kept = context.server.state.setdefault(STATE_KEY, {}).setdefault(blob_id, [])
        owned = owned_daubers(record)
        # An item owned is not sold again: its price would be taken twice.
        if price is None or price < 0 or coins < price or item_id in owned:
            kept.append({"item": item_id, "status": "failed"})
            return {"status": "failed", "paidCoins": 0}
        paid_before = bingo_saves.stored_number(record, "paidCoins")
        paid = min(price, max(paid_before, 0))
        bingo_saves.set_number(record, "coins", coins - price)
        bingo_saves.set_number(record, "paidCoins", paid_before - paid)
        owned.append(item_id)
        record["daubSymbols_"] = {"S": json.dumps(owned, separators=(",", ":"))}
        kept.append({"item": item_id, "status": "200"})
    return {"status": "200", "paidCoins": paid, "coins": coins - price}


HANDLERS = {
    "InGamePurchase.updateDaub": update_daub,
}
