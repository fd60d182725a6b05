<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>AnswersPage</name>
    <message>
        <source>A test accepts the headword itself, and besides it:</source>
        <translation>Ein Test nimmt das Stichwort selbst an und außerdem:</translation>
    </message>
</context>
<context>
    <name>EntryRules</name>
    <message>
        <source>Truncate the definition to &quot;%1&quot; ?</source>
        <translation>Die Definition auf „%1“ kürzen?</translation>
    </message>
    <message>
        <source>Headword &quot;%1&quot; already in the vocabulary</source>
        <translation>Stichwort „%1“ schon im Vokabular</translation>
    </message>
    <message>
        <source>%1 - Edit Entry</source>
        <translation>%1 – Eintrag bearbeiten</translation>
    </message>
</context>
<context>
    <name>ErrorBox</name>
    <message>
        <source>Error %1: %2</source>
        <translation>Fehler %1: %2</translation>
    </message>
    <message>
        <source>Inconsistency in the Quillon database encountered!<byte value="xd"/>Exit the application and try compacting the database.<byte value="xd"/>If the problem persists, contact Quillon technical support.</source>
        <translation>In der Quillon-Datenbank wurde eine Unstimmigkeit gefunden!<byte value="xd"/>Beenden Sie das Programm und komprimieren Sie die Datenbank.<byte value="xd"/>Bleibt das Problem, wenden Sie sich an den technischen Support von Quillon.</translation>
    </message>
    <message>
        <source>Application Error</source>
        <translation>Anwendungsfehler</translation>
    </message>
</context>
<context>
    <name>QPrintPreviewDialog</name>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
</context>
<context>
    <name>Speech</name>
    <message>
        <source>The vocabulary names no language to speak</source>
        <translation>Das Vokabular nennt keine Sprache zum Sprechen</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a language name</source>
        <translation>„%1“ ist kein Sprachname</translation>
    </message>
    <message>
        <source>No voice for %1 is installed</source>
        <translation>Keine Stimme für %1 installiert</translation>
    </message>
    <message>
        <source>No speech engine is installed</source>
        <translation>Keine Sprachausgabe installiert</translation>
    </message>
    <message>
        <source>The speech engine does not start</source>
        <translation>Die Sprachausgabe startet nicht</translation>
    </message>
</context>
<context>
    <name>SpeechPage</name>
    <message>
        <source>Speak each answered headword in a &amp;test</source>
        <translation>Jedes beantwortete Stichwort im Test s&amp;prechen</translation>
    </message>
    <message>
        <source>Headword &amp;language:</source>
        <translation>&amp;Sprache der Stichwörter:</translation>
    </message>
    <message>
        <source>Headword &amp;voice:</source>
        <translation>S&amp;timme der Stichwörter:</translation>
    </message>
    <message>
        <source>&amp;Definition language:</source>
        <translation>Sprache der &amp;Definitionen:</translation>
    </message>
    <message>
        <source>Definition v&amp;oice:</source>
        <translation>Stimme der D&amp;efinitionen:</translation>
    </message>
    <message>
        <source>A language name such as cs or en-GB. The languages are kept in the vocabulary; the voices are your own choice on this computer.</source>
        <translation>Ein Sprachname wie cs oder en-GB. Die Sprachen stehen im Vokabular; die Stimmen wählen Sie selbst auf diesem Computer.</translation>
    </message>
    <message>
        <source>The language&apos;s first voice</source>
        <translation>Die erste Stimme der Sprache</translation>
    </message>
</context>
<context>
    <name>TestRules</name>
    <message>
        <source>%1 of %2 right, %3 %</source>
        <translation>%1 von %2 richtig, %3 %</translation>
    </message>
    <message>
        <source>Created On</source>
        <translation>Angelegt am</translation>
    </message>
    <message>
        <source>Last Tested On</source>
        <translation>Zuletzt geprüft am</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 von %2</translation>
    </message>
</context>
<context>
    <name>VocabGrid</name>
    <message>
        <source>Data sheet</source>
        <translation>Datenblatt</translation>
    </message>
    <message>
        <source>The data sheet cannot read the vocabulary.</source>
        <translation>Das Datenblatt kann das Vokabular nicht lesen.</translation>
    </message>
</context>
<context>
    <name>VocabStep</name>
    <message>
        <source>Cell Edit</source>
        <translation>Zellenänderung</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
