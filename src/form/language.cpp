// The language choice: the window's keyed texts from the translation table.
#include "form/Unit1.h"

void TForm1::RG_langueClick(QObject *) {}
