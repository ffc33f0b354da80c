// User changes arrive as textEdited (typing, paste, cut) and activated (a pick with the mouse
// or the arrow keys); neither is emitted when code sets the text, nor when the
// editing ends.
#include "platform/advcombobox.h"

#include "platform/handlers.h"

#include <QLineEdit>
#include <limits>

TAdvComboBox::TAdvComboBox(QWidget *parent) : LabelledBox<QComboBox>(parent)
{
    setEditable(true);
    // No inline completion: typing never adds characters nor changes the item on its own.
    setCompleter(nullptr);
    setInsertPolicy(QComboBox::NoInsert);
    lineEdit()->setMaxLength(std::numeric_limits<int>::max());
    // Qt picks the item that matches the typed text when the editing ends (Enter, focus
    // moving on) and reports it as a pick: the typing has already run the handler.
    disconnect(lineEdit(), &QLineEdit::returnPressed, this, nullptr);
    disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { RunGuarded(OnChange); });
    connect(this, &QComboBox::activated, this, [this] { RunGuarded(OnChange); });
}
