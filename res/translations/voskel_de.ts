<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About Voskel</source>
        <translation>Über Voskel</translation>
    </message>
    <message>
        <source>Voskel Version 1.0</source>
        <translation>Voskel Version 1.0</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>System Design:</source>
        <translation>Systementwurf:</translation>
    </message>
    <message>
        <source>GUI Design and Code:</source>
        <translation>Oberflächenentwurf und Code:</translation>
    </message>
    <message>
        <source>Supplemental Code</source>
        <translation>Ergänzender Code</translation>
    </message>
    <message>
        <source>Main Tesing</source>
        <translation>Haupttests</translation>
    </message>
    <message>
        <source>Supplemental Testing</source>
        <translation>Ergänzende Tests</translation>
    </message>
    <message>
        <source>Icons</source>
        <translation>Symbole</translation>
    </message>
    <message>
        <source>Voskel</source>
        <translation>Voskel</translation>
    </message>
</context>
<context>
    <name>AfxMessageBox</name>
    <message>
        <source>Do&amp;n&apos;t Save</source>
        <translation>&amp;Nicht speichern</translation>
    </message>
    <message>
        <source>&amp;Restore</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>&amp;Discard</source>
        <translation>&amp;Verwerfen</translation>
    </message>
    <message>
        <source>Not &amp;Now</source>
        <translation>&amp;Später</translation>
    </message>
</context>
<context>
    <name>AfxPromptFileName</name>
    <message>
        <source>All Files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>„%1“ ist bereits vorhanden.
Möchten Sie die Datei ersetzen?</translation>
    </message>
</context>
<context>
    <name>AppIdentity</name>
    <message>
        <source>Keeps a log of the protein you eat against a daily budget.</source>
        <translation>Führt Buch über das Protein, das Sie essen, gemessen an einem Tagesbudget.</translation>
    </message>
    <message>
        <source>The log (.upf) to open.</source>
        <translation>Das zu öffnende Protokoll (.upf).</translation>
    </message>
    <message>
        <source>Open FILE in the Voskel window already running, if there is one (the desktop&apos;s menu entry and file manager use this).</source>
        <translation>DATEI im bereits laufenden Voskel-Fenster öffnen, falls es eines gibt (der Menüeintrag des Desktops und der Dateimanager öffnen Dateien so).</translation>
    </message>
    <message>
        <source>Voskel Help</source>
        <translation>Voskel-Hilfe</translation>
    </message>
</context>
<context>
    <name>BodyWeightDialog</name>
    <message>
        <source>Budget from Body Weight</source>
        <translation>Budget aus Körpergewicht</translation>
    </message>
    <message>
        <source>Body &amp;weight</source>
        <translation>&amp;Körpergewicht</translation>
    </message>
    <message>
        <source>Unit of the body weight</source>
        <translation>Einheit des Körpergewichts</translation>
    </message>
    <message>
        <source>kg</source>
        <translation>kg</translation>
    </message>
    <message>
        <source>lb</source>
        <translation>lb</translation>
    </message>
    <message>
        <source>&amp;Goal: protein grams a day for each kilogram of body weight</source>
        <translation>&amp;Ziel: Gramm Protein pro Tag je Kilogramm Körpergewicht</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>BudgetCommand</name>
    <message>
        <source>Change Budget</source>
        <translation>Budget ändern</translation>
    </message>
</context>
<context>
    <name>BudgetDialog</name>
    <message>
        <source>Change Budget</source>
        <translation>Budget ändern</translation>
    </message>
    <message>
        <source>New Budget</source>
        <translation>Neues Budget</translation>
    </message>
    <message>
        <source>Current Budget</source>
        <translation>Aktuelles Budget</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Protein grams a day</source>
        <translation>Gramm Protein pro Tag</translation>
    </message>
</context>
<context>
    <name>CArchive</name>
    <message>
        <source>unexpected end of file at byte %1: %2 bytes needed, %3 left</source>
        <translation>unerwartetes Dateiende bei Byte %1: %2 Bytes benötigt, %3 übrig</translation>
    </message>
    <message>
        <source>unexpected end of file at byte %1: the file is shorter than its %2 bytes</source>
        <translation>unerwartetes Dateiende bei Byte %1: Die Datei ist kürzer als ihre %2 Bytes</translation>
    </message>
    <message>
        <source>wide-character text at byte %1 is not supported</source>
        <translation>Text aus breiten Zeichen bei Byte %1 wird nicht unterstützt</translation>
    </message>
    <message>
        <source>64-bit text length at byte %1 is not supported</source>
        <translation>64-Bit-Textlänge bei Byte %1 wird nicht unterstützt</translation>
    </message>
    <message>
        <source>text length %1 at byte %2 is more than the %3 bytes left</source>
        <translation>Textlänge %1 bei Byte %2 ist größer als die %3 übrigen Bytes</translation>
    </message>
    <message>
        <source>count %1 at byte %2 is more than the %3 bytes left can hold</source>
        <translation>Anzahl %1 bei Byte %2 ist größer, als die %3 übrigen Bytes fassen können</translation>
    </message>
    <message>
        <source>class %1 at byte %2 cannot be created</source>
        <translation>Klasse %1 bei Byte %2 kann nicht erzeugt werden</translation>
    </message>
    <message>
        <source>class name length %1 at byte %2 is more than the %3 bytes left</source>
        <translation>Länge des Klassennamens %1 bei Byte %2 ist größer als die %3 übrigen Bytes</translation>
    </message>
    <message>
        <source>unknown class name %1 at byte %2</source>
        <translation>unbekannter Klassenname %1 bei Byte %2</translation>
    </message>
    <message>
        <source>class %1 at byte %2 where %3 was expected</source>
        <translation>Klasse %1 bei Byte %2, wo %3 erwartet wurde</translation>
    </message>
    <message>
        <source>schema %1 of class %2 at byte %3, expected %4</source>
        <translation>Schema %1 der Klasse %2 bei Byte %3, erwartet %4</translation>
    </message>
    <message>
        <source>class index %1 at byte %2 names no class read before</source>
        <translation>Klassenindex %1 bei Byte %2 bezeichnet keine zuvor gelesene Klasse</translation>
    </message>
    <message>
        <source>null object at byte %1 is not supported</source>
        <translation>Nullobjekt bei Byte %1 wird nicht unterstützt</translation>
    </message>
    <message>
        <source>long object tag at byte %1 is not supported</source>
        <translation>lange Objektkennung bei Byte %1 wird nicht unterstützt</translation>
    </message>
    <message>
        <source>reference to object %1 at byte %2 is not supported</source>
        <translation>Verweis auf Objekt %1 bei Byte %2 wird nicht unterstützt</translation>
    </message>
</context>
<context>
    <name>CBodyWeightBudgetDlg</name>
    <message>
        <source>0.8 g/kg: healthy adults who do not train (the US Recommended Dietary Allowance)</source>
        <translation>0,8 g/kg: gesunde Erwachsene, die nicht trainieren (die US-Empfehlung, Recommended Dietary Allowance)</translation>
    </message>
    <message>
        <source>1.2 g/kg: adults over 65 (PROT-AGE Study Group, 2013: 1.0 to 1.2 g/kg)</source>
        <translation>1,2 g/kg: Erwachsene über 65 (PROT-AGE Study Group, 2013: 1,0 bis 1,2 g/kg)</translation>
    </message>
    <message>
        <source>1.6 g/kg: strength training (Morton et al., 2018: no more muscle gained above it)</source>
        <translation>1,6 g/kg: Krafttraining (Morton u. a., 2018: darüber kein weiterer Muskelzuwachs)</translation>
    </message>
    <message>
        <source>2.2 g/kg: strength training, to be sure (the top of the range in Morton et al., 2018)</source>
        <translation>2,2 g/kg: Krafttraining, sicherheitshalber (die Obergrenze des Bereichs bei Morton u. a., 2018)</translation>
    </message>
    <message>
        <source>Enter your body weight to see the budget it gives.</source>
        <translation>Geben Sie Ihr Körpergewicht ein, um das Budget zu sehen, das sich daraus ergibt.</translation>
    </message>
    <message>
        <source>Daily budget: %1 g protein</source>
        <translation>Tagesbudget: %1 g Protein</translation>
    </message>
