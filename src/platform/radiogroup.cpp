// The group tracks its chosen index itself: a user click compares with it before running
// the handler, so picking the chosen item again runs nothing.
#include "platform/radiogroup.h"

#include "platform/handlers.h"

#include <QButtonGroup>
#include <QEvent>
#include <QPainter>
#include <QRadioButton>
#include <QSignalBlocker>
#include <qdrawutil.h>

TRadioGroup::TRadioGroup(QWidget *parent) : QGroupBox(parent), m_group(new QButtonGroup(this))
{
    m_group->setExclusive(true);
    // clicked comes only from the user (mouse or keyboard), never from setChecked.
    connect(m_group, &QButtonGroup::idClicked, this, [this](int id) {
        if (id == m_index)
            return;
        m_index = id;
        RunGuarded(OnClick);
    });
}

QStringList TRadioGroup::Items() const
{
    QStringList items;
    for (const QRadioButton *button : m_buttons)
        items << button->text();
    return items;
}

void TRadioGroup::SetItems(const QStringList &items)
{
    qDeleteAll(m_buttons);
    m_buttons.clear();
    m_index = -1;
    for (int i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items[i], this);
        m_group->addButton(button, i);
        m_buttons << button;
        button->show();
    }
    placeButtons();
}

void TRadioGroup::SetItemIndex(int index)
{
    if (index < -1 || index >= m_buttons.size())
        index = -1;
    if (index == m_index)
        return;
    m_index = index;
    checkWithoutSignals(index);
    if (OnClick)
        OnClick();
}

QRadioButton *TRadioGroup::Button(int index) const
{
    return index >= 0 && index < m_buttons.size() ? m_buttons[index] : nullptr;
}

void TRadioGroup::checkWithoutSignals(int index)
{
    const QSignalBlocker blocker(m_group);
    if (index < 0) {
        // An exclusive group refuses to uncheck its last checked button.
        m_group->setExclusive(false);
        for (QRadioButton *button : m_buttons)
            button->setChecked(false);
        m_group->setExclusive(true);
        return;
    }
    m_buttons[index]->setChecked(true);
}

void TRadioGroup::resizeEvent(QResizeEvent *event)
{
    QGroupBox::resizeEvent(event);
    placeButtons();
}

void TRadioGroup::changeEvent(QEvent *event)
{
    QGroupBox::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        placeButtons();
}

void TRadioGroup::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int captionHeight = fontMetrics().height();
    // An etched line, drawn here because styles such as Fusion put their frame below the caption.
    qDrawShadeRect(&painter, rect().adjusted(0, captionHeight / 2 - 1, 0, 0), palette(), true, 1);
    if (title().isEmpty())
        return;
    const QRect caption(captionLeft, 0, fontMetrics().horizontalAdvance(title()), captionHeight);
    if (QWidget *under = parentWidget())
        painter.fillRect(caption.adjusted(-2, 0, 2, 0), under->palette().brush(under->backgroundRole()));
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(caption, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, title());
}

// The platform's arrangement: below the caption, the items share the rest of the height
// evenly, any spare pixels split above and below them.
void TRadioGroup::placeButtons()
{
    if (m_buttons.isEmpty())
        return;
    const int captionHeight = fontMetrics().height();
    const int count = int(m_buttons.size());
    const int room = height() - captionHeight - 5;
    const int rowHeight = qMax(1, room / count);
    const int top = captionHeight + 1 + (room % count) / 2;
    for (int i = 0; i < count; ++i)
        m_buttons[i]->setGeometry(captionLeft, top + i * rowHeight, qMax(1, width() - 2 * captionLeft),
                                  rowHeight);
}
