// Runs the benchmarks on the offscreen platform, then prints for each one the
// time per item at every size and how the time grew from one size to the next.
#include <QApplication>

#include <benchmark/benchmark.h>

#include <clocale>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

struct Measure {
    double size;
    double work;
    double seconds; // wall time of one iteration
};

class GrowthReporter : public benchmark::ConsoleReporter {
public:
    GrowthReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // With repetitions, the median of each size stands for it.
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.error_occurred || !(single || median) || run.iterations == 0)
                continue;
            const auto size = run.counters.find("size");
            const auto work = run.counters.find("work");
            if (size == run.counters.end() || work == run.counters.end())
                continue;
            if (m_measures.find(run.run_name.function_name) == m_measures.end())
                m_order.push_back(run.run_name.function_name);
            m_measures[run.run_name.function_name].push_back(
                {size->second.value, work->second.value,
                 run.real_accumulated_time / static_cast<double>(run.iterations)});
        }
    }

    // Ten times the work may take at most eleven times as long; work that
    // does not grow with the size (a refresh) may not take longer at all,
    // within the same margin.
    int PrintGrowth() const
    {
        int missed = 0;
        std::printf("\n%-28s %10s %14s %12s %10s  %s\n", "benchmark", "size", "time/iter", "time/item", "growth",
                    "target");
        for (const std::string& name : m_order) {
            const std::vector<Measure>& measures = m_measures.at(name);
            for (std::size_t i = 0; i < measures.size(); ++i) {
                const Measure& m = measures[i];
                std::printf("%-28s %10.0f %11.3f ms %9.3f us", name.c_str(), m.size, m.seconds * 1e3,
                            m.seconds / m.work * 1e6);
                if (i == 0) {
                    std::printf("\n");
                    continue;
                }
                const Measure& before = measures[i - 1];
                const double growth = m.seconds / before.seconds;
                const double allowed = 1.1 * (m.work / before.work);
                const bool met = growth <= allowed;
                missed += met ? 0 : 1;
                std::printf(" %9.2fx  <= %.1fx %s\n", growth, allowed, met ? "met" : "MISSED");
            }
        }
        return missed;
    }

private:
    std::vector<std::string> m_order;
    std::map<std::string, std::vector<Measure>> m_measures;
};

// The offscreen platform warns on every dialog it shows; nothing else is hidden.
void quietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.contains(QLatin1String("propagateSizeHints")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    qInstallMessageHandler(quietOffscreen);
    std::setlocale(LC_NUMERIC, "C");

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    GrowthReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const int missed = reporter.PrintGrowth();
    benchmark::Shutdown();
    std::printf("%s\n", missed == 0 ? "every growth target met" : "some growth targets MISSED");
    return 0;
}
