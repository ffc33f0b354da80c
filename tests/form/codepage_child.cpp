// The window in a process of its own, started as the program starts, so that it runs under the
// locale the parent test gives it. "save": composes with two folders outside ASCII and saves;
// "load": starts on the saved "config.ini" and prints what came back, one value a line, in UTF-8.
#include "form/Unit1.h"
#include "os/codepage.h"
#include "platform/dialogs.h"

#include <QApplication>
#include <QDir>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char **argv)
{
    if (argc != 3 || !QDir::setCurrent(QString::fromLocal8Bit(argv[2])))
        return 2;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int qtArgc = 1;
    char *qtArgv[] = {argv[0], nullptr};
    QApplication app(qtArgc, qtArgv);
    (void)os::systemCodePage();
    // Boxes would wait for a click: their texts go to stderr for the parent's failure report.
    setDialogHook([](DialogKind, const QString &, const QString &text) {
        std::fprintf(stderr, "box: %s\n", text.toUtf8().constData());
    });

    TForm1 form(nullptr, TForm1::TimerStart::Held);
    if (std::strcmp(argv[1], "save") == 0) {
        form.RG_langue->SetItemIndex(1);
        form.GridDest->SetText(QString::fromUtf8("C:\\Données\\Grilles"));
        form.ResolvDest->SetText(QString::fromUtf8("D:\\Résolues €"));
        form.Button3Click(form.Button3);
        form.Button4Click(form.Button4);
        return 0;
    }
    if (std::strcmp(argv[1], "load") == 0) {
        std::printf("%d\n%s\n%s\n", form.RG_langue->ItemIndex(), form.GridDest->Text().toUtf8().constData(),
                    form.ResolvDest->Text().toUtf8().constData());
        return 0;
    }
    return 2;
}
