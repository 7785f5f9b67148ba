"""The weekly leaderboard's calls, over a board kept per period and level bucket.

A period is named by its end time (server seconds). Until scripted, it ends
at the next Monday 00:00 UTC. Each board (period, bucket) maps a user to
{"user_id", "fb_id", "first_name", "coins"}; ranks follow "coins", highest
first (ties by arrival).

  "Leaderboard.getUserLeaderBoard"  params: user, the player's
      "leaderboardLevelBucket" ({"weekly": 2}, as an object or its JSON text). Answers {"currentUserData":
      {"weekly": {"coins", "userRank"}, "endTime"}} (rank "0" when unranked).
  "Leaderboard.getLeaderBoard"  the same params. Answers {"weekly": {"data":
      the top rows (at most `lb_top`, default 50, each with "reward" "0"),
      "userData": the player's row, "endTime", "userRank"}}.
  "Leaderboard.setLeaderBoard"  params: the signed report
      "<JSON>|<time>|md5(<JSON>|<time>|key)" ({"userId", "firstName", "fbid",
      "avatarId", "coins", "levelBucket"}), the type, platform name, game
      version, "HIGHEST_WIN" or "CUMMULATIVE_WIN". The digest is checked with
      the user-data request key; the unsigned parameters are checked as well.
      The player's score becomes the larger of the two (highest win) or the
      sum (cumulative). Answers {"status": "200", "userRank",
      "isLeaderBoardEnabledUser": true}. Every accepted report is kept. A
      report carrying a request key (the client's outbox sends every one so)
      is applied once, as every keyed call is (ledger.py): a resend is
      answered as the first and neither adds to the score nor is kept again.
  "Leaderboard.getLeaderBoardRewardStatus"  the same params as the board.
      For the period that ended last (the one before the current end time,
      when `lb_end_time` moved it): "status" true with "newReward" {"LB_<end>":
      {"placement", "type": "Popup", "content": "LeaderboardWeeklyReward",
      "custom": {"rank", "energy"}}} when the player ranked within the reward
      sheet's positions, else {"status": false}. The first such answer of a
      period lists that reward on the player's "rewardList" (player.py's
      record), where "RewardsManager.claimReward" credits its energy once;
      a later one answers the same reward and lists nothing.

Scripted action members read here:
  lb_end_time     the current period's end time from this request on (kept)
  lb_rows         rows added to the board of the request's bucket and the
                  current period before answering (kept; any texts, hostile
                  ones included)
  lb_top          how many rows "data" holds
  lb_enabled      "isLeaderBoardEnabledUser" (default true)
  lb_status       the reward-status answer's "status" instead of the computed one
"""

import calendar
import json
import time

from handlers import RpcError
from handlers import bonus
from handlers import game_config
from handlers import rewards

STATE_KEY = "leaderboard"
WEEK = 7 * 86400
WIN_TYPES = ("HIGHEST_WIN", "CUMMULATIVE_WIN")


def next_monday(now):
    # 1970-01-01 was a Thursday; Mondays fall 4 days later in the week cycle.
    monday = 4 * 86400
    return now + (WEEK - (now - monday) % WEEK)


def state(context):
    # Callers hold state_lock.
    kept = context.server.state.setdefault(STATE_KEY, {"boards": {}, "reports": [], "ended": []})
    if "end_time" not in kept:
        kept["end_time"] = next_monday(int(time.time()))
    return kept


def apply_script(context, kept):
    end = context.action.get("lb_end_time")
    if isinstance(end, (int, str)) and str(end).lstrip("-").isdigit():
        end = int(end)
        if end != kept["end_time"]:
            kept["ended"].append(kept["end_time"])
            kept["end_time"] = end


def user_and_bucket(params):
    if not isinstance(params, list) or len(params) < 2:
        raise RpcError(-32602, "Invalid params.")
    user = bonus.as_text(params[0])
    if not user:
        raise RpcError(-32602, "Invalid params.")
    buckets = params[1]
    if isinstance(buckets, str):
        try:
            buckets = json.loads(buckets)
        except ValueError:
            raise RpcError(-32602, "Invalid params.")
    if not isinstance(buckets, dict):
        raise RpcError(-32602, "Invalid params.")
    return user, bucket_text(buckets.get("weekly", "0"))


def bucket_text(value):
    text = str(value) if isinstance(value, (int, str)) and not isinstance(value, bool) else "0"
    return text if text.isdigit() else "0"


def board(kept, end, bucket):
    return kept["boards"].setdefault("%d:%s" % (end, bucket), {})


def add_rows(context, kept, bucket):
    rows = context.action.get("lb_rows")
    if not isinstance(rows, list):
        return
    entries = board(kept, kept["end_time"], bucket)
    for row in rows:
        if not isinstance(row, dict):
            continue
        user = str(row.get("user_id", ""))
        entries[user] = {"user_id": user, "fb_id": str(row.get("fb_id", "")),
                         "first_name": str(row.get("first_name", "")), "coins": as_int(row.get("coins", 0))}


def as_int(value):
    try:
        return int(value)
    except (TypeError, ValueError):
        return 0


def ranked(entries):
    return sorted(entries.values(), key=lambda row: -row["coins"])


def rank_of(entries, user):
    if user not in entries:
        return 0
    for index, row in enumerate(ranked(entries)):
        if row["user_id"] == user:
            return index + 1
    return 0


