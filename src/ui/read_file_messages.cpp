/*
 * Turns the load messages into rows of a dialog titled "Read File", each row placed below the
 * previous one from a top of 20, and shows it through the host.
 */
#include "ui/read_file_messages.h"

#include "base/layout_tables.h"

void ReadFileMessages::fillModel(CDescribe& dialog, const std::vector<std::wstring>& messages)
{
    int top = 20;
    for (const std::wstring& message : messages)
        top = dialog.addMessageRow(top, narrowText(message));
    dialog.setTitle("Read File");
}

void ReadFileMessages::showLoadMessages(const std::vector<std::wstring>& messages)
{
    CDescribe dialog;
    fillModel(dialog, messages);
    dialog.show(host);
}
