#!/usr/bin/env python3
"""Writes the bingo rooms' downloadable packs into the local server's files
folder: for each playable room an icon pack ("rooms/<id>_icons.zip", the
lobby and reveal pictures, and the room's map icon: "<id>_Tent_layout_widget.json"
with its sheet "<id>_Tent_00-hd.json" and picture) and a machine pack
("rooms/<id>.zip", the room's loading picture and a short description); and
for each collectible set a picture pack ("collectibles/<title>.zip", one
picture per collectible, named as its "feedImageUrl") and an icon pack
("collectibles/<title>_icons.zip", the room tile's "<title>_new.png"). The
pictures are drawn here.

    python3 tools/server/make_room_packs.py FILES_DIR     # writes the packs
    python3 tools/server/make_room_packs.py --rows        # prints the "casinoAssets" rows

Every byte is fixed (stored deflate blocks, stored zip members, a fixed
date), so the archives' MD5 digests in fixtures/machine_config.json stay
right on every machine; --rows prints them again after a change here.
"""

import hashlib
import io
import json
import math
import os
import struct
import sys
import zipfile
import zlib

# Room id, icon picture name, loading picture name, colours (top, bottom, ball).
ROOMS = [
    ("LVB_HA", "HA_Icon", "HA_LoadingBG", (28, 92, 150), (12, 40, 84), (250, 196, 60)),
    ("LVB_TL", "TL_Icon", "TL_LoadingBG", (120, 60, 150), (60, 24, 88), (120, 220, 120)),
]
FOLDER = "rooms"
# Set title, picture pack id, icon pack id, (collectible picture name, colour) per collectible.
COLLECTIBLE_SETS = [
    ("HA_Set", "HA_SetAssets", "HA_Icons",
     [("ha_c1.png", (40, 60, 90)), ("ha_c2.png", (230, 180, 60)), ("ha_c3.png", (180, 120, 60))]),
]
COLLECTIBLE_FOLDER = "collectibles"
DATE = (2026, 1, 1, 0, 0, 0)


def stored_zlib(data):
    """A zlib stream of stored blocks: the same bytes whatever zlib is installed."""
    out = bytearray(b"\x78\x01")
    at = 0
    while True:
        piece = data[at:at + 65535]
        at += len(piece)
        last = at >= len(data)
        out += bytes([1 if last else 0]) + struct.pack("<HH", len(piece), len(piece) ^ 0xFFFF) + piece
        if last:
            break
    return bytes(out + struct.pack(">I", zlib.adler32(data) & 0xFFFFFFFF))


def png(width, height, pixel):
    """An RGB PNG; pixel(x, y) gives (r, g, b) in 0..255."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows += bytes(max(0, min(255, int(c))) for c in pixel(x, y))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", stored_zlib(bytes(rows))) +
            chunk(b"IEND", b""))


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def icon(size, top, bottom, ball):
    """A tile with a vertical gradient and a bingo ball with its white band."""
    centre = size / 2.0
    radius = size * 0.32

    def pixel(x, y):
        colour = mix(top, bottom, y / float(size - 1))
        distance = math.hypot(x + 0.5 - centre, y + 0.5 - centre)
        if distance < radius:
            shade = 1.0 - 0.35 * (distance / radius) ** 2
            colour = tuple(c * shade for c in ball)
            if distance < radius * 0.5:
                colour = (245, 245, 240)
                if distance < radius * 0.3 and abs(x + 0.5 - centre) < size * 0.04:
                    colour = (30, 30, 30)
        elif distance < radius + size * 0.03:
            colour = (255, 255, 255)
        return colour

    return png(size, size, pixel)


def loading_picture(width, height, top, bottom, ball):
    """The room's loading background: a gradient with rows of balls."""
    step = height / 4.0

    def pixel(x, y):
        colour = mix(top, bottom, y / float(height - 1))
        cx = (math.floor(x / step) + 0.5) * step
        cy = (math.floor(y / step) + 0.5) * step
        if math.hypot(x - cx, y - cy) < step * 0.3:
            colour = mix(colour, ball, 0.6)
        return colour

    return png(width, height, pixel)


