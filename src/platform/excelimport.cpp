// The workbook is read whole before the grid is touched, so a failure leaves it as it was.
#include "platform/excelimport.h"

#include "os/errors.h"
#include "os/readfile.h"
#include "platform/stringgrid.h"
#include "xls/workbook.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

namespace {

// The reader's UTF-8 as it stands: fromUtf8 would drop a leading U+FEFF, and a key cell that
// begins with one must not match the plain key.
QString cellText(const std::string &text)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder(QByteArrayView(text.data(), qsizetype(text.size())));
}

} // namespace

TAdvGridExcelImport::TAdvGridExcelImport(QObject *parent) : QObject(parent) {}

void TAdvGridExcelImport::Import(const QString &fileName, const QString &sheetName)
{
    if (!m_grid)
        throw Exception(QStringLiteral("No grid to import into"));
    if (!sheetName.isEmpty())
        throw Exception(QStringLiteral("Sheet \"%1\": only the active sheet can be imported").arg(sheetName));
    const QString path = QDir::current().absoluteFilePath(fileName);
    QByteArray bytes;
    try {
        bytes = os::readRegularFile(path);
    } catch (const os::ReadFileError &error) {
        throw Exception(
            QStringLiteral("cannot open \"%1\": %2").arg(path, QString::fromLocal8Bit(error.what())));
    }
    xls::Sheet sheet;
    try {
        sheet = xls::readActiveSheetFromMemory(reinterpret_cast<const uint8_t *>(bytes.constData()),
                                               size_t(bytes.size()), QFile::encodeName(path).toStdString());
    } catch (const std::exception &error) {
        throw Exception(QString::fromUtf8(error.what()));
    }
    m_grid->Clear();
    if (sheet.rowCount > 1)
        m_grid->SetRowCount(int(sheet.rowCount));
    if (sheet.colCount > 1)
        m_grid->SetColCount(int(sheet.colCount));
    for (const xls::Cell &cell : sheet.cells)
        m_grid->SetCells(int(cell.col), int(cell.row), cellText(cell.text));
}
