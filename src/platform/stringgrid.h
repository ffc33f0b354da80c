// String grid that keeps cells beyond its row count: every cell given a text or a colour
// keeps it whatever the row count, and a larger row count shows it again.
#pragma once

#include "platform/colors.h"

#include <QTableView>

class KeptCellsModel;

class TAdvStringGrid : public QTableView {
    Q_OBJECT
    Q_PROPERTY(int RowCount READ RowCount WRITE SetRowCount)
    Q_PROPERTY(int ColCount READ ColCount WRITE SetColCount)
    Q_PROPERTY(int DefaultColWidth READ DefaultColWidth WRITE SetDefaultColWidth)
    Q_PROPERTY(int DefaultRowHeight READ DefaultRowHeight WRITE SetDefaultRowHeight)
public:
    explicit TAdvStringGrid(QWidget *parent = nullptr);

    // Empty for a cell never given a text; never fails for a column and a row of 0 or more.
    QString Cells(int col, int row) const;
    void SetCells(int col, int row, const QString &text);

    int RowCount() const;
    // Rows beyond the new count are hidden, not erased; a current cell below the new last
    // row moves up to it.
    void SetRowCount(int rows);
    int ColCount() const;
    void SetColCount(int cols);

    // Colours the inclusive rectangle, also in rows beyond the row count.
    void ColorRect(int col1, int row1, int col2, int row2, TColor color);
    // clNone for a cell never coloured.
    TColor GetColors(int col, int row) const;

    void SetColWidths(int col, int width);
    int ColWidths(int col) const;
    int DefaultColWidth() const;
    void SetDefaultColWidth(int width);
    int DefaultRowHeight() const;
    void SetDefaultRowHeight(int height);

    // Empties the text of every cell kept; colours stay.
    void Clear();

private:
    KeptCellsModel *m_model;
};
