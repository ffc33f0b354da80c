// Takes the message and error boxes that a test provokes, instead of showing them.
#pragma once

#include "platform/dialogs.h"

#include <QString>
#include <vector>

struct CapturedBox {
    DialogKind kind;
    QString title;
    QString text;
};

class DialogCapture {
public:
    DialogCapture()
    {
        setDialogHook([this](DialogKind kind, const QString &title, const QString &text) {
            boxes.push_back({kind, title, text});
        });
    }
    ~DialogCapture() { setDialogHook(nullptr); }
    DialogCapture(const DialogCapture &) = delete;
    DialogCapture &operator=(const DialogCapture &) = delete;

    std::vector<CapturedBox> boxes;
};
