// The program entry: the application object, the one window, the message loop. No argument
// is read; closing the window ends the program.
#include "form/Unit1.h"

#include <QApplication>

int main(int, char **argv)
{
    // Only the program's own name reaches Qt, so no command-line option is ever taken.
    int qtArgc = 1;
    char *qtArgv[] = {argv[0], nullptr};
    QApplication app(qtArgc, qtArgv);
    TForm1 window;
    window.show();
    return app.exec();
}