</context>
<context>
    <name>frmAbout</name>
    <message>
        <source>Version %1.%2.%3</source>
        <translation>Version %1.%2.%3</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Make building your vocabulary fun!</source>
        <translation>Damit Vokabellernen Spaß macht!</translation>
    </message>
    <message>
        <source>For the latest information on the product see the product&apos;s web page:</source>
        <translation>Aktuelle Informationen zum Programm finden Sie auf seiner Webseite:</translation>
    </message>
    <message>
        <source>This program is protected by copyright. Copying, selling or distributing it without the permission of its authors is not allowed.</source>
        <translation>Dieses Programm ist urheberrechtlich geschützt. Kopieren, Verkaufen oder Verbreiten ohne Erlaubnis der Autoren ist nicht gestattet.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>Über %1</translation>
    </message>
    <message>
        <source>Cannot launch your default Internet browser. Make sure that you have a browser installed and set up correctly.</source>
        <translation>Der Standardbrowser kann nicht gestartet werden. Prüfen Sie, ob ein Browser installiert und richtig eingerichtet ist.</translation>
    </message>
    <message>
        <source>Cannot Run Program</source>
        <translation>Programm kann nicht gestartet werden</translation>
    </message>
</context>
<context>
    <name>frmAdd</name>
    <message>
        <source>Add New Entry</source>
        <translation>Neuen Eintrag hinzufügen</translation>
    </message>
    <message>
        <source>Headword</source>
        <translation>Stichwort</translation>
    </message>
    <message>
        <source>Definitions</source>
        <translation>Definitionen</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>No vocabulary is open.</source>
        <translation>Es ist kein Vokabular geöffnet.</translation>
    </message>
    <message>
        <source>Cannot load the entry.</source>
        <translation>Der Eintrag kann nicht geladen werden.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Cancel Edit Confirmation</source>
        <translation>Bearbeiten abbrechen</translation>
    </message>
    <message>
        <source>Cancel Add Confirmation</source>
        <translation>Hinzufügen abbrechen</translation>
    </message>
    <message>
        <source>Discard changes?</source>
        <translation>Änderungen verwerfen?</translation>
    </message>
    <message>
        <source>This window belongs to the vocabulary %1, which is no longer open.<byte value="xd"/>Nothing has been stored.</source>
        <translation>Dieses Fenster gehört zum Vokabular %1, das nicht mehr geöffnet ist.<byte value="xd"/>Es wurde nichts gespeichert.</translation>
    </message>
    <message>
        <source>Cannot show the stored entry.</source>
        <translation>Der gespeicherte Eintrag kann nicht angezeigt werden.</translation>
    </message>
    <message>
        <source>Please enter a headword and a definition</source>
        <translation>Bitte geben Sie ein Stichwort und eine Definition ein</translation>
    </message>
    <message>
        <source>Bad Entry</source>
        <translation>Ungültiger Eintrag</translation>
    </message>
    <message>
        <source>Definition Too Long</source>
        <translation>Definition zu lang</translation>
    </message>
    <message>
        <source>Please enter a headword!</source>
        <translation>Bitte geben Sie ein Stichwort ein!</translation>
    </message>
    <message>
        <source>Please enter a definition!</source>
        <translation>Bitte geben Sie eine Definition ein!</translation>
    </message>
    <message>
        <source>Please enter at most %1 definitions!</source>
        <translation>Bitte geben Sie höchstens %1 Definitionen ein!</translation>
    </message>
    <message>
        <source>Cannot store the entry.</source>
        <translation>Der Eintrag kann nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Create new entry?</source>
        <translation>Neuen Eintrag anlegen?</translation>
    </message>
    <message>
        <source>Cannot delete the entry.</source>
        <translation>Der Eintrag kann nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>Cannot show the data sheet after the delete.</source>
        <translation>Die Tabelle kann nach dem Löschen nicht angezeigt werden.</translation>
    </message>
</context>
<context>
    <name>frmMistake</name>
    <message>
        <source>Mistaken Answer</source>
        <translation>Falsche Antwort</translation>
    </message>
    <message>
        <source>The correct answer is:</source>
        <translation>Die richtige Antwort ist:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;Edit...</source>
        <translation>&amp;Bearbeiten...</translation>
    </message>
