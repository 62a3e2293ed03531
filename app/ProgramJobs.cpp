#include "app/ProgramJobs.h"
#include "dialogs/FoodEatenDlg.h"
#include "foodtable/FoodFinder.h"
#include "foodtable/FoodTable.h"
#include "foodtable/ServingWeights.h"
#include "log/FormatDecimal.h"
#include "log/RecoveryFile.h"
#include "log/VoskelDoc.h"
#include "platform/core/Clock.h"
#include "platform/ui/CommandLineInfo.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/Document.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>

namespace {
constexpr const char* kExportCsv = "export-csv";
constexpr const char* kToday = "today";
constexpr const char* kAdd = "add";
constexpr const char* kFormat = "format";
constexpr const char* kAt = "at";

// Ends a job with a message on standard error.
int refuse(const QString& message)
{
    AfxWriteError(toCString(message));
    return 1;
}

// The figures as the list's summary rows show them, one line, or as JSON;
// false after saying why when standard output did not take them.
bool printFigures(const CVoskelDoc& doc, bool json)
{
    QByteArray text;
    const double left = doc.GetBudget() - doc.GetTodaysTotal();
    if (json) {
        QJsonObject figures{{QStringLiteral("log"), QFileInfo(toQString(doc.GetPathName())).absoluteFilePath()},
                            {QStringLiteral("todaysTotal"), doc.GetTodaysTotal()},
                            {QStringLiteral("proteinLeft"), left},
                            {QStringLiteral("weeklyAverage"), doc.GetWeeklyAvg()},
                            {QStringLiteral("budget"), doc.GetBudget()}};
        text = QJsonDocument(figures).toJson(QJsonDocument::Compact);
    } else {
        text = QCoreApplication::translate("ProgramJobs", "Todays Total: %1, Protein Left: %2, Weekly avg.: %3")
                   .arg(toQString(FormatDecimal(doc.GetTodaysTotal(), 2)), toQString(FormatDecimal(left, 2)),
                        toQString(FormatDecimal(doc.GetWeeklyAvg(), 2)))
                   .toUtf8();
    }
    text += '\n';
    errno = 0;
    if (std::fwrite(text.constData(), 1, std::size_t(text.size()), stdout) == std::size_t(text.size())
        && std::fflush(stdout) == 0)
        return true;
    refuse(QCoreApplication::translate("ProgramJobs", "The figures cannot be written to standard output: %1.")
               .arg(QString::fromLocal8Bit(std::strerror(errno ? errno : EIO))));
    return false;
}

// A log that a running copy holds unsaved changes of is not read behind its back.
bool heldByRunningCopy(const CString& path)
{
    if (!RecoveryFile::heldElsewhere(toQString(path)))
        return false;
    refuse(QCoreApplication::translate(
               "ProgramJobs", "\"%1\" is open with unsaved changes in a Voskel window; save or close it there first.")
               .arg(toQString(path)));
    return true;
}

// --today LOG: the figures after a recalculation now, without a food table.
int runToday(const CCommandLineInfo& info, bool json)
{
    if (heldByRunningCopy(info.m_strFileName))
        return 1;
    CVoskelDoc::SetFoodTableNeeded(false);
    CVoskelDoc doc;
    if (!doc.OnOpenDocument(info.m_strFileName))
        return 1;
    doc.RecalcTotals();
    return printFigures(doc, json) ? 0 : 1;
}

// The food table a window started here would read, or else the installed one.
CString foodTableForAdding()
{
    if (QFileInfo::exists(QStringLiteral("datafile")))
        return "datafile";
    QStringList folders{QCoreApplication::applicationDirPath() + QStringLiteral("/../share")};
    QString dataDirs = qEnvironmentVariable("XDG_DATA_DIRS");
    if (dataDirs.isEmpty())
        dataDirs = QStringLiteral("/usr/local/share:/usr/share");
    folders += dataDirs.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString& folder : folders) {
        const QString table = QDir::cleanPath(folder + QStringLiteral("/voskel/datafile"));
        if (QFileInfo(table).isFile())
            return toCString(table);
    }
    return "datafile";
}

