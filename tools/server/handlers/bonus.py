"""The daily- and hourly-bonus status calls, the hourly-bonus collection, the
Facebook sync and the account-details update.

Digests are checked as the game server checks them, with the user-data request
key ("userDataRequestKey" of the --settings file, else of the committed
deployment settings):
  "User.getDailyBonusStatus"  params: user, platform name, game version, the
      signed collect flag "false|N|md5(false|N|key)", the amount 0 and
      md5("0|key"); a wrong or missing digest gives -32602 "Invalid digest.".
      Its payout form: the flag "true|N|md5(true|N|key)", the amount (a
      number), md5("<amount>|key") and the currency number (0 coins, 1
      energy). While the bonus is due the amount is added to the record of
      player.py under the user's blob id ("coins" or "energy") and the bonus
      waits a day ("daily_interval" seconds); one more payout after it (the
      re-run the player bought or watched an ad for) is added too; any
      further one adds nothing. "coinsAdded" answers what was added. The
      status form then reports the remaining time. Payouts are kept as
      "daily_payouts" (user, amount, currency, added).
  "User.getHourlyBonusStatus" params: user, platform name, game version,
      collect flag (true/false), amount, md5("<amount>|key"), currency.
Hourly bonus: per user, the last collection time and the interval (7200 s);
a new user's bonus is ready. A collect while ready answers "coinsAdded" with
the amount asked, restarts the interval and adds the amount to player.py's
record of the user (currency 1: "energy", any other: "coins"), so a due bonus
pays once however often it is asked for; while not ready "coinsAdded" is 0
and nothing is added. Each paid collect is listed in the kept "bonus" as "collects".
No "userData" is sent unless scripted, so the client refreshes the record.
"Device.syncToFacebook" / "Device.saveFacebookDetails" (KS id, blob id,
profile object) and "User.updateGameId" (KS id, "", vendor id, advertising id,
"", restored 1/0) are kept per user and answered with status "200".

Scripted action members read here:
  daily       an object merged into the daily answer's "data"
  daily_interval  seconds a daily bonus waits after its payout (86400)
  no_data     true: the daily or hourly answer has no "data"
  interval    the hourly interval in seconds
  hourly      an object merged into the hourly answer's "data"
  user_data   an object sent as the hourly answer's "userData"
  now         the server's clock in seconds for the hourly call (a number;
              otherwise the machine's clock)
  hourly_status  a status other than "200" (such as "failed"): the hourly
              call is refused, pays nothing and answers only that status
"""

import copy
import hashlib
import time

from handlers import RpcError
from handlers import bingo_saves
from handlers import jsonrpc
from handlers import player

STATE_KEY = "bonus"
DEFAULT_INTERVAL = 7200
DAILY_INTERVAL = 86400
# What a daily payout credits, by currency number.
DAILY_CURRENCY_FIELDS = {0: "coins", 1: "energy"}
PLATFORM_NAMES = ("iOS", "android", "amazon")


def md5(text):
    return hashlib.md5(text.encode("utf-8")).hexdigest()


def request_key(context):
    return jsonrpc.deployment_settings(context).get("userDataRequestKey", "")


def state(context):
    # Callers hold state_lock.
    return context.server.state.setdefault(STATE_KEY, {"hourly": {}, "collects": [], "facebook": {},
                                                       "game_ids": [], "daily": {}, "daily_payouts": []})


def as_text(value):
    if isinstance(value, bool) or not isinstance(value, (str, int)):
        raise RpcError(-32602, "Invalid params.")
    return value if isinstance(value, str) else str(value)


def common_params(params, count):
    """User, platform name and game version, checked; the list itself."""
    if not isinstance(params, list) or len(params) < count:
        raise RpcError(-32602, "Invalid params.")
    user, platform, version = (as_text(value) for value in params[:3])
    if not user or platform not in PLATFORM_NAMES or not version:
        raise RpcError(-32602, "Invalid params.")
    return user


def check_signed(value, expected_text, key):
    """A parameter signed by the client: "<text>|<number>|md5(<text>|<number>|key)"."""
    if not isinstance(value, str):
        raise RpcError(-32602, "Invalid digest.")
    parts = value.split("|")
    if len(parts) != 3 or parts[0] != expected_text or not parts[1].lstrip("-").isdigit():
        raise RpcError(-32602, "Invalid digest.")
    if parts[2] != md5(parts[0] + "|" + parts[1] + "|" + key):
        raise RpcError(-32602, "Invalid digest.")


def daily_entry(context, user):
    """The user's daily bonus: when it was last paid, re-runs left, days picked. Callers hold state_lock."""
    return state(context)["daily"].setdefault(user, {"paidAt": None, "reRunsLeft": 0, "picked": 0})


def daily_remaining(entry, interval, now):
    if entry["paidAt"] is None:
        return 0
    return max(0, entry["paidAt"] + interval - now)


def credit_record(context, user, field, amount):
    """Adds the amount to the number of player.py's record. Callers hold state_lock."""
    bingo_saves.add_number(player.records(context).setdefault(user, {}), field, amount)


def pay_daily_bonus(user, params, key, interval, context):
    """The payout form; the amount added (0 when nothing is due)."""
    amount, digest, currency = params[4], params[5], params[6]
    if isinstance(amount, bool) or not isinstance(amount, int) or amount < 0 \
            or isinstance(currency, bool) or currency not in DAILY_CURRENCY_FIELDS:
        raise RpcError(-32602, "Invalid params.")
    if digest != md5("%d|%s" % (amount, key)):
        raise RpcError(-32602, "Invalid digest.")
    now = int(time.time())
    with context.server.state_lock:
        entry = daily_entry(context, user)
        added = 0
        if daily_remaining(entry, interval, now) == 0:
            entry["paidAt"] = now
            entry["reRunsLeft"] = 1
            entry["picked"] += 1
            added = amount
        elif entry["reRunsLeft"] > 0:
            entry["reRunsLeft"] -= 1
            added = amount
        if added:
            credit_record(context, user, DAILY_CURRENCY_FIELDS[currency], added)
        state(context)["daily_payouts"].append({"user": user, "amount": amount, "currency": currency,
                                                "added": added})
        return added, daily_remaining(entry, interval, now), entry["picked"]


