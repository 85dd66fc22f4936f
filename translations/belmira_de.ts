<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>DisplayOpening</name>
    <message>
        <source>cannot open the display: %1</source>
        <translation>Die Anzeige kann nicht geöffnet werden: %1</translation>
    </message>
</context>
<context>
    <name>FailureMessage</name>
    <message>
        <source>&apos;&apos;%1&apos;&apos; is not a valid integer value</source>
        <translation>&apos;&apos;%1&apos;&apos; ist kein gültiger Ganzzahlwert</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid floating point value</source>
        <translation>&apos;%1&apos; ist kein gültiger Gleitkommawert</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <extracomment>%1 is the file&apos;s path, %2 the system&apos;s reason (&quot;Permission denied&quot;).</extracomment>
        <translation>Die Datei &quot;%1&quot; kann nicht erstellt werden. %2</translation>
    </message>
    <message>
        <source>Stream write error</source>
        <translation>Fehler beim Schreiben der Datei</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;. The process cannot access the file because it is being used by another process</source>
        <extracomment>%1 is the file&apos;s path. Another program holds the file locked.</extracomment>
        <translation>Die Datei &quot;%1&quot; kann nicht erstellt werden. Der Prozess kann nicht auf die Datei zugreifen, da sie von einem anderen Prozess verwendet wird</translation>
    </message>
    <message>
        <source>Stream write error. The file&apos;s earlier content is kept in &quot;%1&quot;</source>
        <extracomment>%1 is the path of the copy that keeps the file&apos;s earlier content.</extracomment>
        <translation>Fehler beim Schreiben der Datei. Der frühere Inhalt der Datei ist in &quot;%1&quot; erhalten</translation>
    </message>
    <message>
        <source>The list was written to &quot;%1&quot;, but the system could not confirm that it reached the disk. %2</source>
        <extracomment>%1 is the file&apos;s path, %2 the system&apos;s reason (&quot;Input/output error&quot;).</extracomment>
        <translation>Die Liste wurde in &quot;%1&quot; geschrieben, aber das System konnte nicht bestätigen, dass sie den Datenträger erreicht hat. %2</translation>
    </message>
</context>
<context>
    <name>Style</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Style &apos;%1&apos; not found</source>
        <translation>Stil &apos;%1&apos; nicht gefunden</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
</context>
<context>
    <name>belmira::ErrorBox</name>
    <message>
        <source>Show Details…</source>
        <translation>Details einblenden…</translation>
    </message>
    <message>
        <source>Hide Details…</source>
        <translation>Details ausblenden…</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
</context>
<context>
    <name>belmira::ExpandableButton</name>
    <message>
        <source>expanded</source>
        <translation>ausgeklappt</translation>
    </message>
    <message>
        <source>collapsed</source>
        <translation>eingeklappt</translation>
    </message>
</context>
<context>
    <name>belmira::FontDialog</name>
    <message>
        <source>Select Font</source>
        <translation>Schriftart auswählen</translation>
    </message>
    <message>
        <source>Stri&amp;keout</source>
        <translation>&amp;Durchgestrichen</translation>
    </message>
    <message>
        <source>&amp;Underline</source>
        <translation>&amp;Unterstrichen</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>&amp;Color</source>
        <translation>&amp;Farbe</translation>
    </message>
    <message>
        <source>Effects</source>
        <translation>Effekte</translation>
    </message>
    <message>
        <source>Sample</source>
        <translation>Beispiel</translation>
    </message>
    <message>
        <source>&amp;Font</source>
        <translation>&amp;Schriftart</translation>
    </message>
    <message>
        <source>Font st&amp;yle</source>
        <translation>Schrifts&amp;til</translation>
    </message>
    <message>
        <source>&amp;Size</source>
        <translation>&amp;Größe</translation>
    </message>
    <message>
        <source>Wr&amp;iting System</source>
        <translation>Schrifts&amp;ystem</translation>
    </message>
    <message>
        <source>There is no font with that name.
Choose a font from the list of fonts.</source>
        <translation>Es gibt keine Schriftart mit diesem Namen.
Wählen Sie eine Schriftart aus der Liste.</translation>
    </message>
    <message>
        <source>This font is not available in that style.
Choose a style from the list of styles.</source>
        <translation>Diese Schriftart gibt es nicht in diesem Stil.
