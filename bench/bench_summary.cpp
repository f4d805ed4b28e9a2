/*
 * Prints the collected figures beside their targets and tells the caller whether the run was
 * complete. A fixed table drives both the readable listing and the RESULT lines, looking each
 * figure up by name in the context the benchmarks filled, so it has to be called after they have
 * run. A figure that is absent makes the run incomplete, while a missed target only shows in the
 * printed verdict.
 */
#include <cstdio>
#include <string>

#include "bench_context.h"

namespace tolescope::bench {

namespace {

struct Target {
    // Must equal the key a benchmark stores its figure under, letter for letter; otherwise the row
    // reads "not measured" and the run counts as incomplete.
    const char* Name;
    const char* Relation;  // "<=", ">=" or "" (no target)
    // Not read when Relation is empty, so the 0 in those rows is no limit.
    double Bound;
};

// Rows print in this order. A figure stored under a name that is not listed here is not printed.
constexpr Target kTargets[] = {
    {"pipeline_1m_seconds", "<=", 0.3},
    {"pipeline_vs_read_ratio", "", 0},
    {"canvas_vs_qpainter_r5", ">=", 3},
    {"canvas_vs_qpainter_r20", ">=", 3},
    {"canvas_vs_qpainter_r100", ">=", 1.5},
    {"canvas_stamped_vs_qpainter_r5", "", 0},
    {"canvas_stamped_vs_qpainter_r20", "", 0},
    {"canvas_stamped_vs_qpainter_r100", "", 0},
    {"view_change_100k_ms", "<=", 16},
    {"redraw_100k_hits_ms", "", 0},
    {"replay_vs_rerun_100k", ">=", 1.6},
    {"view_change_after_step_100k_ms", "", 0},
    {"view_change_zoomed_100k_ms_z40", "<=", 12},
    {"view_change_zoomed_100k_ms_z200", "<=", 12},
    {"pathological_max_seconds", "<=", 2},
    {"bytes_per_line", "<=", 150},
    {"bytes_per_empty_line", "<=", 64},
    {"check_10m_seconds", "<=", 2},
    {"check_10m_empty_seconds", "<=", 2},
    {"check_10m_peak_mib", "<=", 2048},
    {"check_loops_max_seconds", "<=", 2},
    {"check_loops_peak_mib", "<=", 2048},
    {"check_1g_seconds", "<=", 2},
    {"check_one_line_seconds", "<=", 2},
    {"check_1g_peak_mib", "<=", 2048},
    {"editor_open_100k_ms", "<=", 500},
    {"editor_open_1m_ms", "<=", 1000},
    {"wheel_step_100k_ms", "<=", 16},
    {"wheel_after_step_100k_ms", "", 0},
    {"wheel_after_step_rerun_100k_ms", "", 0},
    {"pick_1m_us", "<=", 100},
};

// The bound itself counts as met: 16 against "<= 16" is "met", 16.1 is "NOT MET". Any non-empty
// relation other than "<=" is taken as ">=".
const char* Verdict(const Target& target, double value) {
    const std::string relation = target.Relation;
    if (relation.empty()) return "";
    const bool met = relation == "<=" ? value <= target.Bound : value >= target.Bound;
    return met ? "met" : "NOT MET";
}

}  // namespace

bool PrintSummary(const BenchContext& context) {
    // Starts from the failures the benchmarks recorded, so a run can be incomplete even with every
    // figure present.
    bool complete = !context.Failed;
    std::printf("\n%s\n", context.Options.Smoke ? "tolescope benchmarks: smoke pass (small sizes, figures not comparable to the targets)"
                                                : "tolescope benchmarks");
    std::printf("%-32s %12s %-5s %-10s %-8s %s\n", "figure", "value", "unit", "target", "", "measured");
    for (const Target& target : kTargets) {
        const auto found = context.Figures.find(target.Name);
        // Stays empty for a row without a target, which leaves its column blank.
        char bound[32] = "";
        if (*target.Relation) std::snprintf(bound, sizeof bound, "%s %g", target.Relation, target.Bound);
        if (found == context.Figures.end()) {
            std::printf("%-32s %12s %-5s %-10s %-8s %s\n", target.Name, "-", "", bound, "", "not measured");
            complete = false;
            continue;
        }
        const Figure& figure = found->second;
        // Four significant digits, so 12.3456 prints as 12.35. A smoke run leaves the verdict
        // blank, as its small sizes say nothing about the targets.
        std::printf("%-32s %12.4g %-5s %-10s %-8s %s\n", target.Name, figure.Value, figure.Unit.c_str(), bound,
                    context.Options.Smoke ? "" : Verdict(target, figure.Value), figure.Measured.c_str());
    }
    std::printf("\n");
    for (const std::string& note : context.Notes) std::printf("  %s\n", note.c_str());
    std::printf("\n");
    // The figures again in a fixed form, name and value only, with six significant digits. Absent
    // figures are passed over, and a smoke run prints none of these lines.
    if (!context.Options.Smoke) {
        for (const Target& target : kTargets) {
            const auto found = context.Figures.find(target.Name);
            if (found != context.Figures.end()) std::printf("RESULT %s %.6g\n", target.Name, found->second.Value);
        }
    }
    std::fflush(stdout);
    return complete;
}

}  // namespace tolescope::bench
