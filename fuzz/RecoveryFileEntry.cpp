#include "fuzz/FuzzEntries.h"

#include "foodtable/FoodTable.h"
#include "log/FoodInfo.h"
#include "log/RecoveryFile.h"
#include "log/VoskelDoc.h"
#include "platform/core/Clock.h"
#include "platform/ui/MessageBox.h"
#include "res/resource.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace {

const COleDateTime kNow(2026, 12, 22, 14, 30, 0);

// A log document that needs no food table, and a folder for the file.
class RecoveryHarness {
public:
    RecoveryHarness()
    {
        registerLogClasses();
        if (!m_dir.isValid())
            throw std::runtime_error("no temporary folder for the recovery file");
        CVoskelDoc::SetFoodTableNeeded(false);
        m_document = std::make_unique<CVoskelDoc>();
        setMessageBoxHandler([](const CString&, unsigned) { return IDOK; });
    }

    RecoveryHarness(const RecoveryHarness&) = delete;
    RecoveryHarness& operator=(const RecoveryHarness&) = delete;

    CVoskelDoc& document() { return *m_document; }
    QString file() const { return m_dir.filePath(QStringLiteral("input.recovery")); }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<CVoskelDoc> m_document;
};

} // namespace

std::string restoreRecoveryBytes(const std::uint8_t* data, std::size_t size)
{
    static RecoveryHarness harness;
    CVoskelDoc& doc = harness.document();
    Clock::setFixed(kNow);
    doc.OnNewDocument();
    doc.InsertEntry(0, CFoodInfo("Beef", "Meat", kNow, 2.0, 45.0));
    doc.SetBudget(650.0);
    const std::string before = describeLog(doc);

    QFile file(harness.file());
    if (!file.open(QIODevice::WriteOnly)
        || file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) != static_cast<qint64>(size))
        return "cannot write the input";
    file.close();
    const RecoveryFile::Orphan orphan(harness.file(), -1);
    const std::optional<RecoveryHeader> header = orphan.header();
    if (!doc.RestoreRecovery(orphan)) {
        if (describeLog(doc) != before)
            return "a recovery file that could not be read changed the open log";
        return {};
    }
    if (!header)
        return "a file whose header cannot be read was restored";
    if (!doc.IsModified())
        return "a restored log is not marked modified";
    if (doc.GetPathName().empty() != header->logPath.empty())
        return "a restored log is not under the name its file gave";
    // The log restored saves and reads back as any log.
    return savedLogReadsBack(doc, "a restored log");
}
