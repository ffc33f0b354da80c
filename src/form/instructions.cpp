// The built-in instructions in the chosen language.
#include "form/Unit1.h"

void TForm1::Instructions1Click(QObject *) {}
