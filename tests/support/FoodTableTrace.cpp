/*
 * Points the food table's trace at /dev/null or at a memory stream that a test reads back. The
 * target is one shared setting and both destructors reset it to null, so two such objects must not
 * overlap.
 */
#include "tests/support/FoodTableTrace.h"
#include "foodtable/FoodTable.h"

#include <QRegularExpression>
#include <QTest>

#include <cstdlib>

SilencedTrace::SilencedTrace() : m_devNull(std::fopen("/dev/null", "w"))
{
    // Without /dev/null the trace stays on standard output: noisy, not wrong.
    if (m_devNull)
        setFoodTableTrace(m_devNull);
}

SilencedTrace::~SilencedTrace()
{
    setFoodTableTrace(nullptr);
    if (m_devNull)
        std::fclose(m_devNull);
}

QStringList withoutAddresses(const QStringList& lines)
{
    static const QRegularExpression address(QStringLiteral("->: [0-9a-f]+ $"));
    QStringList result;
    for (QString line : lines)
        result << line.replace(address, QStringLiteral("->: @ "));
    return result;
}

TraceCapture::~TraceCapture()
{
    setFoodTableTrace(nullptr);
    close();
}

QStringList TraceCapture::take()
{
    // The flush brings m_buffer and m_size up to date; before it they may miss the last lines.
    std::fflush(m_stream);
    QStringList lines = QString::fromUtf8(m_buffer, qsizetype(m_size)).split(QLatin1Char('\n'));
    if (lines.last().isEmpty())
        lines.removeLast();
    else
        lines.append(QStringLiteral("<no line end>"));
    // Until open() sets the new stream, the trace still points at the closed one, so nothing may
    // be traced in between.
    close();
    open();
    return lines;
}

void TraceCapture::open()
{
    m_stream = open_memstream(&m_buffer, &m_size);
    QVERIFY(m_stream != nullptr);
    setFoodTableTrace(m_stream);
}

void TraceCapture::close()
{
    std::fclose(m_stream);
    std::free(m_buffer);
    m_buffer = nullptr;
    m_size = 0;
}
