// Caption setter for labels sized to their text.
#include "platform/caption.h"

#include <QLabel>

void SetCaption(QLabel *label, const QString &text)
{
    label->setText(text);
    label->adjustSize();
}
