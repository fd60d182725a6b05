<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="cs">
<context>
    <name>AnswerNotes</name>
    <message>
        <source>%1 and %2</source>
        <translation>%1 a %2</translation>
    </message>
    <message>
        <source>another form of the answer</source>
        <translation>jiný tvar odpovědi</translation>
    </message>
    <message>
        <source>the letter case</source>
        <translation>velikost písmen</translation>
    </message>
    <message>
        <source>the accents</source>
        <translation>diakritika</translation>
    </message>
    <message>
        <source>the spacing</source>
        <translation>mezery</translation>
    </message>
    <message>
        <source>%1 differs</source>
        <translation>liší se %1</translation>
    </message>
    <message>
        <source>%1 differ</source>
        <translation>liší se %1</translation>
    </message>
    <message>
        <source>Accepted: %1 (%2)</source>
        <translation>Přijato: %1 (%2)</translation>
    </message>
    <message>
        <source>letter case</source>
        <translation>velikost písmen</translation>
    </message>
    <message>
        <source>accents</source>
        <translation>diakritiku</translation>
    </message>
    <message>
        <source>spacing</source>
        <translation>mezery</translation>
    </message>
    <message>
        <source>%1 ignored</source>
        <translation>bez ohledu na %1</translation>
    </message>
    <message>
        <source>alternatives accepted</source>
        <translation>s přijetím alternativ</translation>
    </message>
    <message>
        <source>Would be right with %1</source>
        <translation>Bylo by správně %1</translation>
    </message>
</context>
<context>
    <name>AnswersPage</name>
    <message>
        <source>A test accepts the headword itself, and besides it:</source>
        <translation>Test přijme heslo samotné a kromě něj:</translation>
    </message>
    <message>
        <source>Ignore letter &amp;case</source>
        <translation>Nerozlišovat velikost &amp;písmen</translation>
    </message>
    <message>
        <source>Capital and small letters count as the same letter, in every script.</source>
        <translation>Velká a malá písmena se počítají jako totéž písmeno, v každém písmu.</translation>
    </message>
    <message>
        <source>Ignore acc&amp;ents</source>
        <translation>Nerozlišovat &amp;diakritiku</translation>
    </message>
    <message>
        <source>Letters count without their accents, as the data sheet files them: e for ě, o for ø, ss for ß, ae for æ. Letter case still counts unless it is ignored too.</source>
        <translation>Písmena se počítají bez diakritiky, jak je řadí datový list: e za ě, o za ø, ss za ß, ae za æ. Velikost písmen se dál rozlišuje, pokud se nepřehlíží také.</translation>
    </message>
    <message>
        <source>Ignore &amp;spacing</source>
        <translation>Nerozlišovat &amp;mezery</translation>
    </message>
    <message>
        <source>Spaces at the ends do not count, a run of spaces, tabs or no-break spaces counts as one, and typographic apostrophes, quotes and dashes count as ' " and -.</source>
        <translation>Mezery na koncích se nepočítají, řada mezer, tabulátorů nebo nezlomitelných mezer se počítá jako jedna a typografické apostrofy, uvozovky a pomlčky se počítají jako ' " a -.</translation>
    </message>
    <message>
        <source>Accept a&amp;lternatives</source>
        <translation>Přijímat &amp;alternativy</translation>
    </message>
    <message>
        <source>In a headword, " / " separates answers that are each right (colour / color), and a part in parentheses may be left out ((se) dívat takes dívat). Without it, km/h and every other headword are taken as written.</source>
        <translation>V hesle „ / “ odděluje odpovědi, z nichž je každá správná (colour / color), a část v závorkách lze vynechat ((se) dívat přijme dívat). Bez této volby se km/h i každé jiné heslo berou tak, jak jsou napsána.</translation>
    </message>
    <message>
        <source>In this vocabulary: %1 for %2.</source>
        <translation>V tomto slovníku: %1 za %2.</translation>
    </message>
</context>
<context>
    <name>Application</name>
    <message>
        <source>The command could not be completed.<byte value="xd" />%1</source>
        <translation>Příkaz nelze dokončit.<byte value="xd" />%1</translation>
    </message>
</context>
<context>
    <name>EntryRules</name>
    <message>
        <source>Truncate the definition to "%1" ?</source>
        <translation>Zkrátit definici na „%1“?</translation>
    </message>
    <message>
        <source>Headword "%1" already in the vocabulary</source>
        <translation>Heslo „%1“ už ve slovníku je</translation>
    </message>
    <message>
        <source>%1 - Edit Entry</source>
        <translation>%1 – úprava hesla</translation>
    </message>
</context>
<context>
    <name>ErrorBox</name>
    <message>
        <source>Error %1: %2</source>
        <translation>Chyba %1: %2</translation>
    </message>
    <message>
        <source>Inconsistency in the Quillon database encountered!<byte value="xd" />Exit the application and try compacting the database.<byte value="xd" />If the problem persists, contact Quillon technical support.</source>
        <translation>V databázi Quillonu byla nalezena nesrovnalost!<byte value="xd" />Ukončete aplikaci a zkuste databázi zhutnit.<byte value="xd" />Pokud problém přetrvá, obraťte se na technickou podporu Quillonu.</translation>
    </message>
    <message>
        <source>Application Error</source>
        <translation>Chyba aplikace</translation>
    </message>
</context>
<context>
    <name>Export</name>
    <message>
        <source>CSV, comma-separated (UTF-8)</source>
        <translation>CSV, oddělené čárkami (UTF-8)</translation>
    </message>
    <message>
        <source>CSV files (*.csv)|*.csv</source>
        <translation>Soubory CSV (*.csv)|*.csv</translation>
    </message>
    <message>
        <source>TSV, tab-separated (UTF-8)</source>
        <translation>TSV, oddělené tabulátory (UTF-8)</translation>
    </message>
    <message>
        <source>Tab-separated files (*.tsv;*.txt)|*.tsv;*.txt</source>
        <translation>Soubory oddělené tabulátory (*.tsv;*.txt)|*.tsv;*.txt</translation>
    </message>
    <message>
        <source>KVTML 2.0 (KWordQuiz, Parley)</source>
        <translation>KVTML 2.0 (KWordQuiz, Parley)</translation>
    </message>
    <message>
        <source>KVTML files (*.kvtml)|*.kvtml</source>
        <translation>Soubory KVTML (*.kvtml)|*.kvtml</translation>
    </message>
    <message>
        <source>Answer history (CSV)</source>
        <translation>Historie odpovědí (CSV)</translation>
    </message>
    <message>
        <source>The entry “%1” holds the control character U+%2, which a KVTML file cannot hold. Change the entry, or export to CSV or TSV.</source>
        <translation>Heslo „%1“ obsahuje řídicí znak U+%2, který soubor KVTML nemůže obsahovat. Změňte heslo, nebo exportujte do CSV či TSV.</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>Help Topics</source>
        <translation>Témata nápovědy</translation>
    </message>
    <message>
        <source>Help topic %1</source>
        <translation>Téma nápovědy %1</translation>
    </message>
    <message>
        <source>The help file could not be opened:</source>
        <translation>Soubor nápovědy nelze otevřít:</translation>
    </message>
    <message>
        <source>The help file has no such topic:</source>
        <translation>Soubor nápovědy takové téma nemá:</translation>
    </message>
    <message>
        <source>(no help file)</source>
        <translation>(žádný soubor nápovědy)</translation>
    </message>
