#pragma once

#include "tools/assetgen/sound/Synth.h"

namespace assetgen::effects {

// Every effect of the game, rendered mono at full scale; the caller fades and levels them.

/// Start-up jingle: a rising bell arpeggio that lands on a sparkling chord (about 1.4 s).
synth::Samples logo();
/// Button click: a short pitched tick with a soft body (0.1 s).
synth::Samples menuButton();
/// Mission ticked off: a click and two bright bell tones (about 0.5 s).
synth::Samples objectiveCheck();
/// Game-over sting: a falling marimba phrase and a soft minor chord (1.5 s).
synth::Samples gameOver();

/// Hard head bump: a hollow bonk with crunchy cracks (about 0.55 s).
synth::Samples breakNeck();
/// The hero dies: a sad, wobbling four-note trombone fall (1.5 s).
synth::Samples blixoDie();
/// Number of stretch variants.
constexpr int kStretchVariants = 3;
/// The hero stretches: a springy boing, a slide whistle or a straining groan, by `variant`.
synth::Samples stretch(int variant);
/// Number of moan variants.
constexpr int kMoanVariants = 3;
/// The hero hits a wall hard: a pained "oof", "ugh" or "ow" voice, by `variant`.
synth::Samples moan(int variant);

/// Tunnel opening: a shaking low rumble with thuds and falling debris (1.5 s).
synth::Samples earthquake();
/// Number of coin sounds; they rise in pitch from 0 to kCoinSteps − 1.
constexpr int kCoinSteps = 5;
/// Coin caught: the two-note coin blip, `step` scale degrees up.
synth::Samples coin(int step);
/// Number of letters in the word the hero collects.
constexpr int kLetterCount = 5;
/// Letter caught: a sparkling arpeggio that rises with `index` (letters already owned).
synth::Samples letter(int index);
/// Letter mode starts: a short brass fanfare with bells and a cymbal swell (1.5 s).
synth::Samples letterFanfare();

}  // namespace assetgen::effects
