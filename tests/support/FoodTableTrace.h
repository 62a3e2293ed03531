#pragma once
#include <QStringList>

#include <cstddef>
#include <cstdio>

// The food table writes its trace lines to standard output; a test either
// silences them or reads them back.

// Sends the trace nowhere while it lives.
class SilencedTrace {
public:
    SilencedTrace();
    ~SilencedTrace();
    SilencedTrace(const SilencedTrace&) = delete;
    SilencedTrace& operator=(const SilencedTrace&) = delete;

private:
    FILE* m_devNull = nullptr;
};

// Trace lines with every node address replaced by "@": two loads of one file
// differ in nothing else.
QStringList withoutAddresses(const QStringList& lines);

// Collects the trace lines of the food table in memory.
class TraceCapture {
public:
    TraceCapture() { open(); }
    ~TraceCapture();
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    // The lines written since the last call, without their line feeds. A last
    // line without line feed shows as a trailing "<no line end>" entry.
    QStringList take();

private:
    void open();
    void close();

    FILE* m_stream = nullptr;
    char* m_buffer = nullptr;
    size_t m_size = 0;
};
