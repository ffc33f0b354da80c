// User changes arrive as textEdited (typing, paste, cut) and activated (a pick with the mouse
// or the arrow keys); neither is emitted when code sets the text.
#include "platform/advcombobox.h"

#include "platform/handlers.h"

#include <QEvent>
#include <QLineEdit>

TAdvComboBox::TAdvComboBox(QWidget *parent) : QComboBox(parent)
{
    setEditable(true);
    // No inline completion: typing never adds characters nor changes the item on its own.
    setCompleter(nullptr);
    setInsertPolicy(QComboBox::NoInsert);
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { RunGuarded(OnChange); });
    connect(this, &QComboBox::activated, this, [this] { RunGuarded(OnChange); });
}

QString TAdvComboBox::LabelCaption() const
{
    return m_label.label() ? m_label.label()->text() : QString();
}

void TAdvComboBox::SetLabelCaption(const QString &caption)
{
    m_label.setCaption(this, caption);
}

void TAdvComboBox::setVisible(bool visible)
{
    QComboBox::setVisible(visible);
    m_label.setVisible(visible);
}

void TAdvComboBox::SetText(const QString &text)
{
    setEditText(text);
}

void TAdvComboBox::moveEvent(QMoveEvent *event)
{
    QComboBox::moveEvent(event);
    m_label.follow(this);
}

void TAdvComboBox::resizeEvent(QResizeEvent *event)
{
    QComboBox::resizeEvent(event);
    m_label.follow(this);
}

void TAdvComboBox::changeEvent(QEvent *event)
{
    QComboBox::changeEvent(event);
    if (event->type() == QEvent::ParentChange)
        m_label.reparent(this);
}