</context>
<context>
    <name>CCommandLineInfo</name>
    <message>
        <source>Try &apos;%1 --help&apos; for more information.</source>
        <translation>„%1 --help“ liefert weitere Informationen.</translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation>Diese Hilfe anzeigen und beenden.</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>Die Version anzeigen und beenden.</translation>
    </message>
    <message>
        <source>Print FILE on the default printer and exit.</source>
        <translation>DATEI auf dem Standarddrucker drucken und beenden.</translation>
    </message>
    <message>
        <source>Print FILE on PRINTER (a name ending in .pdf writes a PDF file) and exit.</source>
        <translation>DATEI auf DRUCKER drucken (ein Name, der auf .pdf endet, schreibt eine PDF-Datei) und beenden.</translation>
    </message>
    <message>
        <source>PRINTER</source>
        <translation>DRUCKER</translation>
    </message>
    <message>
        <source>FILE</source>
        <translation>DATEI</translation>
    </message>
    <message>
        <source>[FILE]</source>
        <translation>[DATEI]</translation>
    </message>
    <message>
        <source>Only one file can be opened at a time.</source>
        <translation>Es kann nur eine Datei auf einmal geöffnet werden.</translation>
    </message>
    <message>
        <source>--print and --print-to cannot be used together.</source>
        <translation>--print und --print-to können nicht zusammen verwendet werden.</translation>
    </message>
    <message>
        <source>--shell-open cannot be used with printing.</source>
        <translation>--shell-open kann nicht beim Drucken verwendet werden.</translation>
    </message>
    <message>
        <source>Printing needs the name of a log file.</source>
        <translation>Zum Drucken wird der Name einer Protokolldatei benötigt.</translation>
    </message>
    <message>
        <source>--%1 and --%2 cannot be used together.</source>
        <translation>--%1 und --%2 können nicht zusammen verwendet werden.</translation>
    </message>
    <message>
        <source>--%1 needs the name of a log file.</source>
        <translation>--%1 benötigt den Namen einer Protokolldatei.</translation>
    </message>
    <message>
        <source>--%1 needs %2 and the name of a log file.</source>
        <translation>--%1 benötigt %2 und den Namen einer Protokolldatei.</translation>
    </message>
    <message>
        <source>--%1 cannot be used on its own.</source>
        <translation>--%1 kann nicht allein verwendet werden.</translation>
    </message>
</context>
<context>
    <name>CDataExchange</name>
    <message>
        <source>Please enter a number.</source>
        <translation>Bitte geben Sie eine Zahl ein, etwa 1,5.</translation>
    </message>
    <message>
        <source>Please enter a number between %1 and %2.</source>
        <translation>Bitte geben Sie eine Zahl zwischen %1 und %2 ein.</translation>
    </message>
</context>
<context>
    <name>CDocument</name>
    <message>
        <source>Untitled</source>
        <translation>Unbenannt</translation>
    </message>
    <message>
        <source>it is a folder, not a log file</source>
        <translation>Es ist ein Ordner, keine Protokolldatei</translation>
    </message>
    <message>
        <source>it is a device, not a log file</source>
        <translation>Es ist ein Gerät, keine Protokolldatei</translation>
    </message>
    <message>
        <source>it is a pipe, not a log file</source>
        <translation>Es ist eine Pipe, keine Protokolldatei</translation>
    </message>
    <message>
        <source>it is a socket, not a log file</source>
        <translation>Es ist ein Socket, keine Protokolldatei</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>Es ist keine reguläre Datei</translation>
    </message>
    <message>
        <source>Cannot open &quot;%1&quot;: %2.</source>
        <translation>„%1“ kann nicht geöffnet werden: %2.</translation>
    </message>
    <message>
        <source>Cannot read &quot;%1&quot;: %2.</source>
        <translation>„%1“ kann nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <source>it is not a readable log (%1)</source>
        <translation>Es ist kein lesbares Protokoll (%1)</translation>
    </message>
    <message>
        <source>Cannot save &quot;%1&quot;: %2. The log is still open and has not been saved.</source>
        <translation>„%1“ kann nicht gespeichert werden: %2. Das Protokoll ist weiterhin geöffnet und wurde nicht gespeichert.</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>Save changes to %1?</source>
        <translation>Änderungen an „%1“ speichern?</translation>
    </message>
</context>
<context>
    <name>CFoodEatenDlg</name>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>No food has all of these words.</source>
        <translation>Kein Lebensmittel hat alle diese Wörter.</translation>
    </message>
    <message>
        <source>Found %1 more: type another word to narrow the list.</source>
        <translation>%1 weitere gefunden: Geben Sie ein weiteres Wort ein, um die Liste einzugrenzen.</translation>
    </message>
    <message>
        <source>1 serving = %1 g</source>
        <translation>1 Portion = %1 g</translation>
    </message>
</context>
<context>
    <name>CMainFrame</name>
    <message>
        <source>Cannot open Daily Totals: %1.</source>
        <translation>Die Tagessummen können nicht geöffnet werden: %1.</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
</context>
<context>
    <name>CMyFoodsDlg</name>
    <message>
        <source>%1: %2, %3 g per serving</source>
        <translation>%1: %2, %3 g pro Portion</translation>
    </message>
    <message>
        <source>You have no foods of your own yet. Intake &gt; New Food adds one; your foods are kept in %1.</source>
        <translation>Sie haben noch keine eigenen Lebensmittel. Verzehr &gt; Neues Lebensmittel fügt eines hinzu; Ihre Lebensmittel werden in „%1“ aufbewahrt.</translation>
    </message>
    <message>
        <source>Your own foods, kept in %1. Entries already logged keep their protein grams when a food is removed.</source>
        <translation>Ihre eigenen Lebensmittel, aufbewahrt in „%1“. Bereits eingetragene Einträge behalten ihre Gramm Protein, wenn ein Lebensmittel entfernt wird.</translation>
    </message>
    <message>
        <source>Remove &quot;%1&quot; (%2) from your foods?

Entries already logged keep their protein grams.</source>
        <translation>„%1“ (%2) aus Ihren Lebensmitteln entfernen?

Bereits eingetragene Einträge behalten ihre Gramm Protein.</translation>
    </message>
</context>
<context>
    <name>CNewFoodDlg</name>
    <message>
        <source>Please enter a food type.</source>
        <translation>Bitte geben Sie eine Lebensmittelart ein.</translation>
    </message>
    <message>
        <source>Please enter a food name.</source>
        <translation>Bitte geben Sie den Namen des Lebensmittels ein.</translation>
    </message>
    <message>
        <source>Please enter a food type of no more than %1 characters.</source>
        <translation>Bitte geben Sie eine Lebensmittelart mit höchstens %1 Zeichen ein.</translation>
    </message>
    <message>
        <source>Please enter a food name of no more than %1 characters.</source>
        <translation>Bitte geben Sie einen Namen mit höchstens %1 Zeichen ein.</translation>
    </message>
    <message>
        <source>Letters beyond plain ASCII, such as é, count as two or more.</source>
        <translation>Buchstaben außerhalb von reinem ASCII, etwa é, zählen als zwei oder mehr.</translation>
    </message>
    <message>
        <source>Please enter the food type as one word, without spaces, TABs or line breaks.</source>
        <translation>Bitte geben Sie die Lebensmittelart als ein Wort ein, ohne Leerzeichen, Tabulatoren oder Zeilenumbrüche.</translation>
    </message>
    <message>
        <source>Please leave TABs, line breaks and other control characters out of the food type.</source>
        <translation>Bitte lassen Sie Tabulatoren, Zeilenumbrüche und andere Steuerzeichen in der Lebensmittelart weg.</translation>
    </message>
    <message>
        <source>Please leave TABs, line breaks and other control characters out of the food name.</source>
        <translation>Bitte lassen Sie Tabulatoren, Zeilenumbrüche und andere Steuerzeichen im Namen des Lebensmittels weg.</translation>
    </message>
    <message>
        <source>The food table already holds %1 under the type %2. Please enter another name.</source>
        <translation>Die Lebensmitteltabelle enthält „%1“ bereits unter der Art „%2“. Bitte geben Sie einen anderen Namen ein.</translation>
    </message>
    <message>
        <source>Please enter the protein grams of a serving as a number, such as 12.5.</source>
        <translation>Bitte geben Sie die Gramm Protein einer Portion als Zahl ein, etwa 12,5.</translation>
    </message>
    <message>
        <source>Please enter what a serving weighs in grams, more than 0 and at most %1, or leave it empty.</source>
        <translation>Bitte geben Sie an, was eine Portion in Gramm wiegt, mehr als 0 und höchstens %1, oder lassen Sie das Feld leer.</translation>
    </message>
</context>
<context>
    <name>CStatusBar</name>
    <message>
        <source>Caps Lock</source>
        <translation>Feststelltaste</translation>
    </message>
    <message>
        <source>Num Lock</source>
        <translation>Num-Taste</translation>
    </message>
    <message>
        <source>Scroll Lock</source>
        <translation>Rollen-Taste</translation>
    </message>
    <message>
        <source>Caps Lock on</source>
        <translation>Feststelltaste an</translation>
    </message>
    <message>
        <source>Caps Lock off</source>
        <translation>Feststelltaste aus</translation>
    </message>
    <message>
        <source>Num Lock on</source>
        <translation>Num-Taste an</translation>
    </message>
    <message>
        <source>Num Lock off</source>
        <translation>Num-Taste aus</translation>
    </message>
    <message>
        <source>Scroll Lock on</source>
        <translation>Rollen-Taste an</translation>
    </message>
    <message>
        <source>Scroll Lock off</source>
        <translation>Rollen-Taste aus</translation>
    </message>
