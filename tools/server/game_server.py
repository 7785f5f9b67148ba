#!/usr/bin/env python3
"""Local game server for the tests and the desktop host.

Listens on loopback only and speaks HTTPS: the game server's JSON-RPC 2.0
("/jsonrpc/v2/?kvcall=Method") and the rewards club's ("/jsonrpc/v1/"),
plain POST endpoints for the trackers and services, files to download (with Range), and a control endpoint through
which a test scripts faults and reads back what the server received.
See README.md for the endpoints, the fault actions and the handler hook.
"""

import argparse
import gzip
import hashlib
import importlib
import ipaddress
import json
import os
import pkgutil
import shutil
import socket
import ssl
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, HERE)
from handlers import RpcError  # noqa: E402  (handlers raise it)
import ledger  # noqa: E402
import make_room_packs  # noqa: E402  (its PNG writer draws the players' pictures)

RPC_PATH = "/jsonrpc/v2/"
CLUB_RPC_PATH = "/jsonrpc/v1/"  # the rewards-club server's endpoint (its own method table)
CONTROL_PREFIX = "/control/"
FILES_PREFIX = "/files/"
GENERATED_PREFIX = "/files/gen/"
# A player's picture at the initial configuration's "profilePicURl" template,
# drawn here when the files folder has none.
PICTURE_PREFIX = "/files/fb/"
PICTURE_NAME = "/picture.png"
PICTURE_SIDE = 150
# The web games' pages of our own (webgames/), their MD5 library from its
# Debian install, and the settings they share with the native side.
WEBGAMES_PREFIX = "/webgames/"
WEBGAMES_DIR = os.path.join(HERE, "webgames")
MD5_LIBRARY = "/usr/share/nodejs/blueimp-md5/js/md5.js"
DEPLOYMENT_SETTINGS = os.path.join(HERE, "..", "..", "config", "deployment.json")
# The slot page of the game bundle that a device's Java side serves from its
# local bundle server; the desktop's web view sends those requests here.
BUNDLE_SLOT_PAGE = "/KVHTML/index.html"
WEBGAME_TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8"}
# State the --state-file leaves out: the cache of the deployment settings
# (read again from its file, and holding the request keys' secrets).
STATE_NOT_KEPT = {"jsonrpc.deployment"}


class RequestContext:
    """What a handler sees of one JSON-RPC call."""

    def __init__(self, server, query, headers, body, request, action):
        self.server = server        # the GameServer (settings, shared state)
        self.query = query          # dict: query parameter -> first value
        self.headers = headers      # the request's headers
        self.body = body            # the raw request body (bytes)
        self.request = request      # the parsed request object
        self.action = action        # the scripted action for this request ({} when none)


def load_handlers():
    """Collects HANDLERS, CLUB_HANDLERS, POST_HANDLERS, finish_reply and holdings hooks from every module of handlers/."""
    handlers = {}
    club_handlers = {}
    post_handlers = {}
    finishers = []
    holdings = []
    package = importlib.import_module("handlers")
    for info in sorted(pkgutil.iter_modules(package.__path__), key=lambda i: i.name):
        module = importlib.import_module("handlers." + info.name)
        for name, function in getattr(module, "HANDLERS", {}).items():
            if name in handlers:
                raise SystemExit("JSON-RPC method %s is defined twice (handlers.%s)" % (name, info.name))
            handlers[name] = function
        for name, function in getattr(module, "CLUB_HANDLERS", {}).items():
            if name in club_handlers:
                raise SystemExit("club method %s is defined twice (handlers.%s)" % (name, info.name))
            club_handlers[name] = function
        for path, function in getattr(module, "POST_HANDLERS", {}).items():
            if path in post_handlers or path in (RPC_PATH, CLUB_RPC_PATH, "/echo"):
                raise SystemExit("POST path %s is defined twice (handlers.%s)" % (path, info.name))
            post_handlers[path] = function
        if hasattr(module, "finish_reply"):
            finishers.append(module.finish_reply)
        if hasattr(module, "holdings"):
            holdings.append(module.holdings)
    return handlers, club_handlers, post_handlers, finishers, holdings


class Rules:
    """Scripted actions, matched in the order they were added."""

    def __init__(self):
        self._lock = threading.Lock()
        self._rules = []

    def add(self, rule):
        with self._lock:
            self._rules.append({"match": rule.get("match", {}), "action": rule.get("action", {}),
                                "times": int(rule.get("times", 1))})

    def clear(self):
        with self._lock:
            self._rules = []

    def take(self, path, query):
        with self._lock:
            for rule in self._rules:
                if rule["times"] != 0 and matches(rule["match"], path, query):
                    if rule["times"] > 0:
                        rule["times"] -= 1
                    return dict(rule["action"])
        return {}


