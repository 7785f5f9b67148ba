# Lobby and loading-background art and layouts of our own making: flat coloured frames packed in a row.
import json, os
from sheets import OUT, both, layout, BLUE, GREEN, GOLD, RED, PINK, TEAL

# The product lobby's own sheet, the second of "MainLobby".
both('MainLobby_01', [
    ('MainLobby_01/FBButton', 48, 16, BLUE, ('text', 'CONNECT')),
    ('MainLobby_01/InviteButton', 48, 16, GREEN, ('text', 'INVITE')),
    ('MainLobby_01/FBBtnAnim/0', 16, 16, BLUE), ('MainLobby_01/FBBtnAnim/1', 16, 16, TEAL),
    ('MainLobby_01/InviteBtnAnim/0', 16, 16, GREEN), ('MainLobby_01/InviteBtnAnim/1', 16, 16, TEAL),
    ('MainLobby_01/GiftButton', 24, 24, PINK, ('text', 'GIFT')), ('MainLobby_01/GiftNotification', 14, 14, RED),
    ('MainLobby_01/LeaderboardButton', 24, 24, GOLD, ('text', 'RANK')), ('MainLobby_01/LBHandAnim', 12, 12, GOLD),
    ('MainLobby_01/LBSpeechBubble', 32, 12, (250, 250, 250, 255)),
])
both('LobbyTutorial_00', [('LobbyTutorial_00/HandAnim', 12, 12, GOLD),
                          ('LobbyTutorial_00/SpeechBubble', 32, 12, (250, 250, 250, 255))])
both('MachineIcons_00', [('MachineIcons_00/RoomTile', 48, 48, TEAL), ('MachineIcons_00/MachineLock', 12, 12, RED)])
both('QuestBubble_00', [('QuestBubble_00/BubbleInfo', 48, 16, (250, 250, 250, 255))])
# The hourly bonus: its panel, the count-down's clock and timer base, and the collect view's open chest and
# collect button, the two views beside the panel (one shows at a time).
both('HourlyBonus_00', [('HourlyBonus_00/HBPanel', 60, 20, GOLD, ('text', 'BONUS')), ('HourlyBonus_00/Clock', 16, 16, TEAL, 'disc'),
                        ('HourlyBonus_00/TimerBase', 56, 18, (30, 30, 60, 255)),
                        ('HourlyBonus_00/HBOpenChest', 16, 16, GOLD, 'disc'),
                        ('HourlyBonus_00/CollectButton', 56, 18, GREEN)])
both('LoadingSpinner_00', [('LoadingSpinner_00/ProgressAnim', 24, 24, TEAL)])

