// Lines live as the document's paragraphs; CR LF exists only at the edges (Append, Text).
#include "platform/memo.h"

#include <QTextCursor>
#include <QTextDocument>
#include <cmath>

namespace {

QString withLineFeeds(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// toPlainText() would turn no-break spaces into spaces and U+2028 into line breaks, and the
// file must hold the memo's characters as they are: only paragraph ends are line ends.
QString linesWithLineFeeds(const QTextDocument *document)
{
    QString text = document->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

} // namespace

// Tab and Shift+Tab move the focus along the tab order, as the platform's memo does; the
// text never takes a tab character from the keyboard.
TMemo::TMemo(QWidget *parent) : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
}

void TMemo::Clear()
{
    clear();
}

void TMemo::Append(const QString &line)
{
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(withLineFeeds(line) + QLatin1Char('\n'));
}

QString TMemo::Text() const
{
    QString text = linesWithLineFeeds(document());
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

QStringList TMemo::Lines() const
{
    const QString text = linesWithLineFeeds(document());
    if (text.isEmpty())
        return {};
    QStringList lines = text.split(QLatin1Char('\n'));
    if (text.endsWith(QLatin1Char('\n')))
        lines.removeLast();
    return lines;
}

void TMemo::SetLines(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += withLineFeeds(line) + QLatin1Char('\n');
    setPlainText(text);
}

void TMemo::SetFontSize(int points)
{
    QFont f = font();
    f.setPixelSize(qMax(1, int(std::lround(points * 96.0 / 72.0))));
    setFont(f);
}

int TMemo::FontSize() const
{
    const QFont f = font();
    if (f.pixelSize() > 0)
        return int(std::lround(f.pixelSize() * 72.0 / 96.0));
    return f.pointSize();
}

void TMemo::Repaint()
{
    repaint();
    viewport()->repaint();
}
