# The level-up popups' art and layouts of our own making, in the packer's format the other sheets use.
# - "KSCasinoLevelUpPopup", which "LEVEL_UP" raises over the screen the player is on: the panel, the title,
#   the two turning rays behind the star that carries the new level, the glares either side and the strip
#   with the coins and power-ups the level brings, over the sheet "KSCasinoLevelUpPopup_00"; its font, sound
#   and star-burst configurations. The popup shows the secondary reward (coins) and the tertiary one
#   (power-ups); the primary one is never set by the product, so its currency and the total have no place here.
# - "KSLevelUpPopup", the second level-up popup: its panel, title, the place of the level badge, the two
#   reward rows (coins, then energy when there is a second amount) and the collect button, over
#   "KSLevelUpPopup_00"; the badge's own layout "KSLevelUpAnim" (the shield, the turning glow, the ribbon, the
#   level and a gem, in the badge place's coordinates from its lower left corner) over "KSLevelUpAnim_00";
#   their font configuration and the badge's star burst.
# A layout entry gives its centre in points and its size in HD pixels (twice the points).
# Every byte is fixed, so a second run changes nothing.
import os
import sheets
from sheets import BLUE, GOLD, GREEN, PINK, RED, TEAL, WHITE, OUT, layout, local_font

S = 'KSCasinoLevelUpPopup_00'
PLUM, NAVY = (70, 30, 120, 255), (20, 30, 90, 255)
sheets.both(S, [
    ('%s/Rewards' % S, 400, 230, PLUM),
    ('%s/NewLevelReached' % S, 220, 40, RED, ('text', 'LEVEL UP!')),
    ('%s/RayClockwise' % S, 160, 160, GOLD, 'wheel'),
    ('%s/RayAntiClockwise' % S, 124, 124, (255, 230, 140, 255), 'ring'),
    ('%s/Star' % S, 90, 90, (40, 90, 200, 255), 'disc'),
    ('%s/CoinBase' % S, 300, 48, NAVY),
    ('%s/Currency_1' % S, 28, 28, GOLD, 'disc'),
    ('%s/Currency_2' % S, 28, 28, PINK, 'disc'),
] + [('%s/%s/%d' % (S, glare, f), 40, 40, WHITE if f == 0 else TEAL, 'disc')
     for glare in ('GlareLeft', 'GlareRight') for f in (0, 1)], row=512, gap=2)

layout('KSCasinoLevelUpPopup', 'KSCasinoLevelUpPopup', [
    ('Rewards', 'bo', 284, 155, 800, 460),
    ('NewLevelReached', 'LevelUpTitle', 284, 282, 440, 80),
    ('RayClockwise', 'bo', 284, 182, 320, 320), ('RayAntiClockwise', 'bo', 284, 182, 248, 248),
    ('Star', 'bo', 284, 182, 180, 180), ('LevelUpText', 'Label', 284, 182, 160, 80),
    ('GlareLeft', 'Animation', 150, 182, 80, 80), ('GlareRight', 'Animation', 418, 182, 80, 80),
    ('CoinBase', 'bo', 284, 72, 600, 96),
    ('Currency_1', 'Currency', 180, 72, 56, 56), ('LabelCurrency_1', 'Label', 235, 72, 160, 48),
    ('Currency_2', 'Currency', 320, 72, 56, 56), ('LabelCurrency_2', 'Label', 375, 72, 160, 48)])

sheets.write('CasinoLevelupFontConfig.json', {
    "labels": {"LevelUpText": "level", "LabelCurrency_1": "amount", "LabelCurrency_2": "amount"},
    "fonts": [local_font("level", 2), local_font("amount", 1)]})
sheets.write('CasinoLevelupSoundConfig.json', {"sounds": [
    {"id": "TweenIn", "soundFileName": "TweenIn.mp3", "soundType": "effect", "isLoop": False}]})
