<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" sourcelanguage="en">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About Voskel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voskel Version 1.0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System Design:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GUI Design and Code:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Supplemental Code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Main Tesing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Supplemental Testing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Icons</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voskel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AfxMessageBox</name>
    <message>
        <source>Do&amp;n&apos;t Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Restore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Discard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not &amp;Now</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AfxPromptFileName</name>
    <message>
        <source>All Files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AppIdentity</name>
    <message>
        <source>Keeps a log of the protein you eat against a daily budget.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The log (.upf) to open.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open FILE in the Voskel window already running, if there is one (the desktop&apos;s menu entry and file manager use this).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voskel Help</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BodyWeightDialog</name>
    <message>
        <source>Budget from Body Weight</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Body &amp;weight</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unit of the body weight</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>kg</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>lb</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Goal: protein grams a day for each kilogram of body weight</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BudgetCommand</name>
    <message>
        <source>Change Budget</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BudgetDialog</name>
    <message>
        <source>Change Budget</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Budget</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current Budget</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Protein grams a day</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CArchive</name>
    <message>
        <source>unexpected end of file at byte %1: %2 bytes needed, %3 left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unexpected end of file at byte %1: the file is shorter than its %2 bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>wide-character text at byte %1 is not supported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>64-bit text length at byte %1 is not supported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>text length %1 at byte %2 is more than the %3 bytes left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>count %1 at byte %2 is more than the %3 bytes left can hold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>class %1 at byte %2 cannot be created</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>class name length %1 at byte %2 is more than the %3 bytes left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown class name %1 at byte %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>class %1 at byte %2 where %3 was expected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>schema %1 of class %2 at byte %3, expected %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>class index %1 at byte %2 names no class read before</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>null object at byte %1 is not supported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>long object tag at byte %1 is not supported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>reference to object %1 at byte %2 is not supported</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CBodyWeightBudgetDlg</name>
    <message>
        <source>0.8 g/kg: healthy adults who do not train (the US Recommended Dietary Allowance)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1.2 g/kg: adults over 65 (PROT-AGE Study Group, 2013: 1.0 to 1.2 g/kg)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1.6 g/kg: strength training (Morton et al., 2018: no more muscle gained above it)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2.2 g/kg: strength training, to be sure (the top of the range in Morton et al., 2018)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter your body weight to see the budget it gives.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Daily budget: %1 g protein</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CCommandLineInfo</name>
    <message>
        <source>Try &apos;%1 --help&apos; for more information.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print FILE on the default printer and exit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print FILE on PRINTER (a name ending in .pdf writes a PDF file) and exit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PRINTER</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FILE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[FILE]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only one file can be opened at a time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--print and --print-to cannot be used together.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--shell-open cannot be used with printing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Printing needs the name of a log file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--%1 and --%2 cannot be used together.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--%1 needs the name of a log file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--%1 needs %2 and the name of a log file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--%1 cannot be used on its own.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDataExchange</name>
    <message>
        <source>Please enter a number.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a number between %1 and %2.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDocument</name>
    <message>
        <source>Untitled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is a folder, not a log file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is a device, not a log file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is a pipe, not a log file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is a socket, not a log file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot open &quot;%1&quot;: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read &quot;%1&quot;: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is not a readable log (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot save &quot;%1&quot;: %2. The log is still open and has not been saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save As</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save changes to %1?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CFoodEatenDlg</name>
    <message>
        <source>%1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No food has all of these words.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Found %1 more: type another word to narrow the list.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 serving = %1 g</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CMainFrame</name>
    <message>
        <source>Cannot open Daily Totals: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Progress</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CMyFoodsDlg</name>
    <message>
        <source>%1: %2, %3 g per serving</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have no foods of your own yet. Intake &gt; New Food adds one; your foods are kept in %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your own foods, kept in %1. Entries already logged keep their protein grams when a food is removed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove &quot;%1&quot; (%2) from your foods?

Entries already logged keep their protein grams.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CNewFoodDlg</name>
    <message>
        <source>Please enter a food type.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a food name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a food type of no more than %1 characters.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a food name of no more than %1 characters.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Letters beyond plain ASCII, such as é, count as two or more.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter the food type as one word, without spaces, TABs or line breaks.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please leave TABs, line breaks and other control characters out of the food type.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please leave TABs, line breaks and other control characters out of the food name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The food table already holds %1 under the type %2. Please enter another name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter the protein grams of a serving as a number, such as 12.5.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter what a serving weighs in grams, more than 0 and at most %1, or leave it empty.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CStatusBar</name>
    <message>
        <source>Caps Lock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Num Lock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scroll Lock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Caps Lock on</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Caps Lock off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Num Lock on</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Num Lock off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scroll Lock on</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scroll Lock off</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CView</name>
    <message>
        <source>Cannot print to &quot;%1&quot;: it is the log &quot;%2&quot; itself, which printing would overwrite.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot print: there is no printer named &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot print: there is no default printer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot print: there is no printer to print on.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot print to &quot;%1&quot;: the file cannot be written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot print on &quot;%1&quot;: the printer cannot be used.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot print to &quot;%1&quot;: the file cannot be written (%2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot print: the print system does not answer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot print: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CVoskelDoc</name>
    <message>
        <source>Parse failed. Please check datafile or reinstall Voskel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voskel cannot keep a copy of the unsaved changes in &quot;%1&quot;: %2. Save the log so that nothing is lost if Voskel closes unexpectedly.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CVoskelView</name>
    <message>
        <source>Weekly avg = %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Protein left in budget for %1 as of %2 = %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Todays (%1) total protein intake = %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Intake log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One row per food eaten, then today&apos;s total, the protein left and the weekly average. Enter or a double-click on a food&apos;s row changes or deletes it; Delete deletes it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete this entry?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CWinApp</name>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print Setup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CheckedSaveFile</name>
    <message>
        <source>it is a folder, not a file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is a device, not a file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is a pipe, not a file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is a socket, not a file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it cannot be opened that way</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it has no name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is &quot;%1&quot;, which this save must not replace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>there is no free name for the file beside it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the disk may be full: only part of the file could be written</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it was never opened</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it could not be put on the disk (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it could not be closed (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it could not take the place of the old file (%1)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DailyTotalsMaker</name>
    <message>
        <source>%1 is not installed beside the program</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DailyTotalsModel</name>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Protein Eaten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Budget</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Entries</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Weekly Avg.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DailyTotalsWnd</name>
    <message>
        <source>&amp;7 days</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3&amp;0 days</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;90 days</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;365 days</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Daily Totals</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Protein of every day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save Chart...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Print Chart...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the history &quot;%1&quot; cannot be read (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Daily Totals - %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only the log&apos;s own entries are counted here: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Entries dated after now, not counted: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Entries without a valid date, not counted: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The chart shows the last %1 days; the table lists every day.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: eaten %2 g, budget %3 g, left %4 g, entries %5, weekly average %6 g</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Daily totals of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Daily totals of %1, %2 to %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1-daily-totals.png</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>protein</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Chart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PNG Image (*.png);;PDF Document (*.pdf)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot save the chart to &quot;%1&quot;: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the name must end in .png (an image) or .pdf (a page)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is the log itself, which saving would overwrite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is the history of the log, which saving would overwrite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the page could not be made</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chart range</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EntryCommand</name>
    <message>
        <source>Add %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ErrorDialog</name>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error message</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FoodEatenDialog</name>
    <message>
        <source>Food Eaten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Food Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Servings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Protein grams per servings </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total protein grams</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Foods</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Food types, each with its foods; choose the food that was eaten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From 0 to 9999</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Servings times protein grams per serving</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The day the food was eaten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The time of day the food was eaten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Find:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find a food</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Words of the food&apos;s name or type, in any order; Up and Down choose, Enter takes it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type words of a food</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Foods found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>or &amp;weight in grams</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The amount eaten in grams; the servings follow from the weight of one serving</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alt+D date, Alt+T time, Alt+Left and Alt+Right a day back and forward</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HelpViewer</name>
    <message>
        <source>Help page</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HistoryFile</name>
    <message>
        <source>field %1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is not the heading of a history file (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it has more fields than the %1 of a history line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it has 1 field where a history line has %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it has %1 fields where a history line has %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a quote stands inside %1, which does not begin with one</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a carriage return stands outside quotes in %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the quoted text of %1 never ends</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>text follows the closing quote of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2 is not a number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2 is not a whole number from 0 to 4294967295</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2 should be empty: its day count and status show no date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2 is not the date of its day count, %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is a folder, not a file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is a device, not a file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is a pipe, not a file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is not a plain file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is a link to nothing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is larger than a history can be (1 GiB)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>there is not enough memory to read it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the history &quot;%1&quot; cannot be written (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the history &quot;%1&quot; cannot be read, line %2: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the history &quot;%1&quot; cannot be read (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no free name is left beside it to keep the file as it was</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>IntakeListModel</name>
    <message>
        <source>Food Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Food Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>#Servings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grams of Protein</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Todays Total</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Protein Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Weekly avg.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LogHistoryKeeper</name>
    <message>
        <source>it is the history of the log &quot;%1&quot;, which the save would overwrite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; has changed on disk since this window opened or saved it, perhaps in another copy of Voskel: saving writes this window&apos;s log over it, and what was saved there since would be lost.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Entries saved there that this window does not hold: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The history &quot;%1&quot; has changed on disk since this window read or saved it: archived entries deleted or changed there would come back as this window holds them (%2 of them).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save anyway?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot save &quot;%1&quot;: %2. The log is still open and has not been saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>there is not enough memory to merge its history</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The history &quot;%1&quot; could not be put back as it was (%2): it is kept as &quot;%3&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The history &quot;%1&quot; was damaged (%2). Every line of it that could be read is in the new history &quot;%3&quot;; the damaged file is kept as &quot;%4&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The history that stood beside &quot;%1&quot; belongs to another log: it was not merged into this log&apos;s and is kept as &quot;%2&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot export to &quot;%1&quot;: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is the log &quot;%1&quot; itself, which the export would overwrite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is the history of the log &quot;%1&quot;, which the export would overwrite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>there is not enough memory to gather the log and its history</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file cannot be written (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV Files (*.csv)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LogMenuItems</name>
    <message>
        <source>&amp;Undo %1	Ctrl+Z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Undo	Ctrl+Z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Redo %1	Ctrl+Shift+Z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Redo	Ctrl+Shift+Z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add a food you logged lately again, eaten now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add a food you logged lately again, eaten at a day and time you choose</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;%1 %2 × %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add %1 (%2) × %3 again, at a day and time you choose</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add %1 (%2) × %3 again, eaten now</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainMenu</name>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;New Datafile	Ctrl+N</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Open Datafile	Ctrl+O</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save Datafile	Ctrl+S</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Print...	Ctrl+P</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print Pre&amp;view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>P&amp;rint Setup...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recent File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Intake</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Food Eaten	Ctrl+F</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change &amp;Budget	Ctrl+B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;New Food...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;My Foods...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help Topics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;About Voskel...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Export CSV...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Daily Totals</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Undo	Ctrl+Z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Redo	Ctrl+Shift+Z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log &amp;Again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open &amp;Last Log at Start-up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log Again at &amp;Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Budget from Body &amp;Weight...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MyFoodsDialog</name>
    <message>
        <source>My Foods</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Remove...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NewFoodDialog</name>
    <message>
        <source>New Food</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Food &amp;type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Food &amp;name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Protein grams per serving</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serving &amp;weight in grams, if known</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What one serving weighs, so that Food Eaten takes an amount in grams; may stay empty</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProgramJobs</name>
    <message>
        <source>OUT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Todays Total: %1, Protein Left: %2, Weekly avg.: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is open with unsaved changes in a Voskel window; save or close it there first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--at needs a date and time such as &quot;2027-01-02 19:30&quot;, not &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No food in the food table matches &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>... and %1 more</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; matches more than one food; give more of its words:%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has no protein in the food table; nothing was added.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print today&apos;s total, the protein left and the weekly average of FILE, worked out now, and exit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FOOD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SERVINGS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>With --today or --add: print the figures as &quot;text&quot; (one line) or &quot;json&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FORMAT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>With --add: when the food was eaten, as &quot;2027-01-02 19:30&quot;, instead of now.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WHEN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--format takes &quot;text&quot; or &quot;json&quot;, not &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--format goes only with --today or --add.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--at goes only with --add.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write the entries of FILE and of its history to OUT (&quot;-&quot;: standard output) as CSV, oldest first, and exit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The figures cannot be written to standard output: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The amount must be a number of servings above 0 and at most 9999, such as 1.5, or grams eaten, such as 150g, not &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The food table gives no weight of a serving of %1; give servings instead.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 g of %2 are %3 servings; the servings must be above 0 and at most 9999.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add SERVINGS (or grams, as 150g) of the food that the words FOOD find to FILE, eaten now, save it with its history, print the new figures and exit.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProgressStrip</name>
    <message>
        <source>Today&apos;s protein</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>✓ </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>▲ </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>budget reached</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 over</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of %2 g today · %3 · %4 a day this week</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecoveryFile</name>
    <message>
        <source>the folder &quot;%1&quot; cannot be made</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file could not be written</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RegisterShellFileTypes</name>
    <message>
        <source>the %1 file type was not registered: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StartupLog</name>
    <message>
        <source>The log saved last, &quot;%1&quot;, cannot be opened.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1

Voskel has started with a new log instead.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voskel closed without saving a new log.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voskel closed without saving %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore the entry made in it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore the entry made since it was saved?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore the %1 entries made in it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore the %1 entries made since it was saved?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore the entry and the new budget made in it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore the entry and the new budget made since it was saved?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore the %1 entries and the new budget made in it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore the %1 entries and the new budget made since it was saved?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore its new budget?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore the new budget set since it was saved?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore the changes made since it was saved?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore opens the log as it was, with the changes not yet saved. Discard deletes them. Not Now keeps them for the next start.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voskel found unsaved changes it cannot read in &quot;%1&quot; and leaves the file as it is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The unsaved changes in &quot;%1&quot; cannot be read; the file is left as it is.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StringTable</name>
    <message>
        <source>Add a food to the current day&apos;s total
Food Eaten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter a new daily budget
Change Budget</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For Help, press F1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select an object on which to get Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create a new datafile
New Datafile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open an existing datafile
Open Datafile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close the active document
Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save the active datafile
Save Datafile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save the active document with a new name
Save As</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change the page layout of the printout
Page Setup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change the printer and printing options
Print Setup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print the active document
Print</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display full pages
Print Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erase the selected items
Erase</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erase all items
Erase All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy the selected items to the clipboard
Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move the selected items to the clipboard
Cut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search for a text
Find</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert what the clipboard holds
Paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do the last action again
Repeat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace a text with another
Replace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the whole document
Select All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Take back the last action
Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do again the action last taken back
Redo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Divide the active window into panes
Split</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display program information, version number and copyright
About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit the application; prompts to save documents
Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List the Help index
Help Index</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List Help topics
Help Topics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show how to use Help
Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display help for clicked on buttons, menus and windows
Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display help for current task or command
Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move to the next window pane
Next Pane</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move back to the previous window pane
Previous Pane</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EXT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CAP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NUM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SCRL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OVR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>REC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change the window size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change the window position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reduce the window to an icon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enlarge the window to full size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switch to the next document window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switch to the previous document window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close the active window and prompts to save the documents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore the window to normal size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Activate Task List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close print preview mode
Cancel Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voskel Files (*.upf)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open this document</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add a food of your own to the food table
New Food</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List or remove the foods of your own
My Foods</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write the log and its history to a CSV file
Export CSV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the protein of every day, with a chart
Daily Totals</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show or hide today&apos;s protein against the budget above the list
Progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start with the log saved last instead of a new one
Open Last Log at Start-up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set the daily budget from your body weight and a goal
Budget from Body Weight</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TrendChart</name>
    <message>
        <source>Protein eaten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Budget</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Weekly average</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Protein (g)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trend chart</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UserFoodTable</name>
    <message>
        <source>it is a folder, not a food table</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is a device, not a food table</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is a pipe, not a food table</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it cannot be opened</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>your own foods in &quot;%1&quot; were not read: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the lines that could not be read at start-up cannot be kept aside as &quot;%1&quot; (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>there is no free name to keep the table read in part aside</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>there is no folder for it (neither XDG_DATA_HOME nor HOME is set)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its folder cannot be made (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it has been changed since Voskel read it; start Voskel again to see the foods it now holds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Some lines of your food table &quot;%1&quot; could not be read when Voskel started. The file as it was is kept as &quot;%2&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This food cannot be added: it is already in the food table, a table file cannot hold it, or there is not enough memory.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot save your foods in &quot;%1&quot;: %2. The food has not been added.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot save your foods in &quot;%1&quot;: %2. The food has not been removed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot save your foods&apos; serving weights in &quot;%1&quot;: %2. The food has not been added.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the display cannot be opened (DISPLAY=%1, WAYLAND_DISPLAY=%2, QT_QPA_PLATFORM=%3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(not set)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
