// Edit box with an attached label to its left and a background colour that stays while
// the box has the focus.
#pragma once

#include "platform/attachedlabel.h"
#include "platform/colors.h"

#include <QLineEdit>

class TAdvEdit : public LabelledBox<QLineEdit> {
    Q_OBJECT
    Q_PROPERTY(QString LabelCaption READ LabelCaption WRITE SetLabelCaption)
public:
    explicit TAdvEdit(QWidget *parent = nullptr);

    QString Text() const { return text(); }
    // Runs no handler.
    void SetText(const QString &text) { setText(text); }

    // clWindow until first set.
    TColor ColorEx() const { return m_color; }
    void SetColorEx(TColor color);

private:
    TColor m_color = clWindow;
};
