<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="de">
<context>
    <name>AnswerNotes</name>
    <message>
        <source>%1 and %2</source>
        <translation>%1 und %2</translation>
    </message>
    <message>
        <source>another form of the answer</source>
        <translation>eine andere Form der Antwort</translation>
    </message>
    <message>
        <source>the letter case</source>
        <translation>die Groß-/Kleinschreibung</translation>
    </message>
    <message>
        <source>the accents</source>
        <translation>die Akzente</translation>
    </message>
    <message>
        <source>the spacing</source>
        <translation>der Leerraum</translation>
    </message>
    <message>
        <source>%1 differs</source>
        <translation>%1 unterscheidet sich</translation>
    </message>
    <message>
        <source>%1 differ</source>
        <translation>%1 unterscheiden sich</translation>
    </message>
    <message>
        <source>Accepted: %1 (%2)</source>
        <translation>Akzeptiert: %1 (%2)</translation>
    </message>
    <message>
        <source>letter case</source>
        <translation>Groß-/Kleinschreibung</translation>
    </message>
    <message>
        <source>accents</source>
        <translation>Akzenten</translation>
    </message>
    <message>
        <source>spacing</source>
        <translation>Leerraum</translation>
    </message>
    <message>
        <source>%1 ignored</source>
        <translation>Ignorieren von %1</translation>
    </message>
    <message>
        <source>alternatives accepted</source>
        <translation>Zulassen von Alternativen</translation>
    </message>
    <message>
        <source>Would be right with %1</source>
        <translation>Wäre richtig bei %1</translation>
    </message>
</context>
<context>
    <name>AnswersPage</name>
    <message>
        <source>A test accepts the headword itself, and besides it:</source>
        <translation>Ein Test nimmt das Stichwort selbst an und außerdem:</translation>
    </message>
    <message>
        <source>Ignore letter &amp;case</source>
        <translation>&amp;Groß-/Kleinschreibung ignorieren</translation>
    </message>
    <message>
        <source>Capital and small letters count as the same letter, in every script.</source>
        <translation>Groß- und Kleinbuchstaben gelten als derselbe Buchstabe, in jeder Schrift.</translation>
    </message>
    <message>
        <source>Ignore acc&amp;ents</source>
        <translation>A&amp;kzente ignorieren</translation>
    </message>
    <message>
        <source>Letters count without their accents, as the data sheet files them: e for ě, o for ø, ss for ß, ae for æ. Letter case still counts unless it is ignored too.</source>
        <translation>Buchstaben zählen ohne ihre Akzente, so wie die Datentabelle sie einordnet: e für ě, o für ø, ss für ß, ae für æ. Die Groß-/Kleinschreibung zählt weiter, sofern sie nicht auch ignoriert wird.</translation>
    </message>
    <message>
        <source>Ignore &amp;spacing</source>
        <translation>&amp;Leerraum ignorieren</translation>
    </message>
    <message>
        <source>Spaces at the ends do not count, a run of spaces, tabs or no-break spaces counts as one, and typographic apostrophes, quotes and dashes count as ' " and -.</source>
        <translation>Leerzeichen an den Enden zählen nicht, eine Folge von Leerzeichen, Tabulatoren oder geschützten Leerzeichen zählt als eines, und typografische Apostrophe, Anführungszeichen und Striche zählen als ' " und -.</translation>
    </message>
    <message>
        <source>Accept a&amp;lternatives</source>
        <translation>Alter&amp;nativen zulassen</translation>
    </message>
    <message>
        <source>In a headword, " / " separates answers that are each right (colour / color), and a part in parentheses may be left out ((se) dívat takes dívat). Without it, km/h and every other headword are taken as written.</source>
        <translation>In einem Stichwort trennt „ / “ Antworten, die jede für sich richtig sind (colour / color), und ein Teil in Klammern darf fehlen ((se) dívat nimmt dívat an). Ohne diese Option werden km/h und jedes andere Stichwort so genommen, wie sie geschrieben sind.</translation>
    </message>
    <message>
        <source>In this vocabulary: %1 for %2.</source>
        <translation>In diesem Vokabular: %1 für %2.</translation>
    </message>
