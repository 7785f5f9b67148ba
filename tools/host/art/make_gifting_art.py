# The gift center's sheets and layouts of our own making, one sheet per layout's screen name, in the packer's
# format the other sheets use: the popup's own back and close button, the tab widget's tab, invite and
# claim-all/send-all buttons and its claim badge, the scroll bar's bar, and a gift tile's back, buttons, tags and
# icons. The tile list draws nothing from a frame of its own (the tiles are widgets), so its sheet is empty. The
# popup's, the tabs', the list's, the bar's and the tile's layouts are written here too, so the whole popup fits
# the window.
# A frame is a layout object's size in points (half its layout size).
# Every byte is fixed, so a second run changes nothing.
import math, os
import sheets
from sheets import BLUE, GREEN, GOLD, RED, PINK, TEAL, WHITE, layout

NAVY, PURPLE, PLUM = (20, 30, 90, 255), (130, 60, 190, 255), (60, 25, 95, 255)

def still(sheet_name, name, w, h, colour, shape='box'):
    return [('%s/%s' % (sheet_name, name), w, h, colour, shape)]

# The popup is the frame's small one (the library asks for size 0), too small for the tabs: its own layout lays a
# back of the frame's name over the frame's, most of the window (520 x 300 points, centred on the design's 568 x
# 320), with its close button in the corner, and the tab widget over the back. Layout positions are centres in
# points, sizes in layout units (twice the points); a widget's children are placed from its lower left corner.
S = 'KSGiftingCenterPopup_00'
BACK_W, BACK_H = 520, 300
sheets.both(S, still(S, 'SmallBg', BACK_W, BACK_H, PLUM) + still(S, 'CloseBtnSmallBg', 20, 20, RED, 'disc'))
for device, centre in (('iPhone4', 240), ('iPhone5', 284)):
    layout('KSGiftingCenterPopup', 'KSGiftingCenterPopup',
           [('SmallBg', 'BG', centre, 160, 2 * BACK_W, 2 * BACK_H),
            ('CloseBtnSmallBg', 'Button', centre + BACK_W / 2 - 12, 160 + BACK_H / 2 - 12, 40, 40),
            ('KSGiftTabWidget', 'CustomWidget', centre, 160, 2 * BACK_W, 2 * BACK_H)], devices=(device,))

# The claim and send tabs inside the back: the two tab buttons and the tab's title along its top, the list and
# its scroll bar in the middle (the empty text and the invite button over the list when it is empty), the
# invite and claim-all or send-all buttons along its bottom.
for tab, text, list_name, all_name in (('KSGiftClaimTabWidget', 'ClaimText', 'ClaimList', 'ClaimAllBtn'),
                                       ('KSGiftSendTabWidget', 'SendText', 'SendList', 'SendAllBtn')):
    layout(tab, 'KSGiftTabWidget',
           [('ClaimBtn', 'Button', 80, 272, 160, 50), ('SendBtn', 'Button', 180, 272, 160, 50),
            ('InviteBtn', 'Button', 90, 26, 160, 40), ('InviteFriendsBtn', 'Button', 250, 110, 200, 50),
            (all_name, 'Button', 430, 26, 160, 40), (text, 'Label', 380, 272, 400, 30),
            ('EmptyText', 'Label', 250, 160, 400, 30), ('ClaimCountValue', 'Label', 114, 284, 30, 20),
            ('ClaimCount', 'Badge', 114, 284, 30, 30), ('Tabs', 'RadioButton', 0, 0, 10, 10),
            (list_name, 'VScroller', 250, 148, 840, 360), ('ScrollBar', 'ScrollBar', 485, 148, 20, 360)],
           devices=('widget',))
S = 'KSGiftTileScroller_00'
sheets.both(S, [])
# The list (420 x 180 points): one tile type, 400 x 50 points, 10 points in from the list's left; the whole list
# takes touches.
layout('KSGiftTileScroller', 'KSGiftTileScroller',
       [('ASType', 'TileType', 210, 25, 800, 100), ('ScrollerRect', 'ScrollerTouchRect', 210, 90, 840, 360)],
       devices=('widget',))

# The claim and send tabs share one screen name and so one sheet.
S = 'KSGiftTabWidget_00'
sheets.both(S, still(S, 'ClaimBtn', 80, 25, PINK, ('text', 'CLAIM')) +
            still(S, 'SendBtn', 80, 25, TEAL, ('text', 'SEND')) +
            still(S, 'InviteBtn', 80, 20, BLUE, ('text', 'INVITE')) +
            still(S, 'InviteFriendsBtn', 100, 25, BLUE, ('text', 'INVITE')) +
            still(S, 'ClaimAllBtn', 80, 20, GREEN, ('text', 'CLAIM ALL')) +
            still(S, 'SendAllBtn', 80, 20, GREEN, ('text', 'SEND ALL')) +
            still(S, 'ClaimCount', 15, 15, RED, 'disc'))

