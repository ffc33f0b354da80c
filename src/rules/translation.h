// How the language choice reads the translation table: which language column, and which row
// holds the status text. The keys and what they set are the window's (form/captions.h).
#pragma once

// The table column of a language item: English 1, French 2, Dutch 3.
constexpr int LanguageColumn(int itemIndex)
{
    return itemIndex + 1;
}

// The row whose text the status label takes, for the row keyed "Label6.Caption": that row
// when "config.ini" exists, the row below otherwise.
constexpr int StatusTextRow(int keyRow, bool configExists)
{
    return configExists ? keyRow : keyRow + 1;
}
