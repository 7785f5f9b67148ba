# The casino level-up popup's art and layouts of our own making ("KSCasinoLevelUpPopup", which "LEVEL_UP"
# raises over the screen the player is on): the panel, the title, the two turning rays behind the star that
# carries the new level, the glares either side and the strip with the coins and power-ups the level brings,
# over the sheet "KSCasinoLevelUpPopup_00" in the packer's format the other sheets use; its font, sound and
# star-burst configurations. The popup shows the secondary reward (coins) and the tertiary one (power-ups);
# the primary one is never set by the product, so its currency and the total have no place here.
# A layout entry gives its centre in points and its size in HD pixels (twice the points).
# Every byte is fixed, so a second run changes nothing.
import os
import sheets
from sheets import GOLD, PINK, RED, TEAL, WHITE, OUT, layout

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
    "fonts": [{"id": "level", "fontName": "fonts/TestFont", "isLocal": True, "fontSize": 2},
              {"id": "amount", "fontName": "fonts/TestFont", "isLocal": True, "fontSize": 1}]})
sheets.write('CasinoLevelupSoundConfig.json', {"sounds": [
    {"id": "TweenIn", "soundFileName": "TweenIn.mp3", "soundType": "effect", "isLoop": False}]})
# The star burst round the star once the rewards show: gold sparks in the reveal popup's spark picture
# (without a picture of its own a particle is drawn as a quad of no size, a stray line).
open(os.path.join(OUT, 'Star_burst.plist'), 'w').write('''<?xml version="1.0" encoding="UTF-8"?>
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
''')