</context>
<context>
    <name>frmOptions</name>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Startup</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Customize Startup Options</source>
        <translation>Start anpassen</translation>
    </message>
    <message>
        <source>Key Mappings</source>
        <translation>Tastenbelegung</translation>
    </message>
    <message>
        <source>Customize Key Mappings</source>
        <translation>Tastenbelegung anpassen</translation>
    </message>
    <message>
        <source>Entry Form</source>
        <translation>Eingabeformular</translation>
    </message>
    <message>
        <source>Customize Entry Form Behavior</source>
        <translation>Verhalten des Eingabeformulars anpassen</translation>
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
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Select Startup Database</source>
        <translation>Start-Vokabular wählen</translation>
    </message>
    <message>
        <source>Microsoft Access Databases (*.mdb)|*.mdb</source>
        <translation>Microsoft-Access-Datenbanken (*.mdb)|*.mdb</translation>
    </message>
    <message>
        <source>Vocabulary</source>
        <translation>Vokabular</translation>
    </message>
    <message>
        <source>&amp;None</source>
        <translation>&amp;Keines</translation>
    </message>
    <message>
        <source>&amp;Last Open</source>
        <translation>&amp;Zuletzt geöffnetes</translation>
    </message>
    <message>
        <source>This &amp;Vocabulary:</source>
        <translation>&amp;Dieses Vokabular:</translation>
    </message>
    <message>
        <source>&amp;Use Current Vocabulary</source>
        <translation>&amp;Aktuelles Vokabular verwenden</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>Durch&amp;suchen...</translation>
    </message>
    <message>
        <source>Start With</source>
        <translation>Starten mit</translation>
    </message>
    <message>
        <source>&amp;Data Sheet</source>
        <translation>Daten&amp;blatt</translation>
    </message>
    <message>
        <source>&amp;Entry Form</source>
        <translation>&amp;Eingabeformular</translation>
    </message>
    <message>
        <source>&amp;Test Form</source>
        <translation>&amp;Testformular</translation>
    </message>
    <message>
        <source>Swap Y &lt;-&gt; Z When Typing</source>
        <translation>Y &lt;-&gt; Z beim Tippen tauschen</translation>
    </message>
    <message>
        <source>Headword in the &amp;Entry Form</source>
        <translation>Stichwort im &amp;Eingabeformular</translation>
    </message>
    <message>
        <source>Headword in the &amp;Data Sheet</source>
        <translation>Stichwort im &amp;Datenblatt</translation>
    </message>
    <message>
        <source>Headword in the &amp;Test Form</source>
        <translation>Stichwort im &amp;Testformular</translation>
    </message>
    <message>
        <source>Definition in the Entry &amp;Form</source>
        <translation>De&amp;finition im Eingabeformular</translation>
    </message>
    <message>
        <source>Definition in the Data &amp;Sheet</source>
        <translation>Definition im Daten&amp;blatt</translation>
    </message>
    <message>
        <source>Tilde (~) Alternative Character</source>
        <translation>Ersatzzeichen für Tilde (~)</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Ersetze</translation>
    </message>
    <message>
        <source>by tilde (~) when typing</source>
        <translation>beim Tippen durch Tilde (~)</translation>
    </message>
    <message>
        <source>Definition in the E&amp;ntry Form</source>
        <translation>Definition im Ei&amp;ngabeformular</translation>
    </message>
    <message>
        <source>Definition in the Data S&amp;heet</source>
        <translation>Definition im Datenbl&amp;att</translation>
    </message>
    <message>
        <source>Entry Form Behavior</source>
        <translation>Verhalten des Eingabeformulars</translation>
    </message>
    <message>
        <source>&amp;Cursor keys and Enter move between form fields</source>
        <translation>&amp;Pfeiltasten und Enter wechseln zwischen den Feldern</translation>
    </message>
    <message>
        <source>&amp;Pressing Enter twice in the definition field submits the entry</source>
        <translation>&amp;Zweimal Enter im Definitionsfeld speichert den Eintrag</translation>
    </message>
