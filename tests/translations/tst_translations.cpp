// The German translation as a user of a German desktop sees it: menus,
// prompts, list, dialogs and messages; its file is whole and built in; and
// the English texts come back whenever no translation applies.
#include "app/AboutDlg.h"
#include "app/ErrorDlg.h"
#include "app/MainFrame.h"
#include "app/VoskelApp.h"
#include "app/VoskelIdentity.h"
#include "dialogs/BudgetDlg.h"
#include "dialogs/FoodEatenDlg.h"
#include "dialogs/MyFoodsDlg.h"
#include "dialogs/NewFoodDlg.h"
#include "foodtable/UserFoods.h"
#include "log/VoskelDoc.h"
#include "platform/ui/AppIdentity.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Translations.h"
#include "res/MainMenu.h"
#include "res/resource.h"
#include "tests/support/Datafile.h"
#include "tests/support/Files.h"
#include "tests/support/FixedClock.h"
#include "tests/support/FoodTableTrace.h"
#include "tests/support/NextModal.h"
#include "tests/support/Prompts.h"
#include "view/DailyTotalsModel.h"
#include "view/DailyTotalsWnd.h"
#include "view/IntakeListModel.h"
#include "view/VoskelView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QXmlStreamReader>

#include <memory>

namespace {

// initTestCase() installs this locale, cleanup() puts it back after each test, and
// decimalCommaInGerman() also makes it Qt's default for a while.
const QLocale kGerman(QLocale::German, QLocale::Germany);

// One message element, together with the context whose name was read last before it.
struct TsMessage {
    QString context;
    QString source;
    QString translation;
    // The type attribute of the translation element, such as "unfinished"; empty once the
    // translation is finished.
    QString type;
};

// Every message of a .ts file, in its order.
QList<TsMessage> readTsFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives an empty list, not an error;
    // germanFileIsWholeAndBuiltIn_data() notices it by asking for more than 100 messages.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<TsMessage> messages;
    // Kept outside the loop because a context gives its name once, ahead of its messages.
    QString context;
    QXmlStreamReader xml(&file);
    // readNextStartElement() also returns false at a closing tag such as that of a context, so
    // atEnd() decides whether the file is done. atEnd() is true after a parse error too, so
    // malformed XML ends the loop with the messages read so far.
    while (xml.readNextStartElement() || !xml.atEnd()) {
        if (!xml.isStartElement())
            continue;
        // These two are entered, not skipped: their children are the next elements the loop comes
        // to.
        if (xml.name() == QLatin1String("TS") || xml.name() == QLatin1String("context"))
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            TsMessage message{context, {}, {}, {}};
            // Each branch consumes its child up to the closing tag, so the first false here is the
            // end of the message itself.
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("source")) {
                    message.source = xml.readElementText();
                } else if (xml.name() == QLatin1String("translation")) {
                    // Taken before readElementText(), which moves the reader on to the closing
                    // tag, where the attributes are gone.
                    message.type = xml.attributes().value(QLatin1String("type")).toString();
                    message.translation = xml.readElementText();
                } else {
                    // Without this the next call would stop at the child's own closing tag and end
                    // the message early.
                    xml.skipCurrentElement();
                }
            }
            messages << message;
        } else {
            xml.skipCurrentElement();
        }
    }
    return messages;
}

// The %1 to %9 a text fills in, in the order of their numbers.
QStringList placeholders(const QString& text)
{
    QStringList found;
    // One digit only, so "%10" counts as "%1", and a "%" without a digit after it is plain text.
    const QRegularExpression placeholder(QStringLiteral("%[1-9]"));
    for (auto it = placeholder.globalMatch(text); it.hasNext();)
        found << it.next().captured();
    // Sorted so that a translation may use the figures in another order than the source;
    // duplicates stay, so a figure used twice must be used twice in both.
    found.sort();
    return found;
}

// The key a menu text's & marks, lower case, or a null character.
QChar accelerator(const QString& text)
{
    // Stops one short of the end, since an & in last place marks nothing.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&')
            continue;
        if (text[i + 1] != u'&')
            return text[i + 1].toLower();
        // "&&" shows a plain ampersand, so both characters are passed over: "A && &B" gives 'b',
        // not '&'.
        ++i;
    }
    return {};
}

// The texts a user can choose between in this menu. Hidden items and separators are left out, so
// that they cannot cause a clash of keys in menusInGerman().
QStringList visibleTexts(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator() && action->isVisible())
            texts << action->text();
    }
    return texts;
}

// A control that is missing, or neither a button nor a label, gives an empty text: qobject_cast
// passes a null pointer on as null.
QString shownText(CDialog& dialog, int id)
{
    QWidget* control = dialog.GetDlgItem(id);
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return button->text();
    if (auto* label = qobject_cast<QLabel*>(control))
        return label->text();
    return {};
}

} // namespace

