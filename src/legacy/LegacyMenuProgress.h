#pragma once

namespace bb {

class SettingsStore;

// The highest level key the older menu's re-locking looks at. It knew 15
// levels but kept its arrays at 31 entries, and its passes ran over all of
// them.
inline constexpr int kLegacyRelockLastLevel = 30;

// What the older menu does to the stored progress when it starts:
//   `clear`: every stored setting is deleted;
//   `debug`: levels 1 to 15 are unlocked (saved) and nothing is re-locked;
//   level 1 is always unlocked (saved when it was not);
//   without `debug`, two re-locking passes over levels 2 to 30, not saved:
//   first a level whose predecessor was never finished, then a level whose
//   predecessor is locked (in ascending order, so one re-locked level takes
//   all that follow it along).
void applyLegacyMenuStart(SettingsStore& store, bool clear, bool debug);

}  // namespace bb