</context>
<context>
    <name>frmProgress</name>
    <message>
        <source>%1 Progress</source>
        <translation>%1 – Fortschritt</translation>
    </message>
    <message>
        <source>Span</source>
        <translation>Zeitraum</translation>
    </message>
    <message>
        <source>Last %1 days</source>
        <translation>Letzte %1 Tage</translation>
    </message>
    <message>
        <source>T&amp;rouble words</source>
        <translation>&amp;Problemwörter</translation>
    </message>
    <message>
        <source>Trouble words</source>
        <translation>Problemwörter</translation>
    </message>
    <message>
        <source>Headword</source>
        <translation>Stichwort</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Richtig</translation>
    </message>
    <message>
        <source>Wrong</source>
        <translation>Falsch</translation>
    </message>
    <message>
        <source>Last wrong answer</source>
        <translation>Letzte falsche Antwort</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Save as PNG…</source>
        <translation>Als PNG speichern…</translation>
    </message>
    <message>
        <source>Copy chart</source>
        <translation>Diagramm kopieren</translation>
    </message>
    <message>
        <source>Save chart as PNG</source>
        <translation>Diagramm als PNG speichern</translation>
    </message>
    <message>
        <source>Cannot read the progress of the vocabulary.</source>
        <translation>Der Fortschritt des Vokabulars kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>This vocabulary keeps no answer history yet. It gets one the first time it is opened for writing.</source>
        <translation>Dieses Vokabular hat noch keinen Antwortverlauf. Es bekommt ihn, wenn es zum ersten Mal zum Schreiben geöffnet wird.</translation>
    </message>
    <message>
        <source>Answers per day</source>
        <translation>Antworten pro Tag</translation>
    </message>
    <message>
        <source>Right answers per week</source>
        <translation>Richtige Antworten pro Woche</translation>
    </message>
    <message>
        <source>Week of %1</source>
        <translation>Woche ab %1</translation>
    </message>
    <message>
        <source>Entries by right answers in a row</source>
        <translation>Einträge nach richtigen Antworten in Folge</translation>
    </message>
    <message>
        <source>This vocabulary keeps no count of right answers in a row.</source>
        <translation>Dieses Vokabular zählt keine richtigen Antworten in Folge.</translation>
    </message>
    <message>
        <source>Due in the next %1 days</source>
        <translation>Fällig in den nächsten %1 Tagen</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Heute</translation>
    </message>
    <message>
        <source>Today (with the overdue ones)</source>
        <translation>Heute (mit den überfälligen)</translation>
    </message>
    <message>
        <source>No wrong answers in the last %1 days.</source>
        <translation>Keine falschen Antworten in den letzten %1 Tagen.</translation>
    </message>
    <message>
        <source>Enter or a double-click opens the entry.</source>
        <translation>Enter oder ein Doppelklick öffnet den Eintrag.</translation>
    </message>
    <message>
        <source>Trouble words.</source>
        <translation>Problemwörter.</translation>
    </message>
    <message>
        <source>%1: %2 right, %3 wrong, last wrong answer &quot;%4&quot;</source>
        <translation>%1: %2 richtig, %3 falsch, letzte falsche Antwort „%4“</translation>
    </message>
    <message>
        <source>Save Chart</source>
        <translation>Diagramm speichern</translation>
    </message>
    <message>
        <source>PNG pictures (*.png)|*.png</source>
        <translation>PNG-Bilder (*.png)|*.png</translation>
    </message>
    <message>
        <source>Cannot write %1.</source>
        <translation>%1 kann nicht geschrieben werden.</translation>
    </message>
</context>
<context>
    <name>frmQSearch</name>
    <message>
        <source>Quick Find</source>
        <translation>Schnellsuche</translation>
    </message>
    <message>
        <source>Headword</source>
        <translation>Stichwort</translation>
    </message>
    <message>
        <source>Type the beginning of a headword to go to it in the data sheet</source>
        <translation>Den Anfang eines Stichworts tippen, um in der Tabelle dorthin zu gehen</translation>
    </message>
    <message>
        <source>Cannot search the vocabulary.</source>
        <translation>Das Vokabular kann nicht durchsucht werden.</translation>
    </message>
</context>
<context>
    <name>frmResult</name>
    <message>
        <source>Test Result</source>
        <translation>Testergebnis</translation>
    </message>
    <message>
        <source>Testing Mode</source>
        <translation>Testmodus</translation>
    </message>
    <message>
        <source>Correct Answers</source>
        <translation>Richtige Antworten</translation>
    </message>
    <message>
        <source>Incorrect Answers</source>
        <translation>Falsche Antworten</translation>
    </message>
    <message>
        <source>Total Tested</source>
        <translation>Geprüft insgesamt</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Testing Mode: %1</source>
        <translation>Testmodus: %1</translation>
    </message>
    <message>
        <source>Correct Answers: %1</source>
        <translation>Richtige Antworten: %1</translation>
    </message>
    <message>
        <source>Incorrect Answers: %1</source>
        <translation>Falsche Antworten: %1</translation>
    </message>
    <message>
        <source>Total Tested: %1</source>
        <translation>Geprüft insgesamt: %1</translation>
    </message>
