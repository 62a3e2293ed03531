/*
 * The constructor saves the variable before replacing it and the destructor puts it back, so
 * overlapping instances must end in reverse order.
 */
#include "tests/support/DataHome.h"

#include <QFile>
#include <QTest>

IsolatedDataHome::IsolatedDataHome()
    : m_previous(qgetenv("XDG_DATA_HOME")), m_wasSet(qEnvironmentVariableIsSet("XDG_DATA_HOME"))
{
    QVERIFY(m_dir.isValid());
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir.path()));
}

IsolatedDataHome::~IsolatedDataHome()
{
    // An unset variable and an empty one both read as an empty array; the flag tells them apart.
    if (m_wasSet)
        qputenv("XDG_DATA_HOME", m_previous);
    else
        qunsetenv("XDG_DATA_HOME");
}