std::optional<COleDateTime> eatenAt(const CString& text)
{
    if (text.empty()) {
        const COleDateTime now = COleDateTime::GetCurrentTime();
        COleDateTime eaten(0.0);
        // To the second, as the dialog's pickers take it.
        eaten.SetDateTime(now.GetYear(), now.GetMonth(), now.GetDay(), now.GetHour(), now.GetMinute(), now.GetSecond());
        return eaten;
    }
    const QString given = toQString(text).trimmed();
    for (const char* format : {"yyyy-MM-dd HH:mm", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm", "yyyy-MM-ddTHH:mm:ss"}) {
        const QDateTime at = QDateTime::fromString(given, QLatin1String(format));
        if (at.isValid()) {
            COleDateTime eaten(0.0);
            eaten.SetDateTime(at.date().year(), at.date().month(), at.date().day(), at.time().hour(),
                              at.time().minute(), at.time().second());
            return eaten;
        }
    }
    return std::nullopt;
}

// The food table's trace goes nowhere while one lives.
class TraceOff {
public:
    TraceOff() : m_devNull(std::fopen("/dev/null", "w")) { setFoodTableTrace(m_devNull); }
    ~TraceOff()
    {
        setFoodTableTrace(stdout);
        if (m_devNull)
            std::fclose(m_devNull);
    }
    TraceOff(const TraceOff&) = delete;
    TraceOff& operator=(const TraceOff&) = delete;

private:
    FILE* m_devNull;
};

// --add FOOD SERVINGS LOG: one entry, saved as File > Save saves.
int runAdd(CWinApp& app, const CCommandLineInfo& info, bool json)
{
    // A number of servings, or grams eaten: "150g" or "150 g".
    const CString& amountText = info.m_programArguments.front();
    std::string_view amount(amountText);
    while (!amount.empty() && amount.back() == ' ')
        amount.remove_suffix(1);
    const bool inGrams = !amount.empty() && (amount.back() == 'g' || amount.back() == 'G');
    if (inGrams) {
        amount.remove_suffix(1);
        while (!amount.empty() && amount.back() == ' ')
            amount.remove_suffix(1);
    }
    const std::optional<double> given = parseControlNumber(amount);
    const bool inRange = given && *given > 0.0 && (inGrams || *given <= CFoodEatenDlg::kMaxServings);
    if (!inRange)
        return refuse(QCoreApplication::translate("ProgramJobs",
                                                  "The amount must be a number of servings above 0 and at most 9999, "
                                                  "such as 1.5, or grams eaten, such as 150g, not \"%1\".")
                          .arg(toQString(amountText)));
    const std::optional<COleDateTime> eaten = eatenAt(info.programSetting(kAt));
    if (!eaten)
        return refuse(QCoreApplication::translate(
                          "ProgramJobs", "--at needs a date and time such as \"2027-01-02 19:30\", not \"%1\".")
                          .arg(toQString(info.programSetting(kAt))));
    if (heldByRunningCopy(info.m_strFileName))
        return 1;

    // The trace of the food table would stand between the figures on standard output.
    const TraceOff traceOff;
    CVoskelDoc::setFoodTableFile(foodTableForAdding());
    const CommandLineLog commandLineLog(info.m_strFileName);
    if (!app.OpenDocumentFile(info.m_strFileName))
        return 1;
    auto* doc = app.docTemplate() ? dynamic_cast<CVoskelDoc*>(app.docTemplate()->document()) : nullptr;
    if (!doc)
        return 1;

    FoodFinder finder;
    finder.addLoadedTable();
    const std::vector<std::size_t> found = finder.find(info.m_programValue);
    // A food whose whole name the words are is the one meant, however many
    // others they begin.
    std::vector<std::size_t> chosen;
    const std::string query = foldForFinding(info.m_programValue);
    for (const std::size_t food : found) {
        if (foldForFinding(finder.name(food)) == query)
            chosen.push_back(food);
    }
    if (chosen.empty())
        chosen = found;
    if (chosen.empty())
        return refuse(QCoreApplication::translate("ProgramJobs", "No food in the food table matches \"%1\".")
                          .arg(toQString(info.m_programValue)));
    if (chosen.size() > 1) {
        QString candidates;
        constexpr std::size_t kShown = 10;
        for (std::size_t i = 0; i < chosen.size() && i < kShown; ++i)
            candidates += QStringLiteral("\n  ") + toQString(finder.type(chosen[i])) + QStringLiteral(": ")
                + toQString(CString(finder.name(chosen[i])));
        if (chosen.size() > kShown)
            candidates += QStringLiteral("\n  ")
                + QCoreApplication::translate("ProgramJobs", "... and %1 more").arg(chosen.size() - kShown);
        return refuse(
            QCoreApplication::translate("ProgramJobs", "\"%1\" matches more than one food; give more of its words:%2")
                .arg(toQString(info.m_programValue), candidates));
    }
    const CString type = finder.type(chosen.front());
    const CString name(finder.name(chosen.front()));
    double servings = *given;
    if (inGrams) {
        // As the Food Eaten dialog's grams box: the servings written as if typed.
        const std::optional<double> servingGrams = servingWeights().grams(type, name);
        if (!servingGrams)
            return refuse(
                QCoreApplication::translate("ProgramJobs",
                                            "The food table gives no weight of a serving of %1; give servings instead.")
                    .arg(toQString(name)));
        const std::optional<double> typed = parseControlNumber(formatControlNumber(*given / *servingGrams));
        servings = typed ? *typed : 0.0;
        if (!(servings > 0.0) || servings > CFoodEatenDlg::kMaxServings)
            return refuse(
                QCoreApplication::translate(
                    "ProgramJobs", "%1 g of %2 are %3 servings; the servings must be above 0 and at most 9999.")
                    .arg(toQString(formatControlNumber(*given)), toQString(name),
                         toQString(formatControlNumber(*given / *servingGrams))));
    }
    const double totalGrams = servings * lookupProtein(type.c_str(), name.c_str());
    if (!(totalGrams > 0.0))
        return refuse(
            QCoreApplication::translate("ProgramJobs", "%1 has no protein in the food table; nothing was added.")
                .arg(toQString(name)));
    doc->AddEntry(CFoodInfo(name, type, *eaten, servings, totalGrams));
    if (!doc->DoFileSave())
        return 1;
    // The entry is in the log whatever becomes of the figures.
    return printFigures(*doc, json) ? 0 : 1;
}

} // namespace