</context>
<context>
    <name>CView</name>
    <message>
        <source>Cannot print to &quot;%1&quot;: it is the log &quot;%2&quot; itself, which printing would overwrite.</source>
        <translation>Drucken in „%1“ nicht möglich: Das ist das Protokoll „%2“ selbst, das der Druck überschreiben würde.</translation>
    </message>
    <message>
        <source>Cannot print: there is no printer named &quot;%1&quot;.</source>
        <translation>Drucken nicht möglich: Es gibt keinen Drucker namens „%1“.</translation>
    </message>
    <message>
        <source>Cannot print: there is no default printer.</source>
        <translation>Drucken nicht möglich: Es gibt keinen Standarddrucker.</translation>
    </message>
    <message>
        <source>Cannot print: there is no printer to print on.</source>
        <translation>Drucken nicht möglich: Es gibt keinen Drucker, auf dem gedruckt werden kann.</translation>
    </message>
    <message>
        <source>Cannot print to &quot;%1&quot;: the file cannot be written.</source>
        <translation>Drucken in „%1“ nicht möglich: Die Datei kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Cannot print on &quot;%1&quot;: the printer cannot be used.</source>
        <translation>Drucken auf „%1“ nicht möglich: Der Drucker kann nicht verwendet werden.</translation>
    </message>
    <message>
        <source>Cannot print to &quot;%1&quot;: the file cannot be written (%2).</source>
        <translation>Drucken in „%1“ nicht möglich: Die Datei kann nicht geschrieben werden (%2).</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Seite</translation>
    </message>
    <message>
        <source>Page preview</source>
        <translation>Seitenvorschau</translation>
    </message>
    <message>
        <source>Cannot print: the print system does not answer.</source>
        <translation>Drucken nicht möglich: Das Drucksystem antwortet nicht.</translation>
    </message>
    <message>
        <source>Cannot print: %1</source>
        <translation>Drucken nicht möglich: %1</translation>
    </message>
</context>
<context>
    <name>CVoskelDoc</name>
    <message>
        <source>Parse failed. Please check datafile or reinstall Voskel</source>
        <translation>Die Lebensmitteltabelle konnte nicht gelesen werden. Bitte prüfen Sie die Datei „datafile“ oder installieren Sie Voskel neu.</translation>
    </message>
    <message>
        <source>Voskel cannot keep a copy of the unsaved changes in &quot;%1&quot;: %2. Save the log so that nothing is lost if Voskel closes unexpectedly.</source>
        <translation>Voskel kann keine Kopie der ungespeicherten Änderungen in „%1“ anlegen: %2. Speichern Sie das Protokoll, damit nichts verloren geht, falls Voskel unerwartet beendet wird.</translation>
    </message>
</context>
<context>
    <name>CVoskelView</name>
    <message>
        <source>Weekly avg = %1</source>
        <translation>Wochenmittel = %1</translation>
    </message>
    <message>
        <source>Protein left in budget for %1 as of %2 = %3</source>
        <translation>Übriges Protein im Budget für %1, Stand %2 = %3</translation>
    </message>
    <message>
        <source>Todays (%1) total protein intake = %2</source>
        <translation>Gesamte Proteinaufnahme heute (%1) = %2</translation>
    </message>
    <message>
        <source>Intake log</source>
        <translation>Verzehrprotokoll</translation>
    </message>
    <message>
        <source>One row per food eaten, then today&apos;s total, the protein left and the weekly average. Enter or a double-click on a food&apos;s row changes or deletes it; Delete deletes it.</source>
        <translation>Eine Zeile je gegessenem Lebensmittel, dann die Summe von heute, das übrige Protein und das Wochenmittel. Die Eingabetaste oder ein Doppelklick auf die Zeile eines Lebensmittels ändert oder löscht den Eintrag; Entf löscht ihn.</translation>
    </message>
    <message>
        <source>Delete this entry?</source>
        <translation>Diesen Eintrag löschen?</translation>
    </message>
</context>
<context>
    <name>CWinApp</name>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Print Setup</source>
        <translation>Druckereinrichtung</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>CheckedSaveFile</name>
    <message>
        <source>it is a folder, not a file</source>
        <translation>Es ist ein Ordner, keine Datei</translation>
    </message>
    <message>
        <source>it is a device, not a file</source>
        <translation>Es ist ein Gerät, keine Datei</translation>
    </message>
    <message>
        <source>it is a pipe, not a file</source>
        <translation>Es ist eine Pipe, keine Datei</translation>
    </message>
    <message>
        <source>it is a socket, not a file</source>
        <translation>Es ist ein Socket, keine Datei</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>Es ist keine reguläre Datei</translation>
    </message>
    <message>
        <source>it cannot be opened that way</source>
        <translation>Die Datei kann so nicht geöffnet werden</translation>
    </message>
    <message>
        <source>it has no name</source>
        <translation>Die Datei hat keinen Namen</translation>
    </message>
    <message>
        <source>it is &quot;%1&quot;, which this save must not replace</source>
        <translation>Es ist „%1“, das dieses Speichern nicht ersetzen darf</translation>
    </message>
    <message>
        <source>there is no free name for the file beside it</source>
        <translation>Daneben ist kein Name für die Datei frei</translation>
    </message>
    <message>
        <source>the disk may be full: only part of the file could be written</source>
        <translation>Der Datenträger ist möglicherweise voll: Nur ein Teil der Datei konnte geschrieben werden</translation>
    </message>
    <message>
        <source>it was never opened</source>
        <translation>Die Datei wurde nie geöffnet</translation>
    </message>
    <message>
        <source>it could not be put on the disk (%1)</source>
        <translation>Die Datei konnte nicht auf den Datenträger geschrieben werden (%1)</translation>
    </message>
    <message>
        <source>it could not be closed (%1)</source>
        <translation>Die Datei konnte nicht geschlossen werden (%1)</translation>
    </message>
    <message>
        <source>it could not take the place of the old file (%1)</source>
        <translation>Die neue Datei konnte die alte nicht ersetzen (%1)</translation>
    </message>
</context>
<context>
    <name>DailyTotalsMaker</name>
    <message>
        <source>%1 is not installed beside the program</source>
        <translation>%1 ist nicht neben dem Programm installiert</translation>
    </message>
</context>
<context>
    <name>DailyTotalsModel</name>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Protein Eaten</source>
        <translation>Protein gegessen</translation>
    </message>
    <message>
        <source>Budget</source>
        <translation>Budget</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Übrig</translation>
    </message>
    <message>
        <source>Entries</source>
        <translation>Einträge</translation>
    </message>
    <message>
        <source>Weekly Avg.</source>
        <translation>Wochenmittel</translation>
    </message>
</context>
<context>
    <name>DailyTotalsWnd</name>
    <message>
        <source>&amp;7 days</source>
        <translation>&amp;7 Tage</translation>
    </message>
    <message>
        <source>3&amp;0 days</source>
        <translation>3&amp;0 Tage</translation>
    </message>
    <message>
        <source>&amp;90 days</source>
        <translation>&amp;90 Tage</translation>
    </message>
    <message>
        <source>&amp;365 days</source>
        <translation>&amp;365 Tage</translation>
    </message>
    <message>
        <source>&amp;All</source>
        <translation>&amp;Alle</translation>
    </message>
    <message>
        <source>Daily Totals</source>
        <translation>Tagessummen</translation>
    </message>
    <message>
        <source>Protein of every day</source>
        <translation>Protein jedes Tages</translation>
    </message>
    <message>
        <source>&amp;Save Chart...</source>
        <translation>Diagramm &amp;speichern...</translation>
    </message>
    <message>
        <source>&amp;Print Chart...</source>
        <translation>Diagramm &amp;drucken...</translation>
    </message>
    <message>
        <source>the history &quot;%1&quot; cannot be read (%2)</source>
        <translation>der Verlauf „%1“ kann nicht gelesen werden (%2)</translation>
    </message>
    <message>
        <source>Daily Totals - %1</source>
        <translation>Tagessummen - %1</translation>
    </message>
    <message>
        <source>Only the log&apos;s own entries are counted here: %1.</source>
        <translation>Hier zählen nur die Einträge des Protokolls selbst: %1.</translation>
    </message>
    <message>
        <source>Entries dated after now, not counted: %1</source>
        <translation>Einträge mit einem Datum in der Zukunft, nicht gezählt: %1</translation>
    </message>
    <message>
        <source>Entries without a valid date, not counted: %1</source>
        <translation>Einträge ohne gültiges Datum, nicht gezählt: %1</translation>
    </message>
    <message>
        <source>The chart shows the last %1 days; the table lists every day.</source>
        <translation>Das Diagramm zeigt die letzten %1 Tage; die Tabelle führt jeden Tag auf.</translation>
    </message>
    <message>
        <source>%1: eaten %2 g, budget %3 g, left %4 g, entries %5, weekly average %6 g</source>
        <translation>%1: gegessen %2 g, Budget %3 g, übrig %4 g, Einträge %5, Wochenmittel %6 g</translation>
    </message>
    <message>
        <source>Daily totals of %1</source>
        <translation>Tagessummen von „%1“</translation>
    </message>
    <message>
        <source>Daily totals of %1, %2 to %3</source>
        <translation>Tagessummen von „%1“, %2 bis %3</translation>
    </message>
    <message>
        <source>%1-daily-totals.png</source>
        <translation>%1-tagessummen.png</translation>
    </message>
    <message>
        <source>protein</source>
        <translation>protein</translation>
    </message>
    <message>
        <source>Save Chart</source>
        <translation>Diagramm speichern</translation>
    </message>
    <message>
        <source>PNG Image (*.png);;PDF Document (*.pdf)</source>
        <translation>PNG-Bild (*.png);;PDF-Dokument (*.pdf)</translation>
    </message>
    <message>
        <source>Cannot save the chart to &quot;%1&quot;: %2.</source>
        <translation>Das Diagramm kann nicht in „%1“ gespeichert werden: %2.</translation>
    </message>
    <message>
        <source>the name must end in .png (an image) or .pdf (a page)</source>
        <translation>Der Name muss auf .png (ein Bild) oder .pdf (eine Seite) enden</translation>
    </message>
    <message>
        <source>it is the log itself, which saving would overwrite</source>
        <translation>Das ist das Protokoll selbst, das das Speichern überschreiben würde</translation>
    </message>
    <message>
        <source>it is the history of the log, which saving would overwrite</source>
        <translation>Das ist der Verlauf des Protokolls, den das Speichern überschreiben würde</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>Es ist ein Ordner</translation>
    </message>
    <message>
        <source>the page could not be made</source>
        <translation>Die Seite konnte nicht erstellt werden</translation>
    </message>
    <message>
        <source>Chart range</source>
        <translation>Zeitraum des Diagramms</translation>
    </message>
