// The label that stands to the left of a box, centred on it vertically, and follows it.
#pragma once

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