product = [
    ('MainLobbyMachineScroller', 'Widget', 284, 250, 520, 120),
    # The hourly bonus (its panel and, to its right, the count-down or the collect) along the bottom, between the
    # leaderboard button and the invite button's animation: in the HUD's row it lay over the XP meters.
    ('HourlyBonusWidget', 'CustomWidget', 230, 40, 120, 40),
    ('FBButton', 'FBButton', 480, 40, 96, 32), ('FBBtnAnim', 'FBBtnAnim', 430, 40, 32, 32),
    ('InviteButton', 'InviteButton', 480, 40, 96, 32), ('InviteBtnAnim', 'InviteBtnAnim', 430, 40, 32, 32),
    ('FBLoginRewards', 'Label', 480, 70, 96, 20),
    ('GiftButton', 'Button', 40, 40, 48, 48), ('GiftNotification', 'bo', 58, 24, 28, 28),
    ('GiftNotificationTxt', 'Label', 58, 24, 28, 28),
    ('LeaderboardButton', 'Button', 100, 40, 48, 48),
    ('LBHandAnim', 'Sprite', 100, 76, 24, 24), ('LBSpeechBubble', 'Sprite', 150, 76, 64, 24),
    ('FeaturedBubble_Map1', 'Bubble', 284, 170, 96, 32),
]
# The casino lobby's own objects stay as they are; the product's are written anew, so a second run changes nothing.
old = json.load(open(os.path.join(OUT, 'MainLobby_layout_iPhone5.json')))['objects']
names = {p[0] for p in product}
keep = [(o['name'], o['type'], o['x'], o['y'], o['w'], o['h']) for o in old if o['name'] not in names]
layout('MainLobby', 'MainLobby', keep + product)
layout('GiftTutorial', 'LobbyTutorial', [('HandAnim', 'Sprite', 40, 76, 24, 24), ('SpeechBubble', 'Sprite', 90, 76, 64, 24)])
layout('LBTutorial', 'MainLobby', [])
# A layout entry gives its centre in points and its size in HD pixels (twice the points), and the
# objects of a widget's own layout sit in that widget's coordinates, from its lower left corner.
# The room scroller fills the lobby's "MainLobbyMachineScroller" (260 x 60 points): its touch area
# and clip cover it from its corner, and one row of small tiles, 80 x 60 points each, runs along it.
layout('MainLobbyMachineIconTile', 'MachineIcons', [
    ('TouchArea', 'Rect', 130, 30, 520, 120), ('ClipRect', 'Rect', 130, 30, 520, 120),
    ('SmallHolder', 'Holder', 40, 30, 160, 120)])
# A room's tile: the 48-point tile in the middle of its 80 x 60 holder, the lock in its lower right corner.
json.dump({"screenName": "MachineIcons", "objects": [
    {"name": "RoomTile", "type": "bo", "x": 40, "y": 30, "w": 96, "h": 96},
    # The room's picture (from its icon pack, once downloaded) and the lock shown on locked rooms only.
    {"name": "ImageHolder", "type": "Machine", "x": 40, "y": 30, "w": 80, "h": 80},
    {"name": "MachineLock", "type": "Machine", "x": 58, "y": 12, "w": 24, "h": 24}]},
    open(os.path.join(OUT, 'IconSmall_layout_widget.json'), 'w'), indent=1)
json.dump({"screenName": "QuestBubble", "objects": [
    {"name": "BubbleInfo", "type": "bo", "x": 24, "y": 8, "w": 96, "h": 32},
    {"name": "BubbleText", "type": "label", "x": 24, "y": 8, "w": 90, "h": 24}]},
    open(os.path.join(OUT, 'QuestBubble_Lumbra_layout_widget.json'), 'w'), indent=1)
# In the widget's coordinates: the panel fills the lobby's 60 x 20 point entry; the count-down (clock, base and
# time) and the collect view (chest, button and amount) stand to its right.
json.dump({"screenName": "HourlyBonus", "objects": [
    {"name": "HBPanel", "type": "bo", "x": 30, "y": 10, "w": 120, "h": 40},
    {"name": "Clock", "type": "Sprite", "x": 72, "y": 10, "w": 32, "h": 32},
    {"name": "TimerBase", "type": "Sprite", "x": 110, "y": 10, "w": 112, "h": 36},
    {"name": "TimerLbl", "type": "Label", "x": 110, "y": 10, "w": 112, "h": 36},
    {"name": "HBOpenChest", "type": "Sprite", "x": 72, "y": 10, "w": 32, "h": 32},
    {"name": "CollectButton", "type": "Button", "x": 110, "y": 10, "w": 112, "h": 36},
    {"name": "AmountLbl", "type": "Label", "x": 110, "y": 10, "w": 112, "h": 36}]},
    open(os.path.join(OUT, 'HourlyBonusWidget_layout_widget.json'), 'w'), indent=1)
# The loading spinner over a machine's start: its dimmed base and the turning wheel.
json.dump({"screenName": "LoadingSpinner", "objects": [
    {"name": "BaseRect", "type": "BaseRect", "x": 284, "y": 160, "w": 96, "h": 96},
    {"name": "ProgressAnim", "type": "ProgressObj", "x": 24, "y": 24, "w": 48, "h": 48}]},
    open(os.path.join(OUT, 'LoadingSpinner_layout_widget.json'), 'w'), indent=1)
