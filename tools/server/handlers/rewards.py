"""URL rewards (promotion links and loyalty-mall claims) and rewards-club points.

"RewardsManager.updateReward"  params: user, platform name, game version, the
    request (the object or its text) with "type" ("URLReward",
    "EmailConnect", "EmailConnectWithoutReward") and, for "URLReward", "trackId".
    Per user, the first claim of a track id answers "rewardStatus" "valid"
    with one new reward under "newReward" (placement "PendingReward"), which
    it lists on the record's "rewardList" where "RewardsManager.claimReward"
    finds it (a reward id once only); a track id claimed before answers
    "claimed" without a new reward; an empty track id answers "unavailable".
    Every request is kept.
"RewardsManager.claimReward"  params: user, platform name, game version, the
    reward id. Takes the reward out of the record's "rewardList" (player.py's
    record of that user), adds its "custom" "coins" and "energy" (whole
    numbers or their texts) to the record, and answers {"status": "200"}; a reward not listed
    (claimed before, or never granted) changes nothing and answers
    {"status": "failed"}. Every claim is kept under "rewards" as
    "reward_claims" ({"user", "keyId", "taken"}).
"RewardsManager.deleteReward"  the same parameters; takes the reward out of
    the "rewardList" as a claim does; every delete is kept
    as "reward_deletes".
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
from handlers import player

STATE_KEY = "rewards"
PLATFORM_NAMES = ("iOS", "android", "amazon")
REQUEST_TYPES = ("URLReward", "EmailConnect", "EmailConnectWithoutReward")


def state(context):
    # Callers hold state_lock.
    rewards = context.server.state.setdefault(STATE_KEY, {"claims": {}, "points": {}, "requests": []})
    rewards.setdefault("reward_claims", [])
    rewards.setdefault("reward_deletes", [])
    rewards.setdefault("granted", [])
    return rewards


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
        reward = {"placement": "PendingReward", "type": "Popup", "content": "RewardPopup", "trackId": track}
        reward_data["newReward"] = {key: reward}
        with context.server.state_lock:
            # Listed once: an id answered again (a scripted status) is not
            # made claimable anew.
            granted = state(context)["granted"]
            if [user, key] not in granted:
                granted.append([user, key])
                list_granted_reward(context, user, key, dict(reward))
    return {"status": "200", "data": {"rewardData": reward_data}}


def reward_call(params):
    """user, platform name, game version, reward id."""
    if not isinstance(params, list) or len(params) < 4:
        raise RpcError(-32602, "Invalid params.")
    user, platform, version, key = (text_param(value) for value in params[:4])
    if not user or platform not in PLATFORM_NAMES or not version or not key:
        raise RpcError(-32602, "Invalid params.")
    return user, key


def listed_rewards(record):
    """The record's "rewardList" (reward id -> reward), or None when it holds none."""
    stored = record.get("rewardList_") if record else None
    try:
        listed = json.loads(stored["S"]) if isinstance(stored, dict) else None
    except (KeyError, TypeError, ValueError):
        listed = None
    return listed if isinstance(listed, dict) else None


def store_rewards(record, listed):
    record["rewardList_"] = {"S": json.dumps(listed, separators=(",", ":"))}


def take_listed_reward(context, user, key):
    """Takes the reward out of the user's "rewardList"; False when it is not there. Callers hold state_lock."""
    record = player.records(context).get(user)
    listed = listed_rewards(record)
    if listed is None or key not in listed:
        return False
    taken = listed.pop(key)
    store_rewards(record, listed)
    return taken if isinstance(taken, dict) and taken else True


def list_granted_reward(context, user, key, reward):
    """Lists a reward another call grants on the user's "rewardList", where its
    claim finds it, as the game server keeps the rewards it grants. Callers hold state_lock."""
    record = player.records(context).setdefault(user, {})
    listed = listed_rewards(record) or {}
    listed[key] = reward
    store_rewards(record, listed)


def credit_claimed_reward(context, user, reward):
    """Adds the claimed reward's "custom" coins and energy to the user's record,
    as the game server credits a claimed reward. Callers hold state_lock."""
    custom = reward.get("custom") if isinstance(reward, dict) else None
    record = player.records(context).get(user)
    if not isinstance(custom, dict) or record is None:
        return
    for name in ("coins", "energy"):
        amount = custom.get(name)
        if isinstance(amount, bool):
            continue
        try:
            amount = int(str(amount))
        except (TypeError, ValueError):
            continue
        stored = player.number(record.get(name, {}).get("N", "0")) or 0
        record[name] = {"N": player.as_text(stored + amount)}


def claim_reward(params, context):
    user, key = reward_call(params)
    with context.server.state_lock:
        taken = take_listed_reward(context, user, key)
        # Each claim credits once: a second claim finds nothing listed.
        if taken:
            credit_claimed_reward(context, user, taken)
        state(context)["reward_claims"].append({"user": user, "keyId": key, "taken": bool(taken)})
    return {"status": "200" if taken else "failed"}


def delete_reward(params, context):
    user, key = reward_call(params)
    with context.server.state_lock:
        taken = take_listed_reward(context, user, key)
        state(context)["reward_deletes"].append({"user": user, "keyId": key, "taken": bool(taken)})
    return {"status": "200" if taken else "failed"}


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


def holdings(state):
    """Each user's reward points (callers hold state_lock)."""
    return {user: {"rewardPoints": total} for user, total in state.get(STATE_KEY, {}).get("points", {}).items()}


HANDLERS = {
    "RewardsManager.updateReward": update_reward,
    "RewardsManager.claimReward": claim_reward,
    "RewardsManager.deleteReward": delete_reward,
    "User.setRewardPoints": set_reward_points,
    "User.unsetRewardPoints": unset_reward_points,
}
