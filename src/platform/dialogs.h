// The message box and the error box, both under the program's default title, with a hook
// that lets tests take the boxes instead of blocking in a modal loop.
#pragma once

#include <QString>
#include <functional>

enum class DialogKind { Message, Error };

using DialogHook = std::function<void(DialogKind kind, const QString &title, const QString &text)>;

// Modal for the whole application: the text with its line breaks, one "OK", no icon.
void ShowMessage(const QString &text);

// Error icon and one OK; the message as ErrorBoxText gives it.
void ShowErrorBox(const QString &message);

// The message with a full stop added when its last character comes after "." in character order.
QString ErrorBoxText(const QString &message);

// The title every box carries: TitleFromProgramPath of the running program.
QString ApplicationTitle();

// The file name without its folder, cut at its first full stop, the first character as it is
// and the rest in lower case.
QString TitleFromProgramPath(const QString &path);

// A hook receives every box instead of showing it; nullptr restores the real boxes.
void setDialogHook(DialogHook hook);
