// Drawing tests run twice: with every fast path on, and with none (each hit drawn by its
// reference). A fixture for plain drawing tests, and the modes for tests of their own values.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "render/drawing.h"
#include "render/fast_paths.h"

namespace tolescope::test {

struct DrawingMode {
    const char* Name;
    FastPaths Fast;
};

inline const DrawingMode kDrawingModes[] = {{"Fast", FastPaths::All()}, {"Reference", FastPaths::None()}};

inline void PrintTo(const DrawingMode& mode, std::ostream* os) { *os << mode.Name; }

inline DrawingContext ContextIn(const FastPaths& fast) {
    DrawingContext ctx;
    ctx.Fast = fast;
    return ctx;
}

class InEachDrawingMode : public testing::TestWithParam<DrawingMode> {
protected:
    DrawingContext NewContext() const { return ContextIn(GetParam().Fast); }
};

inline std::string DrawingModeName(const testing::TestParamInfo<DrawingMode>& info) { return info.param.Name; }

}  // namespace tolescope::test

// INSTANTIATE_TEST_SUITE_P of a fixture derived from InEachDrawingMode in both modes.
#define TOLESCOPE_IN_EACH_DRAWING_MODE(Fixture)                                                    \
    INSTANTIATE_TEST_SUITE_P(Modes, Fixture, testing::ValuesIn(::tolescope::test::kDrawingModes), \
                             ::tolescope::test::DrawingModeName)
