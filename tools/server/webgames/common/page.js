// The web game's side of the native bridge, shared by the bingo room and the
// slot: it reads the launch address and its Base64 machine data, checks the
// signature and time stamp of every message the native side posts, and signs
// what it sends with MD5 (blueimp-md5, served from its Debian install) under
// the secret shared with the native side. The native side calls it through
// window.ZBRPage; the game draws from what it read.
(function () {
  "use strict";

  const INTERFACE = "NativeWebGameScreen";
  const settings = window.ZBR_SETTINGS || {};
  const BASE64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

  let secret = settings.signingSecret || "";
  let machineName = "";
  let userId = "";
  let launch = null;
  let received = [];
  let greatestReceived = 0;
  let lastSent = 0;
  let lastSigned = "";
  const listeners = [];

  // Standard Base64; stops at the first character outside the alphabet.
  function base64Bytes(text) {
    const bytes = [];
    let bits = 0;
    let value = 0;
    for (const c of text) {
      const at = BASE64.indexOf(c);
      if (at < 0) break;
      value = ((value << 6) | at) & 0xffffff;
      bits += 6;
      if (bits >= 8) {
        bits -= 8;
        bytes.push((value >> bits) & 0xff);
      }
    }
    return bytes;
  }

  function hexDigit(byte) {
    const c = String.fromCharCode(byte);
    return /[0-9A-Fa-f]/.test(c) ? parseInt(c, 16) : -1;
  }

  // "%" and two hexadecimal digits become that byte; anything else stays.
  function percentBytes(bytes) {
    const out = [];
    for (let i = 0; i < bytes.length; ++i) {
      if (bytes[i] === 0x25 && i + 2 < bytes.length && hexDigit(bytes[i + 1]) >= 0 && hexDigit(bytes[i + 2]) >= 0) {
        out.push(hexDigit(bytes[i + 1]) * 16 + hexDigit(bytes[i + 2]));
        i += 2;
      } else {
        out.push(bytes[i]);
      }
    }
    return out;
  }

  function utf8(bytes) {
    return new TextDecoder("utf-8").decode(new Uint8Array(bytes));
  }

  function isObjectText(text) {
    try {
      const value = JSON.parse(text);
      return value !== null && typeof value === "object" && !Array.isArray(value);
    } catch (e) {
      return false;
    }
  }

  // A time stamp of up to 18 digits, or null.
  function stampOf(digits) {
    return /^[0-9]{1,18}$/.test(digits) ? Number(digits) : null;
  }

  // The browser writes spaces, quotes and non-ASCII letters of the address
  // the library composed percent-encoded; the values are read back as composed.
  function decoded(text) {
    try {
      return decodeURIComponent(text);
    } catch (e) {
      return text;
    }
  }

  // The launch address's parameters, the first of each name.
  // They follow the "?", or, when the address has none (a slot's address is
  // its folder followed by "&coins=..."), the first "&".
  function parametersOf(address) {
    let query = "";
    let head = address;
    const question = address.indexOf("?");
    if (question >= 0) {
      query = address.substring(question + 1);
      head = address.substring(0, question);
    } else if (address.indexOf("&") >= 0) {
      query = address.substring(address.indexOf("&") + 1);
      head = address.substring(0, address.indexOf("&"));
    }
    const hash = query.indexOf("#");
    if (hash >= 0) query = query.substring(0, hash);
    const params = {};
    for (const pair of query.split("&")) {
      const eq = pair.indexOf("=");
      if (eq < 0) continue;
      const name = pair.substring(0, eq);
      if (!(name in params)) params[name] = decoded(pair.substring(eq + 1));
    }
    return { params: params, folder: decodeURIComponent(head.substring(head.lastIndexOf("/") + 1)) };
  }

  function sign(signedText) {
    return window.md5(signedText + "|" + userId + secret);
  }

  function readLaunch(address) {
    const read = parametersOf(address);
    const p = read.params;
    const check = {
      url: address,
      machineName: p.machineName !== undefined ? p.machineName : question(address) ? "" : read.folder,
      userId: p.userID || "",
      hasSignature: false,
      signatureValid: false,
      hasTimeStamp: false,
      timeStamp: 0,
      machineData: "",
      machineDataIsObject: false,
      hasMachineSignature: false,
      machineSignatureValid: false,
      coins: p.coins || "",
    };
    if (check.machineName) machineName = check.machineName;
    if (check.userId) userId = check.userId;
    const stampText = p.timeStamp || "";
    const stamp = stampOf(stampText);
    check.hasTimeStamp = stamp !== null;
    if (check.hasTimeStamp) check.timeStamp = stamp;
    const hash = p.hashValue || "";
    check.hasSignature = hash !== "";
    if (check.hasSignature) check.signatureValid = sign(check.machineName + "|" + stampText + "|" + check.coins) === hash;
    check.machineData = utf8(base64Bytes(p.machineData || ""));
    check.machineDataIsObject = check.machineData !== "" && isObjectText(check.machineData);
    const machineHash = p.machineHashValue || "";
    check.hasMachineSignature = machineHash !== "";
    if (check.hasMachineSignature)
      check.machineSignatureValid = sign(check.machineName + "|" + stampText + "|" + check.machineData) === machineHash;
    if (check.hasTimeStamp && check.timeStamp > greatestReceived) greatestReceived = check.timeStamp;
    return check;
  }

  function question(address) {
    return address.indexOf("?") >= 0;
  }

  // One text the native side posted: its event, signature and time stamp.
  function onPost(text) {
    const got = {
      text: text,
      event: "",
      hasSignature: false,
      signatureValid: false,
      hasTimeStamp: false,
      timeStamp: 0,
      timeStampRising: false,
      machineData: "",
      value: null,
    };
    let root = null;
    try {
      root = JSON.parse(text);
    } catch (e) {
      root = null;
    }
    if (root !== null && typeof root === "object" && !Array.isArray(root)) {
      got.value = root;
      if (typeof root.event === "string") got.event = root.event;
      if (got.event === "set_machine_data" && typeof root.machineData === "string")
        got.machineData = utf8(percentBytes(base64Bytes(root.machineData)));
      if (Number.isInteger(root.timeStamp)) {
        got.hasTimeStamp = true;
        got.timeStamp = root.timeStamp;
      } else if (typeof root.timeStamp === "string" && stampOf(root.timeStamp) !== null) {
        got.hasTimeStamp = true;
        got.timeStamp = stampOf(root.timeStamp);
      }
    }
    // The signature covers the text with the hashValue member cut out exactly.
    const marker = ',"hashValue":"';
    const at = text.indexOf(marker);
    if (at >= 0) {
      const start = at + marker.length;
      const close = text.indexOf('"', start);
      if (close >= 0) {
        got.hasSignature = true;
        const hash = text.substring(start, close);
        const rest = text.substring(0, at) + text.substring(close + 1);
        got.signatureValid = sign(machineName + "|" + rest) === hash;
      }
    }
    if (got.hasTimeStamp) {
      got.timeStampRising = got.timeStamp > greatestReceived;
      if (got.timeStampRising) greatestReceived = got.timeStamp;
    }
    received.push(got);
    for (const listener of listeners) listener(got);
  }

  // The members, "timeStamp", then "hashValue" last with no spaces, so that
  // the native side can cut it out. Null when the text is not an object.
  function envelope(object, stamp, spaced, misSigned) {
    const end = object.replace(/[ \t\r\n]+$/, "");
    if (!end.endsWith("}")) return null;
    const open = end.substring(0, end.length - 1);
    const last = open.replace(/[ \t\r\n]+$/, "");
    const hasMembers = last.length > 0 && last[last.length - 1] !== "{";
    const part = open + (hasMembers ? "," : "") + '"timeStamp":' + stamp + "}";
    let hash = sign(machineName + "|" + part);
    if (misSigned) hash = hash.substring(0, hash.length - 1) + (hash.endsWith("0") ? "1" : "0");
    const body = part.substring(0, part.length - 1);
    return spaced ? body + ', "hashValue" : "' + hash + '" }' : body + ',"hashValue":"' + hash + '"}';
  }

  function send(text) {
    if (typeof window[INTERFACE] === "function") window[INTERFACE](text);
    return text;
  }

  function nextTimeStamp(floor) {
    const next = Math.max(lastSent, greatestReceived) + 1;
    return next > (floor || 0) ? next : floor;
  }

  function sendSignedWithStamp(object, stamp) {
    const text = envelope(object, stamp, false, false);
    if (text === null) return "";
    if (stamp > lastSent) lastSent = stamp;
    lastSigned = text;
    return send(text);
  }

  window.addEventListener("message", function (event) {
    if (typeof event.data === "string") onPost(event.data);
  });

  let settleCount = 0;
  window.ZBRPage = {
    launch: function () {
      return launch;
    },
    received: function () {
      return received.map(function (got) {
        const copy = Object.assign({}, got);
        delete copy.value;
        return copy;
      });
    },
    clearReceived: function () {
      received = [];
    },
    setIdentity: function (machine, user) {
      machineName = machine;
      userId = user;
    },
    machineName: function () {
      return machineName;
    },
    userId: function () {
      return userId;
    },
    setSecret: function (text) {
      secret = text;
    },
    sign: sign,
    nextTimeStamp: nextTimeStamp,
    sendSigned: function (object) {
      return sendSignedWithStamp(object, nextTimeStamp(0));
    },
    sendSignedWithStamp: sendSignedWithStamp,
    sendReplay: function () {
      return lastSigned ? send(lastSigned) : "";
    },
    // Signed properly but stamped below the last one sent.
    sendOutOfOrder: function (object) {
      const text = envelope(object, lastSent > 0 ? lastSent - 1 : 0, false, false);
      return text === null ? "" : send(text);
    },
    sendMisSigned: function (object) {
      const stamp = nextTimeStamp(0);
      const text = envelope(object, stamp, false, true);
      if (text === null) return "";
      lastSent = stamp;
      return send(text);
    },
    sendSpaced: function (object) {
      const stamp = nextTimeStamp(0);
      const text = envelope(object, stamp, true, false);
      if (text === null) return "";
      lastSent = stamp;
      return send(text);
    },
    sendRaw: send,
    // jsoncpp writes members sorted: the native side's stand-in sends the same text.
    requestMachineData: function () {
      return this.sendSigned(JSON.stringify({ event: "machine_data_request", machineID: machineName, userID: userId }));
    },
    // Resolves once every message posted before it has been handled: a
    // message of its own goes through the same queue behind them.
    settle: function () {
      const token = { zbrSettle: ++settleCount };
      return new Promise(function (resolve) {
        function handler(event) {
          if (event.data && event.data.zbrSettle === token.zbrSettle) {
            window.removeEventListener("message", handler);
            resolve();
          }
        }
        window.addEventListener("message", handler);
        window.postMessage(token, "*");
      });
    },
    // The game's own hook: called with each text received.
    onReceived: function (listener) {
      listeners.push(listener);
    },
    machineData: function () {
      return launch && launch.machineDataIsObject ? JSON.parse(launch.machineData) : null;
    },
  };

  launch = readLaunch(window.location.href);
})();