</context>
<context>
    <name>EntryCommand</name>
    <message>
        <source>Add %1</source>
        <translation>„%1“ hinzufügen</translation>
    </message>
    <message>
        <source>Delete %1</source>
        <translation>„%1“ löschen</translation>
    </message>
    <message>
        <source>Edit %1</source>
        <translation>„%1“ bearbeiten</translation>
    </message>
</context>
<context>
    <name>ErrorDialog</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Error message</source>
        <translation>Fehlermeldung</translation>
    </message>
</context>
<context>
    <name>FoodEatenDialog</name>
    <message>
        <source>Food Eaten</source>
        <translation>Gegessenes Lebensmittel</translation>
    </message>
    <message>
        <source>Food Name</source>
        <translation>Lebensmittel</translation>
    </message>
    <message>
        <source>Servings</source>
        <translation>Portionen</translation>
    </message>
    <message>
        <source>Protein grams per servings </source>
        <translation>Gramm Protein pro Portion</translation>
    </message>
    <message>
        <source>Total protein grams</source>
        <translation>Gramm Protein gesamt</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Foods</source>
        <translation>Lebensmittel</translation>
    </message>
    <message>
        <source>Food types, each with its foods; choose the food that was eaten</source>
        <translation>Lebensmittelarten, jede mit ihren Lebensmitteln; wählen Sie das gegessene Lebensmittel</translation>
    </message>
    <message>
        <source>From 0 to 9999</source>
        <translation>Von 0 bis 9999</translation>
    </message>
    <message>
        <source>Servings times protein grams per serving</source>
        <translation>Portionen mal Gramm Protein pro Portion</translation>
    </message>
    <message>
        <source>The day the food was eaten</source>
        <translation>Der Tag, an dem das Lebensmittel gegessen wurde</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <source>The time of day the food was eaten</source>
        <translation>Die Uhrzeit, zu der das Lebensmittel gegessen wurde</translation>
    </message>
    <message>
        <source>&amp;Find:</source>
        <translation>&amp;Suchen:</translation>
    </message>
    <message>
        <source>Find a food</source>
        <translation>Lebensmittel suchen</translation>
    </message>
    <message>
        <source>Words of the food&apos;s name or type, in any order; Up and Down choose, Enter takes it</source>
        <translation>Wörter aus Name oder Art des Lebensmittels, in beliebiger Reihenfolge; Auf und Ab wählen, Eingabe übernimmt</translation>
    </message>
    <message>
        <source>Type words of a food</source>
        <translation>Wörter eines Lebensmittels eingeben</translation>
    </message>
    <message>
        <source>Foods found</source>
        <translation>Gefundene Lebensmittel</translation>
    </message>
    <message>
        <source>or &amp;weight in grams</source>
        <translation>oder &amp;Gewicht in Gramm</translation>
    </message>
    <message>
        <source>The amount eaten in grams; the servings follow from the weight of one serving</source>
        <translation>Die gegessene Menge in Gramm; die Portionen ergeben sich aus dem Gewicht einer Portion</translation>
    </message>
    <message>
        <source>Alt+D date, Alt+T time, Alt+Left and Alt+Right a day back and forward</source>
        <translation>Alt+D Datum, Alt+T Uhrzeit, Alt+Links und Alt+Rechts einen Tag zurück und vor</translation>
    </message>
</context>
<context>
    <name>HelpViewer</name>
    <message>
        <source>Help page</source>
        <translation>Hilfeseite</translation>
    </message>
</context>
<context>
    <name>HistoryFile</name>
    <message>
        <source>field %1 (%2)</source>
        <translation>Feld %1 (%2)</translation>
    </message>
    <message>
        <source>it is not the heading of a history file (%1)</source>
        <translation>Das ist nicht die Kopfzeile einer Verlaufsdatei (%1)</translation>
    </message>
    <message>
        <source>it has more fields than the %1 of a history line</source>
        <translation>Die Zeile hat mehr Felder als die %1 einer Verlaufszeile</translation>
    </message>
    <message>
        <source>it has 1 field where a history line has %1</source>
        <translation>Die Zeile hat 1 Feld, eine Verlaufszeile hat %1</translation>
    </message>
    <message>
        <source>it has %1 fields where a history line has %2</source>
        <translation>Die Zeile hat %1 Felder, eine Verlaufszeile hat %2</translation>
    </message>
    <message>
        <source>a quote stands inside %1, which does not begin with one</source>
        <translation>In %1, das nicht mit einem Anführungszeichen beginnt, steht ein Anführungszeichen</translation>
    </message>
    <message>
        <source>a carriage return stands outside quotes in %1</source>
        <translation>In %1 steht ein Wagenrücklauf außerhalb von Anführungszeichen</translation>
    </message>
    <message>
        <source>the quoted text of %1 never ends</source>
        <translation>Der Text in Anführungszeichen in %1 endet nie</translation>
    </message>
    <message>
        <source>text follows the closing quote of %1</source>
        <translation>Auf das schließende Anführungszeichen in %1 folgt Text</translation>
    </message>
    <message>
        <source>%1 %2 is not a number</source>
        <translation>%1 %2 ist keine Zahl</translation>
    </message>
    <message>
        <source>%1 %2 is not a whole number from 0 to 4294967295</source>
        <translation>%1 %2 ist keine ganze Zahl von 0 bis 4294967295</translation>
    </message>
    <message>
        <source>%1 %2 should be empty: its day count and status show no date</source>
        <translation>%1 %2 müsste leer sein: Tageszahl und Status zeigen kein Datum</translation>
    </message>
    <message>
        <source>%1 %2 is not the date of its day count, %3</source>
        <translation>%1 %2 ist nicht das Datum seiner Tageszahl, %3</translation>
    </message>
    <message>
        <source>it is a folder, not a file</source>
        <translation>Es ist ein Ordner, keine Datei</translation>
    </message>
    <message>
        <source>it is a device, not a file</source>
        <translation>Es ist ein Gerät, keine Datei</translation>
    </message>
    <message>
        <source>it is a pipe, not a file</source>
        <translation>Es ist eine Pipe, keine Datei</translation>
    </message>
    <message>
        <source>it is not a plain file</source>
        <translation>Es ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>it is a link to nothing</source>
        <translation>Es ist eine Verknüpfung ins Leere</translation>
    </message>
    <message>
        <source>it is larger than a history can be (1 GiB)</source>
        <translation>Die Datei ist größer, als ein Verlauf sein kann (1 GiB)</translation>
    </message>
    <message>
        <source>there is not enough memory to read it</source>
        <translation>Es ist nicht genug Speicher frei, um die Datei zu lesen</translation>
    </message>
    <message>
        <source>the history &quot;%1&quot; cannot be written (%2)</source>
        <translation>der Verlauf „%1“ kann nicht geschrieben werden (%2)</translation>
    </message>
    <message>
        <source>the history &quot;%1&quot; cannot be read, line %2: %3</source>
        <translation>der Verlauf „%1“ kann nicht gelesen werden, Zeile %2: %3</translation>
    </message>
    <message>
        <source>the history &quot;%1&quot; cannot be read (%2)</source>
        <translation>der Verlauf „%1“ kann nicht gelesen werden (%2)</translation>
    </message>
    <message>
        <source>no free name is left beside it to keep the file as it was</source>
        <translation>daneben ist kein freier Name mehr, unter dem die bisherige Datei aufbewahrt werden könnte</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
