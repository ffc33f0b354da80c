// The workbook is read whole before the grid is touched, so a failure leaves it as it was.
#include "platform/excelimport.h"

#include "os/errors.h"
#include "platform/stringgrid.h"
#include "xls/workbook.h"

#include <QDir>
#include <QFile>

TAdvGridExcelImport::TAdvGridExcelImport(QObject *parent) : QObject(parent) {}

void TAdvGridExcelImport::Import(const QString &fileName, const QString &sheetName)
{
    if (!m_grid)
        throw Exception(QStringLiteral("No grid to import into"));
    if (!sheetName.isEmpty())
        throw Exception(QStringLiteral("Sheet \"%1\": only the active sheet can be imported").arg(sheetName));
    const QString path = QDir::current().absoluteFilePath(fileName);
    xls::Sheet sheet;
    try {
        sheet = xls::readActiveSheet(QFile::encodeName(path).toStdString());
    } catch (const std::exception &error) {
        throw Exception(QString::fromUtf8(error.what()));
    }
    m_grid->Clear();
    if (sheet.rowCount > 1)
        m_grid->SetRowCount(int(sheet.rowCount));
    if (sheet.colCount > 1)
        m_grid->SetColCount(int(sheet.colCount));
    for (const xls::Cell &cell : sheet.cells)
        m_grid->SetCells(int(cell.col), int(cell.row), QString::fromStdString(cell.text));
}
