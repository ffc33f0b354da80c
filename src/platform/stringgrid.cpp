// The grid's model keeps a sparse table of every cell ever written; the row and column
// counts only say how much of it the view shows.
#include "platform/stringgrid.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QHeaderView>
#include <QLineEdit>
#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

// The cells of a TAdvStringGrid; the first row and the first column are fixed.
class KeptCellsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Column comes before row here and in the public grid, the reverse of index(row, col); cells
    // outside the current counts can still be read and written.
    QString text(int col, int row) const;
    void setText(int col, int row, const QString &text);
    TColor color(int col, int row) const;
    void setColor(int col, int row, TColor color);
    void setRows(int rows);
    void setCols(int cols);
    void clearTexts();

    // Row 0 and column 0 are the fixed cells: they refuse edits and selection, and the delegate
    // draws them bold.
    static bool isFixed(int col, int row) { return col == 0 || row == 0; }

private:
    // Text and colour share one entry, so clearing the texts leaves the colours in place.
    struct Cell {
        QString text;
        TColor color = clNone;
    };
    // Column in the high 32 bits and row in the low 32 bits, so column 2, row 5 gives
    // 0x0000000200000005 and no two cells share a key.
    static quint64 key(int col, int row) { return (quint64(quint32(col)) << 32) | quint32(row); }
    void changed(int col, int row);

    // Only setText and setColor add entries, and nothing here removes one, so setRows and setCols
    // never lose a cell.
    QHash<quint64, Cell> m_cells;
    int m_rows = 0;
    int m_cols = 0;
};

namespace {

// Draws the fixed first row and column bold on the button colour. The cell editor writes
// each keystroke through to the cell, as the platform's grid does, so whoever reads the cell
// while the user types sees the text typed so far.
class FixedCellsDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The persistent index follows the cell through row and column changes and turns invalid once
    // the cell is removed, so a keystroke arriving after that writes nothing.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto *line = qobject_cast<QLineEdit *>(editor)) {
            const QPersistentModelIndex cell(index);
            // textEdited fires only for typing, not for setText, so setEditorData filling the
            // editor does not write back to the model.
            connect(line, &QLineEdit::textEdited, line, [cell](const QString &text) {
                if (cell.isValid())
                    const_cast<QAbstractItemModel *>(cell.model())->setData(cell, text, Qt::EditRole);
            });
        }
        return editor;
    }

    // The write-through reports the cell as changed; the editor keeps its text and cursor then.
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        // When the model's text differs, for example after SetCells on the cell being edited, the
        // editor still takes the new text.
        const auto *line = qobject_cast<QLineEdit *>(editor);
        if (line && line->text() == index.data(Qt::EditRole).toString())
            return;
        QStyledItemDelegate::setEditorData(editor, index);
    }

protected:
    // The base call takes the background from BackgroundRole; for fixed cells the button brush
    // replaces it, so a colour given to row 0 or column 0 does not show.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (KeptCellsModel::isFixed(index.column(), index.row())) {
            option->font.setBold(true);
            option->backgroundBrush = option->palette.button();
        }
    }
};

} // namespace

int KeptCellsModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: only the invalid root parent has rows and columns.
    return parent.isValid() ? 0 : m_rows;
}

int KeptCellsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_cols;
}

QVariant KeptCellsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    // Display and edit both read the stored text, empty for a cell never written. clNone gives an
    // empty variant so the view's default background shows.
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return text(index.column(), index.row());
    case Qt::BackgroundRole: {
        const TColor c = color(index.column(), index.row());
        return c == clNone ? QVariant() : QVariant(toQColor(c));
    }
    case Qt::TextAlignmentRole: return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    default: return {};
    }
}

bool KeptCellsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Fixed cells and roles other than EditRole are refused with false, so neither the editor's
    // commit nor the write-through changes them.
    if (!index.isValid() || role != Qt::EditRole || isFixed(index.column(), index.row()))
        return false;
    setText(index.column(), index.row(), value.toString());
    return true;
}

Qt::ItemFlags KeptCellsModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    if (isFixed(index.column(), index.row()))
        return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

QString KeptCellsModel::text(int col, int row) const
{
    const auto it = m_cells.constFind(key(col, row));
    return it == m_cells.cend() ? QString() : it->text;
}

void KeptCellsModel::setText(int col, int row, const QString &text)
{
    if (col < 0 || row < 0)
        return;
    // operator[] creates the entry on first use, so even an empty text leaves a kept cell.
    m_cells[key(col, row)].text = text;
    changed(col, row);
}

TColor KeptCellsModel::color(int col, int row) const
{
    const auto it = m_cells.constFind(key(col, row));
    return it == m_cells.cend() ? clNone : it->color;
}

void KeptCellsModel::setColor(int col, int row, TColor color)
{
    if (col < 0 || row < 0)
        return;
    m_cells[key(col, row)].color = color;
    changed(col, row);
}

