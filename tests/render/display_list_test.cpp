// The display list's shape ids: the quick answers for round and turned figures and sheets (the call
// before's, when its values are the same to the bit) give the very ids ShapeId gives, for
// shapes met in any order, values equal but not alike (0 and -0), NaN and values a rounding
// apart, across a Clear.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "render/display_list.h"

namespace tolescope {
namespace {

TEST(DisplayList, QuickShapeIdsAreTheShapeIds) {
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    const long double values[] = {0, -0.0L, 10, 10.000000000000000001L, 30, 1e300L, nan};
    const double diameters[] = {0, -0.0, 10, std::nextafter(10.0, 11.0), 5, std::numeric_limits<double>::quiet_NaN()};
    const ItemOp turned[] = {ItemOp::Rect, ItemOp::Obround};
    std::mt19937 random(77);
    DisplayList quick;
    DisplayList plain;
    for (int pass = 0; pass < 2; ++pass) {
        for (int k = 0; k < 4000; ++k) {
            SCOPED_TRACE("pass " + std::to_string(pass) + ", call " + std::to_string(k));
            // Runs of one shape, as a pattern gives, and shapes in turn.
            const auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % (k % 7 == 0 ? n : 2)); };
            if (random() % 4 == 0) {
                ItemShape shape;
                shape.Op = ItemOp::Sheet;
                shape.A = values[pick(std::size(values))];
                shape.B = values[pick(std::size(values))];
                shape.C = values[pick(std::size(values))];
                shape.D = values[pick(std::size(values))];
                ASSERT_EQ(quick.SheetShapeId(shape.A, shape.B, shape.C, shape.D), plain.ShapeId(shape));
            } else if (random() % 3 == 0) {
                const double d = diameters[pick(std::size(diameters))];
                ItemShape shape;
                shape.Op = ItemOp::Round;
                shape.A = d;
                ASSERT_EQ(quick.RoundShapeId(d), plain.ShapeId(shape));
            } else {
                const ItemOp op = turned[random() % 2];
                const long double a = values[pick(std::size(values))];
                const long double b = values[pick(std::size(values))];
                const long double c = values[pick(std::size(values))];
                ItemShape shape;
                shape.Op = op;
                shape.A = a;
                shape.B = b;
                shape.C = c;
                ASSERT_EQ(quick.TurnedShapeId(op, a, b, c), plain.ShapeId(shape));
                // ShapeId itself between the quick calls leaves their answers right.
                if (k % 5 == 0) ASSERT_EQ(quick.ShapeId(shape), plain.ShapeId(shape));
            }
        }
        ASSERT_EQ(quick.Shapes.size(), plain.Shapes.size());
        quick.Clear();
        plain.Clear();
    }
}

}  // namespace
}  // namespace tolescope
