#include "fuzz/FuzzEntries.h"

#include "foodtable/FoodTable.h"
#include "log/FoodInfo.h"
#include "log/VoskelDoc.h"
#include "platform/core/Archive.h"
#include "platform/core/Clock.h"
#include "platform/ui/MessageBox.h"
#include "res/resource.h"
#include "tests/support/DocumentTestAccess.h"
#include "view/IntakeListModel.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace {

// Every run sees the same moment, so the save cutoff and the figures depend
// on the input alone.
const COleDateTime kNow(2026, 12, 22, 14, 30, 0);

class LogHarness {
public:
    LogHarness()
    {
        registerLogClasses();
        m_devNull = std::fopen("/dev/null", "w");
        setFoodTableTrace(m_devNull);
        // A document loads "datafile" from the working directory when it is made.
        if (!m_dir.isValid())
            throw std::runtime_error("no temporary folder for the food table");
        QFile table(m_dir.filePath(QStringLiteral("datafile")));
        const QByteArray foods = "Meat\tBeef\t22.5\nFish\tSalmon\t19.9\n";
        if (!table.open(QIODevice::WriteOnly) || table.write(foods) != foods.size())
            throw std::runtime_error("cannot write the food table");
        table.close();
        const QString previous = QDir::currentPath();
        QDir::setCurrent(m_dir.path());
        m_document = std::make_unique<CVoskelDoc>();
        QDir::setCurrent(previous);
        setMessageBoxHandler([](const CString&, unsigned) { return IDOK; });
    }

    ~LogHarness()
    {
        m_document.reset();
        setFoodTableTrace(nullptr);
        if (m_devNull)
            std::fclose(m_devNull);
    }

    LogHarness(const LogHarness&) = delete;
    LogHarness& operator=(const LogHarness&) = delete;

    CVoskelDoc& document() { return *m_document; }

private:
    QTemporaryDir m_dir;
    FILE* m_devNull = nullptr;
    std::unique_ptr<CVoskelDoc> m_document;
};

// The log every input is opened over.
void setBaseline(CVoskelDoc& doc)
{
    doc.DeleteContents();
    doc.InsertEntry(0, CFoodInfo("Salmon", "Fish", COleDateTime(kNow.m_dt - 1.5), 1.5, 29.85));
    doc.InsertEntry(0, CFoodInfo("Beef", "Meat", kNow, 2.0, 45.0));
    doc.SetBudget(650.0);
    // Figures as a file saved on another day holds them.
    DocumentTestAccess::setStoredFigures(doc, 45.0, 10.69);
    DocumentTestAccess::setMarker(doc, 49);
    doc.SetModifiedFlag(TRUE);
}

} // namespace

std::string openLogBytes(const std::uint8_t* data, std::size_t size, bool* opened)
{
    if (opened)
        *opened = false;
    static LogHarness harness;
    CVoskelDoc& doc = harness.document();
    Clock::setFixed(kNow);
    setBaseline(doc);
    const std::string before = describeLog(doc);

    try {
        // Opening reads a file in blocks: here in pieces of 1 to 13 bytes, so
        // that every field can fall across the end of what was read so far.
        // Inputs of odd size come as a pipe does, without their length.
        const std::size_t piece = 1 + size % 13;
        std::size_t at = 0;
        const auto source = [&](std::uint8_t* into, std::size_t room) {
            const std::size_t n = std::min({piece, room, size - at});
            if (n > 0)
                std::memcpy(into, data + at, n);
            at += n;
            return n;
        };
        CArchive archive = size % 2 == 1 ? CArchive(source) : CArchive(source, size);
        doc.Serialize(archive);
    } catch (const std::exception& error) {
        if (describeLog(doc) != before)
            return std::string("a log that could not be read changed the open log (") + error.what() + ")";
        return {};
    }

    if (opened)
        *opened = true;

    // What the list shows of it: every cell of every row.
    IntakeListModel model;
    model.refresh(&doc);
    for (int row = 0; row < model.rowCount(); ++row) {
        for (int column = 0; column < model.columnCount(); ++column)
            static_cast<void>(model.text(row, column));
    }

    return savedLogReadsBack(doc, "an opened log");
}