def map_icon(room, top, bottom):
    """The room's icon on the room maps: a sheet of two frames (the tent and
    its lock), in HD and at half size, and the layout that stands them on the
    map tile."""
    name = room + "_Tent"
    sheet = name + "_00"
    members = []
    for suffix, scale in (("-hd", 1), ("", 2)):
        frames = [("Tent", 0, 0, 96 // scale, 96 // scale), ("Lock", 96 // scale, 0, 32 // scale, 32 // scale)]
        description = {"frames": [{"filename": sheet + "/" + frame + ".png",
                                   "frame": {"x": x, "y": y, "w": w, "h": h}, "rotated": False, "trimmed": False,
                                   "spriteSourceSize": {"x": 0, "y": 0, "w": w, "h": h},
                                   "sourceSize": {"w": w, "h": h}} for frame, x, y, w, h in frames],
                       "meta": {"image": sheet + suffix + ".png"}}
        width, height = 128 // scale, 96 // scale
        # The tent on the left in the room's colours, a grey lock square beside it.
        picture = png(width, height, lambda x, y: (150, 150, 160) if x >= 96 // scale
                      else mix(top, bottom, y / float(height - 1)))
        members += [(sheet + suffix + ".json", json.dumps(description, sort_keys=True, indent=1).encode()),
                    (sheet + suffix + ".png", picture)]
    layout = {"screenName": name, "objects": [
        {"name": "Tent", "type": "Button", "x": 40, "y": 40, "w": 96, "h": 96},
        {"name": "UnlockText", "type": "Text", "x": 40, "y": 8, "w": 120, "h": 24},
        {"name": "Lock", "type": "Lock", "x": 40, "y": 40, "w": 32, "h": 32}]}
    return members + [(name + "_layout_widget.json", json.dumps(layout, sort_keys=True, indent=1).encode())]


def archive(members):
    """A zip of stored members with a fixed date, in the given order."""
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", zipfile.ZIP_STORED) as out:
        for name, data in members:
            info = zipfile.ZipInfo(name, DATE)
            info.create_system = 3
            info.external_attr = 0o644 << 16
            out.writestr(info, data)
    return buffer.getvalue()


def packs():
    """(asset id, archive path under the files folder, destination, auto, bytes) per pack."""
    result = []
    for room, icon_name, loading_name, top, bottom, ball in ROOMS:
        icons = archive([(icon_name + "-hd.png", icon(256, top, bottom, ball)),
                         (icon_name + ".png", icon(128, top, bottom, ball))] + map_icon(room, top, bottom))
        description = json.dumps({"machine_identifier": room, "loadingBackground": loading_name + ".png"},
                                 sort_keys=True).encode()
        room_pack = archive([(loading_name + "-hd.png", loading_picture(320, 180, top, bottom, ball)),
                             (loading_name + ".png", loading_picture(160, 90, top, bottom, ball)),
                             ("room.json", description)])
        # Icons come with the start-up's automatic downloads; the room when tapped.
        result.append((room + "_Icons", FOLDER + "/" + room + "_icons.zip", "Rooms/" + room + "/Icons", True,
                       icons))
        result.append((room + "_Room", FOLDER + "/" + room + ".zip", "Rooms/" + room + "/Room", False, room_pack))
    for title, pictures_id, icons_id, collectibles in COLLECTIBLE_SETS:
        pictures = archive([(name, icon(64, colour, mix(colour, (0, 0, 0), 0.5), (245, 245, 240)))
                            for name, colour in collectibles])
        first = collectibles[0][1]
        icons = archive([(title + "_new.png", icon(128, first, mix(first, (0, 0, 0), 0.6), (250, 196, 60)))])
        # The room tiles' icons come with the start-up's automatic downloads;
        # the pictures when the set is opened.
        result.append((icons_id, COLLECTIBLE_FOLDER + "/" + title + "_icons.zip",
                       "Collectibles/" + title + "/Icons", True, icons))
        result.append((pictures_id, COLLECTIBLE_FOLDER + "/" + title + ".zip", "Collectibles/" + title + "/Pictures",
                       False, pictures))
    return result


def rows():
    return [{"id": asset, "assetURL": path, "checksum": hashlib.md5(data).hexdigest(),
             "assetStatus": "1" if auto else "0", "fileDestination": destination}
            for asset, path, destination, auto, data in packs()]


def main(argv):
    if argv == ["--rows"]:
        print(json.dumps(rows(), indent=1))
        return 0
    if len(argv) != 1 or argv[0].startswith("-"):
        print(__doc__, file=sys.stderr)
        return 64
    for _, path, _, _, data in packs():
        target = os.path.join(argv[0], path)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "wb") as handle:
            handle.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
