<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="cs">
<context>
    <name>Speech</name>
    <message>
        <source>The vocabulary names no language to speak</source>
        <translation>Slovník neuvádí jazyk, který se má vyslovit</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a language name</source>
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
        <translation>&amp;Export...</translation>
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
</context>
</TS>