</context>
<context>
    <name>frmStats</name>
    <message>
        <source>Vocabulary Statistics</source>
        <translation>Vokabularstatistik</translation>
    </message>
    <message>
        <source>Test modes</source>
        <translation>Testmodi</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Modus</translation>
    </message>
    <message>
        <source>Records</source>
        <translation>Datensätze</translation>
    </message>
</context>
<context>
    <name>frmTest</name>
    <message>
        <source>Test</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;Restart</source>
        <translation>&amp;Neu starten</translation>
    </message>
    <message>
        <source>&amp;Skip</source>
        <translation>Übe&amp;rspringen</translation>
    </message>
    <message>
        <source>&amp;Finish</source>
        <translation>B&amp;eenden</translation>
    </message>
    <message>
        <source>Entry / Mode</source>
        <translation>Eintrag / Modus</translation>
    </message>
    <message>
        <source>&amp;Edit...</source>
        <translation>&amp;Bearbeiten...</translation>
    </message>
    <message>
        <source>&amp;Details &gt;&gt;</source>
        <translation>&amp;Details &gt;&gt;</translation>
    </message>
    <message>
        <source>Last Test</source>
        <translation>Letzter Test</translation>
    </message>
    <message>
        <source>Last Tested On</source>
        <translation>Zuletzt geprüft am</translation>
    </message>
    <message>
        <source>Answered Correctly</source>
        <translation>Richtig beantwortet</translation>
    </message>
    <message>
        <source>Overall</source>
        <translation>Gesamt</translation>
    </message>
    <message>
        <source>Correct / All Answers</source>
        <translation>Richtig / alle Antworten</translation>
    </message>
    <message>
        <source>Correct Answers Ratio</source>
        <translation>Anteil richtiger Antworten</translation>
    </message>
    <message>
        <source>Your answer</source>
        <translation>Ihre Antwort</translation>
    </message>
    <message>
        <source>Definitions</source>
        <translation>Definitionen</translation>
    </message>
    <message>
        <source>Test mode</source>
        <translation>Testmodus</translation>
    </message>
    <message>
        <source>&lt;&lt; &amp;Details</source>
        <translation>&lt;&lt; &amp;Details</translation>
    </message>
    <message>
        <source>No vocabulary is open.</source>
        <translation>Es ist kein Vokabular geöffnet.</translation>
    </message>
    <message>
        <source>No records in mode &apos;%1&apos;</source>
        <translation>Keine Datensätze im Modus „%1“</translation>
    </message>
    <message>
        <source>The test mode &apos;%1&apos; cannot be run.</source>
        <translation>Der Testmodus „%1“ kann nicht ausgeführt werden.</translation>
    </message>
    <message>
        <source>No more entries</source>
        <translation>Keine weiteren Einträge</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Cannot show the entry.</source>
        <translation>Der Eintrag kann nicht angezeigt werden.</translation>
    </message>
    <message>
        <source>Cannot move to the next entry.</source>
        <translation>Zum nächsten Eintrag kann nicht gewechselt werden.</translation>
    </message>
    <message>
        <source>Cannot open the entry.</source>
        <translation>Der Eintrag kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>The answer could not be stored.</source>
        <translation>Die Antwort konnte nicht gespeichert werden.</translation>
    </message>
