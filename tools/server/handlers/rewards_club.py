"""The rewards-club server, at its own endpoint "/jsonrpc/v1/" (CLUB_HANDLERS).

Replies come in the game server's hashed envelope (handlers/jsonrpc.py). The
three writes are signed: the lower-case MD5 of their fields joined with "|",
then "|" and the club's request key (`rewardsClubRequestKey` of the
--settings file, else of config/deployment.json). A write whose fields are
not exactly those of its object, of their kinds, or whose seed is not a
server time this server handed to that e-mail, answers {"status": "400"};
a wrong signature {"status": "401"}; neither changes anything. Refusals are
counted under "refused" with their reason.

"GameData.getKRCGameData"  no params. {"status": "200", "data": {"content":
    {"tierData": [{"id": 0, "max_points": 1000}, ...]}}} (five tiers).
"KestoRewardClub.getKestoRewards"  e-mail. {"status": "200", "data": the
    member ("firstName", "lastName", "gender", "joiningDate" (ms),
    "kestoPoints")} or "data": {} for an e-mail without a member.
"KestoRewardClub.getServerTime"  e-mail. {"status": "200", "data":
    {"currentTime": <seconds>}}; the time is remembered as a seed for that e-mail.
"KestoRewardClub.setKestoRewards"  member object ("email", "firstName",
    "lastName", "gender", "kestoPoints" ("%lf" text), "seed" (integer)) or its
    text, signature. Creates the member (joining now) or updates its details;
    the points are added to its total. {"status": "200"}.
"KestoRewardClub.updateKestoRewards"  point object ("email", "kestoPoints"
    ("%lf" text), "seed" (decimal text)), signature. Adds the points to an
    existing member ({"status": "404"} for none). {"status": "200"}.
"KestoPurchases.updatePurchase"  purchase object ("email", "appid", "item",
    "amount", "platform" (texts), "seed" (integer)), signature. Keeps the
    purchase of an existing member ({"status": "404"} for none). {"status": "200"}.

Kept as "rewards_club": {"members": {email: member}, "point_updates":
[{"email", "kestoPoints"}], "purchases": [{...}], "refused": [{"method",
"reason"}]}.

Scripted action members read here:
  club_status   the "status" to answer a write with; any but "200" leaves everything unchanged
  member        an object: the member answered by getKestoRewards (nothing is stored)
  no_data       the answer has no "data" (getKestoRewards, getServerTime, getKRCGameData)
  tiers         the "tierData" to answer
  server_time   the "currentTime" to answer (also remembered as a seed)
"""

import hashlib
import json
import re
import time

from handlers import RpcError
from handlers.jsonrpc import DEPLOYMENT_FILE, deployment_settings

STATE_KEY = "rewards_club"
KEY_SETTING = "rewardsClubRequestKey"
TIERS = [
    {"id": 0, "max_points": 1000},
    {"id": 1, "max_points": 5000},
    {"id": 2, "max_points": 15000},
    {"id": 3, "max_points": 40000},
    {"id": 4, "max_points": 100000},
]
POINTS_TEXT = re.compile(r"^-?[0-9]+\.[0-9]{6}$")
MEMBER_FIELDS = ("email", "firstName", "lastName", "gender", "kestoPoints", "seed")
POINT_FIELDS = ("email", "kestoPoints", "seed")
PURCHASE_FIELDS = ("email", "appid", "item", "amount", "platform", "seed")


class Refused(Exception):
    def __init__(self, status, reason):
        super().__init__(reason)
        self.status = status
        self.reason = reason


def state(context):
    # Callers hold state_lock.
    return context.server.state.setdefault(
        STATE_KEY, {"members": {}, "point_updates": [], "purchases": [], "refused": [], "seeds": {}})


def request_key(context):
    """The --settings file's key, else the committed deployment's."""
    key = (context.server.settings or {}).get(KEY_SETTING) or deployment_settings(context).get(KEY_SETTING)
    if not key:
        with open(DEPLOYMENT_FILE) as handle:
            key = json.load(handle).get(KEY_SETTING, "")
    return key


def email_param(params):
    if not isinstance(params, list) or not params or not isinstance(params[0], str) or not params[0]:
        raise RpcError(-32602, "Invalid params.")
    return params[0]


