/*
 * Builds the status bar's sentences from plain values, keeping no state between calls. A picked
 * item's text is assembled from left to right: tool, shape, centre, then block and line when it
 * has one. Positions and measures keep a fixed number of decimals, while shape sizes lose their
 * trailing zeros. Each phrase is looked up in the translations of the window's texts.
 */
#include "ui/hit_description.h"

#include <cmath>

#include <QCoreApplication>

#include "files/cp1252.h"
#include "files/number_reader.h"

namespace tolescope {

namespace {

// The lookup sees only a variable here, so callers wrap their literals in QT_TRANSLATE_NOOP, which
// lets the extraction tool find them under this same context.
QString Tr(const char* text) { return QCoreApplication::translate("tolescope::Tperfoview", text); }

QString Fixed(double value, int decimals) {
    return QString::fromStdString(FormatFixed(static_cast<long double>(value), decimals, 0));
}

QString ShapeOf(const PickItem& item) {
    switch (item.Kind) {
        case PickKind::Round:
            if (item.MoveMark) return Tr(QT_TRANSLATE_NOOP("tolescope::Tperfoview", "Repère de déplacement %1")).arg(ShortNumber(item.Length));
            return Tr(QT_TRANSLATE_NOOP("tolescope::Tperfoview", "RO %1")).arg(ShortNumber(item.Length));
        case PickKind::Origin: return Tr(QT_TRANSLATE_NOOP("tolescope::Tperfoview", "Origine"));
        case PickKind::Rect:
        case PickKind::Obround: {
            const QString code = item.Kind == PickKind::Rect ? QStringLiteral("RE") : QStringLiteral("OB");
            QString text = Tr(QT_TRANSLATE_NOOP("tolescope::Tperfoview", "%1 %2 x %3")).arg(code, ShortNumber(item.Length), ShortNumber(item.Width));
            if (item.Angle != 0) text += Tr(QT_TRANSLATE_NOOP("tolescope::Tperfoview", " à %1°")).arg(ShortNumber(item.Angle));
            return text;
        }
    }
    // Reached only by a value outside the cases above; with no default there, a compiler can warn
    // about a kind left out.
    return {};
}

}  // namespace

QString ShortNumber(double value) {
    QString text = Fixed(value, 3);
    // Only zeros after a point may go: "2.500" becomes "2.5" and "20.000" becomes "20", but a
    // "100" without a point must stay whole.
    if (text.contains('.')) {
        while (text.endsWith('0')) text.chop(1);
        if (text.endsWith('.')) text.chop(1);
    }
    // Must follow the trimming: a text of "-0.000" is only now down to "-0".
    if (text == QStringLiteral("-0")) text = QStringLiteral("0");
    return text;
}

QString DescribeItem(const PickItem& item, const ProgramData& program, std::int32_t tool) {
    const QString dash = QStringLiteral(" — ");
    QString text = ShapeOf(item);
    if (tool > 0 && item.Kind != PickKind::Origin && !item.MoveMark) text = Tr(QT_TRANSLATE_NOOP("tolescope::Tperfoview", "T%1 ")).arg(tool) + text;
    text += dash + QStringLiteral("(%1, %2)").arg(Fixed(item.X, 1), Fixed(item.Y, 1));
    // A negative block means the item belongs to no program line, and the text ends at the centre.
    if (item.Block >= 0) {
        const auto index = static_cast<std::size_t>(item.Block);
        const QString line = index < program.ProgramLines().size()
                                 ? QString::fromStdString(Cp1252ToUtf8(program.ProgramLines()[index]))
                                 : QString();
        // Both numbers are 1-based: block index 11 with ProgramStart 3 gives "bloc 12, ligne 15".
        // The line goes in last, so a "%1" within the program's own text is not taken for a place
        // to fill.
        text += dash + Tr(QT_TRANSLATE_NOOP("tolescope::Tperfoview", "bloc %1, ligne %2 : %3"))
                           .arg(item.Block + 1)
                           .arg(static_cast<long long>(program.ProgramStart) + item.Block + 1)
                           .arg(line);
    }
    return text;
}

QString DescribeMeasure(double fromX, double fromY, double toX, double toY) {
    const double dx = toX - fromX;
    const double dy = toY - fromY;
    const double distance = std::hypot(dx, dy);
    // Degrees from -180 to 180; coinciding points have no direction and give 0. From (0, 0) to
    // (100, 75) the distance is 125.00 and the angle 36.87.
    const double angle = distance == 0 ? 0 : std::atan2(dy, dx) * 180 / 3.14159265358979323846;
    return Tr(QT_TRANSLATE_NOOP("tolescope::Tperfoview", "Mesure : %1 mm — dX %2 — dY %3 — angle %4°"))
        .arg(Fixed(distance, 2), Fixed(dx, 2), Fixed(dy, 2), Fixed(angle, 2));
}

QString DescribeHighlight(std::int32_t block, std::size_t count) {
    if (block < 0) return {};
    if (count == 0) return Tr(QT_TRANSLATE_NOOP("tolescope::Tperfoview", "Aucun coup pour cette ligne"));
    if (count == 1) return Tr(QT_TRANSLATE_NOOP("tolescope::Tperfoview", "1 coup surligné"));
    return Tr(QT_TRANSLATE_NOOP("tolescope::Tperfoview", "%1 coups surlignés")).arg(static_cast<qulonglong>(count));
}

}  // namespace tolescope