</context>
<context>
    <name>frmVocab</name>
    <message>
        <source>&amp;Vocabulary</source>
        <translation>&amp;Vokabular</translation>
    </message>
    <message>
        <source>&amp;New...</source>
        <translation>&amp;Neu...</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>Ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>S&amp;tatistics</source>
        <translation>S&amp;tatistik</translation>
    </message>
    <message>
        <source>&amp;Import...</source>
        <translation>&amp;Importieren...</translation>
    </message>
    <message>
        <source>&amp;Export...</source>
        <translation>E&amp;xportieren...</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Drucken...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Entry</source>
        <translation>&amp;Eintrag</translation>
    </message>
    <message>
        <source>&amp;Add...</source>
        <translation>&amp;Hinzufügen...</translation>
    </message>
    <message>
        <source>&amp;Edit...</source>
        <translation>&amp;Bearbeiten...</translation>
    </message>
    <message>
        <source>&amp;Find</source>
        <translation>&amp;Suchen</translation>
    </message>
    <message>
        <source>&amp;Test</source>
        <translation>&amp;Test</translation>
    </message>
    <message>
        <source>V&amp;iew</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Toolbar</source>
        <translation>&amp;Symbolleiste</translation>
    </message>
    <message>
        <source>&amp;Refresh</source>
        <translation>A&amp;ktualisieren</translation>
    </message>
    <message>
        <source>&amp;Options...</source>
        <translation>&amp;Optionen...</translation>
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
        <source>&amp;About Quillon</source>
        <translation>Ü&amp;ber Quillon</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>This button is not implemented yet</source>
        <translation>Diese Schaltfläche ist noch nicht umgesetzt</translation>
    </message>
    <message>
        <source>Speak</source>
        <translation>Sprechen</translation>
    </message>
    <message>
        <source>Speak: %1</source>
        <translation>Sprechen: %1</translation>
    </message>
    <message>
        <source>Pro&amp;gress...</source>
        <translation>Fo&amp;rtschritt...</translation>
    </message>
    <message>
        <source>Vocabulary &amp;Settings...</source>
        <translation>Vokabular-&amp;Einstellungen...</translation>
    </message>
    <message>
        <source>Cannot edit the entry.</source>
        <translation>Der Eintrag kann nicht bearbeitet werden.</translation>
    </message>
    <message>
        <source>Open Vocabulary</source>
        <translation>Vokabular öffnen</translation>
    </message>
    <message>
        <source>Microsoft Access Databases (*.mdb)|*.mdb</source>
        <translation>Microsoft-Access-Datenbanken (*.mdb)|*.mdb</translation>
    </message>
    <message>
        <source>Microsoft Jet Engine Error%1: %2</source>
        <translation>Microsoft-Jet-Datenbankfehler %1: %2</translation>
    </message>
    <message>
        <source>Cannot open %1<byte value="xd"/>Not a Quillon database.</source>
        <translation>%1 kann nicht geöffnet werden<byte value="xd"/>Keine Quillon-Datenbank.</translation>
    </message>
    <message>
        <source>%1 has triggers that change other entries when an entry changes: %2.<byte value="xd"/>OK opens it read-only; Cancel leaves it closed.</source>
        <translation>%1 hat Trigger, die beim Ändern eines Eintrags andere Einträge ändern: %2.<byte value="xd"/>OK öffnet es schreibgeschützt; Abbrechen lässt es geschlossen.</translation>
    </message>
    <message>
        <source>Create New Vocabulary</source>
        <translation>Neues Vokabular anlegen</translation>
    </message>
    <message>
        <source>Cannot create new database.</source>
        <translation>Die neue Datenbank kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>Cannot make the new database a design master.</source>
        <translation>Die neue Datenbank kann nicht zum Entwurfsmaster werden.</translation>
    </message>
    <message>
        <source>Cannot return to the row shown before.</source>
        <translation>Zur zuvor gezeigten Zeile kann nicht zurückgekehrt werden.</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Undoing %1...</source>
        <translation>%1 wird rückgängig gemacht...</translation>
    </message>
    <message>
        <source>Redoing %1...</source>
        <translation>%1 wird wiederholt...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>The entry &quot;%1&quot; has been changed since, by another program or window.</source>
        <translation>Der Eintrag „%1“ wurde inzwischen von einem anderen Programm oder Fenster geändert.</translation>
    </message>
    <message>
        <source>Nothing has been undone.</source>
        <translation>Nichts wurde rückgängig gemacht.</translation>
    </message>
    <message>
        <source>Nothing has been redone.</source>
        <translation>Nichts wurde wiederholt.</translation>
    </message>
    <message>
        <source>Cannot undo %1.</source>
        <translation>%1 kann nicht rückgängig gemacht werden.</translation>
    </message>
    <message>
        <source>Cannot redo %1.</source>
        <translation>%1 kann nicht wiederholt werden.</translation>
    </message>
    <message>
        <source>Undo %1</source>
        <translation>Rückgängig: %1</translation>
    </message>
    <message>
        <source>Redo %1</source>
        <translation>Wiederholen: %1</translation>
    </message>