def matches(match, path, query):
    if "path" in match and match["path"] != path:
        return False
    if "path_prefix" in match and not path.startswith(match["path_prefix"]):
        return False
    if "kvcall" in match and query.get("kvcall") != match["kvcall"]:
        return False
    # A query parameter the request must carry, such as "requestKey": a call
    # sent through the client's outbox, not another of the same method.
    if "query_has" in match and match["query_has"] not in query:
        return False
    return True


class GameServer(ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, address, context, files_dir, settings):
        super().__init__(address, Handler)
        self.context = context
        self.files_dir = os.path.realpath(files_dir) if files_dir else None
        self.settings = settings
        self.rules = Rules()
        self.stopping = threading.Event()
        self.log_lock = threading.Lock()
        self.requests = []
        self.connections = 0  # TLS connections accepted so far
        self.handlers, self.club_handlers, self.post_handlers, self.finishers, self.holding_hooks = \
            load_handlers()
        self.state = {}  # free for handlers: shared across calls
        self.state_lock = threading.Lock()
        # One JSON-RPC call is applied at a time, so the ledger sees each
        # call's changes alone and a key's repeat waits for its first call.
        self.apply_lock = threading.Lock()
        self.state_file = None  # --state-file: where the state lasts between runs
        self.save_lock = threading.Lock()
        self.state_warned = False

    def finish_request(self, request, client_address):
        # The TLS handshake runs on the request's own thread, so a client that
        # rejects the certificate or stalls never holds up the others.
        # Headers and body leave in separate writes: without TCP_NODELAY the
        # body waits for the client's delayed acknowledgement (about 40 ms).
        try:
            request.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
            request = self.context.wrap_socket(request, server_side=True)
        except (ssl.SSLError, OSError):
            return
        with self.log_lock:
            self.connections += 1
            request.connection_number = self.connections
        try:
            super().finish_request(request, client_address)
        finally:
            try:
                request.close()
            except OSError:
                pass

    def handle_error(self, request, client_address):
        # Clients abort on purpose in the tests (time-outs); stay quiet.
        pass

    def record(self, entry):
        with self.log_lock:
            self.requests.append(entry)

    def load_state(self, path):
        """Takes the handlers' state from the file written by save_state, when it exists."""
        self.state_file = path
        if not os.path.exists(path):
            return
        with open(path) as handle:
            kept = json.load(handle)
        if not isinstance(kept, dict):
            raise SystemExit("%s holds no server state" % path)
        with self.state_lock:
            self.state.update(kept)

    def save_state(self):
        """Writes the handlers' state (records, request keys, ledger) to the state file, if any."""
        if not self.state_file:
            return
        with self.state_lock:
            kept = {name: value for name, value in self.state.items() if name not in STATE_NOT_KEPT}
            try:
                text = json.dumps(kept, sort_keys=True)
                exact = json.loads(text) == kept
            except (TypeError, ValueError) as error:
                text, exact = None, str(error)
        if exact is not True and not self.state_warned:
            # A handler keeps something JSON cannot hold as it is: say so once.
            self.state_warned = True
            print("game_server: the state does not last exactly in %s%s" %
                  (self.state_file, ": %s" % exact if exact else ""), file=sys.stderr, flush=True)
        if text is None:
            return
        temporary = self.state_file + ".tmp"
        with self.save_lock:
            with open(temporary, "w") as handle:
                handle.write(text)
            os.replace(temporary, self.state_file)

    def pause(self, milliseconds):
        """Waits, but ends early when the server stops."""
        if milliseconds > 0:
            self.stopping.wait(milliseconds / 1000.0)


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "LocalGameServer"

    def log_message(self, format, *args):
        # Request lines carry session ids and tokens: never written anywhere.
        pass

    # --- plumbing -----------------------------------------------------------

    def split_target(self):
        parsed = urllib.parse.urlsplit(self.path)
        query = {}
        for key, value in urllib.parse.parse_qsl(parsed.query, keep_blank_values=True):
            query.setdefault(key, value)
        return parsed.path, parsed.query, query

    def read_body(self):
        length = int(self.headers.get("Content-Length") or 0)
        return self.rfile.read(length) if length > 0 else b""

    def action_for(self, path, query):
        action = self.server.rules.take(path, query)
        if "script" in query:
            try:
                action.update(json.loads(query["script"]))
            except ValueError:
                pass
        return action

    def answer(self, status, body, action, content_type="application/json", extra_headers=None,
               compressible=True):
        """Sends an answer, shaped by the scripted action."""
        if action.get("drop"):
            self.close_connection = True
            return
        if "status" in action:
            status = int(action["status"])
        if "body" in action:
            body = action["body"].encode("utf-8") if isinstance(action["body"], str) else action["body"]
        if "body_bytes" in action:
            body = generated_bytes(int(action["body_bytes"]))
        if action.get("malformed"):
            body = b'{"jsonrpc": "2.0", "result": {"unterminated'
        accepts_gzip = "gzip" in (self.headers.get("Accept-Encoding") or "")
        use_gzip = compressible and accepts_gzip and action.get("gzip", True) and len(body) > 0
        if use_gzip:
            body = gzip.compress(body)
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        if use_gzip:
            self.send_header("Content-Encoding", "gzip")
        for key, value in (extra_headers or {}).items():
            self.send_header(key, value)
        for key, value in action.get("headers", {}).items():
            self.send_header(key, value)
        if not action.get("no_length"):
            self.send_header("Content-Length", str(len(body)))
        if action.get("cut_after") is not None or action.get("hold_ms") or action.get("no_length"):
            self.send_header("Connection", "close")
            self.close_connection = True
        self.end_headers()
        self.write_body(body, action)

    def write_body(self, body, action):
        cut = action.get("cut_after")
        if cut is not None:
            body = body[:int(cut)]
        pieces = action.get("pieces")
        try:
            if pieces:
                # [{"after_ms": n, "bytes": k}, ...]: k more bytes after n ms.
                offset = 0
                for piece in pieces:
                    self.server.pause(int(piece.get("after_ms", 0)))
                    count = int(piece.get("bytes", len(body) - offset))
                    self.wfile.write(body[offset:offset + count])
                    self.wfile.flush()
                    offset += count
                if offset < len(body):
                    self.wfile.write(body[offset:])
            else:
                chunk = int(action.get("chunk_size", 0))
                delay = int(action.get("chunk_delay_ms", 0))
                if chunk > 0:
                    for offset in range(0, len(body), chunk):
                        if offset:
                            self.server.pause(delay)
                        self.wfile.write(body[offset:offset + chunk])
                        self.wfile.flush()
                else:
                    self.wfile.write(body)
            self.wfile.flush()
            self.server.pause(int(action.get("hold_ms", 0)))
        except OSError:
            self.close_connection = True

    # --- methods ------------------------------------------------------------

    def do_GET(self):
        self.dispatch("GET")

    def do_POST(self):
        self.dispatch("POST")

    def dispatch(self, verb):
        path, raw_query, query = self.split_target()
        body = self.read_body()
        if path.startswith(CONTROL_PREFIX):
            self.control(verb, path, body)
            return
        self.server.record({
            "verb": verb,
            "path": path,
            "query": raw_query,
            "headers": {key: value for key, value in self.headers.items()},
            "body": body.decode("utf-8", "replace"),
            # Which connection carried it, and whether its TLS session was resumed.
            "connection": getattr(self.connection, "connection_number", 0),
            "tls_resumed": bool(getattr(self.connection, "session_reused", False)),
        })
        action = self.action_for(path, query)
        self.server.pause(int(action.get("delay_ms", 0)))
        if action.get("drop_request"):
            # Lost on its way in: nothing applied, nothing answered.
            self.close_connection = True
            return
        if path in (RPC_PATH, CLUB_RPC_PATH) and verb == "POST":
            self.rpc(query, body, action, self.server.club_handlers if path == CLUB_RPC_PATH else None)
        elif path.startswith(FILES_PREFIX) and verb == "GET":
            self.file(path, action)
        elif path.startswith(WEBGAMES_PREFIX) and verb == "GET":
            self.webgame(path, action)
        elif path == BUNDLE_SLOT_PAGE and verb == "GET":
            self.webgame(WEBGAMES_PREFIX + "slot/index.html", action)
        elif verb == "POST":
            self.plain_post(path, body, action)
        else:
            self.answer(404, b"not found", action, "text/plain")

    def plain_post(self, path, body, action):
        if path == "/echo":
            self.answer(200, body, action, "text/plain")
        elif path in self.server.post_handlers:
            _, _, query = self.split_target()
            context = RequestContext(self.server, query, self.headers, body, None, action)
            status, answer = self.server.post_handlers[path](context)
            # What the service kept lasts as a JSON-RPC call's changes do.
            self.server.save_state()
            if not isinstance(answer, (bytes, str)):
                answer = json.dumps(answer, separators=(",", ":"), sort_keys=True)
            if isinstance(answer, str):
                answer = answer.encode("utf-8")
            self.answer(status, answer, action)
        else:
            self.answer(200, b"OK", action, "text/plain")

    def rpc(self, query, body, action, table=None):
        reply = self.rpc_reply(query, body, action, table)
        self.server.save_state()
        text = json.dumps(reply, separators=(",", ":"), sort_keys=True).encode("utf-8")
        self.answer(200, text, action)

    def rpc_reply(self, query, body, action, table=None):
        """The reply to one call; `table` is the endpoint's methods (the game server's when None)."""
        if table is None:
            table = self.server.handlers
        try:
            request = json.loads(body.decode("utf-8"))
        except ValueError:
            return {"jsonrpc": "2.0", "id": None, "error": {"code": -32700, "message": "Parse error."}}
        if not isinstance(request, dict) or request.get("jsonrpc") != "2.0" \
                or not isinstance(request.get("method"), str):
            return {"jsonrpc": "2.0", "id": None,
                    "error": {"code": -32600, "message": "Invalid JSON-RPC request."}}
        method = query.get("kvcall", request["method"])
        reply = {"jsonrpc": "2.0", "id": request.get("id")}
        if method != request["method"]:
            reply["error"] = {"code": -32600, "message": "kvcall does not name the request's method."}
            return reply
        context = RequestContext(self.server, query, self.headers, body, request, action)
        try:
            if "rpc_error" in action:
                error = action["rpc_error"]
                raise RpcError(error.get("code", -32000), error.get("message", "Server error."),
                               error.get("data"))
            if "result" in action:
                result = action["result"]
            elif method in table:
                with self.server.apply_lock:
                    result = ledger.apply_once(self.server, query, request, method,
                                               lambda: table[method](request.get("params"), context))
            else:
                raise RpcError(-32601, "Method not found.")
            reply["result"] = result
        except RpcError as error:
            reply["error"] = {"code": error.code, "message": error.message}
            if error.data is not None:
                reply["error"]["data"] = error.data
        for finish in self.server.finishers:
            finish(reply, context)
        if action.get("bad_hash"):
            # A digest that cannot match, of the form a good one has.
            reply["hashKey"] = "0" * 32 if reply.get("hashKey") != "0" * 32 else "1" * 32
        if action.get("drop_hash"):
            reply.pop("hashKey", None)
        return reply

    def webgame(self, path, action):
        """A web game's page or script. The bingo room is webgames/bingo/; any
        other address under /webgames/ is a slot's (its folder followed by
        "&coins=..." and the rest of its launch parameters)."""
        name = path[len(WEBGAMES_PREFIX):]
        if name == "settings.js":
            secret = self.server.settings.get("webGameSigningSecret")
            if secret is None:
                with open(DEPLOYMENT_SETTINGS) as handle:
                    secret = json.load(handle).get("webGameSigningSecret", "")
            text = "window.ZBR_SETTINGS = %s;\n" % json.dumps({"signingSecret": secret})
            self.answer(200, text.encode("utf-8"), action, WEBGAME_TYPES[".js"], compressible=False)
            return
        if name == "lib/md5.js":
            source = MD5_LIBRARY
        elif name.split("/")[0] in ("common", "bingo", "slot") and ".." not in name.split("/"):
            source = os.path.join(WEBGAMES_DIR, name)
            if name.endswith("/"):
                source = os.path.join(source, "index.html")
        else:
            source = os.path.join(WEBGAMES_DIR, "slot", "index.html")
        extension = os.path.splitext(source)[1]
        if extension not in WEBGAME_TYPES or not os.path.isfile(source):
            self.answer(404, b"not found", action, "text/plain")
            return
        with open(source, "rb") as handle:
            body = handle.read()
        self.answer(200, body, action, WEBGAME_TYPES[extension], compressible=False)

    def file(self, path, action):
        if path.startswith(GENERATED_PREFIX):
            try:
                size = int(path[len(GENERATED_PREFIX):])
            except ValueError:
                self.answer(404, b"not found", action, "text/plain")
                return
            data = generated_bytes(size)
        else:
            data = self.read_served_file(path[len(FILES_PREFIX):])
            if data is None:
                data = drawn_picture(path)
            if data is None:
                self.answer(404, b"<html><body>Not Found</body></html>", action, "text/html")
                return
        start = self.range_start(len(data))
        if start is None or action.get("ignore_range"):
            self.answer(200, data, action, "application/octet-stream", compressible=False)
        elif start >= len(data):
            self.answer(416, b"", action, "text/plain", {"Content-Range": "bytes */%d" % len(data)},
                        compressible=False)
        else:
            headers = {"Content-Range": "bytes %d-%d/%d" % (start, len(data) - 1, len(data))}
            self.answer(206, data[start:], action, "application/octet-stream", headers, compressible=False)

    def read_served_file(self, name):
        if not self.server.files_dir:
            return None
        full = os.path.realpath(os.path.join(self.server.files_dir, urllib.parse.unquote(name)))
        # Only files inside the served folder.
        if os.path.commonpath([full, self.server.files_dir]) != self.server.files_dir or not os.path.isfile(full):
            return None
        with open(full, "rb") as handle:
            return handle.read()

    def range_start(self, length):
        header = self.headers.get("Range")
        if not header or not header.startswith("bytes="):
            return None
        first = header[len("bytes="):].split("-", 1)[0]
        return int(first) if first.isdigit() else None

    def control(self, verb, path, body):
        name = path[len(CONTROL_PREFIX):]
        if name == "script" and verb == "POST":
            rules = json.loads(body.decode("utf-8") or "[]")
            for rule in rules if isinstance(rules, list) else [rules]:
                self.server.rules.add(rule)
            self.answer(200, b"{}", {}, compressible=False)
        elif name == "reset" and verb == "POST":
            self.server.rules.clear()
            with self.server.log_lock:
                self.server.requests = []
            with self.server.state_lock:
                self.server.state.clear()
            self.server.save_state()
            self.answer(200, b"{}", {}, compressible=False)
        elif name == "requests":
            with self.server.log_lock:
                text = json.dumps(self.server.requests).encode("utf-8")
            self.answer(200, text, {}, compressible=False)
        elif name.startswith("kept/") and verb == "GET":
            # What a handler keeps under that name (JSON), or null.
            with self.server.state_lock:
                text = json.dumps(self.server.state.get(name[len("kept/"):])).encode("utf-8")
            self.answer(200, text, {}, compressible=False)
        else:
            self.answer(404, b"{}", {}, compressible=False)