def signed_object(params, fields, integer_seed):
    """The object and its signature from the params, checked for shape; raises Refused."""
    if not isinstance(params, list) or len(params) < 2:
        raise Refused("400", "params")
    value, signature = params[0], params[1]
    if isinstance(value, str):
        try:
            value = json.loads(value)
        except ValueError:
            raise Refused("400", "not JSON")
    if not isinstance(value, dict) or sorted(value) != sorted(fields):
        raise Refused("400", "fields")
    for name in fields:
        item = value[name]
        if name == "seed":
            ok = (isinstance(item, int) and not isinstance(item, bool)) if integer_seed \
                else (isinstance(item, str) and item.isdigit())
        else:
            ok = isinstance(item, str)
        if not ok:
            raise Refused("400", "kind of " + name)
    if "kestoPoints" in value and not POINTS_TEXT.match(value["kestoPoints"]):
        raise Refused("400", "points text")
    if not isinstance(signature, str):
        raise Refused("401", "signature")
    return value, signature


def check(context, value, signature, fields):
    """Verifies the seed and the signature; raises Refused."""
    seed = int(value["seed"])
    with context.server.state_lock:
        seeds = state(context)["seeds"].get(value["email"], [])
    if seed not in seeds:
        raise Refused("400", "seed")
    signed = "|".join(str(value[name]) for name in fields) + "|" + request_key(context)
    if hashlib.md5(signed.encode("utf-8")).hexdigest() != signature:
        raise Refused("401", "signature")


def write(method, fields, integer_seed, apply):
    def handler(params, context):
        try:
            value, signature = signed_object(params, fields, integer_seed)
            check(context, value, signature, fields)
        except Refused as refused:
            with context.server.state_lock:
                state(context)["refused"].append({"method": method, "reason": refused.reason})
            return {"status": refused.status}
        scripted = str(context.action.get("club_status", "200"))
        if scripted != "200":
            return {"status": scripted}  # refused as scripted: nothing changes
        with context.server.state_lock:
            return {"status": apply(state(context), value)}
    return handler


def apply_member(club, value):
    member = club["members"].get(value["email"])
    if member is None:
        member = {"kestoPoints": 0, "joiningDate": int(time.time() * 1000)}
        club["members"][value["email"]] = member
    member["firstName"] = value["firstName"]
    member["lastName"] = value["lastName"]
    member["gender"] = value["gender"]
    member["kestoPoints"] = member["kestoPoints"] + float(value["kestoPoints"])
    return "200"


def apply_points(club, value):
    member = club["members"].get(value["email"])
    if member is None:
        return "404"
    member["kestoPoints"] = member["kestoPoints"] + float(value["kestoPoints"])
    club["point_updates"].append({"email": value["email"], "kestoPoints": value["kestoPoints"]})
    return "200"


def apply_purchase(club, value):
    if value["email"] not in club["members"]:
        return "404"
    club["purchases"].append({name: value[name] for name in PURCHASE_FIELDS if name != "seed"})
    return "200"


def get_game_data(params, context):
    if context.action.get("no_data"):
        return {"status": "200"}
    return {"status": "200", "data": {"content": {"tierData": context.action.get("tiers", TIERS)}}}


def get_rewards(params, context):
    email = email_param(params)
    if context.action.get("no_data"):
        return {"status": "200"}
    if "member" in context.action:
        return {"status": "200", "data": context.action["member"]}
    with context.server.state_lock:
        member = state(context)["members"].get(email)
        data = dict(member) if member else {}
    return {"status": "200", "data": data}


def get_server_time(params, context):
    email = email_param(params)
    now = context.action.get("server_time", int(time.time()))
    with context.server.state_lock:
        seeds = state(context)["seeds"].setdefault(email, [])
        seeds.append(int(now))
        del seeds[:-20]
    if context.action.get("no_data"):
        return {"status": "200"}
    return {"status": "200", "data": {"currentTime": now}}


def holdings(state):
    """Each member's points, by e-mail (callers hold state_lock)."""
    return {email: {"kestoPoints": member["kestoPoints"]}
            for email, member in state.get(STATE_KEY, {}).get("members", {}).items()}


CLUB_HANDLERS = {
    "GameData.getKRCGameData": get_game_data,
    "KestoRewardClub.getKestoRewards": get_rewards,
    "KestoRewardClub.getServerTime": get_server_time,
    "KestoRewardClub.setKestoRewards": write("KestoRewardClub.setKestoRewards", MEMBER_FIELDS, True,
                                             apply_member),
    "KestoRewardClub.updateKestoRewards": write("KestoRewardClub.updateKestoRewards", POINT_FIELDS, False,
                                                apply_points),
    "KestoPurchases.updatePurchase": write("KestoPurchases.updatePurchase", PURCHASE_FIELDS, True,
                                           apply_purchase),
}