# The gift count's two digits (10 points a character at size 1) stay inside the badge's 12-point inside.
json.dump({"labels": {"FBLoginRewards": "lobby", "GiftNotificationTxt": "badge", "MachineName": "lobby"},
           "fonts": [{"id": "lobby", "fontName": "fonts/TestFont", "isLocal": True, "fontSize": 1},
                     {"id": "badge", "fontName": "fonts/TestFont", "isLocal": True, "fontSize": 0.55}]},
          open(os.path.join(OUT, 'MainLobbyIconWidgetFontConfig.json'), 'w'), indent=1)
# The hourly bonus's timer and collect views style their timer and amount labels from it. The count-down's
# eight characters ("01:58:21", 10 points each at size 1) fit its 56-point base only smaller, clear of the clock
# on its left and inside the base's right edge.
json.dump({"labels": {"TimerLbl": "timer", "AmountLbl": "hourly"},
           "fonts": [{"id": "hourly", "fontName": "fonts/TestFont", "isLocal": True, "fontSize": 1},
                     {"id": "timer", "fontName": "fonts/TestFont", "isLocal": True, "fontSize": 0.65}]},
          open(os.path.join(OUT, 'HourlyBonusFontConfig.json'), 'w'), indent=1)
json.dump({"labels": {"BubbleText": "bubble"},
           "fonts": [{"id": "bubble", "fontName": "fonts/TestFont", "isLocal": True, "fontSize": 1}]},
          open(os.path.join(OUT, 'MachineInfoFontConfig.json'), 'w'), indent=1)

# The login and loading background: four layouts over one sheet, "LoginLoadingBG_00", each a dark backdrop with
# the game's title under three numbered bingo balls of its own colour that bob up and down in its "S1" (sunk
# once by the initial states, so they swing about their layout places, then repeated as they are left).
BALLS = [('Blue', BLUE), ('Green', GREEN), ('Gold', GOLD), ('Pink', PINK)]
# The title stands in the backdrop's middle, below the balls' swing and above the loading bar.
both('LoginLoadingBG_00', [('LoginLoadingBG_00/Backdrop', 568, 320, (30, 20, 60, 255),
                            ('title', 'BINGO', (164, 140, 240, 60)))] +
     [('LoginLoadingBG_00/%sBall%d' % (name, k), 24, 24, colour, ('text', number, 'disc'))
      for name, colour in BALLS for k, number in ((1, '7'), (2, '24'), (3, '61'))], gap=2)
for index, (name, _) in enumerate(BALLS):
    base = 'LoginLoadingBG' + ('%02d' % index if index else '')
    balls = ['%sBall%d' % (name, k) for k in (1, 2, 3)]
    layout(base, 'LoginLoadingBG', [('Backdrop', 'bo', 284, 160, 1136, 640)] +
           [(ball, 'bo', 184 + 100 * k + 20 * index, 250 - 10 * index, 48, 48) for k, ball in enumerate(balls)])
    # The middle ball swings against the other two.
    first = {ball: {('fall' if k == 1 else 'rise'): 20} for k, ball in enumerate(balls)}
    second = {ball: {('rise' if k == 1 else 'fall'): 20} for k, ball in enumerate(balls)}
    json.dump({"action": {"sink": {"y": -12, "v": True}, "lift": {"y": 12, "v": True},
                          "rise": {"y": 24, "v": True}, "fall": {"y": -24, "v": True}},
               "init": {ball: ['lift' if k == 1 else 'sink'] for k, ball in enumerate(balls)},
               "S1": [first, second]},
              open(os.path.join(OUT, base + 'AnimConfig.json'), 'w'), indent=1)
