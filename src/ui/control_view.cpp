/*
 * Shows a program's findings in a list and its statistics in a table, under a field for the clamp
 * margin. ShowSession collects both with the margin's current value and keeps the session's
 * address; a change of margin is saved to the settings and runs ShowSession again on that address,
 * so the session must stay alive while it is shown. Each finding row carries its program line, and
 * a hit centre if it has one, as item data, from which ItemChosen picks the signal to emit on a
 * double click.
 */
#include "ui/control_view.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QSettings>
#include <QStyle>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "files/cp1252.h"
#include "ui/engine_texts.h"

namespace tolescope {

namespace {

// Both roles are stored on column 0, where ItemChosen reads them whichever column was
// double-clicked.
constexpr int kProgramLineRole = Qt::UserRole;
constexpr int kHitCentreRole = Qt::UserRole + 1;  // a QPointF, for the findings about a hit
// Read at construction and written at each change; under another key, margins already saved would
// no longer be found and the default would apply.
const QString kClampMarginKey = QStringLiteral("controle/marge_pinces");

// The program line a finding points at in the editor (1-based), or 0: a block's own line, or
// for the line the decoder stopped at, the line after the last decoded block.
int ProgramLineOf(const Session& session, const Finding& f) {
    if (f.Block >= 0) return f.Block + 1;
    if (f.Kind == FindingKind::UnreadableLine) return static_cast<int>(session.Program.DecodedProgram.size()) + 1;
    return 0;
}

QString Millimetres(long double value) { return QString::number(static_cast<double>(value), 'f', 2); }

}  // namespace

// Every widget gets this view as its parent, so Qt deletes them along with it.
ControlView::ControlView(QWidget* parent)
    : QWidget(parent),
      margin_(new QDoubleSpinBox(this)),
      findings_(new QTreeWidget(this)),
      statistics_(new QTableWidget(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    margin_->setObjectName(QStringLiteral("marge_pinces"));
    margin_->setRange(0, 1000);
    margin_->setDecimals(2);
    margin_->setSuffix(tr(" mm"));
    // The range and decimals come first because setValue clamps and rounds to them: under the spin
    // box's default maximum of 99.99, a saved 150 would be cut. The change signal is connected
    // only further down, so loading the value does not write it back.
    margin_->setValue(QSettings().value(kClampMarginKey, static_cast<double>(kDefaultClampMargin)).toDouble());
    auto* form = new QFormLayout;
    form->addRow(tr("Marge des pinces :"), margin_);
    layout->addLayout(form);
    findings_->setObjectName(QStringLiteral("liste_constats"));
    findings_->setRootIsDecorated(false);
    findings_->setColumnCount(2);
    findings_->setHeaderLabels({tr("Ligne"), tr("Constat")});
    findings_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    statistics_->setObjectName(QStringLiteral("table_statistiques"));
    statistics_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    statistics_->verticalHeader()->hide();
    layout->addWidget(findings_, 3);
    layout->addWidget(statistics_, 2);
    connect(findings_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { ItemChosen(item); });
    connect(margin_, &QDoubleSpinBox::valueChanged, this, [this](double margin) {
        QSettings().setValue(kClampMarginKey, margin);
        // Findings depend on the margin, so they are collected again; before the first ShowSession
        // there is nothing to refresh.
        if (shown_ != nullptr) ShowSession(*shown_);
    });
}

void ControlView::ShowSession(const Session& session) {
    shown_ = &session;
    std::vector<Finding> shown;
    std::int64_t notShown = 0;
    // The visit goes on past kShownFindings, counting without storing, so that the last row can
    // give the exact number left out while the list stays bounded.
    ForEachFinding(session, FindingOptions{margin_->value()}, [&](const Finding& f) {
        if (shown.size() < kShownFindings) {
            shown.push_back(f);
        } else {
            ++notShown;
        }
    });
    ShowFindings(session, shown, notShown);
    ShowStatistics(CollectStatistics(session));
}

void ControlView::ShowFindings(const Session& session, const std::vector<Finding>& findings, std::int64_t notShown) {
    findings_->clear();
    const QIcon error = style()->standardIcon(QStyle::SP_MessageBoxCritical);
    const QIcon warning = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    for (const Finding& f : findings) {
        // Constructing the item with the tree as its parent appends it and hands it over to the
        // tree, so the rows keep the order of the findings.
        auto* item = new QTreeWidgetItem(findings_);
        const bool isError = f.Severity == FindingSeverity::Error;
        item->setIcon(0, isError ? error : warning);
        item->setToolTip(0, isError ? tr("erreur") : tr("avertissement"));
        // The number displayed is the finding's own Line, whereas the double click uses
        // ProgramLineOf; a finding without a Line leaves this cell empty and may still lead to a
        // program line.
        if (f.Line) item->setText(0, QString::number(*f.Line));
        item->setText(1, EngineText(f.Text));
        item->setData(0, kProgramLineRole, ProgramLineOf(session, f));
        if (f.Position) {
            const QPointF centre(static_cast<double>(f.Position->X), static_cast<double>(f.Position->Y));
            // Set only for a finding with a position: its absence is what makes ItemChosen emit
            // LineChosen instead of HitChosen.
            item->setData(0, kHitCentreRole, centre);
            // Findings of one line differ by their hit alone.
            item->setToolTip(1, tr("Centre du coup : X %1 Y %2").arg(Millimetres(centre.x()), Millimetres(centre.y())));
        }
    }
    if (findings.empty()) {
        auto* item = new QTreeWidgetItem(findings_);
        item->setText(1, tr("Aucun constat"));
        item->setData(0, kProgramLineRole, 0);
    }
    if (notShown > 0) {
        auto* item = new QTreeWidgetItem(findings_);
        item->setText(1, tr("… et %1 constats de plus, non affichés (tolescope-cli check les donne tous)")
                             .arg(notShown));
        item->setData(0, kProgramLineRole, 0);
    }
}

void ControlView::ShowStatistics(const ProgramStatistics& stats) {
    // The order of the titles must match the column numbers given to `put` for each tool below.
    const QStringList titles{tr("Outil"), tr("Forme"), tr("Longueur"), tr("Largeur"), tr("Angle"),
                             tr("Coups"), tr("Blocs"), tr("Coups grignotés"), tr("Longueur grignotée")};
    statistics_->clear();
    // QTableWidget::clear removes items and headers but not spans; a totals row of the previous
    // program would otherwise still stretch over what is now a tool's row.
    statistics_->clearSpans();
    statistics_->setColumnCount(static_cast<int>(titles.size()));
    statistics_->setHorizontalHeaderLabels(titles);
    const QList<QPair<QString, QString>> totals{
        {tr("Coups"), QString::number(stats.Hits)},
        {tr("Coups hors limites"), QString::number(stats.YellowHits)},
        {tr("Changements d'outil"), QString::number(stats.ToolChanges)},
        {tr("Déplacements G25/G27"), QString::number(stats.Moves)},
        {tr("Distance des déplacements"), Millimetres(stats.MoveDistance)},
        {tr("Blocs"), QString::number(stats.Blocks)},
        {tr("Lignes"), QString::number(stats.Lines)},
    };
    // The rows must exist before `put` fills them, as setItem does not add any: 3 tools and the 7
    // totals make 10 rows.
    statistics_->setRowCount(static_cast<int>(stats.Tools.size() + totals.size()));
    const auto put = [this](int row, int column, const QString& text) {
        statistics_->setItem(row, column, new QTableWidgetItem(text));
    };
    // Runs on from the tools into the totals, so that the totals start right after the last tool,
    // or at row 0 when there is none.
    int row = 0;
    for (const ToolStatistics& t : stats.Tools) {
        put(row, 0, QStringLiteral("T%1").arg(t.Tool));
        put(row, 1, QString::fromStdString(t.Shape));
        put(row, 2, QString::number(t.Length));
        put(row, 3, QString::number(t.Width));
        put(row, 4, QString::number(t.Angle));
        put(row, 5, QString::number(t.Hits));
        put(row, 6, QString::number(t.Blocks));
        put(row, 7, QString::number(t.NibbleHits));
        put(row, 8, Millimetres(t.NibbleLength));
        ++row;
    }
    // The totals below the tools, each across the whole row.
    for (const auto& [name, value] : totals) {
        put(row, 0, tr("%1 : %2").arg(name, value));
        // The text sits in column 0 alone; the span lets it use the full width instead of being
        // confined to the tool column.
        statistics_->setSpan(row, 0, 1, statistics_->columnCount());
        ++row;
    }
    statistics_->resizeColumnsToContents();
    statistics_->resizeRowsToContents();
}

void ControlView::ItemChosen(QTreeWidgetItem* item) {
    const int line = item->data(0, kProgramLineRole).toInt();
    if (line <= 0) return;
    const QVariant centre = item->data(0, kHitCentreRole);
    // A role that was never set comes back as an invalid QVariant, which tells a row without a hit
    // from one whose hit lies at (0, 0).
    if (centre.isValid()) {
        emit HitChosen(line, centre.toPointF());
    } else {
        emit LineChosen(line);
    }
}

}  // namespace tolescope
