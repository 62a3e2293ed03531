#pragma once
#include "platform/ui/FileDialog.h"
#include "platform/ui/MessageBox.h"

#include <QList>
#include <QStringList>

// Handlers for the message box and file dialog seams that stand in for the
// user. Install them with setMessageBoxHandler()/setFileDialogHandler(); the
// lists they are given must outlive them.

// Writes each message's text down in messages and answers with the first of
// answers, taken off the list, or with otherwise once none are left.
MessageBoxHandler recordingMessageHandler(QStringList& messages, QList<int>& answers, int otherwise);
// Writes each message's text down and always answers with answer.
MessageBoxHandler recordingMessageHandler(QStringList& messages, int answer);

// Answers each file dialog with the first of names, taken off the list, or
// as Cancel once none are left; each request is kept in requests when given.
FileDialogHandler answeringFileDialogHandler(QStringList& names, QList<FileDialogRequest>* requests = nullptr);
