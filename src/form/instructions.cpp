// The built-in instructions in the chosen language.
#include "form/Unit1.h"
#include "form/instructions_text.h"
#include "platform/dialogs.h"

void TForm1::Instructions1Click(QObject *)
{
    ShowMessage(InstructionsText(RG_langue->ItemIndex()).toString());
}
