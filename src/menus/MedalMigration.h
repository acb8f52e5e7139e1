#pragma once

namespace bb {

class SettingsStore;

// The data version written once the medals have been migrated.
inline constexpr char kMigratedVersion[] = "2.0.2";

// Medals stored by an earlier release were earned against other target
// scores. Once per store (until "version" reads kMigratedVersion), each
// level's medal is checked against its hi-score and the current target and
// demoted, grade by grade, as far as the hi-score falls short: gold needs the
// target, silver half of it, bronze a third (rounded down). A missing
// hi-score counts as 0. Each demotion is saved at once, then the version.
void migrateMedals(SettingsStore& store);

}  // namespace bb
