// Error handling for handlers entered from the event loop.
#include "platform/handlers.h"

#include "os/errors.h"
#include "platform/dialogs.h"

#include <QString>
#include <exception>

void RunGuarded(const std::function<void()> &handler)
{
    // An empty function is treated as no handler, so nothing runs and no box appears. Exception
    // shows its own message, other standard errors their what() text, anything else a fixed text.
    if (!handler)
        return;
    try {
        handler();
    } catch (const Exception &error) {
        ShowErrorBox(error.Message());
    } catch (const std::exception &error) {
        ShowErrorBox(QString::fromUtf8(error.what()));
    } catch (...) {
        ShowErrorBox(QStringLiteral("Unknown error"));
    }
}
