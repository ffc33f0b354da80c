// Push button whose click handler can also be run from code, hidden or not.
#pragma once

#include <QPushButton>
#include <functional>

class TButton : public QPushButton {
    Q_OBJECT
public:
    explicit TButton(QWidget *parent = nullptr);

    std::function<void()> OnClick;

    // Runs OnClick at once, also while the button is hidden; errors reach the caller.
    void Click();
};
