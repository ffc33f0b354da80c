// The group tracks its chosen index itself: a user click compares with it before running
// the handler, so picking the chosen item again runs nothing.
#include "platform/radiogroup.h"

#include "platform/handlers.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QSignalBlocker>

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

// Items share the height inside the frame evenly, as the platform's radio group lays them out.
void TRadioGroup::placeButtons()
{
    if (m_buttons.isEmpty())
        return;
    // The style's frame starts below the whole caption; the items may reach up to its line,
    // as the platform draws the caption on the frame and leaves the rest to the items.
    const QRect inside = contentsRect();
    const int top = qMin(inside.top(), fontMetrics().height() + 3);
    const int rowHeight = qMax(1, (height() - top - 2) / int(m_buttons.size()));
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setGeometry(inside.left() + 4, top + i * rowHeight, inside.width() - 6, rowHeight);
}
