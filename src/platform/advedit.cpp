// The label is a sibling in the same parent, so the box keeps its own place and size.
#include "platform/advedit.h"

#include <QEvent>
#include <QPalette>

TAdvEdit::TAdvEdit(QWidget *parent) : QLineEdit(parent)
{
    m_label.create(this);
}

QString TAdvEdit::LabelCaption() const
{
    return m_label.label() ? m_label.label()->text() : QString();
}

void TAdvEdit::SetLabelCaption(const QString &caption)
{
    m_label.setCaption(this, caption);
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

void TAdvEdit::setVisible(bool visible)
{
    QLineEdit::setVisible(visible);
    m_label.setVisible(visible);
}

void TAdvEdit::moveEvent(QMoveEvent *event)
{
    QLineEdit::moveEvent(event);
    m_label.follow(this);
}

void TAdvEdit::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    m_label.follow(this);
}

void TAdvEdit::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::ParentChange)
        m_label.reparent(this);
}
