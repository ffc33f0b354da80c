// Composing the configuration text in the memo.
#include "form/Unit1.h"

void TForm1::Button1Click(QObject *) {}

void TForm1::Button2Click(QObject *) {}

void TForm1::Button3Click(QObject *) {}