// All tests share one running application, which initTestCase() starts in German, and Qt Test runs
// them in the order declared here. That order matters: mainWindowInGerman() expects an empty log
// and dailyTotalsInGerman() an unnamed one, while decimalCommaInGerman() adds an entry and
// messagesInGerman() saves the log under a name. init() and cleanup() run around each test and
// each data row, and reset the messages, the handlers and the language, but not the log.
class TestTranslations : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void germanFileIsWholeAndBuiltIn_data();
    void germanFileIsWholeAndBuiltIn();
    void germanUsesOneTermPerThing_data();
    void germanUsesOneTermPerThing();
    void menusInGerman();
    void mainWindowInGerman();
    void dialogsInGerman_data();
    void dialogsInGerman();
    void dailyTotalsInGerman();
    void helpWindowInGerman();
    void decimalCommaInGerman();
    void messagesInGerman();
    void messageBoxButtonsInGerman();
    void fileTypeStaysTheSame();
    void textsFilledInOnePass();
    void englishWithoutATranslation_data();
    void englishWithoutATranslation();

private:
    // These three ask the template on each call and keep no pointer, as tests such as
    // messagesInGerman() have the program make a new log. They work only once InitInstance() has
    // run.
    CMainFrame* frame() const { return static_cast<CMainFrame*>(m_app->docTemplate()->frame()); }
    CVoskelDoc* doc() const { return static_cast<CVoskelDoc*>(m_app->docTemplate()->document()); }
    CVoskelView* view() const { return static_cast<CVoskelView*>(frame()->GetActiveView()); }

    // The trace and the clock are declared before m_app, so they are in place before the
    // application is made and go away after it.
    SilencedTrace m_trace;
    // A fixed "today", so that today's total and the weekly average do not depend on the day the
    // tests run.
    FixedClock m_clock{COleDateTime(2025, 3, 14, 9, 26, 53)};
    std::unique_ptr<CVoskelApp> m_app;
    // The handler set in init() refers to these two lists. They are destroyed before m_app, which
    // is fine because cleanup() has taken the handler away by then.
    QStringList m_messages;
    QList<int> m_answers;
};

void TestTranslations::initTestCase()
{
    installVoskelIdentity();
    // Installed before the application is made, so that its window, menus and log are built with
    // German texts from the start.
    AfxInstallTranslations(kGerman);
    // A failure in initTestCase() skips all the tests, so a translation that does not load is
    // reported once, here.
    QCOMPARE(AfxTranslationLanguage(), QStringLiteral("de"));
    // Must be there before InitInstance() makes the log, which reads its foods from it. Each line
    // is type, name and grams of protein per serving, with tabs between; decimalCommaInGerman()
    // reckons with the 22.5 of "Rind 3oz".
    writeDatafile("Fleisch\tRind 3oz\t22.5\nMilchprodukte\tMilch 1 Tasse\t8.1\n");
    m_app = std::make_unique<CVoskelApp>();
    // Only the program's name and no file to open, so the program starts with a log called
    // "Unbenannt".
    m_app->setArguments({"voskel"});
    QVERIFY(m_app->InitInstance());
    QVERIFY(QTest::qWaitForWindowExposed(frame()));
}

void TestTranslations::init()
{
    m_messages.clear();
    m_answers.clear();
    // No test puts anything in m_answers, so each message box is answered with IDNO. In
    // messagesInGerman() that means the changes are dropped and no file dialog follows.
    setMessageBoxHandler(recordingMessageHandler(m_messages, m_answers, IDNO));
}

void TestTranslations::cleanup()
{
    // The handler and the driver refer to lists and to a test's local variables. They are removed
    // here and not only at the end of a test, because a failed check returns from the test early.
    setMessageBoxHandler({});
    CDialog::setModalDriver({});
    // fileTypeStaysTheSame() and englishWithoutATranslation() install other languages, and the
    // next test or row must find German again.
    AfxInstallTranslations(kGerman);
    // Installing them again posts a language change to every window; it is
    // delivered here, so that it does not reach into the next test's message
    // box (a child of the frame) and put Qt's button texts over the program's.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

void TestTranslations::germanFileIsWholeAndBuiltIn_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("translation");
    QTest::addColumn<QString>("type");
    const QList<TsMessage> messages = readTsFile(QStringLiteral(VOSKEL_SOURCE_DIR "/res/translations/voskel_de.ts"));
    // Guards against a file that was not read: an empty list would make no rows, and nothing would
    // be checked.
    QVERIFY(messages.size() > 100);
    // voskel.ts has the same texts, with no translation.
    const QList<TsMessage> sources = readTsFile(QStringLiteral(VOSKEL_SOURCE_DIR "/res/translations/voskel.ts"));
    // The sizes are compared first, so that sources[i] below is always in range.
    QCOMPARE(sources.size(), messages.size());
    for (qsizetype i = 0; i < messages.size(); ++i) {
        // Compared place by place, so the two files must hold their messages in the same order,
        // not just the same set.
        QCOMPARE(sources[i].context + sources[i].source, messages[i].context + messages[i].source);
        QVERIFY(sources[i].translation.isEmpty());
    }
    for (const TsMessage& message : messages) {
        QTest::addRow("%s: %s", qPrintable(message.context), qPrintable(message.source.left(40)))
            << message.context << message.source << message.translation << message.type;
    }
}

