// Edit box with an attached label to its left and a background colour that stays while
// the box has the focus.
#pragma once

#include "platform/attachedlabel.h"
#include "platform/colors.h"

#include <QLineEdit>

class TAdvEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString LabelCaption READ LabelCaption WRITE SetLabelCaption)
public:
    explicit TAdvEdit(QWidget *parent = nullptr);

    QString LabelCaption() const;
    // Places the label again left of the box, so a longer caption reaches further left.
    void SetLabelCaption(const QString &caption);
    QLabel *Label() const { return m_label.label(); }

    QString Text() const { return text(); }
    // Runs no handler.
    void SetText(const QString &text) { setText(text); }

    // clWindow until first set.
    TColor ColorEx() const { return m_color; }
    void SetColorEx(TColor color);

    void setVisible(bool visible) override;

protected:
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    AttachedLabel m_label;
    TColor m_color = clWindow;
};
