"""The subscription-sale calendar, its message flag, the reimbursement a
player was granted and the power-up sink.

Kept per blob id (the first parameter) until a reset:
  subscription  a player has none until a "subscription" action member gives
                one; "Subscription.getCollectedDates" (blob id, OS name, game
                version, and for the calendar of a date the date as a JSON
                string) answers {"status": false} without one, else
                {"status": true} merged with it, the date (when given) as
                "CurrentDate"; "Subscription.unsetMessageFlag" (blob id, OS
                name, game version, "true") clears its "messageFlag".
  reimbursement "User.addReimbursement" (blob id, store platform, game
                version) grants the pending amount (500 unless scripted) once,
                adding it to the record's "energy":
                {"status": "200", "offset": "<amount>"}; a second call grants 0.
  power-ups     "User.sinkPowerups" (blob id, then the spent counts signed as
                "json|time|md5(json|time|key)" with the user-data request key)
                takes the counts off the record's "powerUps_" (player.py's
                record; never below 0) and answers {"status": "200",
                "powerUps_": <what is left>, "powerUpsOffset": <what was
                taken>}; a wrong digest gives -32602 "Invalid digest.".

Scripted action members read here (script them with match.kvcall):
  subscription  an object: the player's subscription from now on (merged)
  offset        the reimbursement to grant (a number or a text)
  no_offset     true: the reimbursement answer has no "offset" (nothing granted)
"""

import copy
import json

from handlers import RpcError
from handlers import jsonrpc
from handlers import player

STATE_KEY = "subscription"
DEFAULT_REIMBURSEMENT = 500


def state(context):
    # Callers hold state_lock.
    return context.server.state.setdefault(STATE_KEY, {"subscriptions": {}, "reimbursed": {}})


def texts(params, count):
    if not isinstance(params, list) or len(params) < count:
        raise RpcError(-32602, "Invalid params.")
    if not all(isinstance(value, str) and value for value in params[:count]):
        raise RpcError(-32602, "Invalid params.")
    return params[0]


def get_collected_dates(params, context):
    blob = texts(params, 3)
    date = params[3] if len(params) > 3 and params[3] is not None else None
    if date is not None and not isinstance(date, str):
        raise RpcError(-32602, "Invalid params.")
    with context.server.state_lock:
        subscriptions = state(context)["subscriptions"]
        if isinstance(context.action.get("subscription"), dict):
            subscriptions.setdefault(blob, {}).update(copy.deepcopy(context.action["subscription"]))
        subscription = copy.deepcopy(subscriptions.get(blob))
    if subscription is None:
        return {"status": False}
    answer = {"status": True}
    answer.update(subscription)
    if date is not None:
        answer["CurrentDate"] = date
    return answer


def unset_message_flag(params, context):
    blob = texts(params, 4)
    if params[3] != "true":
        raise RpcError(-32602, "Invalid params.")
    with context.server.state_lock:
        subscription = state(context)["subscriptions"].get(blob)
        if subscription is not None:
            subscription["messageFlag"] = False
    return {"status": "200"}


def add_reimbursement(params, context):
    blob = texts(params, 3)
    if context.action.get("no_offset"):
        return {"status": "200"}
    with context.server.state_lock:
        reimbursed = state(context)["reimbursed"]
        amount = context.action.get("offset", 0 if blob in reimbursed else DEFAULT_REIMBURSEMENT)
        reimbursed[blob] = True
        # The game credits the grant as energy the server already holds.
        granted = player.number(str(amount))
        if granted:
            record = player.records(context).setdefault(blob, {})
            held = player.number(record.get("energy", {}).get("N", "0")) or 0
            record["energy"] = {"N": player.as_text(held + granted)}
    return {"status": "200", "offset": str(amount)}


def counts_of(value):
    """A dictionary of power-up id to a whole count >= 0; RpcError otherwise."""
    if not isinstance(value, dict):
        raise RpcError(-32602, "Invalid params.")
    for count in value.values():
        if isinstance(count, bool) or not isinstance(count, int) or count < 0:
            raise RpcError(-32602, "Invalid params.")
    return value


def sink_powerups(params, context):
    blob = texts(params, 1)
    if len(params) < 2:
        raise RpcError(-32602, "Invalid params.")
    key = jsonrpc.deployment_settings(context).get("userDataRequestKey", "")
    signed = player.signed_blob(params[1], key)
    if signed is None:
        raise RpcError(-32602, "Invalid digest.")
    try:
        spent = counts_of(json.loads(signed))
    except ValueError:
        raise RpcError(-32602, "Invalid params.")
    with context.server.state_lock:
        record = player.records(context).setdefault(blob, {})
        try:
            held = json.loads(record.get("powerUps_", {}).get("S", "{}"))
        except ValueError:
            held = {}
        if not isinstance(held, dict):
            held = {}
        taken = {}
        for name, count in spent.items():
            have = held.get(name, 0) if isinstance(held.get(name, 0), int) else 0
            taken[name] = min(count, have)
            held[name] = have - taken[name]
        record["powerUps_"] = {"S": json.dumps(held, separators=(",", ":"))}
    return {"status": "200", "powerUps_": held, "powerUpsOffset": taken}


def holdings(state):
    """The players granted their reimbursement (callers hold state_lock)."""
    return {blob: {"reimbursed": True} for blob in state.get(STATE_KEY, {}).get("reimbursed", {})}


HANDLERS = {
    "Subscription.getCollectedDates": get_collected_dates,
    "Subscription.unsetMessageFlag": unset_message_flag,
    "User.addReimbursement": add_reimbursement,
    "User.sinkPowerups": sink_powerups,
}
