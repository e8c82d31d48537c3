/*
 * Collects frame timings and reduces them to nearest-rank percentiles, printed as a table in
 * milliseconds. Report sorts each column separately, so a row's p95 may come from a different
 * frame than another's, and the parts need not add up to the total.
 */
#include "render/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace render {

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    p = std::clamp(p, 0.0, 100.0);
    // Of 10 values, p95 gives ceil(9.5) = 10, the largest, and p50 gives the fifth. Rank 0, from p
    // = 0, is read as the smallest. The list is a copy, so sorting leaves the caller's order
    // alone.
    size_t rank = static_cast<size_t>(std::ceil(p / 100.0 * v.size()));
    return v[rank == 0 ? 0 : rank - 1];
}

double FrameStats::TotalPercentile(double p) const {
    std::vector<double> v;
    for (const FrameSample& s : samples_) v.push_back(s.total());
    return Percentile(v, p);
}

std::string FrameStats::Report() const {
    auto column = [&](double FrameSample::*field) {
        std::vector<double> v;
        for (const FrameSample& s : samples_) v.push_back(s.*field);
        return v;
    };
    std::vector<double> total;
    for (const FrameSample& s : samples_) total.push_back(s.total());
    struct Row {
        const char* name;
        std::vector<double> v;
    } rows[] = {{"total", total},
                {"logic", column(&FrameSample::logic)},
                {"physics", column(&FrameSample::physics)},
                {"render", column(&FrameSample::render)}};
    std::string out;
    char line[160];
    std::snprintf(line, sizeof line, "frame times over %zu frames (ms)\n%-8s %8s %8s %8s\n", samples_.size(),
                  "", "p50", "p95", "p99");
    out += line;
    for (const Row& r : rows) {
        std::snprintf(line, sizeof line, "%-8s %8.2f %8.2f %8.2f\n", r.name, Percentile(r.v, 50),
                      Percentile(r.v, 95), Percentile(r.v, 99));
        out += line;
    }
    return out;
}

}  // namespace render