def get_daily_bonus_status(params, context):
    user = common_params(params, 6)
    key = request_key(context)
    interval = int(context.action.get("daily_interval", DAILY_INTERVAL))
    collect = isinstance(params[3], str) and params[3].startswith("true|")
    check_signed(params[3], "true" if collect else "false", key)
    if collect:
        if len(params) < 7:
            raise RpcError(-32602, "Invalid params.")
        added, remaining, picked = pay_daily_bonus(user, params, key, interval, context)
    else:
        if params[4] != 0 or params[5] != md5("0|" + key):
            raise RpcError(-32602, "Invalid digest.")
        with context.server.state_lock:
            entry = daily_entry(context, user)
            remaining, picked = daily_remaining(entry, interval, int(time.time())), entry["picked"]
    if context.action.get("no_data"):
        return {"status": "200"}
    data = {"remainingTime": remaining, "dailyBonusPickedCount": picked, "dailyBonusMultiplier": 1}
    if collect:
        data["coinsAdded"] = added
    if isinstance(context.action.get("daily"), dict):
        data.update(copy.deepcopy(context.action["daily"]))
    return {"status": "200", "data": data}


def get_hourly_bonus_status(params, context):
    user = common_params(params, 7)
    collect, amount, digest, currency = params[3:7]
    if not isinstance(collect, bool) or isinstance(amount, bool) or not isinstance(amount, int) \
            or amount < 0 or isinstance(currency, bool) or not isinstance(currency, int):
        raise RpcError(-32602, "Invalid params.")
    if digest != md5("%d|%s" % (amount, request_key(context))):
        raise RpcError(-32602, "Invalid digest.")
    now = context.action.get("now", time.time())
    if isinstance(now, bool) or not isinstance(now, (int, float)):
        raise RpcError(-32602, "Invalid params.")
    now = int(now)
    if context.action.get("hourly_status", "200") != "200":
        return {"status": str(context.action["hourly_status"])}
    with context.server.state_lock:
        hourly = state(context)["hourly"]
        interval = int(context.action.get("interval", DEFAULT_INTERVAL))
        entry = hourly.setdefault(user, {"collectedTime": now - interval, "interval": interval})
        entry["interval"] = interval
        added = 0
        if collect and now >= entry["collectedTime"] + entry["interval"]:
            entry["collectedTime"] = now
            added = amount
            state(context)["collects"].append({"user": user, "amount": amount, "currency": currency})
            credit_record(context, user, "energy" if currency == 1 else "coins", amount)
        data = {"collectedTime": entry["collectedTime"], "interval": entry["interval"], "coinsAdded": added}
    if isinstance(context.action.get("hourly"), dict):
        data.update(copy.deepcopy(context.action["hourly"]))
    answer = {"status": "200"}
    if not context.action.get("no_data"):
        answer["data"] = data
    if isinstance(context.action.get("user_data"), dict):
        answer["userData"] = copy.deepcopy(context.action["user_data"])
    return answer


def sync_facebook(params, context):
    """params: KS id, blob id, the Facebook profile (an object)."""
    if not isinstance(params, list) or len(params) < 3:
        raise RpcError(-32602, "Invalid params.")
    ks_id, blob = as_text(params[0]), as_text(params[1])
    profile = params[2]
    if not blob or not isinstance(profile, dict) or not isinstance(profile.get("fbId"), str):
        raise RpcError(-32602, "Invalid params.")
    with context.server.state_lock:
        state(context)["facebook"][blob] = {"ks_id": ks_id, "profile": profile}
    return {"status": "200"}


def update_game_id(params, context):
    """params: KS id, "", vendor id, advertising id, "", restored (1 or 0)."""
    if not isinstance(params, list) or len(params) < 6:
        raise RpcError(-32602, "Invalid params.")
    ks_id = as_text(params[0])
    vendor, advertising = params[2], params[3]
    if not isinstance(vendor, str) or not isinstance(advertising, str) or params[5] not in (0, 1):
        raise RpcError(-32602, "Invalid params.")
    with context.server.state_lock:
        state(context)["game_ids"].append({"ks_id": ks_id, "vendorId": vendor, "advId": advertising,
                                           "restored": params[5]})
    return {"status": "200"}


def holdings(state):
    """How many daily-bonus payouts and paid hourly collects each user had
    (callers hold state_lock); what they paid is in player.py's record."""
    kept = state.get(STATE_KEY, {})
    held = {}
    for payout in kept.get("daily_payouts", []):
        if payout["added"]:
            values = held.setdefault(payout["user"], {})
            values["dailyBonusPayouts"] = values.get("dailyBonusPayouts", 0) + 1
    for collect in kept.get("collects", []):
        values = held.setdefault(collect["user"], {})
        values["hourlyBonusCollects"] = values.get("hourlyBonusCollects", 0) + 1
    return held


HANDLERS = {
    "User.getDailyBonusStatus": get_daily_bonus_status,
    "User.getHourlyBonusStatus": get_hourly_bonus_status,
    "Device.syncToFacebook": sync_facebook,
    "Device.saveFacebookDetails": sync_facebook,
    "User.updateGameId": update_game_id,
}
