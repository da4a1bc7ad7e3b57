#pragma once
// One seeded run of `runner balance`: the bots play the game headless until the hero has cleared the
// asked number of levels (or the run's game time is up), and what a designer wants to see of it goes into
// three CSV files in the report folder. The files' columns are listed here, so the report reads them back
// by the same names.

#include <cstdint>
#include <string>

namespace runner {

struct BalanceRunSettings {
    std::uint32_t seed = 1;
    int levels = 1;               // level ends to reach
    double maxSeconds = 600.0;    // game time after which the run stops, cleared or not
    double frameTime = 1.0 / 30;  // seconds of game time per frame
    std::string contentDir;
    std::string scene;  // empty: the start scene
    std::string outDir;
};

// seed-N.csv: one row a second of game time (pauses do not count) and one at the end.
inline constexpr const char* kBalanceSampleColumns =
    "time,level,level_name,wave,hero_level,hp,max_hp,kills,damage_dealt,damage_taken,deaths,enemies_alive,"
    "frame_ms,frame_ms_max,errors,warnings";
// seed-N-levels.csv: one row per level played, once for every try; outcome is cleared, died or unfinished.
inline constexpr const char* kBalanceLevelColumns =
    "level,level_name,outcome,seconds,kills,damage_taken,hero_level";
// seed-N-weapons.csv: what each of the hero's weapons did over the whole run. Kills of enemies that ran
// into the hero are the row "(contact)"; damage no weapon claimed is "(other)".
inline constexpr const char* kBalanceWeaponColumns = "weapon,hits,damage,kills";

std::string BalanceFileName(std::uint32_t seed, const char* part);  // "seed-3.csv", "seed-3-levels.csv"

// Plays the run in the current process (which must have no engine yet) and writes its files. Returns 0
// for a run that logged no error, 1 when errors were logged or a file could not be written, 3 when the
// game could not start (the reasons go to standard error).
int PlayBalanceRun(const BalanceRunSettings& settings);

}  // namespace runner
