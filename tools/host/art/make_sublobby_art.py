# The bingo sub-lobby of our own making, which the main lobby's "BingoButton" opens: its screen "BingoSubLobby"
# (a backdrop, a banner and the machine strip "LobbyMachineWidget") and the strip's own layout (touch area, clip
# and one row of big tiles, each drawn by "IconBig_layout_widget" from the lobby's room tile), over the sheet
# "BingoSubLobby_00" in the packer's format the other sheets use. The strip lists the server's "bingoLobby" rows.
# A layout entry gives its centre in points and its size in HD pixels (twice the points); a widget's own layout
# is in that widget's coordinates, from its lower left corner. Every byte is fixed, so a second run changes nothing.
import sheets
from sheets import GOLD, PINK, layout

S = 'BingoSubLobby_00'
sheets.both(S, [('%s/Backdrop' % S, 568, 320, (70, 30, 100, 255)),
                ('%s/Banner' % S, 240, 36, GOLD, ('text', 'BINGO')),
                ('%s/StripBase' % S, 540, 140, (110, 60, 150, 255)),
                ('%s/Ball' % S, 28, 28, PINK, ('text', '75', 'disc'))], row=568, gap=2)
layout('BingoSubLobby', 'BingoSubLobby', [
    ('Backdrop', 'bo', 284, 160, 1136, 640), ('Banner', 'bo', 284, 250, 480, 72),
    ('Ball', 'bo', 140, 250, 56, 56), ('Ball', 'bo', 428, 250, 56, 56),
    ('StripBase', 'bo', 284, 130, 1080, 280),
    ('LobbyMachineWidget', 'Widget', 284, 130, 1040, 240)])
# The strip fills its "LobbyMachineWidget" (520 x 120 points) from its corner: the server's rows are big tiles
# ("type" 0), 100 x 100 points each, one row.
sheets.write('BingoLobbyWidget_layout_widget.json', {"screenName": "BingoSubLobby", "objects": [
    {"name": n, "type": t, "x": x, "y": y, "w": w, "h": h} for n, t, x, y, w, h in [
        ('TouchArea', 'Rect', 260, 60, 1040, 240), ('ClipRect', 'Rect', 260, 60, 1040, 240),
        ('BigHolder', 'Holder', 50, 60, 200, 200)]]})
# A big tile: the lobby's 48-point room tile in the middle of its 100 x 100 holder, the room's picture over it
# and the lock in its lower right corner, as the small tile has them.
sheets.write('IconBig_layout_widget.json', {"screenName": "MachineIcons", "objects": [
    {"name": "RoomTile", "type": "bo", "x": 50, "y": 50, "w": 96, "h": 96},
    {"name": "ImageHolder", "type": "Machine", "x": 50, "y": 50, "w": 80, "h": 80},
    {"name": "MachineLock", "type": "Machine", "x": 68, "y": 32, "w": 24, "h": 24}]})