</context>
<context>
    <name>Application</name>
    <message>
        <source>The command could not be completed.<byte value="xd" />%1</source>
        <translation>Der Befehl konnte nicht ausgeführt werden.<byte value="xd" />%1</translation>
    </message>
</context>
<context>
    <name>EntryRules</name>
    <message>
        <source>Truncate the definition to "%1" ?</source>
        <translation>Die Definition auf „%1“ kürzen?</translation>
    </message>
    <message>
        <source>Headword "%1" already in the vocabulary</source>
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
        <source>Inconsistency in the Quillon database encountered!<byte value="xd" />Exit the application and try compacting the database.<byte value="xd" />If the problem persists, contact Quillon technical support.</source>
        <translation>In der Quillon-Datenbank wurde eine Unstimmigkeit gefunden!<byte value="xd" />Beenden Sie das Programm und komprimieren Sie die Datenbank.<byte value="xd" />Bleibt das Problem, wenden Sie sich an den technischen Support von Quillon.</translation>
    </message>
    <message>
        <source>Application Error</source>
        <translation>Anwendungsfehler</translation>
    </message>
</context>
<context>
    <name>Export</name>
    <message>
        <source>CSV, comma-separated (UTF-8)</source>
        <translation>CSV, durch Kommas getrennt (UTF-8)</translation>
    </message>
    <message>
        <source>CSV files (*.csv)|*.csv</source>
        <translation>CSV-Dateien (*.csv)|*.csv</translation>
    </message>
    <message>
        <source>TSV, tab-separated (UTF-8)</source>
        <translation>TSV, durch Tabulatoren getrennt (UTF-8)</translation>
    </message>
    <message>
        <source>Tab-separated files (*.tsv;*.txt)|*.tsv;*.txt</source>
        <translation>Durch Tabulatoren getrennte Dateien (*.tsv;*.txt)|*.tsv;*.txt</translation>
    </message>
    <message>
        <source>KVTML 2.0 (KWordQuiz, Parley)</source>
        <translation>KVTML 2.0 (KWordQuiz, Parley)</translation>
    </message>
    <message>
        <source>KVTML files (*.kvtml)|*.kvtml</source>
        <translation>KVTML-Dateien (*.kvtml)|*.kvtml</translation>
    </message>
    <message>
        <source>Answer history (CSV)</source>
        <translation>Antwortverlauf (CSV)</translation>
    </message>
    <message>
        <source>The entry “%1” holds the control character U+%2, which a KVTML file cannot hold. Change the entry, or export to CSV or TSV.</source>
        <translation>Der Eintrag „%1“ enthält das Steuerzeichen U+%2, das eine KVTML-Datei nicht enthalten kann. Ändern Sie den Eintrag oder exportieren Sie nach CSV oder TSV.</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>Help Topics</source>
        <translation>Hilfethemen</translation>
    </message>
    <message>
        <source>Help topic %1</source>
        <translation>Hilfethema %1</translation>
    </message>
    <message>
        <source>The help file could not be opened:</source>
        <translation>Die Hilfedatei konnte nicht geöffnet werden:</translation>
    </message>
    <message>
        <source>The help file has no such topic:</source>
        <translation>Die Hilfedatei hat kein solches Thema:</translation>
    </message>
    <message>
        <source>(no help file)</source>
        <translation>(keine Hilfedatei)</translation>
    </message>