// Each text has a finished German translation that fills in the same
// figures, keeps a prompt's two parts and a menu item's keys, marks as many
// keys with & and is the one the program shows.
void TestTranslations::germanFileIsWholeAndBuiltIn()
{
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(QString, translation);
    QFETCH(QString, type);
    // Shows the type found, so a text still marked unfinished is named as such in the failure.
    QVERIFY2(type.isEmpty(), qPrintable("the translation is " + type));
    QVERIFY(!translation.trimmed().isEmpty());
    QCOMPARE(placeholders(translation), placeholders(source));
    // A line break parts a prompt from its short name, as in "Add a food to the current day's
    // total\nFood Eaten"; a tab parts a menu text from its keys. Losing one would shift what the
    // program cuts out.
    QCOMPARE(translation.count(u'\n'), source.count(u'\n'));
    QCOMPARE(translation.count(u'\t'), source.count(u'\t'));
    // Only whether a key is marked is compared, not which: "&File" may become "&Datei".
    QCOMPARE(accelerator(translation).isNull(), accelerator(source).isNull());
    // Asks the translators installed at run time, so a text that is in the .ts file but not in the
    // built-in translation comes back in English and fails here.
    QCOMPARE(QCoreApplication::translate(context.toLatin1().constData(), source.toUtf8().constData()), translation);
}

void TestTranslations::germanUsesOneTermPerThing_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("text");
    // The message's context stands in for the place in a failure, as the page's file name does for
    // the help below.
    for (const TsMessage& message : readTsFile(QStringLiteral(VOSKEL_SOURCE_DIR "/res/translations/voskel_de.ts")))
        QTest::addRow("%s: %s", qPrintable(message.context), qPrintable(message.source.left(40)))
            << message.context << message.translation;
    const QDir help(QStringLiteral(VOSKEL_SOURCE_DIR "/res/help/de"));
    for (const QString& page : help.entryList({"*.html"})) {
        QFile file(help.filePath(page));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // simplified() turns line breaks and indents into single spaces, so that a phrase of two
        // words is found even where the HTML wraps between them.
        QTest::addRow("help: %s", qPrintable(page)) << page << QString::fromUtf8(file.readAll()).simplified();
    }
}

// The German names each thing with one word everywhere: the log is the
// "Protokoll" (the food table is the data file), what is left "übrig"; a
// reason does not begin with a pronoun that reads as "you", and keys and
// buttons have the names a German desktop gives them.
void TestTranslations::germanUsesOneTermPerThing()
{
    QFETCH(QString, where);
    QFETCH(QString, text);
    // Static, so the pattern is compiled once for all rows. The ^ stands for the start of the
    // whole text, so "Sie hat" is refused only there, and the \b after the verbs lets "Sie hatten"
    // pass.
    static const QRegularExpression avoided(
        QStringLiteral("Datendatei|[Vv]erbleib|[Vv]erblieb|Platte|Kn[oö]pf|Escape|"
                       "weniger de[rmn]|Voskel Help|^Sie (hat|kann|konnte|wurde|ist)\\b"));
    // The failure names the place, the words found and the first 200 characters, since a help page
    // is one long text.
    const QRegularExpressionMatch found = avoided.match(text);
    QVERIFY2(!found.hasMatch(), qPrintable(where + ": " + found.captured(0) + " in " + text.left(200)));
}

