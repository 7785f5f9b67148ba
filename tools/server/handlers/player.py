"""The player's record, kept per blob id the way the game server keeps it.

The record is stored in the item form of the cloud table store: name ->
{"S": text} or {"N": decimal text}. "User.getData" answers it in that form;
"User.setData" takes the update form (name -> {"Value": {"S"|"N": text}}),
stores every value as sent and answers what it stored in the update form;
"User.setOffsetDataWithHashing" takes a signed update form, checks the
signature with the user-data request key (config/deployment.json
"userDataRequestKey", or the --settings file) and adds its numbers to the
stored ones, answering the amounts it added. A refused offset save answers
"status" "failed" and changes nothing: a wrong signature ("message" "hash
mismatch"), or a debit of "coins" or "energy" larger than the stored balance
("message" "Not enough coins." / "Not enough energy."). "User.getServerTime" gives the clock.
"User.getUserCurrentDataObjects" answers the stored record as "User.getData"
does, for the game's balance check when a machine opens.

Scripted action members read here (script them with match.kvcall):
  player_record  a plain object (texts and numbers; objects and arrays as the
                 game's "K_" texts) merged into the stored record before a
                 "User.getData" answer; the blob id is the call's first parameter
  request_time   the answer's "requestTime" (otherwise the clock's milliseconds)
  refuse_offset  refuse the offset save as if its signature were wrong
  server_time    the "time" "User.getServerTime" sends (a number, may have a fraction)
"""

import hashlib
import json
import time

from handlers import RpcError
from handlers import jsonrpc

STATE_KEY = "player"
# The balances a debit must be covered by: the game server refuses to spend
# what the player does not have.
BALANCES = ("coins", "energy")


def records(context):
    # Callers hold state_lock.
    return context.server.state.setdefault(STATE_KEY, {"records": {}})["records"]


def blob_param(params):
    """The blob id; a call without one (the transport's own tests) reads the record of ""."""
    if not isinstance(params, list):
        raise RpcError(-32602, "Invalid params.")
    blob = params[0] if params else None
    if blob is None:
        return ""
    if isinstance(blob, (int, float)) and not isinstance(blob, bool):
        blob = str(blob)
    if not isinstance(blob, str):
        raise RpcError(-32602, "Invalid params.")
    return blob


def update_form(value):
    """A blob in the update form (the object or its text); RpcError otherwise."""
    if isinstance(value, str):
        try:
            value = json.loads(value)
        except ValueError:
            raise RpcError(-32602, "Invalid params.")
    if not isinstance(value, dict):
        raise RpcError(-32602, "Invalid params.")
    typed = {}
    for name, wrapper in value.items():
        inner = wrapper.get("Value") if isinstance(wrapper, dict) else None
        if not isinstance(inner, dict) or len(inner) != 1:
            raise RpcError(-32602, "Invalid params.")
        kind, text = next(iter(inner.items()))
        if kind not in ("S", "N") or not isinstance(text, str):
            raise RpcError(-32602, "Invalid params.")
        typed[name] = {kind: text}
    return typed


def item_of_plain(plain):
    item = {}
    for name, value in plain.items():
        if isinstance(value, bool):
            item[name + "_"] = {"S": "true" if value else "false"}
        elif isinstance(value, (int, float)):
            item[name] = {"N": str(value)}
        elif isinstance(value, (dict, list)):
            item[name + "_"] = {"S": json.dumps(value, separators=(",", ":"))}
        else:
            item[name] = {"S": str(value) if value != "" else "null"}
    return item


def number(text):
    """A stored or sent number: a whole number's text exactly (a balance may
    be past the 53 bits a float keeps), any other decimal as a float."""
    try:
        value = float(text)
    except ValueError:
        return None
    return int(text) if value.is_integer() and "." not in text and "e" not in text.lower() else value


def as_text(value):
    return str(value)


def get_data(params, context):
    """params: blob id. The stored record in the item form."""
    blob = blob_param(params)
    with context.server.state_lock:
        record = records(context).setdefault(blob, {})
        if isinstance(context.action.get("player_record"), dict):
            record.update(item_of_plain(context.action["player_record"]))
        data = json.loads(json.dumps(record))
    request_time = context.action.get("request_time", int(time.time() * 1000))
    return {"status": "200", "data": data, "requestTime": str(request_time)}