def wire_row(row):
    return {"user_id": row["user_id"], "fb_id": row["fb_id"], "first_name": row["first_name"],
            "coins": str(row["coins"]), "reward": "0"}


def prepare(params, context):
    user, bucket = user_and_bucket(params)
    kept = state(context)
    apply_script(context, kept)
    add_rows(context, kept, bucket)
    return user, bucket, kept


def get_user_board(params, context):
    with context.server.state_lock:
        user, bucket, kept = prepare(params, context)
        entries = board(kept, kept["end_time"], bucket)
        row = entries.get(user)
        return {"currentUserData": {"weekly": {"coins": str(row["coins"] if row else 0),
                                               "userRank": str(rank_of(entries, user))},
                                    "endTime": str(kept["end_time"])}}


def get_board(params, context):
    with context.server.state_lock:
        user, bucket, kept = prepare(params, context)
        entries = board(kept, kept["end_time"], bucket)
        top = context.action.get("lb_top", 50)
        top = top if isinstance(top, int) and top >= 0 else 50
        own = entries.get(user, {"user_id": user, "fb_id": "", "first_name": "", "coins": 0})
        return {"weekly": {"data": [wire_row(row) for row in ranked(entries)[:top]], "userData": wire_row(own),
                           "endTime": str(kept["end_time"]), "userRank": str(rank_of(entries, user))}}


def check_signed_report(value, key):
    """"<JSON>|<time>|digest": names in the JSON may hold "|", so split from the right."""
    if not isinstance(value, str) or value.count("|") < 2:
        raise RpcError(-32602, "Invalid digest.")
    text, number, digest = value.rsplit("|", 2)
    if not number.lstrip("-").isdigit() or digest != bonus.md5(text + "|" + number + "|" + key):
        raise RpcError(-32602, "Invalid digest.")
    try:
        report = json.loads(text)
    except ValueError:
        raise RpcError(-32602, "Invalid params.")
    if not isinstance(report, dict):
        raise RpcError(-32602, "Invalid params.")
    return report


def set_board(params, context):
    if not isinstance(params, list) or len(params) < 5:
        raise RpcError(-32602, "Invalid params.")
    report = check_signed_report(params[0], bonus.request_key(context))
    kind, platform, version, win_type = (bonus.as_text(value) for value in params[1:5])
    if kind != "weekly" or platform not in bonus.PLATFORM_NAMES or not version or win_type not in WIN_TYPES:
        raise RpcError(-32602, "Invalid params.")
    user = report.get("userId")
    coins = report.get("coins")
    if not isinstance(user, str) or not user or isinstance(coins, bool) or not isinstance(coins, int) or coins < 0:
        raise RpcError(-32602, "Invalid params.")
    with context.server.state_lock:
        kept = state(context)
        apply_script(context, kept)
        bucket = bucket_text(report.get("levelBucket", "0"))
        entries = board(kept, kept["end_time"], bucket)
        row = entries.setdefault(user, {"user_id": user, "fb_id": "", "first_name": "", "coins": 0})
        row["fb_id"] = str(report.get("fbid", ""))
        row["first_name"] = str(report.get("firstName", ""))
        row["coins"] = row["coins"] + coins if win_type == "CUMMULATIVE_WIN" else max(row["coins"], coins)
        kept["reports"].append({"report": report, "type": kind, "platform": platform, "version": version,
                                "winType": win_type})
        rank = rank_of(entries, user)
    return {"status": "200", "userRank": str(rank), "isLeaderBoardEnabledUser": context.action.get("lb_enabled", True)}


def paid_positions(context, bucket):
    try:
        rows = game_config.fixture("game_data.json", context)["content"].get("weeklyLeaderboardRewards", [])
    except (OSError, KeyError, TypeError, ValueError):
        rows = []
    if not isinstance(rows, list):
        rows = []
    column = "levelBucket" + bucket
    paid = []
    for row in rows:
        if not isinstance(row, dict):
            continue
        try:
            paid.append((int(row.get("id", "0")), int(row.get(column, "0"))))
        except (TypeError, ValueError):
            continue
    return paid


def reward_for(paid, rank):
    last = 0
    for position, amount in paid:
        if last < rank <= position:
            return amount
        last = max(last, position)
    return 0


def reward_status(params, context):
    with context.server.state_lock:
        user, bucket, kept = prepare(params, context)
        ended = kept["ended"][-1] if kept["ended"] else kept["end_time"]
        entries = board(kept, ended, bucket)
        rank = rank_of(entries, user)
    amount = reward_for(paid_positions(context, bucket), rank) if rank else 0
    status = context.action.get("lb_status", amount > 0)
    if not status:
        return {"status": False}
    key = "LB_%d" % ended
    reward = {"placement": "PendingReward", "type": "Popup", "content": "LeaderboardWeeklyReward",
              "custom": {"rank": str(rank), "energy": str(amount)}}
    with context.server.state_lock:
        # Granted once per player and period: a later status of the same
        # period answers it again without listing it anew.
        granted = kept.setdefault("granted", [])
        if [user, key] not in granted:
            granted.append([user, key])
            rewards.list_granted_reward(context, user, key, reward)
    return {"status": True, "newReward": {key: reward}}


HANDLERS = {
    "Leaderboard.getLeaderBoard": get_board,
    "Leaderboard.getUserLeaderBoard": get_user_board,
    "Leaderboard.setLeaderBoard": set_board,
    "Leaderboard.getLeaderBoardRewardStatus": reward_status,
}
