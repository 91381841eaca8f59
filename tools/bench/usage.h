#pragma once
// What a benchmark program reads of its own use of the machine: processor time (every thread's, the GL driver's
// included), resident memory, and wall time, over a stretch that it chooses. The floor and the game measure
// themselves with the same code, so that their figures compare.

#include <fmt/format.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <string>

namespace bench {

using Clock = std::chrono::steady_clock;

inline Clock::duration duration(double seconds) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

// Seconds of processor time that the whole process has used, in user and kernel mode.
inline double processorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// A line of /proc/self/status in MiB: "VmRSS" is resident memory now, "VmHWM" the most it has been.
inline double statusMiB(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(key + ":")) {
            return std::stod(line.substr(key.size() + 1)) / 1024.0;  // the kernel counts kB
        }
    }
    return 0;
}
inline double residentMiB() { return statusMiB("VmRSS"); }

// A stretch of measuring, from its making to its report.
class Stay {
public:
    Stay() : wallStart_(Clock::now()), processorStart_(processorSeconds()) {}

    double wall() const { return std::chrono::duration<double>(Clock::now() - wallStart_).count(); }

    // One line of JSON: what was measured, and how it went.
    std::string report(const std::string& what, std::int64_t frames) const {
        double wall = this->wall(), processor = processorSeconds() - processorStart_;
        return fmt::format(R"({{"what":"{}","wall_s":{:.3f},"cpu_s":{:.3f},"cpu_share":{:.4f},"frames":{},)"
                           R"("fps":{:.2f},"rss_mib":{:.1f},"peak_rss_mib":{:.1f}}})",
                           what, wall, processor, processor / wall, frames, static_cast<double>(frames) / wall,
                           residentMiB(), statusMiB("VmHWM"));
    }

private:
    Clock::time_point wallStart_;
    double processorStart_;
};

}  // namespace bench