S = 'KSGiftScrollbar_00'
sheets.both(S, still(S, 'ScrollBar', 10, 10, WHITE, 'disc'))
# The bar beside the list, as high as the list (10 x 180 points), its knob at the top.
layout('KSGiftScrollbarWidget', 'KSGiftScrollbar',
       [('ScrollBar', 'ScrollBar', 5, 170, 20, 20), ('ScrollBarArea', 'ScrollBar', 5, 90, 20, 360)],
       devices=('widget',))

# A tile: its back (a button), the claim, send and two connect buttons, the sent and claimed tags and the icons
# of the gift kinds (the friend's picture stands in for the default profile once downloaded).
S = 'KSGiftTileWidget_00'
sheets.both(S, still(S, 'TileBg', 400, 46, NAVY) + still(S, 'ClaimBtn', 60, 25, GREEN, ('text', 'CLAIM')) +
            still(S, 'SendBtn', 60, 25, TEAL, ('text', 'SEND')) +
            still(S, 'ConnectBtn', 60, 25, BLUE, ('text', 'CONNECT')) +
            still(S, 'SocialLoginConnectBtn', 60, 25, PURPLE, ('text', 'LINK')) +
            still(S, 'SentTag', 50, 20, WHITE, ('text', 'SENT')) +
            still(S, 'ClaimedTag', 50, 20, GOLD, ('text', 'CLAIMED')) +
            [f for name, colour in (('HostIcon', GOLD), ('FBConnect', BLUE), ('WatchAd', RED),
                                    ('DefaultProfile', WHITE), ('ProfileBoader', GOLD),
                                    ('SocialLoginConnect', PURPLE), ('QClub', PINK), ('TakeSurvey', TEAL))
             for f in still(S, name, 30, 30, colour, 'ring' if name == 'ProfileBoader' else 'disc')])
# Inside the tile's 400 x 50 points: the sender's icon and the reward's picture at the left, the message over the
# reward's text in the middle, the button or tag at the right.
ICONS = ('HostIcon', 'FBConnect', 'WatchAd', 'DefaultProfile', 'ProfileBoader', 'SocialLoginConnect', 'QClub',
         'TakeSurvey')
layout('KSGiftTileWidget', 'KSGiftTileWidget',
       [('TileBg', 'BG', 200, 25, 800, 92)] +
       [(name, 'Button', 350, 25, 120, 50) for name in ('ClaimBtn', 'SendBtn', 'ConnectBtn',
                                                        'SocialLoginConnectBtn')] +
       [(name, 'Tag', 350, 25, 100, 40) for name in ('SentTag', 'ClaimedTag')] +
       [('RewardIcon', 'Rect', 70, 25, 60, 60)] + [(name, 'Icon', 28, 25, 60, 60) for name in ICONS] +
       [('Message', 'Label', 195, 35, 480, 30), ('Reward', 'Label', 195, 13, 360, 20)],
       devices=('widget',))

# The gift surfacing popup (after a gift link opened the game): the turning glow and rays, six stars, the gift
# box, the accept and close buttons and the "Other" corner button; and the confetti its accept sets off.
S = 'GiftSurfacePopup_00'
sheets.both(S, still(S, 'Glow', 50, 50, (255, 240, 150, 160), 'disc') + still(S, 'Rays', 50, 50, GOLD, 'ring') +
            [f for k in range(1, 7) for f in still(S, 'BgStarBack%d' % k, 8, 8, WHITE, 'disc')] +
            still(S, 'Box', 60, 60, PINK) + still(S, 'Accept', 80, 25, GREEN, ('text', 'ACCEPT')) +
            still(S, 'CloseBtn', 20, 20, RED, 'disc') + still(S, 'Other', 20, 20, BLUE))
S = 'Confetti_Anim_00'
sheets.both(S, still(S, 'Confetti', 100, 100, TEAL, 'ring'))

# The friends' pictures on the tiles are drawn through the library's mask "ProfileMask" (only its alpha counts):
# a disc, clear around it, at both scales.
for suffix, side in (('', 50), ('-hd', 100)):
    mask = bytearray()
    for y in range(side):
        for x in range(side):
            inside = math.hypot(x + 0.5 - side / 2.0, y + 0.5 - side / 2.0) <= side / 2.0
            mask += bytes((255, 255, 255, 255) if inside else (0, 0, 0, 0))
    with open(os.path.join(sheets.OUT, 'ProfileMask' + suffix + '.png'), 'wb') as f:
        f.write(sheets.png(side, side, mask))
