"""The game server's JSON-RPC reply format and its echo method.

Every reply that carries a "result" (except those of the transport's own test
methods in testing.py, which stay plain) sends it as a JSON string holding the
result written as JSON, with "hashKey": the MD5 (lower-case hex) of that text,
"|" and the request key. The request key is derived from the package name the
server serves and the deployment's secret (config/deployment.json, or the
--settings file), exactly as the library's JSONRPCClient::GenHKey does.

Scripted action members read here (see README.md for the others):
  result_text   this exact text as the "result" string, hashed correctly
  raw_result    this JSON value as "result", unconverted and without "hashKey"
  upper_hash    the right digest in upper case
  package_name  derive the key from this package name instead
  reloadCount   add "reloadCount" with this value
  isNewSession  add "isNewSession" with this value
"""

import hashlib
import json
import os

from handlers import testing

HERE = os.path.dirname(os.path.abspath(__file__))
DEPLOYMENT_FILE = os.path.normpath(os.path.join(HERE, "..", "..", "..", "config", "deployment.json"))


def deployment_settings(context):
    """The --settings file when it names the secret, else the committed deployment settings."""
    settings = context.server.settings or {}
    if "requestKeySecret" in settings:
        return settings
    with context.server.state_lock:
        cached = context.server.state.get("jsonrpc.deployment")
    if cached is None:
        with open(DEPLOYMENT_FILE) as handle:
            cached = json.load(handle)
        with context.server.state_lock:
            context.server.state["jsonrpc.deployment"] = cached
    return cached


def request_key(package_name, secret):
    """16 letters; lower case at the 1st, 4th, 7th, 10th, 13th and 16th."""
    running = 2166136261
    for byte in secret.encode("utf-8"):
        running = ((running ^ byte) * 16777619) & 0xFFFFFFFF
    package = package_name.encode("utf-8")
    letters = []
    for i in range(16):
        code = package[i % len(package)] if package else 0
        running = (running * 1103515245 + 12345 + code + i) & 0xFFFFFFFF
        letter = (running >> 16) % 26
        letters.append(chr((ord("a") if i % 3 == 0 else ord("A")) + letter))
    return "".join(letters)


def result_text(result):
    return json.dumps(result, separators=(",", ":"), sort_keys=True, ensure_ascii=False)


def finish_reply(reply, context):
    action = context.action
    settings = deployment_settings(context)
    if "reloadCount" in action:
        reply["reloadCount"] = action["reloadCount"]
    if "isNewSession" in action:
        reply["isNewSession"] = action["isNewSession"]
    if "raw_result" in action:
        reply["result"] = action["raw_result"]
        return
    if "result" not in reply or "error" in reply:
        return
    if context.request.get("method") in testing.HANDLERS:
        return
    text = action["result_text"] if "result_text" in action else result_text(reply["result"])
    key = request_key(action.get("package_name", settings.get("packageName", "default")),
                      settings.get("requestKeySecret", ""))
    digest = hashlib.md5((text + "|" + key).encode("utf-8")).hexdigest()
    reply["result"] = text
    reply["hashKey"] = digest.upper() if action.get("upper_hash") else digest


# --- game methods -------------------------------------------------------------

def echo(params, context):
    """The parameter array as received, in the game server's reply format."""
    return params


HANDLERS = {
    "Game.echo": echo,
}
