// BackupSession.RandomWeeksOfUse: a seeded session of random steps through
// the real ZELTRA.EXE, checked after every step (backup_session.h). The
// environment chooses the session:
//   SESSION_SEED        the first seed (default 1, so CI always runs the same session)
//   SESSION_STEPS       steps per seed (default 150, about a minute)
//   SESSION_SEEDS       how many seeds, from SESSION_SEED on (default 1)
//   SESSION_KEEP_GOING  1: a failing step is reported, put right and the
//                       session goes on (default: the seed stops there)
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "backup_session.h"

namespace {

unsigned long EnvironmentNumber(const char* name, unsigned long fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? std::strtoul(value, nullptr, 10) : fallback;
}

TEST(BackupSession, RandomWeeksOfUse)
{
    const unsigned firstSeed = static_cast<unsigned>(EnvironmentNumber("SESSION_SEED", 1));
    const int steps = static_cast<int>(EnvironmentNumber("SESSION_STEPS", 150));
    const unsigned seeds = static_cast<unsigned>(EnvironmentNumber("SESSION_SEEDS", 1));
    const bool keepGoing = EnvironmentNumber("SESSION_KEEP_GOING", 0) != 0;
    for (unsigned seed = firstSeed; seed < firstSeed + seeds; ++seed) {
        std::printf("[session %u] %d steps; to replay: cd <source tree> && SESSION_SEED=%u SESSION_STEPS=%d%s "
                    "ctest --preset mingw -R '^session_tests$'\n",
                    seed, steps, seed, steps, keepGoing ? " SESSION_KEEP_GOING=1" : "");
        std::fflush(stdout);
        BackupSession session(seed, keepGoing);
        for (int step = 1; step <= steps; ++step) {
            if (!session.StepAtRandom() && !keepGoing) {
                std::printf("[session %u] stopped at step %d; replay: SESSION_SEED=%u SESSION_STEPS=%d\n", seed, step,
                            seed, step);
                break;
            }
        }
    }
}

}  // namespace
