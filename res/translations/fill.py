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
        "S&tatistics": "&Statistika", "Pro&gress...": "&Pokrok...", "&Import...": "&Import...", "&Export...": "&Export...",
        "&Print...": "&Tisk...", "E&xit": "&Konec", "&Entry": "&Heslo", "&Add...": "&Přidat...",
        "&Edit...": "&Upravit...", "&Find": "&Najít", "&Test": "&Test", "V&iew": "&Zobrazení",
        "&Toolbar": "&Panel nástrojů", "&Refresh": "&Obnovit", "&Options...": "&Možnosti...",
        "&Help": "&Nápověda", "&Help Topics": "&Témata nápovědy", "&About Quillon": "&O programu Quillon",
        "New": "Nový", "Open": "Otevřít", "Add": "Přidat", "Edit": "Upravit", "Find": "Najít", "Test": "Test",
        "Options": "Možnosti", "Help": "Nápověda", "Speak": "Vyslovit", "Speak: %1": "Vyslovit: %1",
        "This button is not implemented yet": "Toto tlačítko zatím nic nedělá",
    },
    "de": {
        "The vocabulary names no language to speak": "Das Vokabular nennt keine Sprache zum Sprechen",
        "\"%1\" is not a language name": "„%1“ ist kein Sprachname",
        "No voice for %1 is installed": "Keine Stimme für %1 installiert",
        "No speech engine is installed": "Keine Sprachausgabe installiert",
        "The speech engine does not start": "Die Sprachausgabe startet nicht",
        "&Vocabulary": "&Vokabular", "&New...": "&Neu...", "&Open...": "Ö&ffnen...", "&Close": "&Schließen",
        "S&tatistics": "S&tatistik", "Pro&gress...": "Fo&rtschritt...", "&Import...": "&Importieren...", "&Export...": "E&xportieren...",
        "&Print...": "&Drucken...", "E&xit": "&Beenden", "&Entry": "&Eintrag", "&Add...": "&Hinzufügen...",
        "&Edit...": "&Bearbeiten...", "&Find": "&Suchen", "&Test": "&Test", "V&iew": "&Ansicht",
        "&Toolbar": "&Symbolleiste", "&Refresh": "A&ktualisieren", "&Options...": "&Optionen...",
        "&Help": "&Hilfe", "&Help Topics": "&Hilfethemen", "&About Quillon": "Ü&ber Quillon",
        "New": "Neu", "Open": "Öffnen", "Add": "Hinzufügen", "Edit": "Bearbeiten", "Find": "Suchen",
        "Test": "Test", "Options": "Optionen", "Help": "Hilfe", "Speak": "Sprechen", "Speak: %1": "Sprechen: %1",
        "This button is not implemented yet": "Diese Schaltfläche ist noch nicht umgesetzt",
    },
}

for lang, table in TABLES.items():
    path = f"{sys.path[0]}/quillon_{lang}.ts"
    tree = ET.parse(path)
    for message in tree.iter("message"):
        source = message.find("source").text
        t = message.find("translation")
        if source in table:
            t.text = table[source]
            t.attrib.pop("type", None)
    tree.write(path, encoding="utf-8", xml_declaration=True)
