"""The VIP programme's calls.

  "User.getVipData"  params: user, pack id ("" when none), platform name,
      game version. Answers {"status": "200", "data": {"tier", "statusPoints",
      "rewardPoints", "event"}} with the player's VIP data (tier 0 and no points
      for a new player).
  "User.setVIPLevelUpStatusPoints" / "User.setVIPCustomStatusPoints"  params:
      user, the signed report "<JSON>|<time>|md5(<JSON>|<time>|key)" (the report
      in the cloud-table form: {"level","levelJump"} or {"event","count"}),
      platform name, game version; the digest is checked with the user-data
      request key. Answered like "User.getVipData", with "event" set to the
      method's report name ("level_up" or the event).
  "Vip.getRewardPoints"  params: user, platform name, game version. Answers
      {"nrp_points": N}.

Scripted action members read here:
  vip          an object merged into the VIP answer's "data"
  nrp_points   the loyalty-mall points (default 0)
"""

import copy
import json

from handlers import RpcError
from handlers import bonus

STATE_KEY = "vip"


def state(context):
    # Callers hold state_lock.
    return context.server.state.setdefault(STATE_KEY, {"reports": []})


def answer(context, event):
    data = {"tier": 0, "statusPoints": 0, "rewardPoints": 0, "event": event}
    if isinstance(context.action.get("vip"), dict):
        data.update(copy.deepcopy(context.action["vip"]))
    return {"status": "200", "data": data}


def user_platform_version(params, user_index, platform_index):
    if not isinstance(params, list) or len(params) <= platform_index + 1:
        raise RpcError(-32602, "Invalid params.")
    user = bonus.as_text(params[user_index])
    platform = bonus.as_text(params[platform_index])
    version = bonus.as_text(params[platform_index + 1])
    if not user or platform not in bonus.PLATFORM_NAMES or not version:
        raise RpcError(-32602, "Invalid params.")
    return user


def get_vip_data(params, context):
    user_platform_version(params, 0, 2)
    bonus.as_text(params[1])
    return answer(context, "")


def signed_report(params, context):
    user_platform_version(params, 0, 2)
    value = params[1]
    if not isinstance(value, str) or value.count("|") < 2:
        raise RpcError(-32602, "Invalid digest.")
    text = value.rsplit("|", 2)[0]
    bonus.check_signed(value, text, bonus.request_key(context))
    try:
        report = json.loads(text)
    except ValueError:
        raise RpcError(-32602, "Invalid params.")
    if not isinstance(report, dict):
        raise RpcError(-32602, "Invalid params.")
    with context.server.state_lock:
        state(context)["reports"].append(report)
    return report


def set_level_up_points(params, context):
    signed_report(params, context)
    return answer(context, "level_up")


def set_custom_points(params, context):
    report = signed_report(params, context)
    event = report.get("event", {})
    value = event.get("Value", {}) if isinstance(event, dict) else {}
    name = value.get("S", value.get("N", "")) if isinstance(value, dict) else ""
    return answer(context, name if isinstance(name, str) else "")


def get_reward_points(params, context):
    user_platform_version(params, 0, 1)
    return {"nrp_points": context.action.get("nrp_points", 0)}


HANDLERS = {
    "User.getVipData": get_vip_data,
    "User.setVIPLevelUpStatusPoints": set_level_up_points,
    "User.setVIPCustomStatusPoints": set_custom_points,
    "Vip.getRewardPoints": get_reward_points,
}
