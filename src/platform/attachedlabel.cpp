// Placement of an attached label: right edge a few pixels left of the box, sized to its text.
#include "platform/attachedlabel.h"

AttachedLabel::~AttachedLabel()
{
    if (m_label && !m_label->parent())
        delete m_label;
}

QLabel *AttachedLabel::create(QWidget *owner)
{
    if (!m_label) {
        m_label = new QLabel(owner->parentWidget());
        // Captions come from the translation table: a text that looks like markup stays text.
        m_label->setTextFormat(Qt::PlainText);
        // A label made later would lie above every control made before it, such as the memo
        // that grows over the count combo; it belongs just under its own box.
        m_label->stackUnder(owner);
        // A box hidden on purpose hides its new label; otherwise both show with their parent.
        if (owner->isHidden() && owner->testAttribute(Qt::WA_WState_ExplicitShowHide))
            m_label->hide();
        else if (!owner->isHidden())
            m_label->show();
        follow(owner);
    }
    return m_label;
}

void AttachedLabel::setCaption(QWidget *owner, const QString &text)
{
    create(owner)->setText(text);
    follow(owner);
}

void AttachedLabel::follow(QWidget *owner)
{
    if (!m_label)
        return;
    m_label->adjustSize();
    const QRect box = owner->geometry();
    m_label->move(box.left() - gap - m_label->width(), box.top() + (box.height() - m_label->height()) / 2);
}

void AttachedLabel::setVisible(bool visible)
{
    if (m_label)
        m_label->setVisible(visible);
}

void AttachedLabel::reparent(QWidget *owner)
{
    if (m_label && m_label->parentWidget() != owner->parentWidget()) {
        m_label->setParent(owner->parentWidget());
        m_label->stackUnder(owner);
        follow(owner);
    }
}
