// The once-a-second folder checks, their colours and the validity flag.
#include "form/Unit1.h"

void TForm1::Timer1Timer(QObject *) {}

bool IsDirectoryWriteable(const QString &)
{
    return false;
}
