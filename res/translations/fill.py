#!/usr/bin/env python3
"""Fills the catalogues' translations from the tables below (run after
update_translations); a source text without a row stays unfinished."""
import sys
import xml.etree.ElementTree as ET

TABLES = {
    "cs": {
        "The vocabulary names no language to speak": "Slovník neuvádí jazyk, který se má vyslovit",
        "\"%1\" is not a language name": "„%1“ není název jazyka",
        "No voice for %1 is installed": "Pro jazyk %1 není nainstalován žádný hlas",
        "No speech engine is installed": "Není nainstalován žádný syntezátor řeči",
        "The speech engine does not start": "Syntezátor řeči se nespustil",
        "&Vocabulary": "&Slovník", "&New...": "&Nový...", "&Open...": "&Otevřít...", "&Close": "&Zavřít",
        "S&tatistics": "&Statistika", "Pro&gress...": "&Pokrok...", "Vocabulary &Settings...": "N&astavení slovníku...", "&Import...": "&Import...", "&Export...": "&Export...",
        "&Print...": "&Tisk...", "E&xit": "&Konec", "&Entry": "&Heslo", "&Add...": "&Přidat...",
        "&Edit...": "&Upravit...", "&Find": "&Najít", "&Test": "&Test", "V&iew": "&Zobrazení",
        "&Toolbar": "&Panel nástrojů", "&Refresh": "&Obnovit", "&Options...": "&Možnosti...",
        "&Help": "&Nápověda", "&Help Topics": "&Témata nápovědy", "&About Quillon": "&O programu Quillon",
        "New": "Nový", "Open": "Otevřít", "Add": "Přidat", "Edit": "Upravit", "Find": "Najít", "Test": "Test",
        "Options": "Možnosti", "Help": "Nápověda", "Speak": "Vyslovit", "Speak: %1": "Vyslovit: %1",
        "This button is not implemented yet": "Toto tlačítko zatím nic nedělá",
        "Truncate the definition to \"%1\" ?": "Zkrátit definici na „%1“?",
        "Headword \"%1\" already in the vocabulary": "Heslo „%1“ už ve slovníku je",
        "%1 - Edit Entry": "%1 – úprava hesla",
        "%1 of %2 right, %3 %": "%1 z %2 správně, %3 %", "%1 of %2": "%1 z %2",
        "Created On": "Vytvořeno", "Last Tested On": "Naposledy zkoušeno", "Yes": "Ano", "No": "Ne",
        "Version %1.%2.%3": "Verze %1.%2.%3", "About": "O programu",
        "Make building your vocabulary fun!": "Ať je budování slovní zásoby zábava!",
        "For the latest information on the product see the product's web page:":
            "Nejnovější informace o programu najdete na jeho webové stránce:",
        "This program is protected by copyright. Copying, selling or distributing it without the permission of its authors is not allowed.":
            "Tento program je chráněn autorským právem. Kopírovat, prodávat nebo šířit jej bez svolení autorů není dovoleno.",
        "OK": "OK", "About %1": "O programu %1",
        "Cannot launch your default Internet browser. Make sure that you have a browser installed and set up correctly.":
            "Výchozí internetový prohlížeč nelze spustit. Zkontrolujte, zda je prohlížeč nainstalován a správně nastaven.",
        "Cannot Run Program": "Program nelze spustit",
        "Add New Entry": "Přidat nové heslo", "Headword": "Heslo", "Definitions": "Definice", "Add": "Přidat",
        "Close": "Zavřít", "Delete": "Smazat", "No vocabulary is open.": "Není otevřen žádný slovník.",
        "Cannot load the entry.": "Heslo nelze načíst.", "Cancel": "Storno",
        "Cancel Edit Confirmation": "Zrušit úpravy", "Cancel Add Confirmation": "Zrušit přidání",
        "Discard changes?": "Zahodit změny?",
        "This window belongs to the vocabulary %1, which is no longer open.\rNothing has been stored.":
            "Toto okno patří ke slovníku %1, který už není otevřen.\rNic nebylo uloženo.",
        "Cannot show the stored entry.": "Uložené heslo nelze zobrazit.",
        "Please enter a headword and a definition": "Zadejte prosím heslo a definici",
        "Bad Entry": "Chybné heslo", "Definition Too Long": "Příliš dlouhá definice",
        "Please enter a headword!": "Zadejte prosím heslo!", "Please enter a definition!": "Zadejte prosím definici!",
        "Please enter at most %1 definitions!": "Zadejte prosím nejvýše %1 definic!",
        "Cannot store the entry.": "Heslo nelze uložit.", "Create new entry?": "Vytvořit nové heslo?",
        "Cannot delete the entry.": "Heslo nelze smazat.",
        "Cannot show the data sheet after the delete.": "Po smazání nelze zobrazit tabulku dat.",
        "Mistaken Answer": "Chybná odpověď", "The correct answer is:": "Správná odpověď je:", "&Edit...": "&Upravit...",
        "Quick Find": "Rychlé hledání",
        "Type the beginning of a headword to go to it in the data sheet": "Napište začátek hesla a tabulka na ně přejde",
        "Cannot search the vocabulary.": "Ve slovníku nelze hledat.",
        "Test Result": "Výsledek testu", "Testing Mode": "Režim testu", "Correct Answers": "Správné odpovědi",
        "Incorrect Answers": "Chybné odpovědi", "Total Tested": "Celkem zkoušeno",
        "Testing Mode: %1": "Režim testu: %1", "Correct Answers: %1": "Správné odpovědi: %1",
        "Incorrect Answers: %1": "Chybné odpovědi: %1", "Total Tested: %1": "Celkem zkoušeno: %1",
        "Vocabulary Statistics": "Statistika slovníku", "Test modes": "Režimy testu", "Mode": "Režim",
        "Records": "Záznamy", "&Restart": "Zn&ovu", "&Skip": "&Přeskočit", "&Finish": "&Konec",
        "Entry / Mode": "Heslo / režim", "&Details >>": "Po&drobnosti >>", "<< &Details": "<< Po&drobnosti",
        "Last Test": "Poslední test", "Answered Correctly": "Odpověď správně", "Overall": "Celkem",
        "Correct / All Answers": "Správně / všechny odpovědi", "Correct Answers Ratio": "Podíl správných odpovědí",
        "Your answer": "Vaše odpověď", "Test mode": "Režim testu",
        "No records in mode '%1'": "V režimu „%1“ nejsou žádné záznamy",
        "The test mode '%1' cannot be run.": "Režim testu „%1“ nelze spustit.",
        "No more entries": "Žádná další hesla", "%1: %2": "%1: %2",
        "Cannot show the entry.": "Heslo nelze zobrazit.", "Cannot move to the next entry.": "Nelze přejít na další heslo.",
        "Cannot open the entry.": "Heslo nelze otevřít.", "The answer could not be stored.": "Odpověď nelze uložit.",
    },
    "de": {
        "The vocabulary names no language to speak": "Das Vokabular nennt keine Sprache zum Sprechen",
        "\"%1\" is not a language name": "„%1“ ist kein Sprachname",
        "No voice for %1 is installed": "Keine Stimme für %1 installiert",
        "No speech engine is installed": "Keine Sprachausgabe installiert",
        "The speech engine does not start": "Die Sprachausgabe startet nicht",
        "&Vocabulary": "&Vokabular", "&New...": "&Neu...", "&Open...": "Ö&ffnen...", "&Close": "&Schließen",
        "S&tatistics": "S&tatistik", "Pro&gress...": "Fo&rtschritt...", "Vocabulary &Settings...": "Vokabular-&Einstellungen...", "&Import...": "&Importieren...", "&Export...": "E&xportieren...",
        "&Print...": "&Drucken...", "E&xit": "&Beenden", "&Entry": "&Eintrag", "&Add...": "&Hinzufügen...",
        "&Edit...": "&Bearbeiten...", "&Find": "&Suchen", "&Test": "&Test", "V&iew": "&Ansicht",
        "&Toolbar": "&Symbolleiste", "&Refresh": "A&ktualisieren", "&Options...": "&Optionen...",
        "&Help": "&Hilfe", "&Help Topics": "&Hilfethemen", "&About Quillon": "Ü&ber Quillon",
        "New": "Neu", "Open": "Öffnen", "Add": "Hinzufügen", "Edit": "Bearbeiten", "Find": "Suchen",
        "Test": "Test", "Options": "Optionen", "Help": "Hilfe", "Speak": "Sprechen", "Speak: %1": "Sprechen: %1",
        "This button is not implemented yet": "Diese Schaltfläche ist noch nicht umgesetzt",
        "Truncate the definition to \"%1\" ?": "Die Definition auf „%1“ kürzen?",
        "Headword \"%1\" already in the vocabulary": "Stichwort „%1“ schon im Vokabular",
        "%1 - Edit Entry": "%1 – Eintrag bearbeiten",
        "%1 of %2 right, %3 %": "%1 von %2 richtig, %3 %", "%1 of %2": "%1 von %2",
        "Created On": "Angelegt am", "Last Tested On": "Zuletzt geprüft am", "Yes": "Ja", "No": "Nein",
        "Version %1.%2.%3": "Version %1.%2.%3", "About": "Info",
        "Make building your vocabulary fun!": "Damit Vokabellernen Spaß macht!",
        "For the latest information on the product see the product's web page:":
            "Aktuelle Informationen zum Programm finden Sie auf seiner Webseite:",
        "This program is protected by copyright. Copying, selling or distributing it without the permission of its authors is not allowed.":
            "Dieses Programm ist urheberrechtlich geschützt. Kopieren, Verkaufen oder Verbreiten ohne Erlaubnis der Autoren ist nicht gestattet.",
        "OK": "OK", "About %1": "Über %1",
        "Cannot launch your default Internet browser. Make sure that you have a browser installed and set up correctly.":
            "Der Standardbrowser kann nicht gestartet werden. Prüfen Sie, ob ein Browser installiert und richtig eingerichtet ist.",
        "Cannot Run Program": "Programm kann nicht gestartet werden",
        "Add New Entry": "Neuen Eintrag hinzufügen", "Headword": "Stichwort", "Definitions": "Definitionen",
        "Add": "Hinzufügen", "Close": "Schließen", "Delete": "Löschen",
        "No vocabulary is open.": "Es ist kein Vokabular geöffnet.", "Cannot load the entry.": "Der Eintrag kann nicht geladen werden.",
        "Cancel": "Abbrechen", "Cancel Edit Confirmation": "Bearbeiten abbrechen", "Cancel Add Confirmation": "Hinzufügen abbrechen",
        "Discard changes?": "Änderungen verwerfen?",
        "This window belongs to the vocabulary %1, which is no longer open.\rNothing has been stored.":
            "Dieses Fenster gehört zum Vokabular %1, das nicht mehr geöffnet ist.\rEs wurde nichts gespeichert.",
        "Cannot show the stored entry.": "Der gespeicherte Eintrag kann nicht angezeigt werden.",
        "Please enter a headword and a definition": "Bitte geben Sie ein Stichwort und eine Definition ein",
        "Bad Entry": "Ungültiger Eintrag", "Definition Too Long": "Definition zu lang",
        "Please enter a headword!": "Bitte geben Sie ein Stichwort ein!",
        "Please enter a definition!": "Bitte geben Sie eine Definition ein!",
        "Please enter at most %1 definitions!": "Bitte geben Sie höchstens %1 Definitionen ein!",
        "Cannot store the entry.": "Der Eintrag kann nicht gespeichert werden.", "Create new entry?": "Neuen Eintrag anlegen?",
        "Cannot delete the entry.": "Der Eintrag kann nicht gelöscht werden.",
        "Cannot show the data sheet after the delete.": "Die Tabelle kann nach dem Löschen nicht angezeigt werden.",
        "Mistaken Answer": "Falsche Antwort", "The correct answer is:": "Die richtige Antwort ist:",
        "&Edit...": "&Bearbeiten...", "Quick Find": "Schnellsuche",
        "Type the beginning of a headword to go to it in the data sheet": "Den Anfang eines Stichworts tippen, um in der Tabelle dorthin zu gehen",
        "Cannot search the vocabulary.": "Das Vokabular kann nicht durchsucht werden.",
        "Test Result": "Testergebnis", "Testing Mode": "Testmodus", "Correct Answers": "Richtige Antworten",
        "Incorrect Answers": "Falsche Antworten", "Total Tested": "Geprüft insgesamt",
        "Testing Mode: %1": "Testmodus: %1", "Correct Answers: %1": "Richtige Antworten: %1",
        "Incorrect Answers: %1": "Falsche Antworten: %1", "Total Tested: %1": "Geprüft insgesamt: %1",
        "Vocabulary Statistics": "Vokabularstatistik", "Test modes": "Testmodi", "Mode": "Modus",
        "Records": "Datensätze", "&Restart": "&Neu starten", "&Skip": "Übe&rspringen", "&Finish": "B&eenden",
        "Entry / Mode": "Eintrag / Modus", "&Details >>": "&Details >>", "<< &Details": "<< &Details",
        "Last Test": "Letzter Test", "Answered Correctly": "Richtig beantwortet", "Overall": "Gesamt",
        "Correct / All Answers": "Richtig / alle Antworten", "Correct Answers Ratio": "Anteil richtiger Antworten",
        "Your answer": "Ihre Antwort", "Test mode": "Testmodus",
        "No records in mode '%1'": "Keine Datensätze im Modus „%1“",
        "The test mode '%1' cannot be run.": "Der Testmodus „%1“ kann nicht ausgeführt werden.",
        "No more entries": "Keine weiteren Einträge", "%1: %2": "%1: %2",
        "Cannot show the entry.": "Der Eintrag kann nicht angezeigt werden.",
        "Cannot move to the next entry.": "Zum nächsten Eintrag kann nicht gewechselt werden.",
        "Cannot open the entry.": "Der Eintrag kann nicht geöffnet werden.",
        "The answer could not be stored.": "Die Antwort konnte nicht gespeichert werden.",
    },
}

for lang, table in TABLES.items():
    path = f"{sys.path[0]}/quillon_{lang}.ts"
    tree = ET.parse(path)
    for message in tree.iter("message"):
        src = message.find("source")
        source = (src.text or "") + "".join("\r" + (b.tail or "") for b in src.findall("byte"))
        t = message.find("translation")
        if source in table:
            for b in list(t):
                t.remove(b)
            parts = table[source].split("\r")
            t.text = parts[0]
            for part in parts[1:]:
                b = ET.SubElement(t, "byte", {"value": "xd"})
                b.tail = part
            t.attrib.pop("type", None)
    tree.write(path, encoding="utf-8", xml_declaration=True)