</context>
<context>
    <name>frmVocabSettings</name>
    <message>
        <source>S&amp;peech</source>
        <translation>Sp&amp;rachausgabe</translation>
    </message>
    <message>
        <source>Vocabulary Settings</source>
        <translation>Vokabular-Einstellungen</translation>
    </message>
    <message>
        <source>Vocabulary settings pages</source>
        <translation>Seiten der Vokabular-Einstellungen</translation>
    </message>
    <message>
        <source>&amp;Answers</source>
        <translation>&amp;Antworten</translation>
    </message>
    <message>
        <source>This vocabulary is read-only: its settings cannot be changed.</source>
        <translation>Dieses Vokabular ist schreibgeschützt: Seine Einstellungen können nicht geändert werden.</translation>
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
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>The vocabulary&apos;s settings could not be read.</source>
        <translation>Die Einstellungen des Vokabulars konnten nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The vocabulary&apos;s settings could not be stored.</source>
        <translation>Die Einstellungen des Vokabulars konnten nicht gespeichert werden.</translation>
    </message>
</context>
<context>
    <name>modVocab</name>
    <message>
        <source>%1 is read-only. Changes and test results cannot be saved.</source>
        <translation>%1 ist schreibgeschützt. Änderungen und Testergebnisse können nicht gespeichert werden.</translation>
    </message>
</context>
<context>
    <name>platform::HelpWindow</name>
    <message>
        <source>Topic %1</source>
        <translation>Thema %1</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>&amp;Home</source>
        <translation>&amp;Anfang</translation>
    </message>
    <message>
        <source>%1 Help</source>
        <translation>%1-Hilfe</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>Inhalt</translation>
    </message>
    <message>
        <source>Find in the index</source>
        <translation>Im Index suchen</translation>
    </message>
    <message>
        <source>Index</source>
        <translation>Index</translation>
    </message>
    <message>
        <source>Words to find</source>
        <translation>Gesuchte Wörter</translation>
    </message>
    <message>
        <source>Topics found</source>
        <translation>Gefundene Themen</translation>
    </message>
    <message>
        <source>Topic</source>
        <translation>Thema</translation>
    </message>
    <message>
        <source>The contents page</source>
        <translation>Die Inhaltsseite</translation>
    </message>
    <message>
        <source>Type the first letters of a word</source>
        <translation>Die ersten Buchstaben eines Worts tippen</translation>
    </message>
    <message>
        <source>Type the words to find</source>
        <translation>Die gesuchten Wörter tippen</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>&amp;Index</source>
        <translation>Inde&amp;x</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Suchen</translation>
    </message>
    <message>
        <source>No topic holds these words.</source>
        <translation>Kein Thema enthält diese Wörter.</translation>
    </message>
    <message>
        <source>1 topic found</source>
        <translation>1 Thema gefunden</translation>
    </message>
    <message>
        <source>%1 topics found</source>
        <translation>%1 Themen gefunden</translation>
    </message>
</context>
<context>
    <name>transfer::frmExport</name>
    <message>
        <source>%1 is the open vocabulary. Save to another file.</source>
        <translation>%1 ist das geöffnete Vokabular. Speichern Sie in eine andere Datei.</translation>
    </message>
    <message>
        <source>Whole vocabulary</source>
        <translation>Ganzes Vokabular</translation>
    </message>
    <message>
        <source>Test mode: %1</source>
        <translation>Testmodus: %1</translation>
    </message>
    <message>
        <source>Export Words</source>
        <translation>Wörter exportieren</translation>
    </message>
    <message>
        <source>&amp;Guard cells against spreadsheet formulas</source>
        <translation>Zellen vor Formeln &amp;schützen</translation>
    </message>
    <message>
        <source>&amp;Export...</source>
        <translation>E&amp;xportieren...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>E&amp;ntries:</source>
        <translation>Ei&amp;nträge:</translation>
    </message>
    <message>
        <source>&amp;Format:</source>
        <translation>&amp;Format:</translation>
    </message>
    <message>
        <source>Exporting to %1...</source>
        <translation>Exportiere nach %1...</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Cannot write %1.<byte value="xd"/>%2</source>
        <translation>%1 kann nicht geschrieben werden.<byte value="xd"/>%2</translation>
    </message>
    <message>
        <source>Cannot export the vocabulary.</source>
        <translation>Das Vokabular kann nicht exportiert werden.</translation>
    </message>
