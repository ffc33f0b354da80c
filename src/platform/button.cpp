// A user's click runs the handler guarded; Click() runs it bare.
#include "platform/button.h"

#include "platform/handlers.h"

TButton::TButton(QWidget *parent) : QPushButton(parent)
{
    connect(this, &QPushButton::clicked, this, [this] { RunGuarded(OnClick); });
}

void TButton::Click()
{
    if (OnClick)
        OnClick();
}