</context>
<context>
    <name>Import</name>
    <message>
        <source>Line %1: the text is not valid in the chosen encoding.</source>
        <translation>Zeile %1: Der Text ist in der gewählten Kodierung ungültig.</translation>
    </message>
    <message>
        <source>Line %1: a quoted field is never closed (a " is missing).</source>
        <translation>Zeile %1: Ein Feld in Anführungszeichen wird nie geschlossen (es fehlt ein ").</translation>
    </message>
    <message>
        <source>Line %1: a field is longer than %2 characters.</source>
        <translation>Zeile %1: Ein Feld ist länger als %2 Zeichen.</translation>
    </message>
    <message>
        <source>%1 is not a whole number from %2 to %3</source>
        <translation>%1 ist keine ganze Zahl von %2 bis %3</translation>
    </message>
    <message>
        <source>the headword is empty</source>
        <translation>das Stichwort ist leer</translation>
    </message>
    <message>
        <source>there is no definition</source>
        <translation>es gibt keine Definition</translation>
    </message>
    <message>
        <source>the headword is longer than %1 characters</source>
        <translation>das Stichwort ist länger als %1 Zeichen</translation>
    </message>
    <message>
        <source>headword cut to %1 characters</source>
        <translation>Stichwort auf %1 Zeichen gekürzt</translation>
    </message>
    <message>
        <source>more than %1 definitions</source>
        <translation>mehr als %1 Definitionen</translation>
    </message>
    <message>
        <source>only the first %1 definitions kept</source>
        <translation>nur die ersten %1 Definitionen behalten</translation>
    </message>
    <message>
        <source>a definition is longer than %1 characters</source>
        <translation>eine Definition ist länger als %1 Zeichen</translation>
    </message>
    <message>
        <source>definition cut to %1 characters</source>
        <translation>Definition auf %1 Zeichen gekürzt</translation>
    </message>
    <message>
        <source>LastTestedOn is not a date (YYYY-MM-DD)</source>
        <translation>LastTestedOn ist kein Datum (JJJJ-MM-TT)</translation>
    </message>
    <message>
        <source>Correct is larger than Tested</source>
        <translation>Correct ist größer als Tested</translation>
    </message>
    <message>
        <source>The file declares XML entities, which Quillon does not read.</source>
        <translation>Die Datei deklariert XML-Entitäten, die Quillon nicht liest.</translation>
    </message>
    <message>
        <source>Line %1: the file uses an XML entity, which Quillon does not read.</source>
        <translation>Zeile %1: Die Datei verwendet eine XML-Entität, die Quillon nicht liest.</translation>
    </message>
    <message>
        <source>The file is XML but not a KVTML vocabulary.</source>
        <translation>Die Datei ist XML, aber kein KVTML-Vokabular.</translation>
    </message>
    <message>
        <source>Only KVTML version 2 files can be read.</source>
        <translation>Nur Dateien in KVTML-Version 2 können gelesen werden.</translation>
    </message>
    <message>
        <source>The file names more than %1 languages.</source>
        <translation>Die Datei nennt mehr als %1 Sprachen.</translation>
    </message>
    <message>
        <source>Language %1</source>
        <translation>Sprache %1</translation>
    </message>
    <message>
        <source>The file names no languages (identifiers).</source>
        <translation>Die Datei nennt keine Sprachen (Identifikatoren).</translation>
    </message>
    <message>
        <source>Line %1: the file is not well-formed XML: %2.</source>
        <translation>Zeile %1: Die Datei ist kein wohlgeformtes XML: %2.</translation>
    </message>
    <message>
        <source>The file holds no entries.</source>
        <translation>Die Datei enthält keine Einträge.</translation>
    </message>
    <message>
        <source>The file ends in the middle of its XML.</source>
        <translation>Die Datei endet mitten in ihrem XML.</translation>
    </message>
    <message>
        <source>UTF-16 (little-endian)</source>
        <translation>UTF-16 (Little Endian)</translation>
    </message>
    <message>
        <source>UTF-16 (big-endian)</source>
        <translation>UTF-16 (Big Endian)</translation>
    </message>
    <message>
        <source>Windows-1250 (Central European)</source>
        <translation>Windows-1250 (Mitteleuropäisch)</translation>
    </message>
    <message>
        <source>Windows-1252 (Western European)</source>
        <translation>Windows-1252 (Westeuropäisch)</translation>
    </message>
    <message>
        <source>ISO-8859-2 (Central European)</source>
        <translation>ISO-8859-2 (Mitteleuropäisch)</translation>
    </message>
    <message>
        <source>The file is not text: it holds zero bytes, as a program or a picture does.</source>
        <translation>Die Datei ist kein Text: Sie enthält Null-Bytes, wie ein Programm oder ein Bild.</translation>
    </message>
    <message>
        <source>the row has more than %1 fields</source>
        <translation>die Zeile hat mehr als %1 Felder</translation>
    </message>
    <message>
        <source>The file cannot be read: %1.</source>
        <translation>Die Datei kann nicht gelesen werden: %1.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>%1 new entry will be added.</source>
        <translation>%1 neuer Eintrag wird hinzugefügt.</translation>
    </message>
    <message>
        <source>%1 new entries will be added.</source>
        <translation>%1 neue Einträge werden hinzugefügt.</translation>
    </message>
    <message>
        <source>new definitions are added to it</source>
        <translation>neue Definitionen werden ergänzt</translation>
    </message>
    <message>
        <source>it is left as it is</source>
        <translation>es bleibt, wie es ist</translation>
    </message>
    <message>
        <source>it is added as a new entry</source>
        <translation>es wird als neuer Eintrag hinzugefügt</translation>
    </message>
    <message>
        <source>%1: %2.</source>
        <translation>%1: %2.</translation>
    </message>
    <message>
        <source>%1 headword is already in the vocabulary</source>
        <translation>%1 Stichwort ist bereits im Vokabular</translation>
    </message>
    <message>
        <source>%1 headwords are already in the vocabulary</source>
        <translation>%1 Stichwörter sind bereits im Vokabular</translation>
    </message>
    <message>
        <source>%1 row is over a limit and is cut to fit.</source>
        <translation>%1 Zeile überschreitet eine Grenze und wird gekürzt.</translation>
    </message>
    <message>
        <source>%1 rows are over a limit and are cut to fit.</source>
        <translation>%1 Zeilen überschreiten eine Grenze und werden gekürzt.</translation>
    </message>
    <message>
        <source>%1 row is refused and skipped:</source>
        <translation>%1 Zeile wird abgelehnt und übersprungen:</translation>
    </message>
    <message>
        <source>%1 rows are refused and skipped:</source>
        <translation>%1 Zeilen werden abgelehnt und übersprungen:</translation>
    </message>
    <message>
        <source>%1 row is refused:</source>
        <translation>%1 Zeile wird abgelehnt:</translation>
    </message>
    <message>
        <source>%1 rows are refused:</source>
        <translation>%1 Zeilen werden abgelehnt:</translation>
    </message>
    <message>
        <source>Line %1%2: %3</source>
        <translation>Zeile %1%2: %3</translation>
    </message>
    <message>
        <source>and %1 more.</source>
        <translation>und %1 weitere.</translation>
    </message>
    <message>
        <source>Import now?</source>
        <translation>Jetzt importieren?</translation>
    </message>
    <message>
        <source>%1 new entry was added.</source>
        <translation>%1 neuer Eintrag wurde hinzugefügt.</translation>
    </message>
    <message>
        <source>%1 new entries were added.</source>
        <translation>%1 neue Einträge wurden hinzugefügt.</translation>
    </message>
    <message>
        <source>%1 definition was added to </source>
        <translation>%1 Definition wurde </translation>
    </message>
    <message>
        <source>%1 definitions were added to </source>
        <translation>%1 Definitionen wurden </translation>
    </message>
    <message>
        <source>%1 entry already in the vocabulary.</source>
        <translation>%1 Eintrag hinzugefügt, der bereits im Vokabular war.</translation>
    </message>
    <message>
        <source>%1 entries already in the vocabulary.</source>
        <translation>%1 Einträgen hinzugefügt, die bereits im Vokabular waren.</translation>
    </message>
    <message>
        <source>%1 headword already in the vocabulary was left as it is.</source>
        <translation>%1 Stichwort, das bereits im Vokabular war, blieb, wie es ist.</translation>
    </message>
    <message>
        <source>%1 headwords already in the vocabulary were left as they are.</source>
        <translation>%1 Stichwörter, die bereits im Vokabular waren, blieben, wie sie sind.</translation>
    </message>
    <message>
        <source>%1 row was cut to fit.</source>
        <translation>%1 Zeile wurde gekürzt.</translation>
    </message>
    <message>
        <source>%1 rows were cut to fit.</source>
        <translation>%1 Zeilen wurden gekürzt.</translation>
    </message>
    <message>
        <source>%1 row was refused.</source>
        <translation>%1 Zeile wurde abgelehnt.</translation>
    </message>
    <message>
        <source>%1 rows were refused.</source>
        <translation>%1 Zeilen wurden abgelehnt.</translation>
    </message>
</context>
<context>
    <name>Print</name>
    <message>
        <source>Page %1 of %2</source>
        <translation>Seite %1 von %2</translation>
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
        <source>"%1" is not a language name</source>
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
    <message>
        <source>Czech</source>
        <translation>Tschechisch</translation>
    </message>
    <message>
        <source>German</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Englisch</translation>
    </message>
    <message>
        <source>French</source>
        <translation>Französisch</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>Spanisch</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>Italienisch</translation>
    </message>
    <message>
        <source>Portuguese</source>
        <translation>Portugiesisch</translation>
    </message>
    <message>
        <source>Dutch</source>
        <translation>Niederländisch</translation>
    </message>
    <message>
        <source>Polish</source>
        <translation>Polnisch</translation>
    </message>
    <message>
        <source>Slovak</source>
        <translation>Slowakisch</translation>
    </message>
    <message>
        <source>Slovenian</source>
        <translation>Slowenisch</translation>
    </message>
    <message>
        <source>Croatian</source>
        <translation>Kroatisch</translation>
    </message>
    <message>
        <source>Hungarian</source>
        <translation>Ungarisch</translation>
    </message>
    <message>
        <source>Romanian</source>
        <translation>Rumänisch</translation>
    </message>
    <message>
        <source>Bulgarian</source>
        <translation>Bulgarisch</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>Russisch</translation>
    </message>
    <message>
        <source>Ukrainian</source>
        <translation>Ukrainisch</translation>
    </message>
    <message>
        <source>Greek</source>
        <translation>Griechisch</translation>
    </message>
    <message>
        <source>Swedish</source>
        <translation>Schwedisch</translation>
    </message>
    <message>
        <source>Danish</source>
        <translation>Dänisch</translation>
    </message>
    <message>
        <source>Finnish</source>
        <translation>Finnisch</translation>
    </message>
    <message>
        <source>Turkish</source>
        <translation>Türkisch</translation>
    </message>
    <message>
        <source>Latin</source>
        <translation>Latein</translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation>Chinesisch</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>Japanisch</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>Koreanisch</translation>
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
        <source>The language's first voice</source>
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
        <source>For the latest information on the product see the product's web page:</source>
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
        <source>This window belongs to the vocabulary %1, which is no longer open.<byte value="xd" />Nothing has been stored.</source>
        <translation>Dieses Fenster gehört zum Vokabular %1, das nicht mehr geöffnet ist.<byte value="xd" />Es wurde nichts gespeichert.</translation>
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
    <message>
        <source>The headword is being edited in another window.<byte value="xd" />
Please make your changes after you've finished testing.</source>
        <translation>Das Stichwort wird in einem anderen Fenster bearbeitet.<byte value="xd" />
Bitte nehmen Sie Ihre Änderungen vor, wenn Sie den Test beendet haben.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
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
        <source>%1: %2 right, %3 wrong, last wrong answer "%4"</source>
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
    <message>
        <source>&amp;Span:</source>
        <translation>&amp;Zeitraum:</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>This vocabulary has a "Due Today" of its own, whose days ahead cannot be forecast.</source>
        <translation>Dieses Vokabular hat ein eigenes „Due Today“, dessen kommende Tage sich nicht vorhersagen lassen.</translation>
    </message>
    <message>
        <source>This vocabulary keeps no count of right answers in a row, which the forecast goes by.</source>
        <translation>Dieses Vokabular zählt keine richtigen Antworten in Folge, nach denen sich die Vorhersage richtet.</translation>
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
        <source>No records in mode '%1'</source>
        <translation>Keine Datensätze im Modus „%1“</translation>
    </message>
    <message>
        <source>The test mode '%1' cannot be run.</source>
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
        <source>Cannot open %1<byte value="xd" />Not a Quillon database.</source>
        <translation>%1 kann nicht geöffnet werden<byte value="xd" />Keine Quillon-Datenbank.</translation>
    </message>
    <message>
        <source>%1 has triggers that change other entries when an entry changes: %2.<byte value="xd" />OK opens it read-only; Cancel leaves it closed.</source>
        <translation>%1 hat Trigger, die beim Ändern eines Eintrags andere Einträge ändern: %2.<byte value="xd" />OK öffnet es schreibgeschützt; Abbrechen lässt es geschlossen.</translation>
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
        <source>The entry "%1" has been changed since, by another program or window.</source>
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
        <source>The vocabulary's settings could not be read.</source>
        <translation>Die Einstellungen des Vokabulars konnten nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The vocabulary's settings could not be stored.</source>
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
        <source>Cannot write %1.<byte value="xd" />%2</source>
        <translation>%1 kann nicht geschrieben werden.<byte value="xd" />%2</translation>
    </message>
    <message>
        <source>Cannot export the vocabulary.</source>
        <translation>Das Vokabular kann nicht exportiert werden.</translation>
    </message>
    <message>
        <source>A cell that begins with =, +, -, @, a tab or a line end gets a ' in front, so a spreadsheet shows it as text; Quillon's import takes it away again</source>
        <translation>Eine Zelle, die mit =, +, -, @, einem Tabulator oder einem Zeilenende beginnt, bekommt ein ' vorangestellt, damit eine Tabellenkalkulation sie als Text zeigt; Quillons Import entfernt es wieder</translation>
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
    <message>
        <source>Only the first %1 of more than %2 columns are offered.</source>
        <translation>Nur die ersten %1 von mehr als %2 Spalten werden angeboten.</translation>
    </message>
    <message>
        <source>Only the first %1 of %2 columns are offered.</source>
        <translation>Nur die ersten %1 von %2 Spalten werden angeboten.</translation>
    </message>
    <message>
        <source>Refused: %1</source>
        <translation>Abgelehnt: %1</translation>
    </message>
    <message>
        <source>%1 is read-only. Changes and test results cannot be saved.</source>
        <translation>%1 ist schreibgeschützt. Änderungen und Testergebnisse können nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Checking %1...</source>
        <translation>%1 wird geprüft...</translation>
    </message>
    <message>
        <source>Importing %1...</source>
        <translation>%1 wird importiert...</translation>
    </message>
    <message>
        <source>Another program changed the vocabulary after %1 was checked. Nothing was imported; import again to check it anew.</source>
        <translation>Ein anderes Programm hat das Vokabular geändert, nachdem %1 geprüft wurde. Nichts wurde importiert; importieren Sie erneut, um die Datei neu zu prüfen.</translation>
    </message>
    <message>
        <source>Cannot import %1.</source>
        <translation>%1 kann nicht importiert werden.</translation>
    </message>
    <message>
        <source>Word lists (*.csv;*.tsv;*.txt;*.kvtml)|*.csv;*.tsv;*.txt;*.kvtml|All files (*)|*</source>
        <translation>Wortlisten (*.csv;*.tsv;*.txt;*.kvtml)|*.csv;*.tsv;*.txt;*.kvtml|Alle Dateien (*)|*</translation>
    </message>
    <message>
        <source> – detected, with a byte order mark</source>
        <translation> – erkannt, mit Byte-Order-Mark</translation>
    </message>
    <message>
        <source> – detected</source>
        <translation> – erkannt</translation>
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
<context>
    <name>typing::LetterPalette</name>
    <message>
        <source>Letters at hand</source>
        <translation>Buchstaben zur Hand</translation>
    </message>
    <message>
        <source>This vocabulary has no letters outside ASCII yet.</source>
        <translation>Dieses Vokabular hat noch keine Buchstaben außerhalb von ASCII.</translation>
    </message>
</context>
</TS>