// Every menu's keys are distinct, as are the menu bar's, and the keys shown
// after a tab are the accelerators' own, as Qt names them in German.
void TestTranslations::menusInGerman()
{
    QStringList titles;
    QList<QChar> barKeys;
    for (QAction* action : frame()->menuBar()->actions()) {
        titles << action->text();
        // Stricter than the check inside the menus below: a title without an & gives a null key,
        // and two such titles would count as a clash.
        QVERIFY2(!barKeys.contains(accelerator(action->text())), qPrintable(action->text()));
        barKeys << accelerator(action->text());
    }
    QCOMPARE(titles.first(), QStringLiteral("&Datei"));
    // Above 0 means that the title is present, as indexOf() gives -1 if not, and that it does not
    // come first.
    QVERIFY(titles.indexOf("&Verzehr") > 0);
    QCOMPARE(titles.last(), QStringLiteral("&Hilfe"));

    // The texts hold umlauts in UTF-8, which is why they are compared through fromUtf8().
    const std::pair<UINT, const char*> items[] = {
        {ID_FILE_NEW, "&Neues Protokoll\tStrg+N"},
        {ID_FILE_OPEN, "Protokoll ö&ffnen\tStrg+O"},
        {ID_FILE_SAVE, "Protokoll &speichern\tStrg+S"},
        {ID_EDIT_UNDO, "&Rückgängig\tStrg+Z"},
        {ID_EDIT_REDO, "&Wiederherstellen\tStrg+Umschalt+Z"},
        {ID_FILE_SAVE_AS, "Speichern &unter..."},
        {ID_FILE_EXPORT_CSV, "CSV e&xportieren..."},
        {ID_VIEW_DAILYTOTALS, "&Tagessummen"},
        {ID_FILE_PRINT, "&Drucken...\tStrg+P"},
        {ID_FILE_PRINT_PREVIEW, "Druck&vorschau"},
        {ID_FILE_PRINT_SETUP, "Drucker&einrichtung..."},
        {ID_FILE_MRU_FILE1, "Zuletzt geöffnete Datei"},
        {ID_APP_EXIT, "&Beenden"},
        {ID_INTAKE_FOODEATEN, "&Gegessenes Lebensmittel...\tStrg+F"},
        {ID_INTAKE_CHANGEBUDGET, "&Budget ändern...\tStrg+B"},
        {ID_INTAKE_NEWFOOD, "&Neues Lebensmittel..."},
        {ID_INTAKE_MYFOODS, "&Eigene Lebensmittel..."},
        {ID_HELP_FINDER, "&Hilfethemen"},
        {ID_APP_ABOUT, "Ü&ber Voskel..."},
    };
    for (const auto& [id, text] : items) {
        // Checked first, so that an item without an action fails with its text and is not followed
        // through a null pointer.
        QVERIFY2(frame()->actionFor(id), text);
        QCOMPARE(frame()->actionFor(id)->text(), QString::fromUtf8(text));
    }

    // menuAt() gives null past the last menu, which ends the loop without a count of the menus.
    for (int i = 0; QMenu* menu = frame()->menuAt(i); ++i) {
        // Started afresh for each menu: the same key may serve in two menus, as N does in "&Neues
        // Protokoll" and "&Neues Lebensmittel...".
        QList<QChar> keys;
        for (const QString& text : visibleTexts(menu)) {
            const QChar key = accelerator(text);
            // Items without a key pass, however many there are.
            QVERIFY2(key.isNull() || !keys.contains(key), qPrintable(text));
            keys << key;
        }
    }
    for (const PopupResource& popup : mainMenuResource()) {
        for (const MenuItemResource& item : popup.items) {
            // The resource holds the English source text, which may be null.
            const QString source = item.text ? QString::fromLatin1(item.text) : QString();
            if (!source.contains(u'\t'))
                continue;
            // Reads the English keys after the tab and has Qt write them as it names them now, so
            // "Ctrl+N" must appear as "Strg+N" in the menu. The item's translation and Qt's own
            // are thus held to each other.
            const QString keys = QKeySequence(source.section(u'\t', 1)).toString(QKeySequence::NativeText);
            QCOMPARE(frame()->actionFor(item.id)->text().section(u'\t', 1), keys);
        }
    }
}

void TestTranslations::mainWindowInGerman()
{
    // Holds only while the log has no name, so this test must come before messagesInGerman() saves
    // it.
    QCOMPARE(frame()->windowTitle(), QStringLiteral("Unbenannt - Voskel"));
    auto* pane = frame()->statusBar()->findChild<QLabel*>("messagePane");
    QVERIFY(pane);
    QCOMPARE(pane->text(), QStringLiteral("Drücken Sie F1, um Hilfe zu erhalten"));
    // A menu item's prompt, without its short name.
    frame()->actionFor(ID_INTAKE_FOODEATEN)->hover();
    QCOMPARE(pane->text(), QStringLiteral("Ein Lebensmittel zur Summe des heutigen Tages hinzufügen"));
    // The lock panes are found by object names that are themselves the translated letters, so
    // finding them under the German ones is the check.
    for (const char* indicator : {"UF", "NUM", "RF"})
        QVERIFY2(frame()->statusBar()->findChild<QLabel*>(indicator), indicator);

    // What a screen reader says of the list.
    QCOMPARE(view()->listControl()->accessibleName(), QStringLiteral("Verzehrprotokoll"));

    const IntakeListModel* model = view()->model();
    QStringList headings;
    for (int column = 0; column < IntakeListModel::ColumnCount; ++column)
        headings << model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    QCOMPARE(headings, (QStringList{"Lebensmittel", "Lebensmittelart", "Datum", "Portionen", "Gramm Protein"}));
    // A log without entries has its three summary rows only. Their labels stand in the Servings
    // column and their figures in the Grams column.
    QCOMPARE(model->rowCount(), 3);
    QStringList summary;
    QStringList figures;
    for (int row = 0; row < 3; ++row) {
        summary << model->text(row, IntakeListModel::Servings);
        figures << model->text(row, IntakeListModel::Grams);
    }
    QCOMPARE(summary, (QStringList{"Heute gesamt", "Protein übrig", "Wochenmittel"}));
    // The figures are the program's own, in every language.
    QCOMPARE(figures, (QStringList{"0", "700", "0"}));
}

