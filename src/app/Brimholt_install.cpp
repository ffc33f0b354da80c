// The program entry: the application object, the one window, the message loop. No argument
// is read; closing the window ends the program.
#include "form/Unit1.h"
#include "os/codepage.h"

#include <QApplication>

int main(int, char **argv)
{
    // Only the program's own name reaches Qt, so no command-line option is ever taken.
    int qtArgc = 1;
    char *qtArgv[] = {argv[0], nullptr};
    QApplication app(qtArgc, qtArgv);
    // The code page of "config.ini" follows the locale as it is at start-up.
    (void)os::systemCodePage();
    TForm1 window;
    window.show();
    return app.exec();
}
