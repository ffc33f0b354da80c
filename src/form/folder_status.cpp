// The colour rules and the validity flag of the folder checks.
#include "form/folder_status.h"

void applyFolderStatus(const std::function<QString()> &text, const std::function<void(TColor)> &paint,
                       const FolderTests &tests)
{
    if (tests.exists(text()) && tests.writable(text()))
        paint(folderGreen);
    if (tests.exists(text()) && !tests.writable(text()))
        paint(folderYellow);
    if (!tests.exists(text()) && !tests.writable(text()))
        paint(folderRed);
}

std::optional<bool> folderValidity(int count, const std::function<TColor(int row)> &rowColour,
                                   const std::function<TColor()> &gridDestColour)
{
    // With a count of 0 or 4 no colour is read and nothing is returned.
    if (count < 1 || count > 3)
        return std::nullopt;
    for (int row = 1; row <= count; ++row)
        if (rowColour(row) != folderGreen)
            return false;
    // Reached only when rows 1 to count are all green. With a count of 2, both rows green and
    // GridDest yellow, this gives false.
    return gridDestColour() == folderGreen;
}
