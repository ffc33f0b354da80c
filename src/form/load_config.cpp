// Loading an existing "config.ini" into the controls at start-up.
#include "form/Unit1.h"

void TForm1::LoadConfig() {}
