// Mapping of the handlers' colour values onto Qt colours.
#include "platform/colors.h"

#include <QGuiApplication>
#include <QPalette>

QColor toQColor(TColor color)
{
    if (color == clNone)
        return {};
    if (color == clWindow)
        return QGuiApplication::palette().color(QPalette::Base);
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}
