# The gift center's sheets of our own making, one per layout's screen name, in the packer's format the other
# sheets use: the tab widget's tab, invite and claim-all/send-all buttons and its claim badge, the scroll bar's
# bar, and a gift tile's back, buttons, tags and icons. The popup itself and the tile list draw nothing from a
# frame of their own (the tabs and the tiles are widgets), so their sheets are empty.
# A frame is a layout object's size in points (half its layout size).
# Every byte is fixed, so a second run changes nothing.
import sheets
from sheets import BLUE, GREEN, GOLD, RED, PINK, TEAL, WHITE

NAVY, PURPLE = (20, 30, 90, 255), (130, 60, 190, 255)

def still(sheet_name, name, w, h, colour, shape='box'):
    return [('%s/%s' % (sheet_name, name), w, h, colour, shape)]

S = 'KSGiftingCenterPopup_00'
sheets.both(S, [])
S = 'KSGiftTileScroller_00'
sheets.both(S, [])

# The claim and send tabs share one screen name and so one sheet.
S = 'KSGiftTabWidget_00'
sheets.both(S, still(S, 'ClaimBtn', 80, 25, PINK) + still(S, 'SendBtn', 80, 25, TEAL) +
            still(S, 'InviteBtn', 80, 20, BLUE) + still(S, 'InviteFriendsBtn', 100, 25, BLUE) +
            still(S, 'ClaimAllBtn', 80, 20, GREEN) + still(S, 'SendAllBtn', 80, 20, GREEN) +
            still(S, 'ClaimCount', 15, 15, RED, 'disc'))

S = 'KSGiftScrollbar_00'
sheets.both(S, still(S, 'ScrollBar', 10, 10, WHITE, 'disc'))

# A tile: its back (a button), the claim, send and two connect buttons, the sent and claimed tags and the icons
# of the gift kinds (the friend's picture stands in for the default profile once downloaded).
S = 'KSGiftTileWidget_00'
sheets.both(S, still(S, 'TileBg', 200, 40, NAVY) + still(S, 'ClaimBtn', 60, 25, GREEN) +
            still(S, 'SendBtn', 60, 25, TEAL) + still(S, 'ConnectBtn', 60, 25, BLUE) +
            still(S, 'SocialLoginConnectBtn', 60, 25, PURPLE) + still(S, 'SentTag', 50, 20, WHITE) +
            still(S, 'ClaimedTag', 50, 20, GOLD) +
            [f for name, colour in (('HostIcon', GOLD), ('FBConnect', BLUE), ('WatchAd', RED),
                                    ('DefaultProfile', WHITE), ('ProfileBoader', GOLD),
                                    ('SocialLoginConnect', PURPLE), ('QClub', PINK), ('TakeSurvey', TEAL))
             for f in still(S, name, 30, 30, colour, 'ring' if name == 'ProfileBoader' else 'disc')])

# The gift surfacing popup (after a gift link opened the game): the turning glow and rays, six stars, the gift
# box, the accept and close buttons and the "Other" corner button; and the confetti its accept sets off.
S = 'GiftSurfacePopup_00'
sheets.both(S, still(S, 'Glow', 50, 50, (255, 240, 150, 160), 'disc') + still(S, 'Rays', 50, 50, GOLD, 'ring') +
            [f for k in range(1, 7) for f in still(S, 'BgStarBack%d' % k, 8, 8, WHITE, 'disc')] +
            still(S, 'Box', 60, 60, PINK) + still(S, 'Accept', 80, 25, GREEN) +
            still(S, 'CloseBtn', 20, 20, RED, 'disc') + still(S, 'Other', 20, 20, BLUE))
S = 'Confetti_Anim_00'
sheets.both(S, still(S, 'Confetti', 100, 100, TEAL, 'ring'))
