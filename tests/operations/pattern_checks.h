// Checks shared by the tests of the pattern, nibbling and shearing operations: expected hits
// compared with the trace up to rounding, and the current position after a run.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../support/program_runner.h"

namespace tolescope::testing {

// Trace values are exact world values; "up to rounding" means this close.
inline constexpr double kNear = 1e-9;

// One expected hit: centre and, for rectangles and obrounds, sizes and angle.
struct ExpectedHit {
    double X = 0;
    double Y = 0;
    double Angle = 0;
};

// Compares the hits of the trace, in order, with `expected` (centre and angle).
inline void ExpectHits(const Session& session, const std::vector<ExpectedHit>& expected,
                       const std::string& what = "") {
    SCOPED_TRACE(what);
    const std::vector<TraceRecord> hits = HitRecords(session);
    ASSERT_EQ(hits.size(), expected.size());
    for (std::size_t i = 0; i < hits.size(); ++i) {
        SCOPED_TRACE("hit " + std::to_string(i));
        EXPECT_NEAR(hits[i].X, expected[i].X, kNear);
        EXPECT_NEAR(hits[i].Y, expected[i].Y, kNear);
        if (hits[i].Op != ItemOp::Round) {
            EXPECT_NEAR(hits[i].Angle, expected[i].Angle, kNear);
        }
    }
}

inline void ExpectPosition(const Session& session, double x, double y, const std::string& what = "") {
    SCOPED_TRACE(what);
    EXPECT_NEAR(static_cast<double>(session.Coordinates.CurrentPosition.X), x, kNear);
    EXPECT_NEAR(static_cast<double>(session.Coordinates.CurrentPosition.Y), y, kNear);
}

// Every size and angle of a hit record: all drawn with `length` x `width` (or a diameter).
inline void ExpectSizes(const Session& session, ItemOp op, double length, double width) {
    for (const TraceRecord& r : HitRecords(session)) {
        EXPECT_EQ(r.Op, op);
        if (op == ItemOp::Round) {
            EXPECT_EQ(r.Diameter, width);
        } else {
            EXPECT_EQ(r.Length, length);
            EXPECT_EQ(r.Width, width);
        }
    }
}

// n points on a circle of `radius` about (cx, cy), from `firstDegrees` by `stepDegrees`, with
// the tool angle following from `firstAngle` by `angleStep`.
inline std::vector<ExpectedHit> ArcHits(double cx, double cy, double radius, double firstDegrees,
                                        double stepDegrees, int n, double firstAngle, double angleStep) {
    std::vector<ExpectedHit> hits;
    for (int i = 0; i < n; ++i) {
        const double a = (firstDegrees + i * stepDegrees) * M_PI / 180;
        hits.push_back({cx + radius * std::cos(a), cy + radius * std::sin(a), firstAngle + i * angleStep});
    }
    return hits;
}

}  // namespace tolescope::testing
