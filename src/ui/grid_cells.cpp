#include "ui/grid_cells.h"

#include <QTableWidget>

#include "files/cp1252.h"

namespace tolescope {

namespace {

QTableWidgetItem& CellItem(QTableWidget& grid, int row, int column) {
    QTableWidgetItem* item = grid.item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        grid.setItem(row, column, item);  // the grid owns it
    }
    return *item;
}

}  // namespace

void SetFixedCell(QTableWidget& grid, int row, int column, const std::string& cp1252) {
    QTableWidgetItem& item = CellItem(grid, row, column);
    item.setText(QString::fromStdString(Cp1252ToUtf8(cp1252)));
    item.setFlags(Qt::ItemIsEnabled);
    item.setBackground(grid.palette().button());
}

void SetEditableCell(QTableWidget& grid, int row, int column, const std::string& cp1252) {
    QTableWidgetItem& item = CellItem(grid, row, column);
    item.setText(QString::fromStdString(Cp1252ToUtf8(cp1252)));
    item.setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
}

std::string CellBytes(const QTableWidget& grid, int row, int column) {
    const QTableWidgetItem* item = grid.item(row, column);
    return item ? Utf8ToCp1252(item->text().toStdString()) : std::string();
}

void CommitCellBeingEdited(QTableWidget& grid) {
    // Leaving the current cell hands an open editor's text to the cell and closes the editor;
    // with no editor open it only moves the current cell away and back.
    const QModelIndex current = grid.currentIndex();
    if (!current.isValid()) return;
    grid.setCurrentIndex(QModelIndex());
    grid.setCurrentIndex(current);
}

}  // namespace tolescope