// The labels are listed in the order findChildren() gives them; an empty string stands for a label
// that shows no text when the dialog opens. A label ending in * needs to match only up to there.
void TestTranslations::dialogsInGerman_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QStringList>("buttons");
    QTest::newRow("food eaten") << "food eaten"
                                << "Gegessenes Lebensmittel"
                                << QStringList{"&Suchen:",
                                               "",
                                               "Lebensmittel",
                                               "Portionen",
                                               "oder &Gewicht in Gramm",
                                               "",
                                               "Gramm Protein pro Portion",
                                               "Gramm Protein gesamt",
                                               "Datum",
                                               "Alt+D Datum, Alt+T Uhrzeit, Alt+Links und Alt+Rechts einen Tag "
                                               "zurück und vor"}
                                << QStringList{"OK", "Abbrechen"};
    QTest::newRow("budget") << "budget"
                            << "Budget ändern" << QStringList{"Neues Budget", "Aktuelles Budget"}
                            << QStringList{"OK", "Abbrechen"};
    QTest::newRow("about") << "about"
                           << "Über Voskel"
                           << QStringList{"",
                                          "Voskel Version 1.0",
                                          "Systementwurf:",
                                          "",
                                          "Oberflächenentwurf und Code:",
                                          "",
                                          "Ergänzender Code",
                                          "",
                                          "Haupttests",
                                          "",
                                          "Ergänzende Tests",
                                          "",
                                          "Symbole",
                                          ""}
                           << QStringList{"OK"};
    // This dialog has no labels at all and no Cancel button.
    QTest::newRow("error") << "error"
                           << "Fehler" << QStringList{} << QStringList{"OK"};
    QTest::newRow("new food") << "new food"
                              << "Neues Lebensmittel"
                              << QStringList{"Lebensmittel&art", "&Name des Lebensmittels",
                                             "Gramm &Protein pro Portion", "Portions&gewicht in Gramm, falls bekannt"}
                              << QStringList{"OK", "Abbrechen"};
    // The note names the user's own table, wherever that is.
    QTest::newRow("my foods")
        << "my foods"
        << "Eigene Lebensmittel"
        << QStringList{"Sie haben noch keine eigenen Lebensmittel. Verzehr > Neues Lebensmittel fügt "
                       "eines hinzu; Ihre Lebensmittel werden in *"}
        << QStringList{"&Entfernen...", "Schließen"};
}

void TestTranslations::dialogsInGerman()
{
    QFETCH(QString, which);
    QFETCH(QString, caption);
    QFETCH(QStringList, labels);
    QFETCH(QStringList, buttons);
    std::unique_ptr<CDialog> dialog;
    const UserFoods noFoods;
    // The usual pair, replaced below where a dialog has other ids. An id that the dialog lacks is
    // left out when the buttons are read.
    QList<int> buttonIds{IDOK, IDCANCEL};
    if (which == "food eaten") {
        dialog = std::make_unique<CFoodEatenDlg>(nullptr);
    } else if (which == "budget") {
        dialog = std::make_unique<CBudgetDlg>(nullptr);
        buttonIds = {IDC_BUDGET_OK, IDCANCEL};
    } else if (which == "about") {
        dialog = std::make_unique<CAboutDlg>();
    } else if (which == "new food") {
        dialog = std::make_unique<CNewFoodDlg>(nullptr);
    } else if (which == "my foods") {
        // An empty table makes the dialog show its note that there are no foods yet, which the
        // expected label begins with.
        dialog = std::make_unique<CMyFoodsDlg>(noFoods, nullptr);
        buttonIds = {IDC_MYFOODS_REMOVE, IDCANCEL};
    } else {
        // Any other name ends up here, so a new row in the data needs a branch of its own above.
        dialog = std::make_unique<CErrorDlg>(nullptr);
    }
    QString shownCaption;
    QStringList shownLabels;
    QStringList shownButtons;
    // The driver runs while the dialog is open. It only copies the texts out; they are compared
    // after DoModal(), because a failed QCOMPARE in here would leave just the lambda and not the
    // test.
    CDialog::setModalDriver([&](CDialog& d) {
        shownCaption = d.window()->windowTitle();
        for (const QLabel* label : d.window()->findChildren<QLabel*>())
            shownLabels << label->text();
        for (int id : buttonIds) {
            // The about and error dialogs have no IDCANCEL, so their expected list holds OK alone.
            if (d.GetDlgItem(id))
                shownButtons << shownText(d, id);
        }
        d.EndDialog(IDCANCEL);
    });
    dialog->DoModal();
    QCOMPARE(shownCaption, caption);
    // Must come before the loop, which uses the same index for both lists.
    QCOMPARE(shownLabels.size(), labels.size());
    for (qsizetype i = 0; i < labels.size(); ++i) {
        if (labels[i].endsWith(u'*'))
            QVERIFY2(shownLabels[i].startsWith(labels[i].chopped(1)), qPrintable(shownLabels[i]));
        else
            QCOMPARE(shownLabels[i], labels[i]);
    }
    QCOMPARE(shownButtons, buttons);
    // No two of the dialog's keys alike.
    QList<QChar> keys;
    // Labels and buttons together, as a label's key competes with the buttons' keys in the same
    // window.
    for (const QString& text : shownLabels + shownButtons) {
        const QChar key = accelerator(text);
        QVERIFY2(key.isNull() || !keys.contains(key), qPrintable(text));
        keys << key;
    }
}