void KeptCellsModel::changed(int col, int row)
{
    // Only cells inside the counts are reported; a cell outside is stored silently and shows once
    // the counts grow past it.
    if (col < m_cols && row < m_rows) {
        const QModelIndex at = index(row, col);
        Q_EMIT dataChanged(at, at);
    }
}

void KeptCellsModel::setRows(int rows)
{
    rows = qMax(0, rows);
    // Negative counts become 0. Growing from 3 to 5 inserts rows 3 and 4; shrinking from 5 to 2
    // removes rows 2 to 4; an equal count signals nothing.
    if (rows > m_rows) {
        beginInsertRows({}, m_rows, rows - 1);
        m_rows = rows;
        endInsertRows();
    } else if (rows < m_rows) {
        beginRemoveRows({}, rows, m_rows - 1);
        m_rows = rows;
        endRemoveRows();
    }
}

void KeptCellsModel::setCols(int cols)
{
    cols = qMax(0, cols);
    if (cols > m_cols) {
        beginInsertColumns({}, m_cols, cols - 1);
        m_cols = cols;
        endInsertColumns();
    } else if (cols < m_cols) {
        beginRemoveColumns({}, cols, m_cols - 1);
        m_cols = cols;
        endRemoveColumns();
    }
}

void KeptCellsModel::clearTexts()
{
    // Entries and their colours stay; one dataChanged covers the whole visible area, and none is
    // sent when no row or no column is shown.
    for (Cell &cell : m_cells)
        cell.text.clear();
    if (m_rows > 0 && m_cols > 0)
        Q_EMIT dataChanged(index(0, 0), index(m_rows - 1, m_cols - 1));
}

TAdvStringGrid::TAdvStringGrid(QWidget *parent) : QTableView(parent), m_model(new KeptCellsModel(this))
{
    // The headers are hidden because row 0 and column 0 serve as headers; fixed resize mode keeps
    // the user from dragging sizes, and a minimum of 1 lets widths go down to one pixel.
    setModel(m_model);
    setItemDelegate(new FixedCellsDelegate(this));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setDefaultSectionSize(64);
    verticalHeader()->setDefaultSectionSize(24);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    // Any key press on a cell starts editing it.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    setWordWrap(false);
}

QString TAdvStringGrid::Cells(int col, int row) const
{
    return m_model->text(col, row);
}

void TAdvStringGrid::SetCells(int col, int row, const QString &text)
{
    m_model->setText(col, row, text);
}

int TAdvStringGrid::RowCount() const
{
    return m_model->rowCount();
}

void TAdvStringGrid::SetRowCount(int rows)
{
    if (rows == RowCount())
        return;
    // Only the row and column numbers of this index are used after the removal. With the current
    // cell in row 7 and a new count of 5, it moves to row 4 in the same column; with 0 rows it is
    // left alone.
    const QModelIndex current = currentIndex();
    m_model->setRows(rows);
    if (current.isValid() && current.row() >= rows && rows > 0)
        setCurrentIndex(m_model->index(rows - 1, current.column()));
}

int TAdvStringGrid::ColCount() const
{
    return m_model->columnCount();
}

void TAdvStringGrid::SetColCount(int cols)
{
    // Unlike SetRowCount, the current cell is not moved when columns are removed.
    m_model->setCols(cols);
}

void TAdvStringGrid::ColorRect(int col1, int row1, int col2, int row2, TColor color)
{
    // Both corners are inclusive: (1, 1, 2, 3) colours six cells. A first corner past the second
    // colours nothing, and negative cells are skipped by setColor.
    for (int row = row1; row <= row2; ++row)
        for (int col = col1; col <= col2; ++col)
            m_model->setColor(col, row, color);
}

TColor TAdvStringGrid::GetColors(int col, int row) const
{
    return m_model->color(col, row);
}

void TAdvStringGrid::SetColWidths(int col, int width)
{
    horizontalHeader()->resizeSection(col, width);
}

int TAdvStringGrid::ColWidths(int col) const
{
    return horizontalHeader()->sectionSize(col);
}

int TAdvStringGrid::DefaultColWidth() const
{
    return horizontalHeader()->defaultSectionSize();
}

void TAdvStringGrid::SetDefaultColWidth(int width)
{
    // A new default only reaches sections made later, so every existing column is resized too,
    // replacing widths given by SetColWidths.
    horizontalHeader()->setDefaultSectionSize(width);
    for (int col = 0; col < ColCount(); ++col)
        horizontalHeader()->resizeSection(col, width);
}

int TAdvStringGrid::DefaultRowHeight() const
{
    return verticalHeader()->defaultSectionSize();
}

void TAdvStringGrid::SetDefaultRowHeight(int height)
{
    // As with columns, every existing row takes the new height.
    verticalHeader()->setDefaultSectionSize(height);
    for (int row = 0; row < RowCount(); ++row)
        verticalHeader()->resizeSection(row, height);
}

void TAdvStringGrid::Clear()
{
    // Counts, sizes and colours are left as they are.
    m_model->clearTexts();
}

#include "stringgrid.moc"