Wählen Sie einen Stil aus der Liste.</translation>
    </message>
    <message>
        <source>Size must be between 1 and %1 points.</source>
        <translation>Die Größe muss zwischen 1 und %1 Punkt liegen.</translation>
    </message>
    <message>
        <source>black</source>
        <translation>schwarz</translation>
    </message>
    <message>
        <source>dark grey</source>
        <translation>dunkelgrau</translation>
    </message>
    <message>
        <source>grey</source>
        <translation>grau</translation>
    </message>
    <message>
        <source>light grey</source>
        <translation>hellgrau</translation>
    </message>
    <message>
        <source>white</source>
        <translation>weiß</translation>
    </message>
    <message>
        <source>red</source>
        <translation>rot</translation>
    </message>
    <message>
        <source>dark red</source>
        <translation>dunkelrot</translation>
    </message>
    <message>
        <source>orange</source>
        <translation>orange</translation>
    </message>
    <message>
        <source>brown</source>
        <translation>braun</translation>
    </message>
    <message>
        <source>yellow</source>
        <translation>gelb</translation>
    </message>
    <message>
        <source>olive</source>
        <translation>olivgrün</translation>
    </message>
    <message>
        <source>bright green</source>
        <translation>hellgrün</translation>
    </message>
    <message>
        <source>green</source>
        <translation>grün</translation>
    </message>
    <message>
        <source>cyan</source>
        <translation>cyan</translation>
    </message>
    <message>
        <source>teal</source>
        <translation>blaugrün</translation>
    </message>
    <message>
        <source>blue</source>
        <translation>blau</translation>
    </message>
    <message>
        <source>dark blue</source>
        <translation>dunkelblau</translation>
    </message>
    <message>
        <source>purple</source>
        <translation>violett</translation>
    </message>
    <message>
        <source>magenta</source>
        <translation>magenta</translation>
    </message>
    <message>
        <source>pink</source>
        <translation>rosa</translation>
    </message>
    <message>
        <source>This font is not available in that size.
Choose a size from the list of sizes.</source>
        <translation>Diese Schriftart gibt es nicht in dieser Größe.
Wählen Sie eine Größe aus der Liste.</translation>
    </message>
</context>
<context>
    <name>belmira::SaveListDialog</name>
    <message>
        <source>Text Files (*.txt)</source>
        <translation>Textdateien (*.txt)</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; does not exist.
Check the path and try again.</source>
        <translation>Der Ordner &quot;%1&quot; existiert nicht.
Überprüfen Sie den Pfad und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>A file name cannot hold a line break, a tab or another control character.
Type the name without it.</source>
        <translation>Ein Dateiname darf keinen Zeilenumbruch, keinen Tabulator und kein anderes Steuerzeichen enthalten.
Geben Sie den Namen ohne dieses Zeichen ein.</translation>
    </message>
    <message>
        <source>The file name is %1 bytes long, and this folder takes names of at most %2 bytes.
Type a shorter name.</source>
        <translation>Der Dateiname ist %1 Byte lang, dieser Ordner nimmt aber nur Namen bis zu %2 Byte auf.
Geben Sie einen kürzeren Namen ein.</translation>
    </message>
    <message>
        <source>Name of the new folder:</source>
        <translation>Name des neuen Ordners:</translation>
    </message>
    <message>
        <source>A folder name cannot hold a slash, a line break or another control character.
Type the name without it.</source>
        <translation>Ein Ordnername darf keinen Schrägstrich, keinen Zeilenumbruch und kein anderes Steuerzeichen enthalten.
Geben Sie den Namen ohne dieses Zeichen ein.</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; cannot be created.
%2</source>
        <translation>Der Ordner &quot;%1&quot; kann nicht angelegt werden.
%2</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
</context>
<context>
    <name>belmira::TQuenNumber</name>
    <message>
        <source>Define Style:</source>
        <translation>Aussehen:</translation>
    </message>
    <message>
        <source>Save a list of random numbers with</source>
        <translation>Zufallszahlenliste speichern mit</translation>
    </message>
    <message>
        <source>entries:</source>
        <translation>Zahlen:</translation>
    </message>
    <message>
        <source>Random number</source>
        <translation>Zufallszahl</translation>
    </message>
    <message>
        <source>Generate Random Number</source>
        <translation>Zufallszahl erzeugen</translation>
    </message>
    <message>
        <source>Font Style</source>
        <translation>Schriftart</translation>
    </message>
    <message>
        <source>Save list as text file</source>
        <translation>Liste als Textdatei speichern</translation>
    </message>
    <message>
        <source>Specify range:</source>
        <translation>Bereich angeben:</translation>
    </message>
    <message>
        <source>Min:</source>
        <translation>Min:</translation>
    </message>
    <message>
        <source>Max:</source>
        <translation>Max:</translation>
    </message>
    <message>
        <source>Specify number of digits:</source>
        <translation>Stellenzahl angeben:</translation>
    </message>
    <message>
        <source>Number of digits:</source>
        <translation>Anzahl Stellen:</translation>
    </message>
    <message>
        <source>Save a list of random numbers with entries:</source>
        <translation>Zufallszahlenliste speichern mit Zahlen:</translation>
    </message>
    <message>
        <source>Random Numbers</source>
        <translation>Zufallszahlen</translation>
    </message>
    <message>
        <source>Mode</source>
        <extracomment>The mode buttons&apos; group, as a screen reader names it</extracomment>
        <translation>Modus</translation>
    </message>
</context>
<context>
    <name>belmira::TextBox</name>
    <message>
        <source>Only digits can be typed here. Paste a negative bound.</source>
        <translation>Hier können nur Ziffern eingegeben werden. Fügen Sie eine negative Grenze ein.</translation>
    </message>
</context>
</TS>
