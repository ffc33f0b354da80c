// Message and error boxes on QMessageBox. A modal box runs a nested loop, so the window's
// timer keeps ticking behind it.
#include "platform/dialogs.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>

namespace {

DialogHook &dialogHook()
{
    static DialogHook hook;
    return hook;
}

void showBox(DialogKind kind, const QString &text)
{
    const QString title = ApplicationTitle();
    if (dialogHook()) {
        dialogHook()(kind, title, text);
        return;
    }
    QMessageBox box(kind == DialogKind::Error ? QMessageBox::Critical : QMessageBox::NoIcon, title, text,
                    QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    // Some desktop themes put a picture on the button; the platform's "OK" has none.
    for (QAbstractButton *button : box.buttons())
        button->setIcon(QIcon());
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

} // namespace

void ShowMessage(const QString &text)
{
    showBox(DialogKind::Message, text);
}

void ShowErrorBox(const QString &message)
{
    showBox(DialogKind::Error, ErrorBoxText(message));
}

QString ErrorBoxText(const QString &message)
{
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

QString ApplicationTitle()
{
    return TitleFromProgramPath(QCoreApplication::applicationFilePath());
}

QString TitleFromProgramPath(const QString &path)
{
    QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    if (name.isEmpty())
        return name;
    return name.left(1) + name.mid(1).toLower();
}

void setDialogHook(DialogHook hook)
{
    dialogHook() = std::move(hook);
}