// The window of the daily totals: caption, range buttons with keys of their
// own, and the table's headings.
void TestTranslations::dailyTotalsInGerman()
{
    QVERIFY(frame()->routeCommand(ID_VIEW_DAILYTOTALS));
    DailyTotalsWnd* totals = frame()->dailyTotalsWindow();
    // Checked before use: the pointer is followed in all the lines below.
    QVERIFY(totals && totals->isVisible());
    QCOMPARE(totals->windowTitle(), QStringLiteral("Tagessummen - Unbenannt"));
    QStringList ranges;
    for (std::size_t i = 0; i < DailyTotalsWnd::kRanges.size(); ++i)
        ranges << totals->rangeButton(i)->text();
    // The 30 days are marked at the 0 because "&365 Tage" has the 3; the keys are 7, 0, 9, 3 and
    // A.
    QCOMPARE(ranges, (QStringList{"&7 Tage", "3&0 Tage", "&90 Tage", "&365 Tage", "&Alle"}));
    QList<QChar> keys;
    // Takes in all the buttons of the window, not just the five ranges; those without a key pass.
    for (const QAbstractButton* button : totals->findChildren<QAbstractButton*>()) {
        const QChar key = accelerator(button->text());
        QVERIFY2(key.isNull() || !keys.contains(key), qPrintable(button->text()));
        keys << key;
    }
    QStringList headings;
    for (int column = 0; column < totals->model()->columnCount(); ++column)
        headings << totals->model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    QCOMPARE(headings, (QStringList{"Datum", "Protein gegessen", "Budget", "Übrig", "Einträge", "Wochenmittel"}));
    // Closed again so that the next test starts without it; helpWindowInGerman() opens it anew.
    totals->close();
}

// The help's window is named in German, and what a screen reader says of the
// chart's range buttons and the lock panes too.
void TestTranslations::helpWindowInGerman()
{
    QString caption;
    // Made before the command, because routeCommand() does not return until the help window is
    // closed, which this action does.
    NextModal help([&](QWidget* w) {
        caption = w->windowTitle();
        w->close();
    });
    frame()->routeCommand(ID_HELP_FINDER);
    // Tells a help window that never came from one with the wrong caption.
    QVERIFY(help.seen());
    QCOMPARE(caption, QStringLiteral("Voskel-Hilfe"));
    QVERIFY(frame()->routeCommand(ID_VIEW_DAILYTOTALS));
    DailyTotalsWnd* totals = frame()->dailyTotalsWindow();
    QVERIFY(totals);
    auto* group = totals->findChild<QGroupBox*>("chartRange");
    QVERIFY(group);
    QCOMPARE(group->title(), QStringLiteral("Zeitraum des Diagramms"));
    totals->close();
    // Forced on, so that the text does not depend on the real state of the keyboard's Caps Lock.
    // Index 1 is the pane "UF".
    frame()->m_wndStatusBar.SetIndicatorOn(1, true);
    QCOMPARE(frame()->statusBar()->findChild<QLabel*>("UF")->accessibleName(), QStringLiteral("Feststelltaste an"));
    // Takes back the forced state, so that it does not carry over into later tests.
    frame()->m_wndStatusBar.SetIndicatorOn(1, std::nullopt);
}

// Where decimals are written with a comma, a comma typed in a number field
// is its point: the total follows it and OK takes it. A number that cannot
// be read gets a message that shows how to write one.
void TestTranslations::decimalCommaInGerman()
{
    // A default-made QLocale is a copy of the present default, kept to be put back below.
    const QLocale before;
    QLocale::setDefault(kGerman);
    QString total;
    CDialog::setModalDriver([&](CDialog& d) {
        auto* tree = qobject_cast<QTreeWidget*>(d.GetDlgItem(IDC_FOODTREE));
        // The search is recursive because foods lie below their types in the tree; value(0) gives
        // null rather than failing when there is no match.
        tree->setCurrentItem(tree->findItems("Rind 3oz", Qt::MatchExactly | Qt::MatchRecursive).value(0));
        auto* servings = qobject_cast<QLineEdit*>(d.GetDlgItem(IDC_SERVINGS));
        // Selects the old content, so that the typed keys replace it and are not added to it.
        servings->selectAll();
        QTest::keyClicks(servings, "x");
        // "x" is no number, so this OK gives the message and leaves the dialog open for the second
        // try.
        QTest::mouseClick(qobject_cast<QPushButton*>(d.GetDlgItem(IDOK)), Qt::LeftButton);
        servings->selectAll();
        QTest::keyClicks(servings, "1,5");
        // Read before the OK below, while the dialog and its controls still exist. The text is
        // fetched as a property, which works whatever kind of widget shows it.
        total = d.GetDlgItem(IDC_TOTALGRAMS)->property("text").toString();
        QTest::mouseClick(qobject_cast<QPushButton*>(d.GetDlgItem(IDOK)), Qt::LeftButton);
    });
    doc()->OnFoodEaten();
    CDialog::setModalDriver({});
    // Put back before the checks, because a failed one returns at once and would leave the German
    // default to the later tests.
    QLocale::setDefault(before);
    // Exactly one message: the first OK was refused and the second, with "1,5", was taken without
    // complaint.
    QCOMPARE(m_messages, QStringList{"Bitte geben Sie eine Zahl ein, etwa 1,5."});
    // 1.5 servings of 22.5 grams make 33.75.
    QCOMPARE(total, QStringLiteral("33.75"));
    // The new entry is found at the head of the list.
    QCOMPARE(doc()->GetEntries()->GetHead()->GetServings(), 1.5);
    // Shown as every number in a control is, with a point.
    QCOMPARE(view()->model()->text(view()->model()->entryRow(0), IntakeListModel::Servings), QStringLiteral("1.50"));
}