</context>
<context>
    <name>Import</name>
    <message>
        <source>Line %1: the text is not valid in the chosen encoding.</source>
        <translation>Řádek %1: text není platný ve zvoleném kódování.</translation>
    </message>
    <message>
        <source>Line %1: a quoted field is never closed (a " is missing).</source>
        <translation>Řádek %1: pole v uvozovkách není nikdy uzavřeno (chybí ").</translation>
    </message>
    <message>
        <source>Line %1: a field is longer than %2 characters.</source>
        <translation>Řádek %1: pole je delší než %2 znaků.</translation>
    </message>
    <message>
        <source>%1 is not a whole number from %2 to %3</source>
        <translation>%1 není celé číslo od %2 do %3</translation>
    </message>
    <message>
        <source>the headword is empty</source>
        <translation>heslo je prázdné</translation>
    </message>
    <message>
        <source>there is no definition</source>
        <translation>chybí definice</translation>
    </message>
    <message>
        <source>the headword is longer than %1 characters</source>
        <translation>heslo je delší než %1 znaků</translation>
    </message>
    <message>
        <source>headword cut to %1 characters</source>
        <translation>heslo zkráceno na %1 znaků</translation>
    </message>
    <message>
        <source>more than %1 definitions</source>
        <translation>více než %1 definic</translation>
    </message>
    <message>
        <source>only the first %1 definitions kept</source>
        <translation>ponecháno jen prvních %1 definic</translation>
    </message>
    <message>
        <source>a definition is longer than %1 characters</source>
        <translation>definice je delší než %1 znaků</translation>
    </message>
    <message>
        <source>definition cut to %1 characters</source>
        <translation>definice zkrácena na %1 znaků</translation>
    </message>
    <message>
        <source>LastTestedOn is not a date (YYYY-MM-DD)</source>
        <translation>LastTestedOn není datum (RRRR-MM-DD)</translation>
    </message>
    <message>
        <source>Correct is larger than Tested</source>
        <translation>Correct je větší než Tested</translation>
    </message>
    <message>
        <source>The file declares XML entities, which Quillon does not read.</source>
        <translation>Soubor deklaruje entity XML, které Quillon nečte.</translation>
    </message>
    <message>
        <source>Line %1: the file uses an XML entity, which Quillon does not read.</source>
        <translation>Řádek %1: soubor používá entitu XML, kterou Quillon nečte.</translation>
    </message>
    <message>
        <source>The file is XML but not a KVTML vocabulary.</source>
        <translation>Soubor je XML, ale není to slovník KVTML.</translation>
    </message>
    <message>
        <source>Only KVTML version 2 files can be read.</source>
        <translation>Číst lze jen soubory KVTML verze 2.</translation>
    </message>
    <message>
        <source>The file names more than %1 languages.</source>
        <translation>Soubor uvádí více než %1 jazyků.</translation>
    </message>
    <message>
        <source>Language %1</source>
        <translation>Jazyk %1</translation>
    </message>
    <message>
        <source>The file names no languages (identifiers).</source>
        <translation>Soubor neuvádí žádné jazyky (identifikátory).</translation>
    </message>
    <message>
        <source>Line %1: the file is not well-formed XML: %2.</source>
        <translation>Řádek %1: soubor není správně utvořené XML: %2.</translation>
    </message>
    <message>
        <source>The file holds no entries.</source>
        <translation>Soubor neobsahuje žádná hesla.</translation>
    </message>
    <message>
        <source>The file ends in the middle of its XML.</source>
        <translation>Soubor končí uprostřed svého XML.</translation>
    </message>
    <message>
        <source>UTF-16 (little-endian)</source>
        <translation>UTF-16 (little-endian)</translation>
    </message>
    <message>
        <source>UTF-16 (big-endian)</source>
        <translation>UTF-16 (big-endian)</translation>
    </message>
    <message>
        <source>Windows-1250 (Central European)</source>
        <translation>Windows-1250 (středoevropské)</translation>
    </message>
    <message>
        <source>Windows-1252 (Western European)</source>
        <translation>Windows-1252 (západoevropské)</translation>
    </message>
    <message>
        <source>ISO-8859-2 (Central European)</source>
        <translation>ISO-8859-2 (středoevropské)</translation>
    </message>
    <message>
        <source>The file is not text: it holds zero bytes, as a program or a picture does.</source>
        <translation>Soubor není text: obsahuje nulové bajty jako program nebo obrázek.</translation>
    </message>
    <message>
        <source>the row has more than %1 fields</source>
        <translation>řádek má více než %1 polí</translation>
    </message>
    <message>
        <source>The file cannot be read: %1.</source>
        <translation>Soubor nelze přečíst: %1.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Storno</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>%1 new entry will be added.</source>
        <translation>Nových hesel k přidání: %1.</translation>
    </message>
    <message>
        <source>%1 new entries will be added.</source>
        <translation>Nových hesel k přidání: %1.</translation>
    </message>
    <message>
        <source>new definitions are added to it</source>
        <translation>nové definice se k nim přidají</translation>
    </message>
    <message>
        <source>it is left as it is</source>
        <translation>ponechají se beze změny</translation>
    </message>
    <message>
        <source>it is added as a new entry</source>
        <translation>přidají se jako nová hesla</translation>
    </message>
    <message>
        <source>%1: %2.</source>
        <translation>%1 – %2.</translation>
    </message>
    <message>
        <source>%1 headword is already in the vocabulary</source>
        <translation>Hesel, která už ve slovníku jsou: %1</translation>
    </message>
    <message>
        <source>%1 headwords are already in the vocabulary</source>
        <translation>Hesel, která už ve slovníku jsou: %1</translation>
    </message>
    <message>
        <source>%1 row is over a limit and is cut to fit.</source>
        <translation>Řádků přes limit, které se zkrátí: %1.</translation>
    </message>
    <message>
        <source>%1 rows are over a limit and are cut to fit.</source>
        <translation>Řádků přes limit, které se zkrátí: %1.</translation>
    </message>
    <message>
        <source>%1 row is refused and skipped:</source>
        <translation>Odmítnutých a vynechaných řádků: %1:</translation>
    </message>
    <message>
        <source>%1 rows are refused and skipped:</source>
        <translation>Odmítnutých a vynechaných řádků: %1:</translation>
    </message>
    <message>
        <source>%1 row is refused:</source>
        <translation>Odmítnutých řádků: %1:</translation>
    </message>
    <message>
        <source>%1 rows are refused:</source>
        <translation>Odmítnutých řádků: %1:</translation>
    </message>
    <message>
        <source>Line %1%2: %3</source>
        <translation>Řádek %1%2: %3</translation>
    </message>
    <message>
        <source>and %1 more.</source>
        <translation>a dalších %1.</translation>
    </message>
    <message>
        <source>Import now?</source>
        <translation>Importovat nyní?</translation>
    </message>
    <message>
        <source>%1 new entry was added.</source>
        <translation>Přidaných nových hesel: %1.</translation>
    </message>
    <message>
        <source>%1 new entries were added.</source>
        <translation>Přidaných nových hesel: %1.</translation>
    </message>
    <message>
        <source>%1 definition was added to </source>
        <translation>Přidaných definic: %1, </translation>
    </message>
    <message>
        <source>%1 definitions were added to </source>
        <translation>Přidaných definic: %1, </translation>
    </message>
    <message>
        <source>%1 entry already in the vocabulary.</source>
        <translation>k heslům, která už ve slovníku byla: %1.</translation>
    </message>
    <message>
        <source>%1 entries already in the vocabulary.</source>
        <translation>k heslům, která už ve slovníku byla: %1.</translation>
    </message>
    <message>
        <source>%1 headword already in the vocabulary was left as it is.</source>
        <translation>Hesel, která už ve slovníku byla a zůstala beze změny: %1.</translation>
    </message>
    <message>
        <source>%1 headwords already in the vocabulary were left as they are.</source>
        <translation>Hesel, která už ve slovníku byla a zůstala beze změny: %1.</translation>
    </message>
    <message>
        <source>%1 row was cut to fit.</source>
        <translation>Zkrácených řádků: %1.</translation>
    </message>
    <message>
        <source>%1 rows were cut to fit.</source>
        <translation>Zkrácených řádků: %1.</translation>
    </message>
    <message>
        <source>%1 row was refused.</source>
        <translation>Odmítnutých řádků: %1.</translation>
    </message>
    <message>
        <source>%1 rows were refused.</source>
        <translation>Odmítnutých řádků: %1.</translation>
    </message>
</context>
<context>
    <name>Print</name>
    <message>
        <source>Page %1 of %2</source>
        <translation>Stránka %1 z %2</translation>
    </message>
</context>
<context>
    <name>QPrintPreviewDialog</name>
    <message>
        <source>Print</source>
        <translation>Tisk</translation>
    </message>
</context>
<context>
    <name>Speech</name>
    <message>
        <source>The vocabulary names no language to speak</source>
        <translation>Slovník neuvádí jazyk, který se má vyslovit</translation>
    </message>
    <message>
        <source>"%1" is not a language name</source>
        <translation>„%1“ není název jazyka</translation>
    </message>
    <message>
        <source>No voice for %1 is installed</source>
        <translation>Pro jazyk %1 není nainstalován žádný hlas</translation>
    </message>
    <message>
        <source>No speech engine is installed</source>
        <translation>Není nainstalován žádný syntezátor řeči</translation>
    </message>
    <message>
        <source>The speech engine does not start</source>
        <translation>Syntezátor řeči se nespustil</translation>
    </message>
    <message>
        <source>Czech</source>
        <translation>čeština</translation>
    </message>
    <message>
        <source>German</source>
        <translation>němčina</translation>
    </message>
    <message>
        <source>English</source>
        <translation>angličtina</translation>
    </message>
    <message>
        <source>French</source>
        <translation>francouzština</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>španělština</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>italština</translation>
    </message>
    <message>
        <source>Portuguese</source>
        <translation>portugalština</translation>
    </message>
    <message>
        <source>Dutch</source>
        <translation>nizozemština</translation>
    </message>
    <message>
        <source>Polish</source>
        <translation>polština</translation>
    </message>
    <message>
        <source>Slovak</source>
        <translation>slovenština</translation>
    </message>
    <message>
        <source>Slovenian</source>
        <translation>slovinština</translation>
    </message>
    <message>
        <source>Croatian</source>
        <translation>chorvatština</translation>
    </message>
    <message>
        <source>Hungarian</source>
        <translation>maďarština</translation>
    </message>
    <message>
        <source>Romanian</source>
        <translation>rumunština</translation>
    </message>
    <message>
        <source>Bulgarian</source>
        <translation>bulharština</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>ruština</translation>
    </message>
    <message>
        <source>Ukrainian</source>
        <translation>ukrajinština</translation>
    </message>
    <message>
        <source>Greek</source>
        <translation>řečtina</translation>
    </message>
    <message>
        <source>Swedish</source>
        <translation>švédština</translation>
    </message>
    <message>
        <source>Danish</source>
        <translation>dánština</translation>
    </message>
    <message>
        <source>Finnish</source>
        <translation>finština</translation>
    </message>
    <message>
        <source>Turkish</source>
        <translation>turečtina</translation>
    </message>
    <message>
        <source>Latin</source>
        <translation>latina</translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation>čínština</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>japonština</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>korejština</translation>
    </message>
</context>
<context>
    <name>SpeechPage</name>
    <message>
        <source>Speak each answered headword in a &amp;test</source>
        <translation>Vyslovit každé zodpovězené heslo v &amp;testu</translation>
    </message>
    <message>
        <source>Headword &amp;language:</source>
        <translation>&amp;Jazyk hesel:</translation>
    </message>
    <message>
        <source>Headword &amp;voice:</source>
        <translation>H&amp;las hesel:</translation>
    </message>
    <message>
        <source>&amp;Definition language:</source>
        <translation>Jazyk &amp;definic:</translation>
    </message>
    <message>
        <source>Definition v&amp;oice:</source>
        <translation>Hlas d&amp;efinic:</translation>
    </message>
    <message>
        <source>A language name such as cs or en-GB. The languages are kept in the vocabulary; the voices are your own choice on this computer.</source>
        <translation>Název jazyka, např. cs nebo en-GB. Jazyky se ukládají ve slovníku; hlasy si volíte sami na tomto počítači.</translation>
    </message>
    <message>
        <source>The language's first voice</source>
        <translation>První hlas jazyka</translation>
    </message>
</context>
<context>
    <name>TestRules</name>
    <message>
        <source>%1 of %2 right, %3 %</source>
        <translation>%1 z %2 správně, %3 %</translation>
    </message>
    <message>
        <source>Created On</source>
        <translation>Vytvořeno</translation>
    </message>
    <message>
        <source>Last Tested On</source>
        <translation>Naposledy zkoušeno</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ano</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Ne</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 z %2</translation>
    </message>
</context>
<context>
    <name>VocabGrid</name>
    <message>
        <source>Data sheet</source>
        <translation>Tabulka dat</translation>
    </message>
    <message>
        <source>The data sheet cannot read the vocabulary.</source>
        <translation>Tabulka dat nemůže číst slovník.</translation>
    </message>
</context>
<context>
    <name>VocabStep</name>
    <message>
        <source>Cell Edit</source>
        <translation>Úprava buňky</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Přidat</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Smazat</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Upravit</translation>
    </message>
</context>
<context>
    <name>frmAbout</name>
    <message>
        <source>Version %1.%2.%3</source>
        <translation>Verze %1.%2.%3</translation>
    </message>
    <message>
        <source>About</source>
        <translation>O programu</translation>
    </message>
    <message>
        <source>Make building your vocabulary fun!</source>
        <translation>Ať je budování slovní zásoby zábava!</translation>
    </message>
    <message>
        <source>For the latest information on the product see the product's web page:</source>
        <translation>Nejnovější informace o programu najdete na jeho webové stránce:</translation>
    </message>
    <message>
        <source>This program is protected by copyright. Copying, selling or distributing it without the permission of its authors is not allowed.</source>
        <translation>Tento program je chráněn autorským právem. Kopírovat, prodávat nebo šířit jej bez svolení autorů není dovoleno.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>O programu %1</translation>
    </message>
    <message>
        <source>Cannot launch your default Internet browser. Make sure that you have a browser installed and set up correctly.</source>
        <translation>Výchozí internetový prohlížeč nelze spustit. Zkontrolujte, zda je prohlížeč nainstalován a správně nastaven.</translation>
    </message>
    <message>
        <source>Cannot Run Program</source>
        <translation>Program nelze spustit</translation>
    </message>
</context>
<context>
    <name>frmAdd</name>
    <message>
        <source>Add New Entry</source>
        <translation>Přidat nové heslo</translation>
    </message>
    <message>
        <source>Headword</source>
        <translation>Heslo</translation>
    </message>
    <message>
        <source>Definitions</source>
        <translation>Definice</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Přidat</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zavřít</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Smazat</translation>
    </message>
    <message>
        <source>No vocabulary is open.</source>
        <translation>Není otevřen žádný slovník.</translation>
    </message>
    <message>
        <source>Cannot load the entry.</source>
        <translation>Heslo nelze načíst.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Storno</translation>
    </message>
    <message>
        <source>Cancel Edit Confirmation</source>
        <translation>Zrušit úpravy</translation>
    </message>
    <message>
        <source>Cancel Add Confirmation</source>
        <translation>Zrušit přidání</translation>
    </message>
    <message>
        <source>Discard changes?</source>
        <translation>Zahodit změny?</translation>
    </message>
    <message>
        <source>This window belongs to the vocabulary %1, which is no longer open.<byte value="xd" />Nothing has been stored.</source>
        <translation>Toto okno patří ke slovníku %1, který už není otevřen.<byte value="xd" />Nic nebylo uloženo.</translation>
    </message>
    <message>
        <source>Cannot show the stored entry.</source>
        <translation>Uložené heslo nelze zobrazit.</translation>
    </message>
    <message>
        <source>Please enter a headword and a definition</source>
        <translation>Zadejte prosím heslo a definici</translation>
    </message>
    <message>
        <source>Bad Entry</source>
        <translation>Chybné heslo</translation>
    </message>
    <message>
        <source>Definition Too Long</source>
        <translation>Příliš dlouhá definice</translation>
    </message>
    <message>
        <source>Please enter a headword!</source>
        <translation>Zadejte prosím heslo!</translation>
    </message>
    <message>
        <source>Please enter a definition!</source>
        <translation>Zadejte prosím definici!</translation>
    </message>
    <message>
        <source>Please enter at most %1 definitions!</source>
        <translation>Zadejte prosím nejvýše %1 definic!</translation>
    </message>
    <message>
        <source>Cannot store the entry.</source>
        <translation>Heslo nelze uložit.</translation>
    </message>
    <message>
        <source>Create new entry?</source>
        <translation>Vytvořit nové heslo?</translation>
    </message>
    <message>
        <source>Cannot delete the entry.</source>
        <translation>Heslo nelze smazat.</translation>
    </message>
    <message>
        <source>Cannot show the data sheet after the delete.</source>
        <translation>Po smazání nelze zobrazit tabulku dat.</translation>
    </message>
    <message>
        <source>The headword is being edited in another window.<byte value="xd" />
Please make your changes after you've finished testing.</source>
        <translation>Heslo se upravuje v jiném okně.<byte value="xd" />
Proveďte změny, až dokončíte testování.</translation>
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
        <translation>Chybná odpověď</translation>
    </message>
    <message>
        <source>The correct answer is:</source>
        <translation>Správná odpověď je:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;Edit...</source>
        <translation>&amp;Upravit...</translation>
    </message>
</context>
<context>
    <name>frmOptions</name>
    <message>
        <source>Options</source>
        <translation>Možnosti</translation>
    </message>
    <message>
        <source>Startup</source>
        <translation>Spuštění</translation>
    </message>
    <message>
        <source>Customize Startup Options</source>
        <translation>Nastavit spuštění</translation>
    </message>
    <message>
        <source>Key Mappings</source>
        <translation>Klávesy</translation>
    </message>
    <message>
        <source>Customize Key Mappings</source>
        <translation>Nastavit klávesy</translation>
    </message>
    <message>
        <source>Entry Form</source>
        <translation>Formulář hesla</translation>
    </message>
    <message>
        <source>Customize Entry Form Behavior</source>
        <translation>Nastavit chování formuláře hesla</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Storno</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Nápověda</translation>
    </message>
    <message>
        <source>Select Startup Database</source>
        <translation>Vybrat slovník pro spuštění</translation>
    </message>
    <message>
        <source>Microsoft Access Databases (*.mdb)|*.mdb</source>
        <translation>Databáze Microsoft Access (*.mdb)|*.mdb</translation>
    </message>
    <message>
        <source>Vocabulary</source>
        <translation>Slovník</translation>
    </message>
    <message>
        <source>&amp;None</source>
        <translation>&amp;Nic</translation>
    </message>
    <message>
        <source>&amp;Last Open</source>
        <translation>Naposledy &amp;otevřený</translation>
    </message>
    <message>
        <source>This &amp;Vocabulary:</source>
        <translation>Tento &amp;slovník:</translation>
    </message>
    <message>
        <source>&amp;Use Current Vocabulary</source>
        <translation>&amp;Použít aktuální slovník</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>P&amp;rocházet...</translation>
    </message>
    <message>
        <source>Start With</source>
        <translation>Začít s</translation>
    </message>
    <message>
        <source>&amp;Data Sheet</source>
        <translation>&amp;Tabulka dat</translation>
    </message>
    <message>
        <source>&amp;Entry Form</source>
        <translation>&amp;Formulář hesla</translation>
    </message>
    <message>
        <source>&amp;Test Form</source>
        <translation>Formulář t&amp;estu</translation>
    </message>
    <message>
        <source>Swap Y &lt;-&gt; Z When Typing</source>
        <translation>Prohodit Y &lt;-&gt; Z při psaní</translation>
    </message>
    <message>
        <source>Headword in the &amp;Entry Form</source>
        <translation>Heslo ve &amp;formuláři hesla</translation>
    </message>
    <message>
        <source>Headword in the &amp;Data Sheet</source>
        <translation>Heslo v &amp;tabulce dat</translation>
    </message>
    <message>
        <source>Headword in the &amp;Test Form</source>
        <translation>Heslo ve formuláři t&amp;estu</translation>
    </message>
    <message>
        <source>Definition in the Entry &amp;Form</source>
        <translation>&amp;Definice ve formuláři hesla</translation>
    </message>
    <message>
        <source>Definition in the Data &amp;Sheet</source>
        <translation>Definice v t&amp;abulce dat</translation>
    </message>
    <message>
        <source>Tilde (~) Alternative Character</source>
        <translation>Náhradní znak za vlnovku (~)</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Nahradit</translation>
    </message>
    <message>
        <source>by tilde (~) when typing</source>
        <translation>vlnovkou (~) při psaní</translation>
    </message>
    <message>
        <source>Definition in the E&amp;ntry Form</source>
        <translation>Definice ve formuláři &amp;hesla</translation>
    </message>
    <message>
        <source>Definition in the Data S&amp;heet</source>
        <translation>Definice v ta&amp;bulce dat</translation>
    </message>
    <message>
        <source>Entry Form Behavior</source>
        <translation>Chování formuláře hesla</translation>
    </message>
    <message>
        <source>&amp;Cursor keys and Enter move between form fields</source>
        <translation>&amp;Kurzorové klávesy a Enter přecházejí mezi poli</translation>
    </message>
    <message>
        <source>&amp;Pressing Enter twice in the definition field submits the entry</source>
        <translation>&amp;Dvojí Enter v poli definic uloží heslo</translation>
    </message>
</context>
<context>
    <name>frmProgress</name>
    <message>
        <source>%1 Progress</source>
        <translation>%1 – pokrok</translation>
    </message>
    <message>
        <source>Span</source>
        <translation>Období</translation>
    </message>
    <message>
        <source>Last %1 days</source>
        <translation>Posledních %1 dní</translation>
    </message>
    <message>
        <source>T&amp;rouble words</source>
        <translation>&amp;Problémová slova</translation>
    </message>
    <message>
        <source>Trouble words</source>
        <translation>Problémová slova</translation>
    </message>
    <message>
        <source>Headword</source>
        <translation>Heslo</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Správně</translation>
    </message>
    <message>
        <source>Wrong</source>
        <translation>Chybně</translation>
    </message>
    <message>
        <source>Last wrong answer</source>
        <translation>Poslední chybná odpověď</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopírovat</translation>
    </message>
    <message>
        <source>Save as PNG…</source>
        <translation>Uložit jako PNG…</translation>
    </message>
    <message>
        <source>Copy chart</source>
        <translation>Kopírovat graf</translation>
    </message>
    <message>
        <source>Save chart as PNG</source>
        <translation>Uložit graf jako PNG</translation>
    </message>
    <message>
        <source>Cannot read the progress of the vocabulary.</source>
        <translation>Pokrok ve slovníku nelze načíst.</translation>
    </message>
    <message>
        <source>This vocabulary keeps no answer history yet. It gets one the first time it is opened for writing.</source>
        <translation>Tento slovník zatím nevede historii odpovědí. Dostane ji, až bude poprvé otevřen pro zápis.</translation>
    </message>
    <message>
        <source>Answers per day</source>
        <translation>Odpovědi za den</translation>
    </message>
    <message>
        <source>Right answers per week</source>
        <translation>Správné odpovědi za týden</translation>
    </message>
    <message>
        <source>Week of %1</source>
        <translation>Týden od %1</translation>
    </message>
    <message>
        <source>Entries by right answers in a row</source>
        <translation>Hesla podle správných odpovědí v řadě</translation>
    </message>
    <message>
        <source>This vocabulary keeps no count of right answers in a row.</source>
        <translation>Tento slovník nepočítá správné odpovědi v řadě.</translation>
    </message>
    <message>
        <source>Due in the next %1 days</source>
        <translation>Na řadě v příštích %1 dnech</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Dnes</translation>
    </message>
    <message>
        <source>Today (with the overdue ones)</source>
        <translation>Dnes (i s opožděnými)</translation>
    </message>
    <message>
        <source>No wrong answers in the last %1 days.</source>
        <translation>Za posledních %1 dní žádné chybné odpovědi.</translation>
    </message>
    <message>
        <source>Enter or a double-click opens the entry.</source>
        <translation>Enter nebo dvojklik otevře heslo.</translation>
    </message>
    <message>
        <source>Trouble words.</source>
        <translation>Problémová slova.</translation>
    </message>
    <message>
        <source>%1: %2 right, %3 wrong, last wrong answer "%4"</source>
        <translation>%1: %2 správně, %3 chybně, poslední chybná odpověď „%4“</translation>
    </message>
    <message>
        <source>Save Chart</source>
        <translation>Uložit graf</translation>
    </message>
    <message>
        <source>PNG pictures (*.png)|*.png</source>
        <translation>Obrázky PNG (*.png)|*.png</translation>
    </message>
    <message>
        <source>Cannot write %1.</source>
        <translation>%1 nelze zapsat.</translation>
    </message>
    <message>
        <source>&amp;Span:</source>
        <translation>&amp;Období:</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Nápověda</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Zavřít</translation>
    </message>
    <message>
        <source>This vocabulary has a "Due Today" of its own, whose days ahead cannot be forecast.</source>
        <translation>Tento slovník má vlastní „Due Today“, jehož příští dny nelze předpovědět.</translation>
    </message>
    <message>
        <source>This vocabulary keeps no count of right answers in a row, which the forecast goes by.</source>
        <translation>Tento slovník nepočítá správné odpovědi v řadě, podle kterých se předpověď řídí.</translation>
    </message>
</context>
<context>
    <name>frmQSearch</name>
    <message>
        <source>Quick Find</source>
        <translation>Rychlé hledání</translation>
    </message>
    <message>
        <source>Headword</source>
        <translation>Heslo</translation>
    </message>
    <message>
        <source>Type the beginning of a headword to go to it in the data sheet</source>
        <translation>Napište začátek hesla a tabulka na ně přejde</translation>
    </message>
    <message>
        <source>Cannot search the vocabulary.</source>
        <translation>Ve slovníku nelze hledat.</translation>
    </message>
</context>
<context>
    <name>frmResult</name>
    <message>
        <source>Test Result</source>
        <translation>Výsledek testu</translation>
    </message>
    <message>
        <source>Testing Mode</source>
        <translation>Režim testu</translation>
    </message>
    <message>
        <source>Correct Answers</source>
        <translation>Správné odpovědi</translation>
    </message>
    <message>
        <source>Incorrect Answers</source>
        <translation>Chybné odpovědi</translation>
    </message>
    <message>
        <source>Total Tested</source>
        <translation>Celkem zkoušeno</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Testing Mode: %1</source>
        <translation>Režim testu: %1</translation>
    </message>
    <message>
        <source>Correct Answers: %1</source>
        <translation>Správné odpovědi: %1</translation>
    </message>
    <message>
        <source>Incorrect Answers: %1</source>
        <translation>Chybné odpovědi: %1</translation>
    </message>
    <message>
        <source>Total Tested: %1</source>
        <translation>Celkem zkoušeno: %1</translation>
    </message>
</context>
<context>
    <name>frmStats</name>
    <message>
        <source>Vocabulary Statistics</source>
        <translation>Statistika slovníku</translation>
    </message>
    <message>
        <source>Test modes</source>
        <translation>Režimy testu</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Režim</translation>
    </message>
    <message>
        <source>Records</source>
        <translation>Záznamy</translation>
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
        <translation>Zn&amp;ovu</translation>
    </message>
    <message>
        <source>&amp;Skip</source>
        <translation>&amp;Přeskočit</translation>
    </message>
    <message>
        <source>&amp;Finish</source>
        <translation>&amp;Konec</translation>
    </message>
    <message>
        <source>Entry / Mode</source>
        <translation>Heslo / režim</translation>
    </message>
    <message>
        <source>&amp;Edit...</source>
        <translation>&amp;Upravit...</translation>
    </message>
    <message>
        <source>&amp;Details &gt;&gt;</source>
        <translation>Po&amp;drobnosti &gt;&gt;</translation>
    </message>
    <message>
        <source>Last Test</source>
        <translation>Poslední test</translation>
    </message>
    <message>
        <source>Last Tested On</source>
        <translation>Naposledy zkoušeno</translation>
    </message>
    <message>
        <source>Answered Correctly</source>
        <translation>Odpověď správně</translation>
    </message>
    <message>
        <source>Overall</source>
        <translation>Celkem</translation>
    </message>
    <message>
        <source>Correct / All Answers</source>
        <translation>Správně / všechny odpovědi</translation>
    </message>
    <message>
        <source>Correct Answers Ratio</source>
        <translation>Podíl správných odpovědí</translation>
    </message>
    <message>
        <source>Your answer</source>
        <translation>Vaše odpověď</translation>
    </message>
    <message>
        <source>Definitions</source>
        <translation>Definice</translation>
    </message>
    <message>
        <source>Test mode</source>
        <translation>Režim testu</translation>
    </message>
    <message>
        <source>&lt;&lt; &amp;Details</source>
        <translation>&lt;&lt; Po&amp;drobnosti</translation>
    </message>
    <message>
        <source>No vocabulary is open.</source>
        <translation>Není otevřen žádný slovník.</translation>
    </message>
    <message>
        <source>No records in mode '%1'</source>
        <translation>V režimu „%1“ nejsou žádné záznamy</translation>
    </message>
    <message>
        <source>The test mode '%1' cannot be run.</source>
        <translation>Režim testu „%1“ nelze spustit.</translation>
    </message>
    <message>
        <source>No more entries</source>
        <translation>Žádná další hesla</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Cannot show the entry.</source>
        <translation>Heslo nelze zobrazit.</translation>
    </message>
    <message>
        <source>Cannot move to the next entry.</source>
        <translation>Nelze přejít na další heslo.</translation>
    </message>
    <message>
        <source>Cannot open the entry.</source>
        <translation>Heslo nelze otevřít.</translation>
    </message>
    <message>
        <source>The answer could not be stored.</source>
        <translation>Odpověď nelze uložit.</translation>
    </message>
</context>
<context>
    <name>frmVocab</name>
    <message>
        <source>&amp;Vocabulary</source>
        <translation>&amp;Slovník</translation>
    </message>
    <message>
        <source>&amp;New...</source>
        <translation>&amp;Nový...</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>&amp;Otevřít...</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Zavřít</translation>
    </message>
    <message>
        <source>S&amp;tatistics</source>
        <translation>&amp;Statistika</translation>
    </message>
    <message>
        <source>&amp;Import...</source>
        <translation>&amp;Import...</translation>
    </message>
    <message>
        <source>&amp;Export...</source>
        <translation>&amp;Exportovat...</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Tisk...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Konec</translation>
    </message>
    <message>
        <source>&amp;Entry</source>
        <translation>&amp;Heslo</translation>
    </message>
    <message>
        <source>&amp;Add...</source>
        <translation>&amp;Přidat...</translation>
    </message>
    <message>
        <source>&amp;Edit...</source>
        <translation>&amp;Upravit...</translation>
    </message>
    <message>
        <source>&amp;Find</source>
        <translation>&amp;Najít</translation>
    </message>
    <message>
        <source>&amp;Test</source>
        <translation>&amp;Test</translation>
    </message>
    <message>
        <source>V&amp;iew</source>
        <translation>&amp;Zobrazení</translation>
    </message>
    <message>
        <source>&amp;Toolbar</source>
        <translation>&amp;Panel nástrojů</translation>
    </message>
    <message>
        <source>&amp;Refresh</source>
        <translation>&amp;Obnovit</translation>
    </message>
    <message>
        <source>&amp;Options...</source>
        <translation>&amp;Možnosti...</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Nápověda</translation>
    </message>
    <message>
        <source>&amp;Help Topics</source>
        <translation>&amp;Témata nápovědy</translation>
    </message>
    <message>
        <source>&amp;About Quillon</source>
        <translation>&amp;O programu Quillon</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nový</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Otevřít</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Přidat</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Upravit</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Najít</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Možnosti</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Nápověda</translation>
    </message>
    <message>
        <source>This button is not implemented yet</source>
        <translation>Toto tlačítko zatím nic nedělá</translation>
    </message>
    <message>
        <source>Speak</source>
        <translation>Vyslovit</translation>
    </message>
    <message>
        <source>Speak: %1</source>
        <translation>Vyslovit: %1</translation>
    </message>
    <message>
        <source>Pro&amp;gress...</source>
        <translation>&amp;Pokrok...</translation>
    </message>
    <message>
        <source>Vocabulary &amp;Settings...</source>
        <translation>N&amp;astavení slovníku...</translation>
    </message>
    <message>
        <source>Cannot edit the entry.</source>
        <translation>Heslo nelze upravit.</translation>
    </message>
    <message>
        <source>Open Vocabulary</source>
        <translation>Otevřít slovník</translation>
    </message>
    <message>
        <source>Microsoft Access Databases (*.mdb)|*.mdb</source>
        <translation>Databáze Microsoft Access (*.mdb)|*.mdb</translation>
    </message>
    <message>
        <source>Microsoft Jet Engine Error%1: %2</source>
        <translation>Chyba databázového stroje Microsoft Jet %1: %2</translation>
    </message>
    <message>
        <source>Cannot open %1<byte value="xd" />Not a Quillon database.</source>
        <translation>%1 nelze otevřít<byte value="xd" />Není to databáze Quillonu.</translation>
    </message>
    <message>
        <source>%1 has triggers that change other entries when an entry changes: %2.<byte value="xd" />OK opens it read-only; Cancel leaves it closed.</source>
        <translation>%1 má spouště, které při změně hesla mění jiná hesla: %2.<byte value="xd" />OK jej otevře jen pro čtení; Storno jej nechá zavřený.</translation>
    </message>
    <message>
        <source>Create New Vocabulary</source>
        <translation>Vytvořit nový slovník</translation>
    </message>
    <message>
        <source>Cannot create new database.</source>
        <translation>Novou databázi nelze vytvořit.</translation>
    </message>
    <message>
        <source>Cannot make the new database a design master.</source>
        <translation>Z nové databáze nelze udělat hlavní návrh.</translation>
    </message>
    <message>
        <source>Cannot return to the row shown before.</source>
        <translation>Nelze se vrátit na dříve zobrazený řádek.</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Zpět</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>Zn&amp;ovu</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Zpět</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Znovu</translation>
    </message>
    <message>
        <source>Undoing %1...</source>
        <translation>Vrací se %1...</translation>
    </message>
    <message>
        <source>Redoing %1...</source>
        <translation>Znovu se provádí %1...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Storno</translation>
    </message>
    <message>
        <source>The entry "%1" has been changed since, by another program or window.</source>
        <translation>Heslo „%1“ mezitím změnil jiný program nebo jiné okno.</translation>
    </message>
    <message>
        <source>Nothing has been undone.</source>
        <translation>Nic nebylo vráceno.</translation>
    </message>
    <message>
        <source>Nothing has been redone.</source>
        <translation>Nic nebylo znovu provedeno.</translation>
    </message>
    <message>
        <source>Cannot undo %1.</source>
        <translation>%1 nelze vrátit.</translation>
    </message>
    <message>
        <source>Cannot redo %1.</source>
        <translation>%1 nelze znovu provést.</translation>
    </message>
    <message>
        <source>Undo %1</source>
        <translation>Zpět: %1</translation>
    </message>
    <message>
        <source>Redo %1</source>
        <translation>Znovu: %1</translation>
    </message>
</context>
<context>
    <name>frmVocabSettings</name>
    <message>
        <source>S&amp;peech</source>
        <translation>&amp;Výslovnost</translation>
    </message>
    <message>
        <source>Vocabulary Settings</source>
        <translation>Nastavení slovníku</translation>
    </message>
    <message>
        <source>Vocabulary settings pages</source>
        <translation>Stránky nastavení slovníku</translation>
    </message>
    <message>
        <source>&amp;Answers</source>
        <translation>&amp;Odpovědi</translation>
    </message>
    <message>
        <source>This vocabulary is read-only: its settings cannot be changed.</source>
        <translation>Tento slovník je jen pro čtení: jeho nastavení nelze změnit.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Storno</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Nápověda</translation>
    </message>
    <message>
        <source>The vocabulary's settings could not be read.</source>
        <translation>Nastavení slovníku nelze načíst.</translation>
    </message>
    <message>
        <source>The vocabulary's settings could not be stored.</source>
        <translation>Nastavení slovníku nelze uložit.</translation>
    </message>
</context>
<context>
    <name>modVocab</name>
    <message>
        <source>%1 is read-only. Changes and test results cannot be saved.</source>
        <translation>%1 je jen pro čtení. Změny a výsledky testů nelze uložit.</translation>
    </message>
</context>
<context>
    <name>platform::HelpWindow</name>
    <message>
        <source>Topic %1</source>
        <translation>Téma %1</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Zpět</translation>
    </message>
    <message>
        <source>&amp;Home</source>
        <translation>&amp;Domů</translation>
    </message>
    <message>
        <source>%1 Help</source>
        <translation>Nápověda %1</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>Obsah</translation>
    </message>
    <message>
        <source>Find in the index</source>
        <translation>Hledat v rejstříku</translation>
    </message>
    <message>
        <source>Index</source>
        <translation>Rejstřík</translation>
    </message>
    <message>
        <source>Words to find</source>
        <translation>Hledaná slova</translation>
    </message>
    <message>
        <source>Topics found</source>
        <translation>Nalezená témata</translation>
    </message>
    <message>
        <source>Topic</source>
        <translation>Téma</translation>
    </message>
    <message>
        <source>The contents page</source>
        <translation>Stránka obsahu</translation>
    </message>
    <message>
        <source>Type the first letters of a word</source>
        <translation>Napište první písmena slova</translation>
    </message>
    <message>
        <source>Type the words to find</source>
        <translation>Napište hledaná slova</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Obsah</translation>
    </message>
    <message>
        <source>&amp;Index</source>
        <translation>&amp;Rejstřík</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Hledat</translation>
    </message>
    <message>
        <source>No topic holds these words.</source>
        <translation>Tato slova nemá žádné téma.</translation>
    </message>
    <message>
        <source>1 topic found</source>
        <translation>Nalezeno 1 téma</translation>
    </message>
    <message>
        <source>%1 topics found</source>
        <translation>Nalezená témata: %1</translation>
    </message>
</context>
<context>
    <name>transfer::frmExport</name>
    <message>
        <source>%1 is the open vocabulary. Save to another file.</source>
        <translation>%1 je otevřený slovník. Uložte do jiného souboru.</translation>
    </message>
    <message>
        <source>Whole vocabulary</source>
        <translation>Celý slovník</translation>
    </message>
    <message>
        <source>Test mode: %1</source>
        <translation>Režim testu: %1</translation>
    </message>
    <message>
        <source>Export Words</source>
        <translation>Export slov</translation>
    </message>
    <message>
        <source>&amp;Guard cells against spreadsheet formulas</source>
        <translation>&amp;Chránit buňky před vzorci tabulkových procesorů</translation>
    </message>
    <message>
        <source>&amp;Export...</source>
        <translation>&amp;Exportovat...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Storno</translation>
    </message>
    <message>
        <source>E&amp;ntries:</source>
        <translation>&amp;Hesla:</translation>
    </message>
    <message>
        <source>&amp;Format:</source>
        <translation>&amp;Formát:</translation>
    </message>
    <message>
        <source>Exporting to %1...</source>
        <translation>Export do %1...</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Cannot write %1.<byte value="xd" />%2</source>
        <translation>%1 nelze zapsat.<byte value="xd" />%2</translation>
    </message>
    <message>
        <source>Cannot export the vocabulary.</source>
        <translation>Slovník nelze exportovat.</translation>
    </message>
    <message>
        <source>A cell that begins with =, +, -, @, a tab or a line end gets a ' in front, so a spreadsheet shows it as text; Quillon's import takes it away again</source>
        <translation>Buňka, která začíná =, +, -, @, tabulátorem nebo koncem řádku, dostane na začátek ', aby ji tabulkový procesor ukázal jako text; import Quillonu ho zase odebere</translation>
    </message>
</context>
<context>
    <name>transfer::frmImport</name>
    <message>
        <source>Import Words</source>
        <translation>Import slov</translation>
    </message>
    <message>
        <source>From: %1</source>
        <translation>Ze souboru: %1</translation>
    </message>
    <message>
        <source>&amp;First row names the columns</source>
        <translation>P&amp;rvní řádek obsahuje názvy sloupců</translation>
    </message>
    <message>
        <source>Fields hold H&amp;TML: keep the text only</source>
        <translation>Pole obsahují H&amp;TML: ponechat jen text</translation>
    </message>
    <message>
        <source>Definitions</source>
        <translation>Definice</translation>
    </message>
    <message>
        <source>One definitions field holds several, separated by this text (for example ; or |)</source>
        <translation>Jedno pole definic jich obsahuje více, oddělených tímto textem (například ; nebo |)</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Náhled</translation>
    </message>
    <message>
        <source>Headword</source>
        <translation>Heslo</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Poznámka</translation>
    </message>
    <message>
        <source>Headwords already in the vocabulary</source>
        <translation>Hesla, která už ve slovníku jsou</translation>
    </message>
    <message>
        <source>&amp;Merge their definitions</source>
        <translation>&amp;Sloučit jejich definice</translation>
    </message>
    <message>
        <source>S&amp;kip them</source>
        <translation>&amp;Vynechat je</translation>
    </message>
    <message>
        <source>Add as &amp;new entries</source>
        <translation>Přidat jako nová &amp;hesla</translation>
    </message>
    <message>
        <source>Rows over a limit</source>
        <translation>Řádky přes limit</translation>
    </message>
    <message>
        <source>A headword holds at most 50 characters, a definition 100, an entry 26 definitions</source>
        <translation>Heslo má nejvýše 50 znaků, definice 100, heslo 26 definic</translation>
    </message>
    <message>
        <source>&amp;Cut to fit</source>
        <translation>&amp;Zkrátit</translation>
    </message>
    <message>
        <source>Skip the &amp;row</source>
        <translation>Vyne&amp;chat řádek</translation>
    </message>
    <message>
        <source>&amp;Import</source>
        <translation>&amp;Importovat</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Storno</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Nápověda</translation>
    </message>
    <message>
        <source>&amp;Encoding:</source>
        <translation>&amp;Kódování:</translation>
    </message>
    <message>
        <source>&amp;Separator:</source>
        <translation>&amp;Oddělovač:</translation>
    </message>
    <message>
        <source>Head&amp;word:</source>
        <translation>Hes&amp;lo:</translation>
    </message>
    <message>
        <source>&amp;Definitions:</source>
        <translation>&amp;Definice:</translation>
    </message>
    <message>
        <source>S&amp;plit at:</source>
        <translation>Rozdělit &amp;u:</translation>
    </message>
    <message>
        <source>Statistics columns</source>
        <translation>Sloupce statistiky</translation>
    </message>
    <message>
        <source>Comma (,)</source>
        <translation>Čárka (,)</translation>
    </message>
    <message>
        <source>Semicolon (;)</source>
        <translation>Středník (;)</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>Tabulátor</translation>
    </message>
    <message>
        <source>Vertical bar (|)</source>
        <translation>Svislá čára (|)</translation>
    </message>
    <message>
        <source>The file is empty.</source>
        <translation>Soubor je prázdný.</translation>
    </message>
    <message>
        <source>The file holds no rows.</source>
        <translation>Soubor nemá žádné řádky.</translation>
    </message>
    <message>
        <source>Column %1</source>
        <translation>Sloupec %1</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(žádný)</translation>
    </message>
    <message>
        <source>Only the first %1 of more than %2 columns are offered.</source>
        <translation>Nabízí se jen prvních %1 z více než %2 sloupců.</translation>
    </message>
    <message>
        <source>Only the first %1 of %2 columns are offered.</source>
        <translation>Nabízí se jen prvních %1 z %2 sloupců.</translation>
    </message>
    <message>
        <source>Refused: %1</source>
        <translation>Odmítnuto: %1</translation>
    </message>
    <message>
        <source>%1 is read-only. Changes and test results cannot be saved.</source>
        <translation>%1 je jen pro čtení. Změny a výsledky testů nelze uložit.</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Checking %1...</source>
        <translation>Kontrola %1...</translation>
    </message>
    <message>
        <source>Importing %1...</source>
        <translation>Import %1...</translation>
    </message>
    <message>
        <source>Another program changed the vocabulary after %1 was checked. Nothing was imported; import again to check it anew.</source>
        <translation>Jiný program změnil slovník poté, co byl %1 zkontrolován. Nic nebylo importováno; importujte znovu, aby se soubor zkontroloval znovu.</translation>
    </message>
    <message>
        <source>Cannot import %1.</source>
        <translation>%1 nelze importovat.</translation>
    </message>
    <message>
        <source>Word lists (*.csv;*.tsv;*.txt;*.kvtml)|*.csv;*.tsv;*.txt;*.kvtml|All files (*)|*</source>
        <translation>Seznamy slov (*.csv;*.tsv;*.txt;*.kvtml)|*.csv;*.tsv;*.txt;*.kvtml|Všechny soubory (*)|*</translation>
    </message>
    <message>
        <source> – detected, with a byte order mark</source>
        <translation> – zjištěno, se značkou pořadí bajtů</translation>
    </message>
    <message>
        <source> – detected</source>
        <translation> – zjištěno</translation>
    </message>
</context>
<context>
    <name>transfer::frmPrint</name>
    <message>
        <source>Print %1</source>
        <translation>Tisk %1</translation>
    </message>
    <message>
        <source>Save as P&amp;DF...</source>
        <translation>Uložit jako P&amp;DF...</translation>
    </message>
    <message>
        <source>Entries</source>
        <translation>Hesla</translation>
    </message>
    <message>
        <source>  E&amp;ntries: </source>
        <translation>  &amp;Hesla: </translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Stránka</translation>
    </message>
    <message>
        <source>Print preview</source>
        <translation>Náhled tisku</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Tisk</translation>
    </message>
    <message>
        <source>Cannot print the vocabulary.</source>
        <translation>Slovník nelze vytisknout.</translation>
    </message>
    <message>
        <source>Save as PDF</source>
        <translation>Uložit jako PDF</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)|*.pdf</source>
        <translation>Soubory PDF (*.pdf)|*.pdf</translation>
    </message>
    <message>
        <source>Cannot write %1.</source>
        <translation>%1 nelze zapsat.</translation>
    </message>
</context>
<context>
    <name>typing::LetterPalette</name>
    <message>
        <source>Letters at hand</source>
        <translation>Písmena po ruce</translation>
    </message>
    <message>
        <source>This vocabulary has no letters outside ASCII yet.</source>
        <translation>Tento slovník zatím nemá žádná písmena mimo ASCII.</translation>
    </message>
</context>
</TS>