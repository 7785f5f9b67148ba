"""The in-house analytics tracker, the error service and the in-game currency rewards.

"/v2/tpc-tracker.php" takes a standard form body (application/x-www-form-urlencoded,
decoded strictly) with exactly the fields "KestoAnalyticsTracker" (a JSON array
of record objects) and "hashValue" (the lower-case MD5 of that text followed by
the deployment's "inHouseTrackerSalt"). A good batch is kept and answered
"1"; a body that is not such a form, a wrong digest or a payload that is not
an array of objects is refused with "0" and counted. Kept: "tracker" ->
{"batches": [[record, ...], ...], "refused": n}.

"/error_tracker.php" takes one report as a strict form; its fields are kept in
order as [name, value] pairs and it is answered "1" (the client takes any
2xx answer but "ERROR" as delivered). A body that is not a form answers 400.
Kept: "error_tracker" -> {"reports": [[[name, value], ...], ...]}.

"InGamePurchase.updateReward" (JSON-RPC, hashed by jsonrpc.py): user, reward
kind, store platform, game version -> {"status": "200", "data": {"rewardType":
kind, "coinsAdded": 500}}. A kind is credited once per user: a repeated call
answers the same success with "coinsAdded" 0 and credits nothing. Kept:
"rewards_granted" -> [[user, kind], ...] (every accepted call) and
"rewards_credited" -> {user: {kind: amount}} (the credits).

Scripted action members: the generic ones ("body", "status", "drop",
"delay_ms"); "coins" sets the reward's "coinsAdded"; "failed" answers
{"status": "failed"} without a credit. A "drop" or "bad_hash" comes after the
credit: the server counted the call, the answer is lost or spoiled.
"""

import hashlib
import json

from handlers import RpcError, decoded_form, jsonrpc


def tracker(context):
    pairs = decoded_form(context)
    salt = jsonrpc.deployment_settings(context).get("inHouseTrackerSalt", "")
    records = None
    if pairs is not None and [name for name, _ in pairs] == ["KestoAnalyticsTracker", "hashValue"]:
        payload, digest = pairs[0][1], pairs[1][1]
        if hashlib.md5((payload + salt).encode("utf-8")).hexdigest() == digest:
            try:
                parsed = json.loads(payload)
                if isinstance(parsed, list) and all(isinstance(r, dict) for r in parsed):
                    records = parsed
            except ValueError:
                pass
    with context.server.state_lock:
        kept = context.server.state.setdefault("tracker", {"batches": [], "refused": 0})
        if records is None:
            kept["refused"] += 1
        else:
            kept["batches"].append(records)
    return 200, "0" if records is None else "1"


def error_tracker(context):
    pairs = decoded_form(context)
    if pairs is None:
        return 400, "BAD REQUEST"
    with context.server.state_lock:
        context.server.state.setdefault("error_tracker", {"reports": []})["reports"].append(
            [list(pair) for pair in pairs])
    return 200, "1"


def update_reward(params, context):
    if len(params) < 4 or not all(isinstance(p, str) for p in params[:4]) or not params[0]:
        raise RpcError(-32602, "Invalid params.")
    if context.action.get("failed"):
        return {"status": "failed", "data": {"rewardType": params[1]}}
    coins = context.action.get("coins", 500)
    with context.server.state_lock:
        context.server.state.setdefault("rewards_granted", []).append([params[0], params[1]])
        credited = context.server.state.setdefault("rewards_credited", {}).setdefault(params[0], {})
        if params[1] in credited:
            coins = 0
        else:
            credited[params[1]] = coins
    return {"status": "200", "data": {"rewardType": params[1], "coinsAdded": coins}}


def holdings(state):
    """The reward kinds credited to each user, with their coins (callers hold state_lock)."""
    return {user: {"rewardsCredited." + kind: coins for kind, coins in kinds.items()}
            for user, kinds in state.get("rewards_credited", {}).items()}


POST_HANDLERS = {
    "/v2/tpc-tracker.php": tracker,
    "/error_tracker.php": error_tracker,
}

HANDLERS = {
    "InGamePurchase.updateReward": update_reward,
}
