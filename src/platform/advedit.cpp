// The label is a sibling in the same parent, so the box keeps its own place and size.
#include "platform/advedit.h"

#include <QPalette>
#include <limits>

TAdvEdit::TAdvEdit(QWidget *parent) : LabelledBox<QLineEdit>(parent)
{
    m_label.create(this);
    // A loaded value is stored whole, however long: QLineEdit would cut it at 32767 characters.
    setMaxLength(std::numeric_limits<int>::max());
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