</context>
<context>
    <name>transfer::frmImport</name>
    <message>
        <source>Import Words</source>
        <translation>Wörter importieren</translation>
    </message>
    <message>
        <source>From: %1</source>
        <translation>Aus: %1</translation>
    </message>
    <message>
        <source>&amp;First row names the columns</source>
        <translation>&amp;Erste Zeile nennt die Spalten</translation>
    </message>
    <message>
        <source>Fields hold H&amp;TML: keep the text only</source>
        <translation>Felder enthalten H&amp;TML: nur den Text behalten</translation>
    </message>
    <message>
        <source>Definitions</source>
        <translation>Definitionen</translation>
    </message>
    <message>
        <source>One definitions field holds several, separated by this text (for example ; or |)</source>
        <translation>Ein Definitionsfeld enthält mehrere, getrennt durch diesen Text (zum Beispiel ; oder |)</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Headword</source>
        <translation>Stichwort</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>Headwords already in the vocabulary</source>
        <translation>Stichwörter, die schon im Vokabular stehen</translation>
    </message>
    <message>
        <source>&amp;Merge their definitions</source>
        <translation>Definitionen &amp;zusammenführen</translation>
    </message>
    <message>
        <source>S&amp;kip them</source>
        <translation>Ü&amp;berspringen</translation>
    </message>
    <message>
        <source>Add as &amp;new entries</source>
        <translation>Als &amp;neue Einträge hinzufügen</translation>
    </message>
    <message>
        <source>Rows over a limit</source>
        <translation>Zeilen über einer Grenze</translation>
    </message>
    <message>
        <source>A headword holds at most 50 characters, a definition 100, an entry 26 definitions</source>
        <translation>Ein Stichwort hat höchstens 50 Zeichen, eine Definition 100, ein Eintrag 26 Definitionen</translation>
    </message>
    <message>
        <source>&amp;Cut to fit</source>
        <translation>&amp;Kürzen</translation>
    </message>
    <message>
        <source>Skip the &amp;row</source>
        <translation>Zeile übe&amp;rspringen</translation>
    </message>
    <message>
        <source>&amp;Import</source>
        <translation>&amp;Importieren</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Encoding:</source>
        <translation>K&amp;odierung:</translation>
    </message>
    <message>
        <source>&amp;Separator:</source>
        <translation>Trennzei&amp;chen:</translation>
    </message>
    <message>
        <source>Head&amp;word:</source>
        <translation>&amp;Stichwort:</translation>
    </message>
    <message>
        <source>&amp;Definitions:</source>
        <translation>&amp;Definitionen:</translation>
    </message>
    <message>
        <source>S&amp;plit at:</source>
        <translation>&amp;Aufteilen bei:</translation>
    </message>
    <message>
        <source>Statistics columns</source>
        <translation>Statistikspalten</translation>
    </message>
    <message>
        <source>Comma (,)</source>
        <translation>Komma (,)</translation>
    </message>
    <message>
        <source>Semicolon (;)</source>
        <translation>Semikolon (;)</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>Tabulator</translation>
    </message>
    <message>
        <source>Vertical bar (|)</source>
        <translation>Senkrechter Strich (|)</translation>
    </message>
    <message>
        <source>The file is empty.</source>
        <translation>Die Datei ist leer.</translation>
    </message>
    <message>
        <source>The file holds no rows.</source>
        <translation>Die Datei enthält keine Zeilen.</translation>
    </message>
    <message>
        <source>Column %1</source>
        <translation>Spalte %1</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(keine)</translation>
    </message>
</context>
<context>
    <name>transfer::frmPrint</name>
    <message>
        <source>Print %1</source>
        <translation>%1 drucken</translation>
    </message>
    <message>
        <source>Save as P&amp;DF...</source>
        <translation>Als P&amp;DF speichern...</translation>
    </message>
    <message>
        <source>Entries</source>
        <translation>Einträge</translation>
    </message>
    <message>
        <source>  E&amp;ntries: </source>
        <translation>  Ei&amp;nträge: </translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Seite</translation>
    </message>
    <message>
        <source>Print preview</source>
        <translation>Druckvorschau</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>Dr&amp;ucken</translation>
    </message>
    <message>
        <source>Cannot print the vocabulary.</source>
        <translation>Das Vokabular kann nicht gedruckt werden.</translation>
    </message>
    <message>
        <source>Save as PDF</source>
        <translation>Als PDF speichern</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)|*.pdf</source>
        <translation>PDF-Dateien (*.pdf)|*.pdf</translation>
    </message>
    <message>
        <source>Cannot write %1.</source>
        <translation>%1 kann nicht geschrieben werden.</translation>
    </message>
</context>
</TS>
