// Labels that size themselves to their caption.
#pragma once

#include <QString>

class QLabel;

// Sets the caption and fits the label to it.
void SetCaption(QLabel *label, const QString &text);