# The sparks round the star once the rewards show, and round the badge while it holds at the screen's
# centre: gold sparks in the reveal popup's spark picture (without a picture of its own a particle is drawn
# as a quad of no size).
SPARKS = '''<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
	<key>angle</key><real>90</real>
	<key>angleVariance</key><real>180</real>
	<key>duration</key><real>1.0</real>
	<key>maxParticles</key><real>24</real>
	<key>particleLifespan</key><real>0.8</real>
	<key>speed</key><real>120</real>
	<key>startParticleSize</key><real>12</real>
	<key>finishParticleSize</key><real>4</real>
	<key>startColorRed</key><real>1</real>
	<key>startColorGreen</key><real>0.9</real>
	<key>startColorBlue</key><real>0.4</real>
	<key>startColorAlpha</key><real>1</real>
	<key>finishColorRed</key><real>1</real>
	<key>finishColorGreen</key><real>0.7</real>
	<key>finishColorBlue</key><real>0.1</real>
	<key>finishColorAlpha</key><real>0</real>
	<key>textureFileName</key><string>RevealSpark.png</string>
</dict>
</plist>
'''
for name in ('Star_burst', 'KSStarBurst'):
    open(os.path.join(OUT, name + '.plist'), 'w').write(SPARKS)

# The second level-up popup.
S = 'KSLevelUpPopup_00'
sheets.both(S, [
    ('%s/Panel' % S, 420, 250, PLUM),
    ('%s/LevelUpTitle' % S, 240, 40, RED, ('text', 'LEVEL UP!')),
    ('%s/PrimaryRewardBg' % S, 170, 40, NAVY), ('%s/SecondaryRewardBg' % S, 170, 40, NAVY),
    ('%s/CurrencySymbol' % S, 28, 28, GOLD, 'disc'), ('%s/SecondaryCurrencySymbol' % S, 28, 28, GREEN, 'disc'),
    ('%s/CollectButton' % S, 140, 34, GREEN, ('text', 'COLLECT')),
], row=512, gap=2)
# The badge's place left of the rewards; each reward's symbol at the left end of its back.
layout('KSLevelUpPopup', 'KSLevelUpPopup', [
    ('Panel', 'Bg', 284, 160, 840, 500),
    ('LevelUpTitle', 'Title', 284, 258, 480, 80),
    ('LevelUpAnim', 'Holder', 170, 160, 240, 240),
    ('PrimaryRewardBg', 'Symbol', 380, 170, 340, 80), ('CurrencySymbol', 'Symbol', 318, 170, 56, 56),
    ('PrimaryReward', 'Label', 395, 170, 220, 60),
    ('SecondaryRewardBg', 'Symbol', 380, 120, 340, 80), ('SecondaryCurrencySymbol', 'Symbol', 318, 120, 56, 56),
    ('SecondaryReward', 'Label', 395, 120, 220, 60),
    ('CollectButton', 'Button', 284, 68, 280, 68)])

# The badge, in its 120 x 120 point place: the shield is the badge itself; the glow (a ring, so the level
# shows through it while it turns), the ribbon and the level zoom at the screen's centre and fly back; the
# gem fades in once they are back.
S = 'KSLevelUpAnim_00'
sheets.both(S, [
    ('%s/Shield' % S, 84, 96, BLUE), ('%s/Glow' % S, 120, 120, GOLD, 'ring'),
    ('%s/Ribbon' % S, 110, 24, RED, ('text', 'LEVEL')), ('%s/Gem' % S, 20, 20, GOLD, 'disc'),
], row=256, gap=2)
layout('KSLevelUpAnim', 'KSLevelUpAnim', [
    ('Shield', 'Bg', 60, 60, 168, 192), ('Glow', 'ShieldHighlight', 60, 60, 240, 240),
    ('Ribbon', 'ShieldHighlight', 60, 22, 220, 48), ('LevelNumber', 'ShieldHighlight', 60, 64, 120, 80),
    ('Gem', 'ShieldBO', 60, 98, 40, 40)])
sheets.write('LevelUpFontConfig.json', {
    "labels": {"LevelNumber": "level", "PrimaryReward": "amount", "SecondaryReward": "amount"},
    "fonts": [local_font("level", 2), local_font("amount", 1.2)]})
