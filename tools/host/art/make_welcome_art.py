# The welcome bonus's and the migration reward's art and layouts of our own making: flat coloured frames packed
# in a row (by sheets.py, as the lobby's are), their font and sound configurations and the splash effects.
# Every byte is fixed, so a second run changes nothing.
import os
from sheets import OUT, both, layout, write, BLUE, GREEN, GOLD, RED, PINK, TEAL, WHITE

# The welcome bonus: seven two-frame letters, the caption, the coin stack and the three turning reward coins on
# its first sheet; two particle animations on its second (the product loads the layout with two sheets).
# The letters spell the greeting, each on both of its frames, so that it reads as it lands.
letters = [('WelcomeBonus_00/Letter%d/%d' % (k, f), 16, 20, (GOLD if f == 0 else RED), ('text', 'WELCOME'[k - 1]))
           for k in range(1, 8) for f in (0, 1)]
coins = [('WelcomeBonus_00/%s/%d' % (name, f), 24, 24, colour if f % 2 == 0 else WHITE)
         for name, colour in (('PRCAnim', GOLD), ('SCAnim', GREEN), ('PowerUpAnim', PINK)) for f in range(4)]
both('WelcomeBonus_00', letters + [('WelcomeBonus_00/BonusText', 96, 20, BLUE, ('text', 'BONUS')), ('WelcomeBonus_00/CoinStack', 48, 32, GOLD)]
     + coins)
both('WelcomeBonus_01', [('WelcomeBonus_01/%s/%d' % (name, f), 12, 12, TEAL if f else PINK)
                         for name in ('Particle1', 'Particle2') for f in range(2)])
layout('WelcomeBonus', 'WelcomeBonus',
       [('Letter%d' % k, 'Animation', 164 + 40 * k, 260, 32, 40) for k in range(1, 8)] +
       [('BonusText', 'bo', 284, 215, 192, 40), ('CoinStack', 'bo', 284, 80, 96, 64),
        ('PRCAnim', 'Animation', 184, 150, 48, 48), ('SCAnim', 'Animation', 284, 150, 48, 48),
        ('PowerUpAnim', 'Animation', 384, 150, 48, 48),
        ('PRC_Text', 'Label', 184, 115, 160, 30), ('SC_Text', 'Label', 284, 115, 160, 30),
        ('PowerUp_Text', 'Label', 384, 115, 160, 30),
        ('Particle1', 'Animation', 200, 200, 24, 24), ('Particle2', 'Animation', 370, 200, 24, 24)])
write('WBFontConfig.json', {"labels": {"PRC_Text": "amount", "SC_Text": "amount", "PowerUp_Text": "amount"},
                            "fonts": [{"id": "amount", "fontName": "fonts/TestFont", "isLocal": True, "fontSize": 1}]})
write('WBSoundConfig.json', {"sounds": [{"id": sound, "soundFileName": sound + ".mp3", "soundType": "effect",
                                         "isLoop": False}
                                        for sound in ("Speech", "WelcomeImpact", "CoinSplash", "BounusImpact",
                                                      "RollUp", "CollectCoins")]})
SPLASH = '''<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
	<key>angle</key><real>90</real>
	<key>angleVariance</key><real>60</real>
	<key>duration</key><real>0.8</real>
	<key>maxParticles</key><real>12</real>
	<key>particleLifespan</key><real>0.6</real>
	<key>speed</key><real>%d</real>
	<key>startParticleSize</key><real>6</real>
	<key>startColorAlpha</key><real>1</real>
	<key>finishColorAlpha</key><real>0</real>
</dict>
</plist>
'''
for index, name in enumerate(('NewAnim', 'NewAnim2', 'SC_Splash_Right', 'SC_Splash_Left', 'TC_Splash_Right',
                              'TC_Splash_Left')):
    open(os.path.join(OUT, name + '.plist'), 'w').write(SPLASH % (60 + 10 * index))

# The migration reward: the panel and its "Play" button, with the three amounts over it.
both('MigrationSuccessPopup_00', [('MigrationSuccessPopup_00/Panel', 160, 100, BLUE),
                                  ('MigrationSuccessPopup_00/Play', 64, 24, GREEN)])
layout('MigrationSuccessPopup', 'MigrationSuccessPopup',
       [('Panel', 'bo', 284, 160, 320, 200), ('Play', 'Button', 284, 100, 128, 48),
        ('CoinAmount', 'Label', 284, 200, 200, 30), ('EnergyAmount', 'Label', 284, 175, 200, 30),
        ('PowerupAmount', 'Label', 284, 150, 200, 30)])