// The messages are German around what they name, which keeps its own form:
// a path as it is, numbers with a decimal point.
void TestTranslations::messagesInGerman()
{
    // OnFileNew() asks about saving only for a changed log; the handler's IDNO then lets the new
    // one take its place.
    doc()->SetModifiedFlag(TRUE);
    m_app->OnFileNew();
    QCOMPARE(m_messages, QStringList{"Änderungen an „Unbenannt“ speichern?"});

    // A new log counts as changed: from here on nothing is to be saved first.
    doc()->SetModifiedFlag(FALSE);
    // Removed with everything in it at the end of the test, so the files made below leave nothing
    // behind.
    const QTemporaryDir folder;
    m_messages.clear();
    QVERIFY(!m_app->OpenDocumentFile(toCString(folder.path())));
    QCOMPARE(
        m_messages,
        QStringList{"„" + folder.path() + "“ kann nicht geöffnet werden: Es ist ein Ordner, keine Protokolldatei."});

    const QString damaged = folder.filePath("kaputt.upf");
    QFile file(damaged);
    // One byte is too short for the first field, which takes 2; that gives the figures in the
    // message below: byte 0, 2 needed, 1 left.
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("x") == 1);
    file.close();
    m_messages.clear();
    QVERIFY(!m_app->OpenDocumentFile(toCString(damaged)));
    // The reader's finding too, with its figures.
    QCOMPARE(m_messages,
             QStringList{"„" + damaged
                         + "“ kann nicht geöffnet werden: Es ist kein lesbares Protokoll "
                           "(unerwartetes Dateiende bei Byte 0: 2 Bytes benötigt, 1 übrig)."});

    const QString nowhere = folder.filePath("fehlt/log.upf");
    m_messages.clear();
    // The folder "fehlt" does not exist, so the file cannot be made. The reason in the middle of
    // the message is matched loosely as .+, while the path is escaped because its dots would match
    // any character.
    QVERIFY(!doc()->DoSave(toCString(nowhere)));
    QCOMPARE(m_messages.size(), 1);
    QVERIFY2(
        QRegularExpression("^„" + QRegularExpression::escape(nowhere)
                           + "“ kann nicht gespeichert werden: .+\\. Das Protokoll ist weiterhin geöffnet und wurde "
                             "nicht gespeichert\\.$")
            .match(m_messages[0])
            .hasMatch(),
        qPrintable(m_messages[0]));

    // The history's texts too: a file beside the new name that is no history
    // of this log is kept aside, and a damaged history of its own as well.
    const QString log = folder.filePath("woche.upf");
    // The history's name comes from the log's: woche.upf goes with woche.history.csv.
    const QString history = folder.filePath("woche.history.csv");
    // Written before the log is first saved as woche.upf, so it cannot be this log's history, and
    // the save sets it aside as "replaced".
    writeFile(history, "Name,Gramm\r\n");
    m_messages.clear();
    QVERIFY(doc()->DoSave(toCString(log)));
    QCOMPARE(m_messages,
             QStringList{"Der Verlauf neben „" + log
                         + "“ gehört zu einem anderen Protokoll: Er wurde nicht mit dem Verlauf dieses Protokolls "
                           "zusammengeführt und ist als „"
                         + folder.filePath("woche.history.replaced.csv") + "“ aufbewahrt."});
    // The same content once more, but now the log already has this name, so the file counts as its
    // own history with a bad header and is kept as "damaged". The order of the two saves makes the
    // difference.
    writeFile(history, "Name,Gramm\r\n");
    m_messages.clear();
    QVERIFY(doc()->DoSave(toCString(log)));
    QCOMPARE(m_messages,
             QStringList{"Der Verlauf „" + history
                         + "“ war beschädigt (Zeile 1: Das ist nicht die Kopfzeile einer Verlaufsdatei (Date,Food "
                           "Type,Food Name,Servings,Protein Grams,Day Count,Date Status)). Jede lesbare Zeile daraus "
                           "steht im neuen Verlauf „"
                         + history + "“; die beschädigte Datei ist als „" + folder.filePath("woche.history.damaged.csv")
                         + "“ aufbewahrt."});

    CBudgetDlg budget(nullptr);
    CDialog::setModalDriver([&](CDialog& d) {
        auto* edit = qobject_cast<QLineEdit*>(d.GetDlgItem(IDC_NEWBUDGET));
        edit->setText("-1");
        // -1 lies below the range, so this OK gives the message; EndDialog() then ends the dialog
        // without a new budget.
        qobject_cast<QPushButton*>(d.GetDlgItem(IDC_BUDGET_OK))->click();
        d.EndDialog(IDCANCEL);
    });
    m_messages.clear();
    budget.DoModal();
    QCOMPARE(m_messages, QStringList{"Bitte geben Sie eine Zahl zwischen 0 und 1.7e+308 ein."});
}

