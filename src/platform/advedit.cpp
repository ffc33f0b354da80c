// The label is a sibling in the same parent, so the box keeps its own place and size.
#include "platform/advedit.h"

#include <QPalette>

TAdvEdit::TAdvEdit(QWidget *parent) : LabelledBox<QLineEdit>(parent)
{
    m_label.create(this);
}

void TAdvEdit::SetColorEx(TColor color)
{
    m_color = color;
    // The palette's Base is what the box paints behind its text, with or without the focus.
    QPalette colours = palette();
    const QColor shown = color == clNone ? toQColor(clWindow) : toQColor(color);
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        colours.setColor(group, QPalette::Base, shown);
    setPalette(colours);
}
