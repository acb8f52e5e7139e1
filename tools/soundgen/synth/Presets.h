#pragma once

#include <memory>

#include "soundgen/synth/Drums.h"
#include "soundgen/synth/Instrument.h"
#include "soundgen/synth/Patch.h"

namespace bb::soundgen::presets {

// The studio's instrument rack, shared by the effects and the tunes so that
// everything sounds like it belongs to one game.

// Leads
Patch squareLead();  // classic 50% square with delayed vibrato
Patch pulseLead();   // thinner 25% pulse, brighter, for fast lines
Patch sawLead();     // two detuned saws, synth-pop lead
Patch fluteLead();   // soft triangle with a touch of square and breath, for the menu
// Basses
Patch pulseBass();  // punchy pulse with a sub octave
Patch roundBass();  // soft triangle bass
Patch acidBass();   // resonant saw with a snappy filter
// Chords and colour
Patch warmPad();  // slow detuned saws, dark
Patch softPad();  // triangle/square blend, gentle
Patch keys();     // electric-piano-like pluck
Patch pluck();    // short square pluck for arpeggios
Patch bell();     // glassy sine bell
Patch brass();    // saw brass with a swelling filter (fanfares)
Patch stab();     // short bright chord stab

std::unique_ptr<Instrument> synth(const Patch& patch);
std::unique_ptr<Instrument> drum(DrumSound sound, float tune = 1.0f);

}  // namespace bb::soundgen::presets
