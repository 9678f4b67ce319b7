// A rate limit on the clock: what a run shows as it goes is handed to the
// window a few times a second, never for every file or block.
#pragma once

#include <chrono>

class SteadyRate {
public:
    explicit SteadyRate(std::chrono::milliseconds interval) : m_interval(interval) {}
    // True once the interval has passed since the start or the last true.
    bool Due()
    {
        const Clock::time_point time = Clock::now();
        if (time - m_last < m_interval)
            return false;
        m_last = time;
        return true;
    }
    // Counts the interval from now.
    void Restart() { m_last = Clock::now(); }

private:
    using Clock = std::chrono::steady_clock;
    std::chrono::milliseconds m_interval;
    Clock::time_point m_last = Clock::now();
};