</context>
<context>
    <name>IntakeListModel</name>
    <message>
        <source>Food Name</source>
        <translation>Lebensmittel</translation>
    </message>
    <message>
        <source>Food Type</source>
        <translation>Lebensmittelart</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>#Servings</source>
        <translation>Portionen</translation>
    </message>
    <message>
        <source>Grams of Protein</source>
        <translation>Gramm Protein</translation>
    </message>
    <message>
        <source>Todays Total</source>
        <translation>Heute gesamt</translation>
    </message>
    <message>
        <source>Protein Left</source>
        <translation>Protein übrig</translation>
    </message>
    <message>
        <source>Weekly avg.</source>
        <translation>Wochenmittel</translation>
    </message>
</context>
<context>
    <name>LogHistoryKeeper</name>
    <message>
        <source>it is the history of the log &quot;%1&quot;, which the save would overwrite</source>
        <translation>Das ist der Verlauf des Protokolls „%1“, den das Speichern überschreiben würde</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has changed on disk since this window opened or saved it, perhaps in another copy of Voskel: saving writes this window&apos;s log over it, and what was saved there since would be lost.</source>
        <translation>„%1“ wurde auf dem Datenträger geändert, seit dieses Fenster es geöffnet oder gespeichert hat, vielleicht in einer anderen Voskel-Instanz: Beim Speichern wird es mit dem Protokoll dieses Fensters überschrieben, und was seitdem dort gespeichert wurde, geht verloren.</translation>
    </message>
    <message>
        <source>Entries saved there that this window does not hold: %1.</source>
        <translation>Dort gespeicherte Einträge, die dieses Fenster nicht enthält: %1.</translation>
    </message>
    <message>
        <source>The history &quot;%1&quot; has changed on disk since this window read or saved it: archived entries deleted or changed there would come back as this window holds them (%2 of them).</source>
        <translation>Der Verlauf „%1“ wurde auf dem Datenträger geändert, seit dieses Fenster ihn gelesen oder gespeichert hat: Archivierte Einträge, die dort gelöscht oder geändert wurden, kämen so zurück, wie dieses Fenster sie enthält (%2 davon).</translation>
    </message>
    <message>
        <source>Save anyway?</source>
        <translation>Trotzdem speichern?</translation>
    </message>
    <message>
        <source>Cannot save &quot;%1&quot;: %2. The log is still open and has not been saved.</source>
        <translation>„%1“ kann nicht gespeichert werden: %2. Das Protokoll ist weiterhin geöffnet und wurde nicht gespeichert.</translation>
    </message>
    <message>
        <source>there is not enough memory to merge its history</source>
        <translation>Es ist nicht genug Speicher frei, um den Verlauf des Protokolls einzubeziehen</translation>
    </message>
    <message>
        <source>The history &quot;%1&quot; could not be put back as it was (%2): it is kept as &quot;%3&quot;.</source>
        <translation>Der Verlauf „%1“ konnte nicht wiederhergestellt werden (%2): Er liegt als „%3“ vor.</translation>
    </message>
    <message>
        <source>The history &quot;%1&quot; was damaged (%2). Every line of it that could be read is in the new history &quot;%3&quot;; the damaged file is kept as &quot;%4&quot;.</source>
        <translation>Der Verlauf „%1“ war beschädigt (%2). Jede lesbare Zeile daraus steht im neuen Verlauf „%3“; die beschädigte Datei ist als „%4“ aufbewahrt.</translation>
    </message>
    <message>
        <source>The history that stood beside &quot;%1&quot; belongs to another log: it was not merged into this log&apos;s and is kept as &quot;%2&quot;.</source>
        <translation>Der Verlauf neben „%1“ gehört zu einem anderen Protokoll: Er wurde nicht mit dem Verlauf dieses Protokolls zusammengeführt und ist als „%2“ aufbewahrt.</translation>
    </message>
    <message>
        <source>Cannot export to &quot;%1&quot;: %2.</source>
        <translation>Export nach „%1“ nicht möglich: %2.</translation>
    </message>
    <message>
        <source>it is the log &quot;%1&quot; itself, which the export would overwrite</source>
        <translation>Das ist das Protokoll „%1“ selbst, das der Export überschreiben würde</translation>
    </message>
    <message>
        <source>it is the history of the log &quot;%1&quot;, which the export would overwrite</source>
        <translation>Das ist der Verlauf des Protokolls „%1“, den der Export überschreiben würde</translation>
    </message>
    <message>
        <source>there is not enough memory to gather the log and its history</source>
        <translation>Es ist nicht genug Speicher frei, um das Protokoll und seinen Verlauf zusammenzutragen</translation>
    </message>
    <message>
        <source>the file cannot be written (%1)</source>
        <translation>Die Datei kann nicht geschrieben werden (%1)</translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation>CSV exportieren</translation>
    </message>
    <message>
        <source>CSV Files (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
</context>
<context>
    <name>LogMenuItems</name>
    <message>
        <source>&amp;Undo %1	Ctrl+Z</source>
        <translation>&amp;Rückgängig: %1	Strg+Z</translation>
    </message>
    <message>
        <source>&amp;Undo	Ctrl+Z</source>
        <translation>&amp;Rückgängig	Strg+Z</translation>
    </message>
    <message>
        <source>&amp;Redo %1	Ctrl+Shift+Z</source>
        <translation>&amp;Wiederherstellen: %1	Strg+Umschalt+Z</translation>
    </message>
    <message>
        <source>&amp;Redo	Ctrl+Shift+Z</source>
        <translation>&amp;Wiederherstellen	Strg+Umschalt+Z</translation>
    </message>
    <message>
        <source>Add a food you logged lately again, eaten now</source>
        <translation>Ein kürzlich eingetragenes Lebensmittel noch einmal eintragen, jetzt gegessen</translation>
    </message>
    <message>
        <source>Add a food you logged lately again, eaten at a day and time you choose</source>
        <translation>Ein kürzlich eingetragenes Lebensmittel noch einmal eintragen, gegessen an einem Tag und zu einer Uhrzeit Ihrer Wahl</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>&amp;%1 %2 × %3</source>
        <translation>&amp;%1 %2 × %3</translation>
    </message>
    <message>
        <source>Add %1 (%2) × %3 again, at a day and time you choose</source>
        <translation>%1 (%2) × %3 noch einmal eintragen, an einem Tag und zu einer Uhrzeit Ihrer Wahl</translation>
    </message>
    <message>
        <source>Add %1 (%2) × %3 again, eaten now</source>
        <translation>%1 (%2) × %3 noch einmal eintragen, jetzt gegessen</translation>
    </message>
</context>
<context>
    <name>MainMenu</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;New Datafile	Ctrl+N</source>
        <translation>&amp;Neues Protokoll	Strg+N</translation>
    </message>
    <message>
        <source>&amp;Open Datafile	Ctrl+O</source>
        <translation>Protokoll ö&amp;ffnen	Strg+O</translation>
    </message>
    <message>
        <source>&amp;Save Datafile	Ctrl+S</source>
        <translation>Protokoll &amp;speichern	Strg+S</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Speichern &amp;unter...</translation>
    </message>
    <message>
        <source>&amp;Print...	Ctrl+P</source>
        <translation>&amp;Drucken...	Strg+P</translation>
    </message>
    <message>
        <source>Print Pre&amp;view</source>
        <translation>Druck&amp;vorschau</translation>
    </message>
    <message>
        <source>P&amp;rint Setup...</source>
        <translation>Drucker&amp;einrichtung...</translation>
    </message>
    <message>
        <source>Recent File</source>
        <translation>Zuletzt geöffnete Datei</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Intake</source>
        <translation>&amp;Verzehr</translation>
    </message>
    <message>
        <source>&amp;Food Eaten	Ctrl+F</source>
        <translation>&amp;Gegessenes Lebensmittel...	Strg+F</translation>
    </message>
    <message>
        <source>Change &amp;Budget	Ctrl+B</source>
        <translation>&amp;Budget ändern...	Strg+B</translation>
    </message>
    <message>
        <source>&amp;New Food...</source>
        <translation>&amp;Neues Lebensmittel...</translation>
    </message>
    <message>
        <source>&amp;My Foods...</source>
        <translation>&amp;Eigene Lebensmittel...</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Help Topics</source>
        <translation>&amp;Hilfethemen</translation>
    </message>
    <message>
        <source>&amp;About Voskel...</source>
        <translation>Ü&amp;ber Voskel...</translation>
    </message>
    <message>
        <source>&amp;Export CSV...</source>
        <translation>CSV e&amp;xportieren...</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Daily Totals</source>
        <translation>&amp;Tagessummen</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Undo	Ctrl+Z</source>
        <translation>&amp;Rückgängig	Strg+Z</translation>
    </message>
    <message>
        <source>&amp;Redo	Ctrl+Shift+Z</source>
        <translation>&amp;Wiederherstellen	Strg+Umschalt+Z</translation>
    </message>
    <message>
        <source>Log &amp;Again</source>
        <translation>Noch&amp;mals eintragen</translation>
    </message>
    <message>
        <source>Open &amp;Last Log at Start-up</source>
        <translation>&amp;Letztes Protokoll beim Start öffnen</translation>
    </message>
    <message>
        <source>&amp;Progress</source>
        <translation>&amp;Fortschritt</translation>
    </message>
    <message>
        <source>Log Again at &amp;Time</source>
        <translation>Nochmals eintragen zu &amp;Zeitpunkt</translation>
    </message>
    <message>
        <source>Budget from Body &amp;Weight...</source>
        <translation>Budget aus &amp;Körpergewicht...</translation>
    </message>
</context>
<context>
    <name>MyFoodsDialog</name>
    <message>
        <source>My Foods</source>
        <translation>Eigene Lebensmittel</translation>
    </message>
    <message>
        <source>&amp;Remove...</source>
        <translation>&amp;Entfernen...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>NewFoodDialog</name>
    <message>
        <source>New Food</source>
        <translation>Neues Lebensmittel</translation>
    </message>
    <message>
        <source>Food &amp;type</source>
        <translation>Lebensmittel&amp;art</translation>
    </message>
    <message>
        <source>Food &amp;name</source>
        <translation>&amp;Name des Lebensmittels</translation>
    </message>
    <message>
        <source>&amp;Protein grams per serving</source>
        <translation>Gramm &amp;Protein pro Portion</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Serving &amp;weight in grams, if known</source>
        <translation>Portions&amp;gewicht in Gramm, falls bekannt</translation>
    </message>
    <message>
        <source>What one serving weighs, so that Food Eaten takes an amount in grams; may stay empty</source>
        <translation>Was eine Portion wiegt, damit Gegessenes Lebensmittel eine Menge in Gramm annimmt; darf leer bleiben</translation>
    </message>
</context>
<context>
    <name>ProgramJobs</name>
    <message>
        <source>OUT</source>
        <translation>AUSGABE</translation>
    </message>
    <message>
        <source>Todays Total: %1, Protein Left: %2, Weekly avg.: %3</source>
        <translation>Heute gesamt: %1, Protein übrig: %2, Wochenmittel: %3</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is open with unsaved changes in a Voskel window; save or close it there first.</source>
        <translation>„%1“ ist in einem Voskel-Fenster mit ungespeicherten Änderungen geöffnet; speichern oder schließen Sie es zuerst dort.</translation>
    </message>
    <message>
        <source>--at needs a date and time such as &quot;2027-01-02 19:30&quot;, not &quot;%1&quot;.</source>
        <translation>--at benötigt Datum und Uhrzeit wie „2027-01-02 19:30“, nicht „%1“.</translation>
    </message>
    <message>
        <source>No food in the food table matches &quot;%1&quot;.</source>
        <translation>Kein Lebensmittel der Lebensmitteltabelle passt zu „%1“.</translation>
    </message>
    <message>
        <source>... and %1 more</source>
        <translation>... und %1 weitere</translation>
    </message>
    <message>
        <source>&quot;%1&quot; matches more than one food; give more of its words:%2</source>
        <translation>„%1“ passt zu mehr als einem Lebensmittel; geben Sie mehr von seinem Namen an:%2</translation>
    </message>
    <message>
        <source>%1 has no protein in the food table; nothing was added.</source>
        <translation>%1 hat in der Lebensmitteltabelle kein Protein; es wurde nichts hinzugefügt.</translation>
    </message>
    <message>
        <source>Print today&apos;s total, the protein left and the weekly average of FILE, worked out now, and exit.</source>
        <translation>Die heutige Summe, das übrige Protein und das Wochenmittel von DATEI, jetzt berechnet, ausgeben und beenden.</translation>
    </message>
    <message>
        <source>FOOD</source>
        <translation>LEBENSMITTEL</translation>
    </message>
    <message>
        <source>SERVINGS</source>
        <translation>PORTIONEN</translation>
    </message>
    <message>
        <source>With --today or --add: print the figures as &quot;text&quot; (one line) or &quot;json&quot;.</source>
        <translation>Mit --today oder --add: die Zahlen als „text“ (eine Zeile) oder „json“ ausgeben.</translation>
    </message>
    <message>
        <source>FORMAT</source>
        <translation>FORMAT</translation>
    </message>
    <message>
        <source>With --add: when the food was eaten, as &quot;2027-01-02 19:30&quot;, instead of now.</source>
        <translation>Mit --add: wann das Lebensmittel gegessen wurde, etwa „2027-01-02 19:30“, statt jetzt.</translation>
    </message>
    <message>
        <source>WHEN</source>
        <translation>ZEITPUNKT</translation>
    </message>
    <message>
        <source>--format takes &quot;text&quot; or &quot;json&quot;, not &quot;%1&quot;.</source>
        <translation>--format nimmt „text“ oder „json“, nicht „%1“.</translation>
    </message>
    <message>
        <source>--format goes only with --today or --add.</source>
        <translation>--format geht nur mit --today oder --add.</translation>
    </message>
    <message>
        <source>--at goes only with --add.</source>
        <translation>--at geht nur mit --add.</translation>
    </message>
    <message>
        <source>Write the entries of FILE and of its history to OUT (&quot;-&quot;: standard output) as CSV, oldest first, and exit.</source>
        <translation>Die Einträge von DATEI und ihrem Verlauf als CSV nach AUSGABE schreiben (&quot;-&quot;: Standardausgabe), die ältesten zuerst, und beenden.</translation>
    </message>
    <message>
        <source>The figures cannot be written to standard output: %1.</source>
        <translation>Die Zahlen können nicht auf die Standardausgabe geschrieben werden: %1.</translation>
    </message>
    <message>
        <source>The amount must be a number of servings above 0 and at most 9999, such as 1.5, or grams eaten, such as 150g, not &quot;%1&quot;.</source>
        <translation>Die Menge muss eine Zahl von Portionen über 0 und höchstens 9999 sein, etwa 1.5, oder gegessene Gramm, etwa 150g, nicht „%1“.</translation>
    </message>
    <message>
        <source>The food table gives no weight of a serving of %1; give servings instead.</source>
        <translation>Die Lebensmitteltabelle nennt kein Gewicht einer Portion von %1; geben Sie stattdessen Portionen an.</translation>
    </message>
    <message>
        <source>%1 g of %2 are %3 servings; the servings must be above 0 and at most 9999.</source>
        <translation>%1 g von %2 sind %3 Portionen; die Portionen müssen über 0 und höchstens 9999 sein.</translation>
    </message>
    <message>
        <source>Add SERVINGS (or grams, as 150g) of the food that the words FOOD find to FILE, eaten now, save it with its history, print the new figures and exit.</source>
        <translation>PORTIONEN (oder Gramm, etwa 150g) des Lebensmittels, das die Wörter LEBENSMITTEL finden, jetzt gegessen, zu DATEI hinzufügen, sie mit ihrem Verlauf speichern, die neuen Zahlen ausgeben und beenden.</translation>
    </message>
</context>
<context>
    <name>ProgressStrip</name>
    <message>
        <source>Today&apos;s protein</source>
        <translation>Heutiges Protein</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>✓ </source>
        <translation>✓ </translation>
    </message>
    <message>
        <source>▲ </source>
        <translation>▲ </translation>
    </message>
    <message>
        <source>%1 left</source>
        <translation>%1 übrig</translation>
    </message>
    <message>
        <source>budget reached</source>
        <translation>Budget erreicht</translation>
    </message>
    <message>
        <source>%1 over</source>
        <translation>%1 darüber</translation>
    </message>
    <message>
        <source>%1 of %2 g today · %3 · %4 a day this week</source>
        <translation>heute %1 von %2 g · %3 · %4 am Tag in dieser Woche</translation>
    </message>
</context>
<context>
    <name>RecoveryFile</name>
    <message>
        <source>the folder &quot;%1&quot; cannot be made</source>
        <translation>der Ordner „%1“ kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>the file could not be written</source>
        <translation>die Datei konnte nicht geschrieben werden</translation>
    </message>
</context>
<context>
    <name>RegisterShellFileTypes</name>
    <message>
        <source>the %1 file type was not registered: %2</source>
        <translation>der Dateityp %1 wurde nicht registriert: %2</translation>
    </message>
</context>
<context>
    <name>StartupLog</name>
    <message>
        <source>The log saved last, &quot;%1&quot;, cannot be opened.</source>
        <translation>Das zuletzt gespeicherte Protokoll „%1“ kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>%1

Voskel has started with a new log instead.</source>
        <translation>%1

Voskel wurde stattdessen mit einem neuen Protokoll gestartet.</translation>
    </message>
    <message>
        <source>Voskel closed without saving a new log.</source>
        <translation>Voskel wurde beendet, ohne ein neues Protokoll zu speichern.</translation>
    </message>
    <message>
        <source>Voskel closed without saving %1.</source>
        <translation>Voskel wurde beendet, ohne %1 zu speichern.</translation>
    </message>
    <message>
        <source>Restore the entry made in it?</source>
        <translation>Den darin gemachten Eintrag wiederherstellen?</translation>
    </message>
    <message>
        <source>Restore the entry made since it was saved?</source>
        <translation>Den seit dem Speichern gemachten Eintrag wiederherstellen?</translation>
    </message>
    <message>
        <source>Restore the %1 entries made in it?</source>
        <translation>Die %1 darin gemachten Einträge wiederherstellen?</translation>
    </message>
    <message>
        <source>Restore the %1 entries made since it was saved?</source>
        <translation>Die %1 seit dem Speichern gemachten Einträge wiederherstellen?</translation>
    </message>
    <message>
        <source>Restore the entry and the new budget made in it?</source>
        <translation>Den darin gemachten Eintrag und das neue Budget wiederherstellen?</translation>
    </message>
    <message>
        <source>Restore the entry and the new budget made since it was saved?</source>
        <translation>Den seit dem Speichern gemachten Eintrag und das neue Budget wiederherstellen?</translation>
    </message>
    <message>
        <source>Restore the %1 entries and the new budget made in it?</source>
        <translation>Die %1 darin gemachten Einträge und das neue Budget wiederherstellen?</translation>
    </message>
    <message>
        <source>Restore the %1 entries and the new budget made since it was saved?</source>
        <translation>Die %1 seit dem Speichern gemachten Einträge und das neue Budget wiederherstellen?</translation>
    </message>
    <message>
        <source>Restore its new budget?</source>
        <translation>Sein neues Budget wiederherstellen?</translation>
    </message>
    <message>
        <source>Restore the new budget set since it was saved?</source>
        <translation>Das seit dem Speichern gesetzte neue Budget wiederherstellen?</translation>
    </message>
    <message>
        <source>Restore it?</source>
        <translation>Es wiederherstellen?</translation>
    </message>
    <message>
        <source>Restore the changes made since it was saved?</source>
        <translation>Die seit dem Speichern gemachten Änderungen wiederherstellen?</translation>
    </message>
    <message>
        <source>Restore opens the log as it was, with the changes not yet saved. Discard deletes them. Not Now keeps them for the next start.</source>
        <translation>„Wiederherstellen“ öffnet das Protokoll, wie es war, mit den noch nicht gespeicherten Änderungen. „Verwerfen“ löscht sie. „Später“ hebt sie für den nächsten Start auf.</translation>
    </message>
    <message>
        <source>Voskel found unsaved changes it cannot read in &quot;%1&quot; and leaves the file as it is.</source>
        <translation>Voskel hat in „%1“ ungespeicherte Änderungen gefunden, die es nicht lesen kann, und lässt die Datei, wie sie ist.</translation>
    </message>
    <message>
        <source>The unsaved changes in &quot;%1&quot; cannot be read; the file is left as it is.</source>
        <translation>Die ungespeicherten Änderungen in „%1“ können nicht gelesen werden; die Datei bleibt, wie sie ist.</translation>
    </message>
</context>
<context>
    <name>StringTable</name>
    <message>
        <source>Add a food to the current day&apos;s total
Food Eaten</source>
        <translation>Ein Lebensmittel zur Summe des heutigen Tages hinzufügen
Gegessenes Lebensmittel</translation>
    </message>
    <message>
        <source>Enter a new daily budget
Change Budget</source>
        <translation>Ein neues Tagesbudget eingeben
Budget ändern</translation>
    </message>
    <message>
        <source>For Help, press F1</source>
        <translation>Drücken Sie F1, um Hilfe zu erhalten</translation>
    </message>
    <message>
        <source>Select an object on which to get Help</source>
        <translation>Wählen Sie ein Objekt, zu dem Sie Hilfe erhalten möchten</translation>
    </message>
    <message>
        <source>Create a new datafile
New Datafile</source>
        <translation>Ein neues Protokoll anlegen
Neues Protokoll</translation>
    </message>
    <message>
        <source>Open an existing datafile
Open Datafile</source>
        <translation>Ein vorhandenes Protokoll öffnen
Protokoll öffnen</translation>
    </message>
    <message>
        <source>Close the active document
Close</source>
        <translation>Das aktive Protokoll schließen
Schließen</translation>
    </message>
    <message>
        <source>Save the active datafile
Save Datafile</source>
        <translation>Das aktive Protokoll speichern
Protokoll speichern</translation>
    </message>
    <message>
        <source>Save the active document with a new name
Save As</source>
        <translation>Das aktive Protokoll unter einem neuen Namen speichern
Speichern unter</translation>
    </message>
    <message>
        <source>Change the page layout of the printout
Page Setup</source>
        <translation>Das Seitenlayout des Ausdrucks ändern
Seite einrichten</translation>
    </message>
    <message>
        <source>Change the printer and printing options
Print Setup</source>
        <translation>Den Drucker und die Druckoptionen ändern
Druckereinrichtung</translation>
    </message>
    <message>
        <source>Print the active document
Print</source>
        <translation>Das aktive Protokoll drucken
Drucken</translation>
    </message>
    <message>
        <source>Display full pages
Print Preview</source>
        <translation>Ganze Seiten anzeigen
Druckvorschau</translation>
    </message>
    <message>
        <source>Erase the selected items
Erase</source>
        <translation>Die ausgewählten Elemente löschen
Löschen</translation>
    </message>
    <message>
        <source>Erase all items
Erase All</source>
        <translation>Alle Elemente löschen
Alles löschen</translation>
    </message>
    <message>
        <source>Copy the selected items to the clipboard
Copy</source>
        <translation>Die ausgewählten Elemente in die Zwischenablage kopieren
Kopieren</translation>
    </message>
    <message>
        <source>Move the selected items to the clipboard
Cut</source>
        <translation>Die ausgewählten Elemente in die Zwischenablage verschieben
Ausschneiden</translation>
    </message>
    <message>
        <source>Search for a text
Find</source>
        <translation>Nach einem Text suchen
Suchen</translation>
    </message>
    <message>
        <source>Insert what the clipboard holds
Paste</source>
        <translation>Den Inhalt der Zwischenablage einfügen
Einfügen</translation>
    </message>
    <message>
        <source>Do the last action again
Repeat</source>
        <translation>Die letzte Aktion wiederholen
Wiederholen</translation>
    </message>
    <message>
        <source>Replace a text with another
Replace</source>
        <translation>Einen Text durch einen anderen ersetzen
Ersetzen</translation>
    </message>
    <message>
        <source>Select the whole document
Select All</source>
        <translation>Das ganze Dokument auswählen
Alles auswählen</translation>
    </message>
    <message>
        <source>Take back the last action
Undo</source>
        <translation>Die letzte Aktion rückgängig machen
Rückgängig</translation>
    </message>
    <message>
        <source>Do again the action last taken back
Redo</source>
        <translation>Die zuletzt rückgängig gemachte Aktion wiederherstellen
Wiederherstellen</translation>
    </message>
    <message>
        <source>Divide the active window into panes
Split</source>
        <translation>Das aktive Fenster in Bereiche teilen
Teilen</translation>
    </message>
    <message>
        <source>Display program information, version number and copyright
About</source>
        <translation>Programminformationen, Versionsnummer und Copyright anzeigen
Info</translation>
    </message>
    <message>
        <source>Quit the application; prompts to save documents
Exit</source>
        <translation>Das Programm beenden; fragt, ob Änderungen gespeichert werden sollen
Beenden</translation>
    </message>
    <message>
        <source>List the Help index
Help Index</source>
        <translation>Den Hilfeindex anzeigen
Hilfeindex</translation>
    </message>
    <message>
        <source>List Help topics
Help Topics</source>
        <translation>Die Hilfethemen anzeigen
Hilfethemen</translation>
    </message>
    <message>
        <source>Show how to use Help
Help</source>
        <translation>Zeigen, wie die Hilfe verwendet wird
Hilfe</translation>
    </message>
    <message>
        <source>Display help for clicked on buttons, menus and windows
Help</source>
        <translation>Hilfe zu angeklickten Schaltflächen, Menüs und Fenstern anzeigen
Hilfe</translation>
    </message>
    <message>
        <source>Display help for current task or command
Help</source>
        <translation>Hilfe zur aktuellen Aufgabe oder zum aktuellen Befehl anzeigen
Hilfe</translation>
    </message>
    <message>
        <source>Move to the next window pane
Next Pane</source>
        <translation>Zum nächsten Fensterbereich wechseln
Nächster Bereich</translation>
    </message>
    <message>
        <source>Move back to the previous window pane
Previous Pane</source>
        <translation>Zum vorherigen Fensterbereich zurückwechseln
Vorheriger Bereich</translation>
    </message>
    <message>
        <source>EXT</source>
        <translation>ERW</translation>
    </message>
    <message>
        <source>CAP</source>
        <translation>UF</translation>
    </message>
    <message>
        <source>NUM</source>
        <translation>NUM</translation>
    </message>
    <message>
        <source>SCRL</source>
        <translation>RF</translation>
    </message>
    <message>
        <source>OVR</source>
        <translation>ÜB</translation>
    </message>
    <message>
        <source>REC</source>
        <translation>MA</translation>
    </message>
    <message>
        <source>Change the window size</source>
        <translation>Die Fenstergröße ändern</translation>
    </message>
    <message>
        <source>Change the window position</source>
        <translation>Die Fensterposition ändern</translation>
    </message>
    <message>
        <source>Reduce the window to an icon</source>
        <translation>Das Fenster zu einem Symbol verkleinern</translation>
    </message>
    <message>
        <source>Enlarge the window to full size</source>
        <translation>Das Fenster auf volle Größe vergrößern</translation>
    </message>
    <message>
        <source>Switch to the next document window</source>
        <translation>Zum nächsten Dokumentfenster wechseln</translation>
    </message>
    <message>
        <source>Switch to the previous document window</source>
        <translation>Zum vorherigen Dokumentfenster wechseln</translation>
    </message>
    <message>
        <source>Close the active window and prompts to save the documents</source>
        <translation>Das aktive Fenster schließen; fragt, ob Änderungen gespeichert werden sollen</translation>
    </message>
    <message>
        <source>Restore the window to normal size</source>
        <translation>Das Fenster auf normale Größe wiederherstellen</translation>
    </message>
    <message>
        <source>Activate Task List</source>
        <translation>Taskliste aktivieren</translation>
    </message>
    <message>
        <source>Close print preview mode
Cancel Preview</source>
        <translation>Die Druckvorschau schließen
Vorschau abbrechen</translation>
    </message>
    <message>
        <source>Voskel Files (*.upf)</source>
        <translation>Voskel-Dateien (*.upf)</translation>
    </message>
    <message>
        <source>Open this document</source>
        <translation>Dieses Protokoll öffnen</translation>
    </message>
    <message>
        <source>Add a food of your own to the food table
New Food</source>
        <translation>Ein eigenes Lebensmittel zur Lebensmitteltabelle hinzufügen
Neues Lebensmittel</translation>
    </message>
    <message>
        <source>List or remove the foods of your own
My Foods</source>
        <translation>Die eigenen Lebensmittel auflisten oder entfernen
Eigene Lebensmittel</translation>
    </message>
    <message>
        <source>Write the log and its history to a CSV file
Export CSV</source>
        <translation>Das Protokoll und seinen Verlauf in eine CSV-Datei schreiben
CSV exportieren</translation>
    </message>
    <message>
        <source>Show the protein of every day, with a chart
Daily Totals</source>
        <translation>Das Protein jedes Tages anzeigen, mit einem Diagramm
Tagessummen</translation>
    </message>
    <message>
        <source>Show or hide today&apos;s protein against the budget above the list
Progress</source>
        <translation>Das heutige Protein gegenüber dem Budget über der Liste zeigen oder ausblenden
Fortschritt</translation>
    </message>
    <message>
        <source>Start with the log saved last instead of a new one
Open Last Log at Start-up</source>
        <translation>Mit dem zuletzt gespeicherten Protokoll statt einem neuen starten
Letztes Protokoll beim Start öffnen</translation>
    </message>
    <message>
        <source>Set the daily budget from your body weight and a goal
Budget from Body Weight</source>
        <translation>Das Tagesbudget aus Ihrem Körpergewicht und einem Ziel festlegen
Budget aus Körpergewicht</translation>
    </message>
</context>
<context>
    <name>TrendChart</name>
    <message>
        <source>Protein eaten</source>
        <translation>Protein gegessen</translation>
    </message>
    <message>
        <source>Budget</source>
        <translation>Budget</translation>
    </message>
    <message>
        <source>Weekly average</source>
        <translation>Wochenmittel</translation>
    </message>
    <message>
        <source>Protein (g)</source>
        <translation>Protein (g)</translation>
    </message>
    <message>
        <source>Trend chart</source>
        <translation>Trenddiagramm</translation>
    </message>
</context>
<context>
    <name>UserFoodTable</name>
    <message>
        <source>it is a folder, not a food table</source>
        <translation>Es ist ein Ordner, keine Lebensmitteltabelle</translation>
    </message>
    <message>
        <source>it is a device, not a food table</source>
        <translation>Es ist ein Gerät, keine Lebensmitteltabelle</translation>
    </message>
    <message>
        <source>it is a pipe, not a food table</source>
        <translation>Es ist eine Pipe, keine Lebensmitteltabelle</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>Es ist keine reguläre Datei</translation>
    </message>
    <message>
        <source>it cannot be opened</source>
        <translation>Die Datei kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>your own foods in &quot;%1&quot; were not read: %2</source>
        <translation>Ihre eigenen Lebensmittel in „%1“ wurden nicht gelesen: %2</translation>
    </message>
    <message>
        <source>the lines that could not be read at start-up cannot be kept aside as &quot;%1&quot; (%2)</source>
        <translation>Die Zeilen, die beim Start nicht gelesen werden konnten, können nicht als „%1“ beiseitegelegt werden (%2)</translation>
    </message>
    <message>
        <source>there is no free name to keep the table read in part aside</source>
        <translation>Es gibt keinen freien Namen, um die teilweise gelesene Tabelle beiseitezulegen</translation>
    </message>
    <message>
        <source>there is no folder for it (neither XDG_DATA_HOME nor HOME is set)</source>
        <translation>Es gibt keinen Ordner dafür (weder XDG_DATA_HOME noch HOME ist gesetzt)</translation>
    </message>
    <message>
        <source>its folder cannot be made (%1)</source>
        <translation>Der Ordner der Datei kann nicht angelegt werden (%1)</translation>
    </message>
    <message>
        <source>it has been changed since Voskel read it; start Voskel again to see the foods it now holds</source>
        <translation>Die Datei wurde geändert, seit Voskel sie gelesen hat; starten Sie Voskel neu, um die Lebensmittel zu sehen, die sie jetzt enthält</translation>
    </message>
    <message>
        <source>Some lines of your food table &quot;%1&quot; could not be read when Voskel started. The file as it was is kept as &quot;%2&quot;.</source>
        <translation>Einige Zeilen Ihrer Lebensmitteltabelle „%1“ konnten beim Start von Voskel nicht gelesen werden. Die Datei, wie sie war, ist als „%2“ aufbewahrt.</translation>
    </message>
    <message>
        <source>This food cannot be added: it is already in the food table, a table file cannot hold it, or there is not enough memory.</source>
        <translation>Dieses Lebensmittel kann nicht hinzugefügt werden: Es steht bereits in der Lebensmitteltabelle, eine Tabellendatei kann es nicht aufnehmen, oder es ist nicht genug Speicher frei.</translation>
    </message>
    <message>
        <source>Cannot save your foods in &quot;%1&quot;: %2. The food has not been added.</source>
        <translation>Ihre Lebensmittel können nicht in „%1“ gespeichert werden: %2. Das Lebensmittel wurde nicht hinzugefügt.</translation>
    </message>
    <message>
        <source>Cannot save your foods in &quot;%1&quot;: %2. The food has not been removed.</source>
        <translation>Ihre Lebensmittel können nicht in „%1“ gespeichert werden: %2. Das Lebensmittel wurde nicht entfernt.</translation>
    </message>
    <message>
        <source>Cannot save your foods&apos; serving weights in &quot;%1&quot;: %2. The food has not been added.</source>
        <translation>Die Portionsgewichte Ihrer Lebensmittel können nicht in „%1“ gespeichert werden: %2. Das Lebensmittel wurde nicht hinzugefügt.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)</source>
        <translation>keine Anzeige, auf der das Fenster erscheinen könnte (weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt)</translation>
    </message>
    <message>
        <source>the display cannot be opened (DISPLAY=%1, WAYLAND_DISPLAY=%2, QT_QPA_PLATFORM=%3)</source>
        <translation>die Anzeige kann nicht geöffnet werden (DISPLAY=%1, WAYLAND_DISPLAY=%2, QT_QPA_PLATFORM=%3)</translation>
    </message>
    <message>
        <source>(not set)</source>
        <translation>(nicht gesetzt)</translation>
    </message>
</context>
</TS>
