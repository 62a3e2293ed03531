#pragma once
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// Points XDG_DATA_HOME at an empty folder of its own while it lives, so that
// the user's own food table of one test is never another test's (nor the real
// user's); the variable is as it was again when it goes.
class IsolatedDataHome {
public:
    IsolatedDataHome();
    ~IsolatedDataHome();
    IsolatedDataHome(const IsolatedDataHome&) = delete;
    IsolatedDataHome& operator=(const IsolatedDataHome&) = delete;

    QString path() const { return m_dir.path(); }
    // Where the program keeps the user's own food table under it.
    QString userFoodTable() const { return m_dir.path() + QStringLiteral("/voskel/datafile"); }

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
    bool m_wasSet;
};
