// User changes arrive as textEdited (typing, paste, cut) and activated (a pick with the mouse
// or the arrow keys); neither is emitted when code sets the text.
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
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { RunGuarded(OnChange); });
    connect(this, &QComboBox::activated, this, [this] { RunGuarded(OnChange); });
}
