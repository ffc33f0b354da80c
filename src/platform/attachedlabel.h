// The label that stands to the left of a box, centred on it vertically, and follows it.
#pragma once

#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QString>

class AttachedLabel {
public:
    AttachedLabel() = default;
    AttachedLabel(const AttachedLabel &) = delete;
    AttachedLabel &operator=(const AttachedLabel &) = delete;
    // A label the owner's parent did not take (no parent yet) is deleted here.
    ~AttachedLabel();

    QLabel *label() const { return m_label; }
    // Creates the label beside owner when it does not exist yet.
    QLabel *create(QWidget *owner);
    void setCaption(QWidget *owner, const QString &text);
    // Places the label again beside owner and fits it to its text.
    void follow(QWidget *owner);
    void setVisible(bool visible);
    void reparent(QWidget *owner);

    static constexpr int gap = 3;

private:
    QPointer<QLabel> m_label;
};

// A box of kind Box with an attached label that follows it when moved, resized, shown,
// hidden or given another parent.
template <class Box>
class LabelledBox : public Box {
public:
    using Box::Box;

    QLabel *Label() const { return m_label.label(); }
    QString LabelCaption() const { return m_label.label() ? m_label.label()->text() : QString(); }
    // Places the label again left of the box, so a longer caption reaches further left.
    void SetLabelCaption(const QString &caption) { m_label.setCaption(this, caption); }

    void setVisible(bool visible) override
    {
        Box::setVisible(visible);
        m_label.setVisible(visible);
    }

protected:
    void moveEvent(QMoveEvent *event) override
    {
        Box::moveEvent(event);
        m_label.follow(this);
    }
    void resizeEvent(QResizeEvent *event) override
    {
        Box::resizeEvent(event);
        m_label.follow(this);
    }
    void changeEvent(QEvent *event) override
    {
        Box::changeEvent(event);
        if (event->type() == QEvent::ParentChange)
            m_label.reparent(this);
    }

    AttachedLabel m_label;
};
