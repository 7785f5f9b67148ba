"""Content the library downloads: the device asset pack list.

"Game.getBundleAssets" lists every archive in the served folder's "bundles/"
subfolder as a pack ("url" on this server, "checksum" its MD5 in lower-case
hex, "retainOldAssets" false), or answers status "404" when there is none.
The archives themselves, the casino and custom packs and the images are
plain files under /files/.
"""

import hashlib
import os


def get_bundle_assets(params, context):
    folder = os.path.join(context.server.files_dir or "", "bundles")
    names = sorted(n for n in os.listdir(folder) if n.endswith(".zip")) if os.path.isdir(folder) else []
    if not names:
        return {"status": "404"}
    host = context.headers.get("Host") or "127.0.0.1:%d" % context.server.server_address[1]
    packs = []
    for name in names:
        with open(os.path.join(folder, name), "rb") as handle:
            digest = hashlib.md5(handle.read()).hexdigest()
        packs.append({"url": "https://%s/files/bundles/%s" % (host, name), "checksum": digest,
                      "retainOldAssets": False})
    return {"status": "200", "data": {"message": "Optimising the game for this device", "assetObjects": packs}}


HANDLERS = {
    "Game.getBundleAssets": get_bundle_assets,
}
