# The room map "LumbraMap" of our own making: its screen (a backdrop under the vertical tile scroller), the
# scroller's two tiles a page, the page backgrounds (two, alternating), and a room tile's places for the room's
# map icon, its info button and its quest bubble; one sheet, "LumbraMap_00", in the packer's format the other
# sheets use. The rooms and where they stand come from the server's "lumbraMap" sheet; each room's map icon
# ("<id>_Tent") from its icon pack.
# A layout entry gives its centre in points and its size in HD pixels (twice the points); a widget's own layout
# is in that widget's coordinates, from its lower left corner. Every byte is fixed, so a second run changes nothing.
import os
import sheets
from sheets import BLUE, GREEN, GOLD, WHITE, layout

S = 'LumbraMap_00'
MEADOW = (60, 140, 70, 255)
FIELD = (90, 160, 80, 255)
sheets.both(S, [
    ('%s/Backdrop' % S, 568, 320, (20, 60, 40, 255)),
    ('%s/Page1' % S, 560, 312, MEADOW), ('%s/Page2' % S, 560, 312, FIELD),
    # The trail between the rooms' places and a few trees beside it.
    ('%s/Trail' % S, 24, 24, (200, 170, 110, 255), 'disc'),
    ('%s/Tree' % S, 36, 36, (30, 100, 50, 255), 'tree'),
    ('%s/InfoBtn' % S, 24, 24, BLUE, ('text', 'i', 'disc')),
], row=568, gap=2)

layout('LumbraMap', 'LumbraMap', [('Backdrop', 'bo', 284, 160, 1136, 640),
                                  ('VTileScroller', 'TileScroller', 284, 160, 1136, 640)])
# Two tiles side by side fill a page.
layout('LumbraMapTileScroller', 'LumbraMap', [('ASType', 'TileType', 142, 160, 568, 640),
                                              ('ASType', 'TileType', 426, 160, 568, 640),
                                              ('ScrollTouchRect', 'TouchRect', 284, 160, 1136, 640)])
# The pages: a meadow with a trail winding up it and trees, in two shades.
# The trail runs up the page's middle and the trees stand at its sides, clear of the rooms' places and below
# the HUD's row (the top 60 points).
TRAIL = [(284 + (18 if k % 2 else -18), 20 + 40 * k) for k in range(6)]
TREES = [(24, 30), (24, 130), (24, 230), (544, 30), (544, 130), (544, 230)]
for number in (1, 2):
    objects = [('Page%d' % number, 'bo', 284, 160, 1120, 624)]
    objects += [('Trail', 'bo', x, y, 48, 48) for x, y in TRAIL]
    objects += [('Tree', 'bo', x, y, 72, 72) for x, y in TREES]
    layout('LumbraMap_%d' % number, 'LumbraMap', objects)
# A room tile (284 x 320 points): three places for the room's icon, two for its info button and its bubble.
sheets.write('LumbraMapTile_layout_widget.json', {"screenName": "LumbraMap", "objects": [
    {"name": n, "type": t, "x": x, "y": y, "w": w, "h": h} for n, t, x, y, w, h in [
        ('IconHolder', 'Holder', 142, 160, 568, 640),
        ('Pos_1', 'Point', 100, 90, 160, 160), ('Pos_2', 'Point', 190, 210, 160, 160),
        ('Pos_3', 'Point', 142, 150, 160, 160),
        ('InfoBtn', 'Button', 0, 0, 48, 48),
        ('InfoPoint_1', 'InfoPoint', 150, 60, 48, 48), ('InfoPoint_2', 'InfoPoint', 240, 180, 48, 48),
        ('BubblePoint_1', 'BubblePoint', 100, 150, 192, 64), ('BubblePoint_2', 'BubblePoint', 190, 270, 192, 64)]]})

# The cover of the transition into the map: two pale clouds, each a little more than half the screen, that
# close from the sides over the old screen and open again on the map ("Lumbra_TransitionScreen", sheet
# "Lumbra_TransitionScreen_00"). The left cloud ("Cloud1") plays "Lumbra_Cloud2" in and "Lumbra_Cloud4" out,
# the right one ("Cloud2") "Lumbra_Cloud1" in and "Lumbra_Cloud3" out; each runs the cover's 25 frames.
T = 'Lumbra_TransitionScreen_00'
CLOUD = (225, 232, 245, 255)
CLOUD_W, CLOUD_H = 300, 330
sheets.both(T, [('%s/Cloud1' % T, CLOUD_W, CLOUD_H, CLOUD), ('%s/Cloud2' % T, CLOUD_W, CLOUD_H, CLOUD)])
LEFT_X, RIGHT_X = CLOUD_W // 2, 568 - CLOUD_W // 2
layout('Lumbra_TransitionScreen', 'Lumbra_TransitionScreen',
       [('Cloud1', 'Tween', LEFT_X, 160, 2 * CLOUD_W, 2 * CLOUD_H),
        ('Cloud2', 'Tween', RIGHT_X, 160, 2 * CLOUD_W, 2 * CLOUD_H)])
FRAMES = 25


def cloud_tween(name, start_x, end_x):
    # A motion file: the start in HD pixels from the top left, then one keyframe a frame (frames without one
    # would read as nothing), each an offset from the start, easing out.
    keys = ''.join('  <Keyframe index="%d" x="%d" y="0"/>\n'
                   % (i, round(2 * (end_x - start_x) * (1 - (1 - i / (FRAMES - 1)) ** 2)))
                   for i in range(1, FRAMES))
    with open(os.path.join(sheets.OUT, name + '.xml'), 'w') as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n'
                '<Motion duration="%d" xmlns="fl.motion.*">\n'
                '  <source><Source frameRate="60" x="%d" y="320" scaleX="1" scaleY="1" rotation="0"/></source>\n'
                '  <Keyframe index="0" x="0" y="0"/>\n%s</Motion>\n' % (FRAMES, 2 * start_x, keys))


cloud_tween('Lumbra_Cloud2', LEFT_X - CLOUD_W, LEFT_X)
cloud_tween('Lumbra_Cloud1', RIGHT_X + CLOUD_W, RIGHT_X)
cloud_tween('Lumbra_Cloud4', LEFT_X, LEFT_X - CLOUD_W)
cloud_tween('Lumbra_Cloud3', RIGHT_X, RIGHT_X + CLOUD_W)
