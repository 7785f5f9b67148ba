"""URL rewards (promotion links and loyalty-mall claims) and rewards-club points.

"RewardsManager.updateReward"  params: user, platform name, game version, the
    request (the object or its text) with "type" ("URLReward",
    "EmailConnect", "EmailConnectWithoutReward") and, for "URLReward", "trackId".
    Per user, the first claim of a track id answers "rewardStatus" "valid"
    with one new reward under "newReward" (placement "PendingReward"); a
    track id claimed before answers "claimed" without a new reward; an empty
    track id answers "unavailable". Every request is kept.
"User.setRewardPoints"  params: user, points (a number or its text). Adds
    them to the user's total; answers {"data": {"rewardPoint", "totalPoints"}}.
"User.unsetRewardPoints"  no params; the user is the call's "blob_id" query
    parameter. Clears the total; answers {"data": {"rewardPoint": 0, "totalPoints": 0}}.

Scripted action members read here:
  reward_status   the "rewardStatus" to answer (no new reward unless "valid")
  no_reward_data  true: the answer's "data" has no "rewardData"
  no_data         true: the answer has no "data" (both methods' families)
"""

import json

from handlers import RpcError

STATE_KEY = "rewards"
PLATFORM_NAMES = ("iOS", "android", "amazon")
REQUEST_TYPES = ("URLReward", "EmailConnect", "EmailConnectWithoutReward")


def state(context):
    # Callers hold state_lock.
    return context.server.state.setdefault(STATE_KEY, {"claims": {}, "points": {}, "requests": []})


def text_param(value):
    if isinstance(value, bool) or not isinstance(value, (str, int, float)):
        raise RpcError(-32602, "Invalid params.")
    return value if isinstance(value, str) else str(value)


def number(value):
    if isinstance(value, bool):
        raise RpcError(-32602, "Invalid params.")
    if isinstance(value, (int, float)):
        return value
    try:
        return float(value)
    except (TypeError, ValueError):
        raise RpcError(-32602, "Invalid params.")


def reward_request(value):
    if isinstance(value, str):
        try:
            value = json.loads(value)
        except ValueError:
            raise RpcError(-32602, "Invalid params.")
    if not isinstance(value, dict) or value.get("type") not in REQUEST_TYPES:
        raise RpcError(-32602, "Invalid params.")
    if value["type"] == "URLReward" and not isinstance(value.get("trackId"), str):
        raise RpcError(-32602, "Invalid params.")
    return value


def update_reward(params, context):
    if not isinstance(params, list) or len(params) < 4:
        raise RpcError(-32602, "Invalid params.")
    user, platform, version = (text_param(value) for value in params[:3])
    if not user or platform not in PLATFORM_NAMES or not version:
        raise RpcError(-32602, "Invalid params.")
    request = reward_request(params[3])
    track = request.get("trackId", request["type"])
    with context.server.state_lock:
        rewards = state(context)
        rewards["requests"].append({"user": user, "request": request})
        claimed = rewards["claims"].setdefault(user, [])
        if not track:
            status = "unavailable"
        elif track in claimed:
            status = "claimed"
        else:
            status = "valid"
            claimed.append(track)
    status = context.action.get("reward_status", status)
    if context.action.get("no_data"):
        return {"status": "200"}
    if context.action.get("no_reward_data"):
        return {"status": "200", "data": {}}
    reward_data = {"rewardStatus": status, "trackId": track}
    if status == "valid":
        key = "%s_%d" % (track, len(claimed))
        reward_data["newReward"] = {key: {"placement": "PendingReward", "type": "Popup",
                                          "content": "RewardPopup", "trackId": track}}
    return {"status": "200", "data": {"rewardData": reward_data}}


def set_reward_points(params, context):
    if not isinstance(params, list) or len(params) < 2:
        raise RpcError(-32602, "Invalid params.")
    user = text_param(params[0])
    points = number(params[1])
    if not user:
        raise RpcError(-32602, "Invalid params.")
    with context.server.state_lock:
        totals = state(context)["points"]
        totals[user] = totals.get(user, 0) + points
        total = totals[user]
    if context.action.get("no_data"):
        return {"status": "200"}
    return {"status": "200", "data": {"rewardPoint": points, "totalPoints": total}}


def unset_reward_points(params, context):
    user = context.query.get("blob_id", "")
    with context.server.state_lock:
        state(context)["points"].pop(user, None)
    if context.action.get("no_data"):
        return {"status": "200"}
    return {"status": "200", "data": {"rewardPoint": 0, "totalPoints": 0}}


HANDLERS = {
    "RewardsManager.updateReward": update_reward,
    "User.setRewardPoints": set_reward_points,
    "User.unsetRewardPoints": unset_reward_points,
}
