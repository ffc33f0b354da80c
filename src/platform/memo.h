// Multi-line text box whose text is a list of lines, each appended line ending in CR LF.
#pragma once

#include <QPlainTextEdit>
#include <QStringList>

class TMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TMemo(QWidget *parent = nullptr);

    void Clear();
    // The line followed by a line break, at the end of the text.
    void Append(const QString &line);
    // The whole text with CR LF line breaks, exactly as it stands: a last line without a
    // break gets none.
    QString Text() const;
    // The lines; a final line break adds no empty line.
    QStringList Lines() const;
    // Replaces the text with the lines, each followed by a line break.
    void SetLines(const QStringList &lines);

    // Points at 96 pixels per inch, held as a pixel size so the layout does not follow the
    // screen's density.
    void SetFontSize(int points);
    int FontSize() const;

    int Height() const { return height(); }
    void SetHeight(int pixels) { resize(width(), pixels); }
    // Paints the memo now, before the caller goes on.
    void Repaint();
};
