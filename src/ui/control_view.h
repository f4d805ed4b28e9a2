// The "Contrôle" view: the findings of the program's load and run (an icon per severity, the
// line of the file, the text) above its statistics. A double-click on a finding asks for its
// program line (LineChosen, 1-based as the editor numbers them), and for a finding about a
// hit, that hit too (HitChosen, its centre in mm). The clamp margin is the
// user's preference, kept from one start to the next. A looping program can have millions of
// findings: the list shows the first kShownFindings and then how many more there are.
#pragma once

#include <QPointF>

#include <cstddef>
#include <cstdint>
#include <QWidget>

#include "interpreter/findings.h"
#include "interpreter/statistics.h"

class QDoubleSpinBox;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace tolescope {

class ControlView : public QWidget {
    Q_OBJECT

public:
    static constexpr std::size_t kShownFindings = 10'000;

    explicit ControlView(QWidget* parent = nullptr);

    // Fills both lists from the session's last load and drawing.
    void ShowSession(const Session& session);

    QTreeWidget* Findings() const { return findings_; }
    QDoubleSpinBox* ClampMargin() const { return margin_; }
    QTableWidget* Statistics() const { return statistics_; }

signals:
    void LineChosen(int programLine);
    void HitChosen(int programLine, QPointF centre);

private:
    void ShowFindings(const Session& session, const std::vector<Finding>& findings, std::int64_t notShown);
    void ShowStatistics(const ProgramStatistics& stats);
    void ItemChosen(QTreeWidgetItem* item);

    QDoubleSpinBox* margin_;
    QTreeWidget* findings_;
    QTableWidget* statistics_;
    const Session* shown_ = nullptr;  // the session last shown, filled again when the margin changes
};

}  // namespace tolescope