def get_current_data_objects(params, context):
    """params: blob id. The stored record in the item form, without the scripted merge."""
    blob = blob_param(params)
    with context.server.state_lock:
        data = json.loads(json.dumps(records(context).get(blob, {})))
    return {"status": "200", "data": data}


def set_data(params, context):
    """params: blob id, the record's values in the update form. Stored as sent."""
    blob = blob_param(params)
    if len(params) < 2:
        raise RpcError(-32602, "Invalid params.")
    typed = update_form(params[1])
    with context.server.state_lock:
        records(context).setdefault(blob, {}).update(typed)
    return {"status": "200", "data": {name: {"Value": value} for name, value in typed.items()}}


def signed_blob(text, key):
    """The blob of "blob|time|md5(blob|time|key)", or None when the signature is wrong."""
    if not isinstance(text, str):
        return None
    parts = text.rsplit("|", 2)
    if len(parts) != 3 or not key:
        return None
    blob, stamp, digest = parts
    wanted = hashlib.md5((blob + "|" + stamp + "|" + key).encode("utf-8")).hexdigest()
    return blob if digest == wanted else None


def unpaid_debit(record, typed):
    """The balance ("coins" or "energy") an offset save would take below 0, or None."""
    for name in BALANCES:
        value = typed.get(name, {})
        delta = number(value["N"]) if "N" in value else None
        if delta is None or delta >= 0:
            continue
        stored = number(record.get(name, {}).get("N", "0")) or 0
        if stored + delta < 0:
            return name
    return None


def set_offset_data(params, context):
    """params: blob id, the signed offsets in the update form. Adds them up."""
    blob_id = blob_param(params)
    if len(params) < 2:
        raise RpcError(-32602, "Invalid params.")
    key = jsonrpc.deployment_settings(context).get("userDataRequestKey", "")
    blob = None if context.action.get("refuse_offset") else signed_blob(params[1], key)
    if blob is None:
        return {"status": "failed", "message": "hash mismatch"}
    typed = update_form(blob)
    accepted = {}
    with context.server.state_lock:
        record = records(context).setdefault(blob_id, {})
        short = unpaid_debit(record, typed)
        if short is not None:
            return {"status": "failed", "message": "Not enough %s." % short}
        for name, value in typed.items():
            if "N" not in value:
                record[name] = value
                continue
            delta = number(value["N"])
            if delta is None:
                continue
            stored = number(record.get(name, {}).get("N", "0")) or 0
            record[name] = {"N": as_text(stored + delta)}
            accepted[name] = {"Value": {"N": as_text(delta)}}
    answer = {"status": "200"}
    answer.update(accepted)
    return answer


def held_value(name, item):
    """A record item as the ledger sees it: numbers as numbers, the counts of a
    collection ("powerUps_", "souvenirs_") one by one, anything else as its text."""
    if "N" in item:
        value = number(item["N"])
        return {name: value if value is not None else item["N"]}
    text = item.get("S")
    if name.endswith("_") and isinstance(text, str):
        try:
            collection = json.loads(text)
        except ValueError:
            collection = None
        if isinstance(collection, dict):
            counts = {key: number(str(count)) if isinstance(count, (str, int)) and not isinstance(count, bool)
                      else None for key, count in collection.items()}
            if all(isinstance(count, int) for count in counts.values()):
                return {name[:-1] + "." + key: count for key, count in counts.items()}
    return {name: text}


def holdings(state):
    """The ledger's view of every record (callers hold state_lock)."""
    held = {}
    for blob, record in state.get(STATE_KEY, {"records": {}})["records"].items():
        values = held.setdefault(blob, {})
        for name, item in record.items():
            if isinstance(item, dict):
                values.update(held_value(name, item))
    return held


def get_server_time(params, context):
    return {"status": "200", "data": {"time": context.action.get("server_time", int(time.time()))}}


HANDLERS = {
    "User.getData": get_data,
    "User.setData": set_data,
    "User.setOffsetDataWithHashing": set_offset_data,
    "User.getServerTime": get_server_time,
    "User.getUserCurrentDataObjects": get_current_data_objects,
}