def drawn_picture(path):
    """The PNG of /files/fb/<id>/picture.png: a square in a colour of the id's own, or None."""
    if not path.startswith(PICTURE_PREFIX) or not path.endswith(PICTURE_NAME):
        return None
    player = path[len(PICTURE_PREFIX):-len(PICTURE_NAME)]
    if not player or "/" in player:
        return None
    red, green, blue = hashlib.md5(player.encode("utf-8")).digest()[:3]
    edge = PICTURE_SIDE // 10

    def pixel(x, y):
        inside = edge <= x < PICTURE_SIDE - edge and edge <= y < PICTURE_SIDE - edge
        return (red, green, blue) if inside else (255, 255, 255)

    return make_room_packs.png(PICTURE_SIDE, PICTURE_SIDE, pixel)


def generated_bytes(size):
    """Deterministic content of any size: byte i is i % 251."""
    pattern = bytes(range(251))
    return (pattern * (size // 251 + 1))[:size]


def make_certificates(folder):
    """A throwaway CA, a server certificate for 127.0.0.1/localhost signed by it,
    one for another host name signed by it, and a stranger CA. The CA keys are
    deleted once used; nothing here is ever committed."""
    os.makedirs(folder, exist_ok=True)

    def openssl(*args):
        subprocess.run(["openssl"] + list(args), check=True, cwd=folder,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def make_ca(name, subject):
        openssl("ecparam", "-name", "prime256v1", "-genkey", "-noout", "-out", name + "-key.pem")
        openssl("req", "-x509", "-new", "-key", name + "-key.pem", "-sha256", "-days", "2",
                "-subj", subject, "-addext", "basicConstraints=critical,CA:TRUE",
                "-addext", "keyUsage=critical,keyCertSign,cRLSign", "-out", name + ".pem")

    def make_leaf(name, ca, alt_names):
        openssl("ecparam", "-name", "prime256v1", "-genkey", "-noout", "-out", name + "-key.pem")
        openssl("req", "-new", "-key", name + "-key.pem", "-subj", "/CN=" + name, "-out", name + ".csr")
        with open(os.path.join(folder, name + ".ext"), "w") as ext:
            ext.write("basicConstraints=CA:FALSE\nkeyUsage=digitalSignature\n"
                      "extendedKeyUsage=serverAuth\nsubjectAltName=%s\n" % alt_names)
        openssl("x509", "-req", "-in", name + ".csr", "-CA", ca + ".pem", "-CAkey", ca + "-key.pem",
                "-CAcreateserial", "-days", "2", "-sha256", "-extfile", name + ".ext", "-out", name + ".pem")

    make_ca("ca", "/CN=Local Game Server Test CA")
    make_leaf("server", "ca", "IP:127.0.0.1,DNS:localhost")
    make_leaf("wronghost", "ca", "DNS:wrong-host.invalid")
    make_ca("stranger-ca", "/CN=Stranger Test CA")
    for leftover in ("ca-key.pem", "stranger-ca-key.pem", "ca.srl", "server.csr", "wronghost.csr",
                     "server.ext", "wronghost.ext"):
        try:
            os.remove(os.path.join(folder, leftover))
        except OSError:
            pass


def watch_stdin(server):
    """Stops the server when the parent closes our standard input (or dies)."""
    try:
        while sys.stdin.buffer.read(4096):
            pass
    except OSError:
        pass
    server.stopping.set()
    server.shutdown()


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--port", type=int, default=0, help="0 picks a free port")
    parser.add_argument("--host", default="127.0.0.1", help="a loopback address")
    parser.add_argument("--cert-dir", help="folder with server.pem and server-key.pem (made when missing)")
    parser.add_argument("--certificate", default="server", help="which certificate to serve: server or wronghost")
    parser.add_argument("--files-dir", help="folder served under /files/")
    parser.add_argument("--port-file", help="also write the port into this file")
    parser.add_argument("--settings", help="deployment settings file (JSON) for the handlers")
    parser.add_argument("--make-certs", metavar="DIR", help="only make the test certificates into DIR")
    parser.add_argument("--stop-on-stdin-eof", action="store_true",
                        help="stop when standard input closes (for test fixtures)")
    parser.add_argument("--state-file", help="keep the handlers' state (player records, request keys, "
                        "ledger) in this JSON file: read at start, written after every JSON-RPC call")
    parser.add_argument("--script", metavar="FILE",
                        help="scripting rules (a JSON rule or list of rules) added before the first request")
    args = parser.parse_args()

    if args.make_certs:
        make_certificates(args.make_certs)
        return 0
    if not ipaddress.ip_address(socket.gethostbyname(args.host)).is_loopback:
        parser.error("the local game server listens on loopback addresses only")

    cert_dir = args.cert_dir
    if not cert_dir:
        cert_dir = tempfile.mkdtemp(prefix="zbr-server-certs-")
    if not os.path.exists(os.path.join(cert_dir, args.certificate + ".pem")):
        make_certificates(cert_dir)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(os.path.join(cert_dir, args.certificate + ".pem"),
                            os.path.join(cert_dir, args.certificate + "-key.pem"))

    settings = {}
    if args.settings:
        with open(args.settings) as handle:
            settings = json.load(handle)

    rules = []
    if args.script:
        with open(args.script) as handle:
            rules = json.load(handle)
        rules = rules if isinstance(rules, list) else [rules]
        if not all(isinstance(rule, dict) for rule in rules):
            parser.error("%s: each scripting rule is a JSON object" % args.script)

    server = GameServer((args.host, args.port), context, args.files_dir, settings)
    for rule in rules:
        server.rules.add(rule)
    if args.state_file:
        server.load_state(args.state_file)
    port = server.server_address[1]
    if args.port_file:
        temporary = args.port_file + ".tmp"
        with open(temporary, "w") as handle:
            handle.write("%d\n" % port)
        os.replace(temporary, args.port_file)
    print("LISTENING %d CA %s" % (port, os.path.join(cert_dir, "ca.pem")), flush=True)
    if args.stop_on_stdin_eof:
        threading.Thread(target=watch_stdin, args=(server,), daemon=True).start()
    try:
        server.serve_forever(poll_interval=0.05)
    except KeyboardInterrupt:
        pass
    server.stopping.set()
    server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
