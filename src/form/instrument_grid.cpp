// The instrument count and the preparation of the instrument grid.
#include "form/Unit1.h"

void TForm1::AdvComboBox1Change(QObject *) {}

void TForm1::Button6Click(QObject *) {}
