// Imports the active sheet of a workbook into a string grid, sheet cell A1 to grid cell (0, 0).
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class TAdvStringGrid;

class TAdvGridExcelImport : public QObject {
    Q_OBJECT
public:
    explicit TAdvGridExcelImport(QObject *parent = nullptr);

    TAdvStringGrid *Grid() const { return m_grid; }
    void SetGrid(TAdvStringGrid *grid) { m_grid = grid; }

    // Reads the sheet that was active when the workbook was saved; a relative name is taken
    // from the working folder. The grid is emptied first, then takes the sheet's row and
    // column counts where they exceed one, and every cell text. A failed read throws
    // Exception with the reader's message and leaves the grid untouched. Only the empty
    // sheet name (the active sheet) is supported.
    void Import(const QString &fileName, const QString &sheetName = {});

private:
    QPointer<TAdvStringGrid> m_grid;
};
