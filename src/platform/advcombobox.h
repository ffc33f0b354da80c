// Editable combo box with a label that exists from its first caption on, and a change
// handler that runs for the user's changes only.
#pragma once

#include "platform/attachedlabel.h"

#include <QComboBox>
#include <functional>

class TAdvComboBox : public LabelledBox<QComboBox> {
    Q_OBJECT
    Q_PROPERTY(QString LabelCaption READ LabelCaption WRITE SetLabelCaption)
public:
    // No label until the first caption creates it.
    explicit TAdvComboBox(QWidget *parent = nullptr);

    // Runs, guarded, for each pick in the list and each keystroke or edit of the text.
    std::function<void()> OnChange;

    // Shows or hides the combo together with its label.
    void SetVisibleEx(bool visible) { setVisible(visible); }

    QString Text() const { return currentText(); }
    // Runs no handler.
    void SetText(const QString &text) { setEditText(text); }
};
