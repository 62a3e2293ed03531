/*
 * Builds handlers that refer to the caller's lists instead of copying them, so a test can add
 * answers or clear messages between prompts without installing the handler again.
 */
#include "tests/support/Prompts.h"

MessageBoxHandler recordingMessageHandler(QStringList& messages, QList<int>& answers, int otherwise)
{
    return [&messages, &answers, otherwise](const CString& text, unsigned) {
        messages << QString::fromStdString(text);
        return answers.isEmpty() ? otherwise : answers.takeFirst();
    };
}

MessageBoxHandler recordingMessageHandler(QStringList& messages, int answer)
{
    return [&messages, answer](const CString& text, unsigned) {
        messages << QString::fromStdString(text);
        return answer;
    };
}

FileDialogHandler answeringFileDialogHandler(QStringList& names, QList<FileDialogRequest>* requests)
{
    return [&names, requests](const FileDialogRequest& request) {
        if (requests)
            *requests << request;
        // takeFirst() needs a list that is not empty, hence the check before it.
        return names.isEmpty() ? CString() : names.takeFirst().toStdString();
    };
}
