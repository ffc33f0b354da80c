// Editable combo box with a label that exists from its first caption on, and a change
// handler that runs for the user's changes only.
#pragma once

#include "platform/attachedlabel.h"

#include <QComboBox>
#include <functional>

class TAdvComboBox : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(QString LabelCaption READ LabelCaption WRITE SetLabelCaption)
public:
    explicit TAdvComboBox(QWidget *parent = nullptr);

    // Runs, guarded, for each pick in the list and each keystroke or edit of the text.
    std::function<void()> OnChange;

    // nullptr until the first caption.
    QLabel *Label() const { return m_label.label(); }
    QString LabelCaption() const;
    // The first caption creates the label; every caption places it again left of the box.
    void SetLabelCaption(const QString &caption);

    // Shows or hides the combo together with its label.
    void SetVisibleEx(bool visible) { setVisible(visible); }
    void setVisible(bool visible) override;

    QString Text() const { return currentText(); }
    // Runs no handler.
    void SetText(const QString &text);

protected:
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    AttachedLabel m_label;
};
