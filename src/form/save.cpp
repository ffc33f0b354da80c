// Saving "config.ini" after moving the previous one aside under a time-stamped name.
#include "form/Unit1.h"

void TForm1::Button4Click(QObject *) {}

QString NowInTS()
{
    return {};
}