void addProgramOptions(CCommandLineInfo& info)
{
    info.m_programOptions.push_back(
        {kExportCsv,
         toCString(QCoreApplication::translate(
             "ProgramJobs",
             "Write the entries of FILE and of its history to OUT (\"-\": standard output) as CSV, oldest first, "
             "and exit.")),
         toCString(QCoreApplication::translate("ProgramJobs", "OUT"))});
    info.m_programOptions.push_back(
        {kToday,
         toCString(QCoreApplication::translate(
             "ProgramJobs",
             "Print today's total, the protein left and the weekly average of FILE, worked out now, "
             "and exit.")),
         CString()});
    info.m_programOptions.push_back(
        {kAdd,
         toCString(QCoreApplication::translate(
             "ProgramJobs",
             "Add SERVINGS (or grams, as 150g) of the food that the words FOOD find to FILE, eaten now, "
             "save it with its history, print the new figures and exit.")),
         toCString(QCoreApplication::translate("ProgramJobs", "FOOD")),
         true,
         {toCString(QCoreApplication::translate("ProgramJobs", "SERVINGS"))}});
    info.m_programOptions.push_back(
        {kFormat,
         toCString(QCoreApplication::translate(
             "ProgramJobs", "With --today or --add: print the figures as \"text\" (one line) or \"json\".")),
         toCString(QCoreApplication::translate("ProgramJobs", "FORMAT")), false});
    info.m_programOptions.push_back(
        {kAt,
         toCString(QCoreApplication::translate(
             "ProgramJobs", "With --add: when the food was eaten, as \"2027-01-02 19:30\", instead of now.")),
         toCString(QCoreApplication::translate("ProgramJobs", "WHEN")), false});
}

int runProgramJob(CWinApp& app, const CCommandLineInfo& info)
{
    // Nobody is there to answer: messages go to standard error.
    const UnattendedScope unattended;
    const CString format = info.programSetting(kFormat);
    if (!format.empty() && format != "text" && format != "json")
        return refuse(QCoreApplication::translate("ProgramJobs", "--format takes \"text\" or \"json\", not \"%1\".")
                          .arg(toQString(format)));
    if (!info.programSetting(kFormat).empty() && info.m_programOption != kToday && info.m_programOption != kAdd)
        return refuse(QCoreApplication::translate("ProgramJobs", "--format goes only with --today or --add."));
    if (!info.programSetting(kAt).empty() && info.m_programOption != kAdd)
        return refuse(QCoreApplication::translate("ProgramJobs", "--at goes only with --add."));
    const bool json = format == "json";
    if (info.m_programOption == kToday)
        return runToday(info, json);
    if (info.m_programOption == kAdd)
        return runAdd(app, info, json);
    if (info.m_programOption != kExportCsv)
        return 1;
    // The export reads logs only: no food table, and nothing on standard
    // output but the CSV that "-" asks for.
    CVoskelDoc::SetFoodTableNeeded(false);
    // The log may be a pipe, as for printing.
    const CommandLineLog commandLineLog(info.m_strFileName);
    if (!app.OpenDocumentFile(info.m_strFileName))
        return 1;
    auto* doc = app.docTemplate() ? dynamic_cast<CVoskelDoc*>(app.docTemplate()->document()) : nullptr;
    return doc && doc->historyKeeper().exportCsv(info.m_programValue) ? 0 : 1;
}