// Qt's own buttons speak German too, beside the program's Don't Save.
void TestTranslations::messageBoxButtonsInGerman()
{
    // Without the handler from init(), AfxMessageBox() shows a real message box.
    setMessageBoxHandler({});
    QStringList buttons;
    QString caption;
    // AfxMessageBox() blocks until it is answered, so the answer is queued beforehand; the timer
    // fires inside the box's own event loop.
    QTimer::singleShot(0, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // With no box open the caption and the button list stay empty, and the checks below fail
        // on that.
        if (!box)
            return;
        caption = box->windowTitle();
        for (QAbstractButton* button : box->buttons())
            buttons << button->text();
        // Ends the box; it must come after the texts are read, and the answer below must be
        // IDCANCEL.
        box->button(QMessageBox::Cancel)->click();
    });
    const int answer = AfxMessageBox("?", MB_YESNOCANCEL | MB_SAVECHANGES | MB_ICONQUESTION);
    QCOMPARE(answer, IDCANCEL);
    QCOMPARE(caption, QStringLiteral("Voskel"));
    // The order of the buttons differs between desktops, so they are compared sorted; the & puts
    // "&Nicht speichern" first.
    buttons.sort();
    QCOMPARE(buttons, (QStringList{"&Nicht speichern", "Abbrechen", "Speichern"}));
}

// The desktop knows the log's file type by the same names in every
// language; only the file dialogs' filter is translated.
void TestTranslations::fileTypeStaysTheSame()
{
    const CSingleDocTemplate& docTemplate = *m_app->docTemplate();
    QCOMPARE(docTemplate.docString(CSingleDocTemplate::filterName), CString("Voskel-Dateien (*.upf)"));
    // The English text is fetched by switching the language off for one lookup; the template
    // itself was made in German and is not touched.
    AfxInstallTranslations(QLocale::c());
    const CString english = LoadResourceString(IDR_MAINFRAME);
    AfxInstallTranslations(kGerman);
    QCOMPARE(english, CString("Voskel\n\nVK\nVoskel Files (*.upf)\n.upf\nVoskel.Document\nVK Document"));
    // split() keeps empty parts, so the empty second field still counts and each field's number is
    // its place in the list.
    const QStringList englishFields = toQString(english).split(u'\n');
    // The filter name is missing here because it is the one checked as German above.
    for (auto field : {CSingleDocTemplate::windowTitle, CSingleDocTemplate::filterExt,
                       CSingleDocTemplate::regFileTypeId, CSingleDocTemplate::regFileTypeName})
        QCOMPARE(toQString(docTemplate.docString(field)), englishFields[field]);
}

// Filling in one argument after the other would turn "%1 und %2" into "%2 und %2" and then put the
// cheese in twice.
void TestTranslations::textsFilledInOnePass()
{
    // An argument's own "%2" stays; an 8-bit name and umlauts make one text.
    QCOMPARE(formatText(QStringLiteral("%1 und %2"), {"%2", "K\xe4se"}), CString("%2 und K\xc3\xa4se"));
    // The numbers, not the order in the text, choose the arguments, and a number without an
    // argument stays as it is.
    QCOMPARE(formatText(QStringLiteral("%2, %1, %3"), {"a", "b"}), CString("b, a, %3"));
    // A % with no digit after it is no place to fill in.
    QCOMPARE(formatText(QStringLiteral("100%")), CString("100%"));
}

void TestTranslations::englishWithoutATranslation_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::newRow("C") << QLocale::c();
    QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("en_GB") << QLocale(QLocale::English, QLocale::UnitedKingdom);
    // A language other than English that the program has no file for must fall back in the same
    // way.
    QTest::newRow("fr_FR, no translation") << QLocale(QLocale::French, QLocale::France);
}

// Where the program has no translation, every text is the English one, and
// Qt's own are left English too.
void TestTranslations::englishWithoutATranslation()
{
    QFETCH(QLocale, locale);
    AfxInstallTranslations(locale);
    // An empty name means that no translation applies.
    QCOMPARE(AfxTranslationLanguage(), QString());
    QCOMPARE(LoadResourceString(AFX_IDS_IDLEMESSAGE), CString("For Help, press F1"));
    // Both parts come back: the prompt and, after the line break, the short name.
    QCOMPARE(LoadResourceString(ID_INTAKE_FOODEATEN), CString("Add a food to the current day's total\nFood Eaten"));
    QCOMPARE(QCoreApplication::translate(kMenuTranslationContext, "&File"), QStringLiteral("&File"));
    // Row 2 is the last summary row. The view was built in German, so this passes only if the
    // model looks its labels up anew.
    QCOMPARE(view()->model()->text(2, IntakeListModel::Servings), QStringLiteral("Weekly avg."));
    // Would read "Strg+N" if Qt's own German texts were still installed.
    QCOMPARE(QKeySequence(QStringLiteral("Ctrl+N")).toString(QKeySequence::NativeText), QStringLiteral("Ctrl+N"));
}

int main(int argc, char* argv[])
{
    // Made before the test object and so destroyed after it: the program's windows, held through
    // m_app, need a living QApplication to the end.
    QApplication application(argc, argv);
    TestTranslations test;
    // Tells Qt Test where this source file lies, which it uses to look for test data.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_translations.moc"
