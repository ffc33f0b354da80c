// Framed group of radio buttons in one column whose click handler runs whenever another
// item becomes the chosen one, by the user or by code.
#pragma once

#include <QGroupBox>
#include <QStringList>
#include <functional>

class QButtonGroup;
class QRadioButton;

class TRadioGroup : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(QStringList Items READ Items WRITE SetItems)
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE SetItemIndex)
public:
    explicit TRadioGroup(QWidget *parent = nullptr);

    std::function<void()> OnClick;

    QStringList Items() const;
    // Replaces the items; no item is chosen afterwards.
    void SetItems(const QStringList &items);

    // -1 while no item is chosen.
    int ItemIndex() const { return m_index; }
    // A different index is put in place, then OnClick runs (errors reach the caller);
    // the index the group already has runs nothing.
    void SetItemIndex(int index);

    // The radio button of an item, for tests and keyboard focus.
    QRadioButton *Button(int index) const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    // The platform's look: the caption interrupts the frame's top line.
    void paintEvent(QPaintEvent *event) override;

private:
    // The caption and the items start this far from the group's left edge.
    static constexpr int captionLeft = 8;

    void placeButtons();
    void checkWithoutSignals(int index);

    QButtonGroup *m_group;
    QList<QRadioButton *> m_buttons;
    int m_index = -1;
};
