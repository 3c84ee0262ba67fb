<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CommandLine</name>
    <message>
        <source>%1 needs a window id</source>
        <translation>%1 braucht eine Fensterkennung</translation>
    </message>
    <message>
        <source>%1: %2 is not a window id (decimal or 0x hex)</source>
        <translation>%1: %2 ist keine Fensterkennung (dezimal oder hexadezimal mit 0x)</translation>
    </message>
    <message>
        <source>%1 needs a whole number from %2 to %3</source>
        <translation>%1 braucht eine ganze Zahl von %2 bis %3</translation>
    </message>
    <message>
        <source>%1 needs a whole number from %2 to %3, not %4</source>
        <translation>%1 braucht eine ganze Zahl von %2 bis %3, nicht %4</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>unbekannte Option %1</translation>
    </message>
    <message>
        <source>%1 is for a run, not for %2</source>
        <translation>%1 gilt für einen Lauf, nicht für %2</translation>
    </message>
    <message>
        <source>XSCREENSAVER_WINDOW=%1 is not a window id</source>
        <translation>XSCREENSAVER_WINDOW=%1 ist keine Fensterkennung</translation>
    </message>
    <message>
        <source>Usage: %1 [switch] [option...]

Canvasfall paints your pictures onto the screen, region by region.

Switches (case does not matter; only the first two characters count):
  (none), /s        run the screensaver full screen
  /p ID, /p:ID      show the preview inside the host&apos;s window ID (decimal)
  /c, /c:ID, /c ID  open the settings dialog
  /a                password: locking belongs to the system&apos;s screen locker

Any other switch ends the program at once. A &quot;/s&quot; run while another instance is
running ends at once, unless a window titled &quot;Display Properties&quot; is open.

While it runs, any key other than S, N and Q ends it (S starts the music, N skips to
the next song, Q stops the music), as do a click outside the picture, a double-click
on it, or a few mouse movements outside it.

Options (one or two leading dashes, before or after the switch):
  -h, --help         show this text
  --version          show the version
  --root             paint in the window named by XSCREENSAVER_WINDOW, or in a
                     window of its own over the whole screen when it is not set
  --window-id ID     paint in window ID (decimal or 0x hex); wins over --root
  --idle             watch for idleness and start a run after IdleMinutes without
                     input (alone on the command line)
  In a host&apos;s window the run takes no input and ends on SIGTERM.

Options for one run, with or without /s, --root or --window-id (not stored):
</source>
        <translation>Aufruf: %1 [Schalter] [Option...]

Canvasfall malt Ihre Bilder Bereich für Bereich auf den Bildschirm.

Schalter (Groß- und Kleinschreibung egal; nur die ersten zwei Zeichen zählen):
  (keiner), /s      den Bildschirmschoner im Vollbild starten
  /p ID, /p:ID      die Vorschau im Fenster ID des Gastgebers zeigen (dezimal)
  /c, /c:ID, /c ID  den Einstellungsdialog öffnen
  /a                Passwort: das Sperren ist Sache der Bildschirmsperre des Systems

Jeder andere Schalter beendet das Programm sofort. Ein Lauf mit &quot;/s&quot; endet sofort,
wenn schon eine andere Instanz läuft, außer ein Fenster namens &quot;Display Properties&quot;
ist geöffnet.

Während er läuft, beendet ihn jede Taste außer S, N und Q (S startet die Musik, N
springt zum nächsten Lied, Q hält die Musik an), ebenso ein Klick außerhalb des
Bildes, ein Doppelklick darauf oder einige Mausbewegungen außerhalb davon.

Optionen (mit einem oder zwei Bindestrichen, vor oder nach dem Schalter):
  -h, --help         diesen Text zeigen
  --version          die Version zeigen
  --root             im Fenster malen, das XSCREENSAVER_WINDOW nennt, oder, wenn es
                     nicht gesetzt ist, in einem eigenen Fenster über dem ganzen
                     Bildschirm
  --window-id ID     im Fenster ID malen (dezimal oder hexadezimal mit 0x); hat
                     Vorrang vor --root
  --idle             auf Untätigkeit achten und nach IdleMinutes ohne Eingabe einen
                     Lauf starten (allein auf der Befehlszeile)
  Im Fenster eines Gastgebers nimmt der Lauf keine Eingaben an und endet mit SIGTERM.

Optionen für einen Lauf, mit oder ohne /s, --root oder --window-id (nicht gespeichert):
</translation>
    </message>
    <message>
        <source>%1 to %2: %3</source>
        <translation>%1 bis %2: %3</translation>
    </message>
    <message>
        <source>
Any other argument that begins with a dash, or a value outside its range, ends the
program with status 2 and a line that names it.

Environment:
  CANVASFALL_DATA_DIR   folder of List.txt, default.jpg and 1.mid..10.mid
  CANVASFALL_SHARE_DIR  folder of the installed defaults
  XDG_CONFIG_HOME       the settings live in Canvasfall/Canvasfall.ini below it
  XSCREENSAVER_WINDOW   the window --root paints in
</source>
        <translation>
Jedes andere Argument, das mit einem Bindestrich beginnt, oder ein Wert außerhalb
seines Bereichs beendet das Programm mit Status 2 und einer Zeile, die es nennt.

Umgebung:
  CANVASFALL_DATA_DIR   Ordner von List.txt, default.jpg und 1.mid..10.mid
  CANVASFALL_SHARE_DIR  Ordner der installierten Vorgaben
  XDG_CONFIG_HOME       die Einstellungen liegen darunter in Canvasfall/Canvasfall.ini
  XSCREENSAVER_WINDOW   das Fenster, in dem --root malt
</translation>
    </message>
</context>
<context>
    <name>DialogControls</name>
    <message>
        <source>How the picture is painted on your screen.  Just play around until you find a technique you like</source>
        <translation>Wie das Bild auf den Bildschirm gemalt wird. Probieren Sie einfach, bis Sie eine Technik finden, die Ihnen gefällt</translation>
    </message>
    <message>
        <source>If your picture file does not fill the entire screen this color will serve as the background</source>
        <translation>Füllt Ihr Bild nicht den ganzen Bildschirm, dient diese Farbe als Hintergrund</translation>
    </message>
    <message>
        <source>Full Color</source>
        <translation>Vollfarbe</translation>
    </message>
    <message>
        <source>RGB (Red-Green-Blue)</source>
        <translation>RGB (Rot-Grün-Blau)</translation>
    </message>
    <message>
        <source>Black and White</source>
        <translation>Schwarzweiß</translation>
    </message>
    <message>
        <source>Black and White and Color</source>
        <translation>Schwarzweiß und Farbe</translation>
    </message>
    <message>
        <source>Dark to Light</source>
        <translation>Von dunkel nach hell</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Weiß</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Grau</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber</translation>
    </message>
    <message>
        <source>&amp;Our website</source>
        <translation>Unsere &amp;Website</translation>
    </message>
    <message>
        <source>An Internet connection must be made first</source>
        <translation>Zuerst muss eine Internetverbindung bestehen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Opens the user&apos;s guide installed with Canvasfall</source>
        <translation>Öffnet das mit Canvasfall installierte Benutzerhandbuch</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source> PAINTING OPTIONS </source>
        <translation> MALOPTIONEN </translation>
    </message>
    <message>
        <source>Painting options</source>
        <translation>Maloptionen</translation>
    </message>
    <message>
        <source>FILTER</source>
        <translation>FILTER</translation>
    </message>
    <message>
        <source>Filter value</source>
        <translation>Filterwert</translation>
    </message>
    <message>
        <source>Filter Setting for pixel selection. Use one for clip art types, Larger values for photo types. 0 for no filter.</source>
        <translation>Filter für die Auswahl der Pixel. 1 für Cliparts, größere Werte für Fotos, 0 für keinen Filter.</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>For Cartoonish graphics use 1</source>
        <translation>Für comicartige Grafiken 1 wählen</translation>
    </message>
    <message>
        <source>For Photos use around 100</source>
        <translation>Für Fotos etwa 100 wählen</translation>
    </message>
    <message>
        <source>SPEED</source>
        <translation>GESCHWINDIGKEIT</translation>
    </message>
    <message>
        <source>Speed of display. How long it takes to paint</source>
        <translation>Geschwindigkeit der Anzeige: wie lange das Malen dauert</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Geschwindigkeit</translation>
    </message>
    <message>
        <source>The speed the picture is painted</source>
        <translation>Wie schnell das Bild gemalt wird</translation>
    </message>
    <message>
        <source> BACK COLOR </source>
        <translation> HINTERGRUNDFARBE </translation>
    </message>
    <message>
        <source>Back color</source>
        <translation>Hintergrundfarbe</translation>
    </message>
    <message>
        <source>Shrink pictures larger than the screen</source>
        <translation>Bilder verkleinern, die größer als der Bildschirm sind</translation>
    </message>
    <message>
        <source>Add your pictures here. Click the ADD FILES button below</source>
        <translation>Fügen Sie hier Ihre Bilder hinzu. Klicken Sie unten auf DATEIEN HINZUFÜGEN</translation>
    </message>
    <message>
        <source>Picture list</source>
        <translation>Bilderliste</translation>
    </message>
    <message>
        <source>Add &amp;Files</source>
        <translation>&amp;Dateien hinzufügen</translation>
    </message>
    <message>
        <source>Add your pictures</source>
        <translation>Ihre Bilder hinzufügen</translation>
    </message>
    <message>
        <source>Add Fo&amp;lder</source>
        <translation>&amp;Ordner hinzufügen</translation>
    </message>
    <message>
        <source>Add a folder: every picture in it and in its subfolders is shown</source>
        <translation>Einen Ordner hinzufügen: jedes Bild darin und in seinen Unterordnern wird gezeigt</translation>
    </message>
    <message>
        <source>Cl&amp;ear All</source>
        <translation>&amp;Alle entfernen</translation>
    </message>
    <message>
        <source>Clear the entire list</source>
        <translation>Die ganze Liste leeren</translation>
    </message>
    <message>
        <source>&amp;Delete File</source>
        <translation>Datei &amp;löschen</translation>
    </message>
    <message>
        <source>Highlight a picture file and then click DELETE FILE button</source>
        <translation>Markieren Sie eine Bilddatei und klicken Sie dann auf DATEI LÖSCHEN</translation>
    </message>
    <message>
        <source>Number in list</source>
        <translation>Anzahl in der Liste</translation>
    </message>
    <message>
        <source>Files in List</source>
        <translation>Dateien in der Liste</translation>
    </message>
    <message>
        <source>&amp;Shuffle the pictures</source>
        <translation>Bilder in &amp;zufälliger Reihenfolge</translation>
    </message>
    <message>
        <source>Paint on every &amp;monitor</source>
        <translation>Auf jedem &amp;Monitor malen</translation>
    </message>
    <message>
        <source>PLAY MUSIC</source>
        <translation>MUSIK SPIELEN</translation>
    </message>
    <message>
        <source>Turn the music on or off</source>
        <translation>Musik ein- oder ausschalten</translation>
    </message>
    <message>
        <source>MIDI %1</source>
        <translation>MIDI %1</translation>
    </message>
    <message>
        <source>Test MIDI</source>
        <translation>MIDI testen</translation>
    </message>
    <message>
        <source>Test song %1</source>
        <translation>Lied %1 testen</translation>
    </message>
    <message>
        <source>Stop MIDI Test</source>
        <translation>MIDI-Test beenden</translation>
    </message>
    <message>
        <source>While the screensaver is running:</source>
        <translation>Während der Bildschirmschoner läuft:</translation>
    </message>
    <message>
        <source>&quot;Q&quot; Key: Stops the Music</source>
        <translation>Taste „Q“: hält die Musik an</translation>
    </message>
    <message>
        <source>&quot;N&quot; Key: Next Song</source>
        <translation>Taste „N“: nächstes Lied</translation>
    </message>
    <message>
        <source>&quot;S&quot; Key: Start the Music</source>
        <translation>Taste „S“: startet die Musik</translation>
    </message>
    <message>
        <source>Stop sound after:</source>
        <translation>Ton beenden nach:</translation>
    </message>
    <message>
        <source>Stop sound after (minutes)</source>
        <translation>Ton beenden nach (Minuten)</translation>
    </message>
    <message>
        <source>minute(s)</source>
        <translation>Minute(n)</translation>
    </message>
    <message>
        <source>CALENDAR / CLOCK</source>
        <translation>KALENDER / UHR</translation>
    </message>
    <message>
        <source>Calendar and clock</source>
        <translation>Kalender und Uhr</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Anzeigen</translation>
    </message>
    <message>
        <source>Show the calendar and clock</source>
        <translation>Kalender und Uhr anzeigen</translation>
    </message>
    <message>
        <source>DELAY TIMER (seconds)</source>
        <translation>VERWEILDAUER (Sekunden)</translation>
    </message>
    <message>
        <source>Timer a picture will stay on the screen before the next picture is painted</source>
        <translation>Wie lange ein Bild auf dem Bildschirm bleibt, bevor das nächste gemalt wird</translation>
    </message>
    <message>
        <source>Delay timer (seconds)</source>
        <translation>Verweildauer (Sekunden)</translation>
    </message>
    <message>
        <source>Delay value</source>
        <translation>Wert der Verweildauer</translation>
    </message>
    <message>
        <source>Time between pictures</source>
        <translation>Zeit zwischen den Bildern</translation>
    </message>
    <message>
        <source>MOUSE SENSITIVITY</source>
        <translation>MAUSEMPFINDLICHKEIT</translation>
    </message>
    <message>
        <source>How hard or soft you move the mouse to end the screensaver</source>
        <translation>Wie stark Sie die Maus bewegen müssen, um den Bildschirmschoner zu beenden</translation>
    </message>
    <message>
        <source>Mouse sensitivity</source>
        <translation>Mausempfindlichkeit</translation>
    </message>
    <message>
        <source>Light Touch</source>
        <translation>Leichte Berührung</translation>
    </message>
    <message>
        <source>Mouse sensitivity value</source>
        <translation>Wert der Mausempfindlichkeit</translation>
    </message>
    <message>
        <source>HeavyTouch</source>
        <translation>Starke Berührung</translation>
    </message>
    <message>
        <source>Start Canvasfall after</source>
        <translation>Canvasfall starten nach</translation>
    </message>
    <message>
        <source>Start the screensaver by itself when nobody has used the keyboard or the mouse</source>
        <translation>Den Bildschirmschoner von selbst starten, wenn niemand Tastatur oder Maus benutzt hat</translation>
    </message>
    <message>
        <source>Minutes of inactivity before Canvasfall starts</source>
        <translation>Minuten ohne Aktivität, bevor Canvasfall startet</translation>
    </message>
    <message>
        <source>minutes of inactivity</source>
        <translation>Minuten ohne Aktivität</translation>
    </message>
    <message>
        <source>&amp;Restore Settings</source>
        <translation>Einstellungen &amp;zurücksetzen</translation>
    </message>
    <message>
        <source>E&amp;xclude Folder</source>
        <translation>Ordner a&amp;usschließen</translation>
    </message>
    <message>
        <source>Leave out a folder inside one of the list&apos;s folders, with its subfolders. Choose an excluded folder again to show it again</source>
        <translation>Einen Ordner innerhalb eines Ordners der Liste samt seinen Unterordnern auslassen. Wählen Sie einen ausgeschlossenen Ordner erneut, um ihn wieder zu zeigen</translation>
    </message>
    <message>
        <source>Icons and thumbnails in your folders are not shown. 0 shows pictures of every size</source>
        <translation>Symbole und Vorschaubilder in Ihren Ordnern werden nicht gezeigt. 0 zeigt Bilder jeder Größe</translation>
    </message>
    <message>
        <source>Leave out pictures smaller &amp;than</source>
        <translation>Bilder weglassen, die &amp;kleiner sind als</translation>
    </message>
    <message>
        <source>Smallest picture shown (pixels on each side)</source>
        <translation>Kleinstes gezeigtes Bild (Pixel je Seite)</translation>
    </message>
    <message>
        <source>pixels</source>
        <translation>Pixel</translation>
    </message>
</context>
<context>
    <name>DialogTexts</name>
    <message>
        <source>Canvasfall Screensaver</source>
        <translation>Canvasfall-Bildschirmschoner</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>No File Warning</source>
        <translation>Warnung: keine Dateien</translation>
    </message>
    <message>
        <source>%1  by Orvanta Canvas Works</source>
        <translation>%1  von Orvanta Canvas Works</translation>
    </message>
    <message>
        <source>Painting Options</source>
        <translation>Maloptionen</translation>
    </message>
    <message>
        <source>Music / Settings</source>
        <translation>Musik / Einstellungen</translation>
    </message>
    <message>
        <source>%1 seconds</source>
        <translation>%1 Sekunden</translation>
    </message>
    <message>
        <source>No sound can be made: %1.</source>
        <translation>Es kann kein Ton ausgegeben werden: %1.</translation>
    </message>
    <message>
        <source>Settings have been restored</source>
        <translation>Die Einstellungen wurden zurückgesetzt</translation>
    </message>
    <message>
        <source>The settings could not all be restored.</source>
        <translation>Die Einstellungen konnten nicht alle zurückgesetzt werden.</translation>
    </message>
    <message>
        <source>The first-run settings could not be saved; the screensaver will try again when it starts.</source>
        <translation>Die Einstellungen für den ersten Start konnten nicht gespeichert werden; der Bildschirmschoner versucht es bei seinem nächsten Start erneut.</translation>
    </message>
    <message>
        <source>The setting %1 could not be saved as &quot;%2&quot;.</source>
        <translation>Die Einstellung %1 konnte nicht als „%2“ gespeichert werden.</translation>
    </message>
    <message>
        <source>There are no pictures in the list. This will create an error!  Do you wish to close anyway?</source>
        <translation>Die Liste enthält keine Bilder. Das führt zu einem Fehler! Möchten Sie trotzdem schließen?</translation>
    </message>
    <message>
        <source>The file %1 cannot be found!</source>
        <translation>Die Datei %1 wurde nicht gefunden!</translation>
    </message>
    <message>
        <source>The file %1 is zero bytes in length!</source>
        <translation>Die Datei %1 ist null Byte groß!</translation>
    </message>
    <message>
        <source>Are you Sure you want to add it?</source>
        <translation>Möchten Sie sie wirklich hinzufügen?</translation>
    </message>
    <message>
        <source>List is empty!</source>
        <translation>Die Liste ist leer!</translation>
    </message>
    <message>
        <source>Choose a file to delete!</source>
        <translation>Wählen Sie eine Datei zum Löschen!</translation>
    </message>
    <message>
        <source>The picture list could not be saved, so the chosen pictures were not added.</source>
        <translation>Die Bilderliste konnte nicht gespeichert werden, daher wurden die gewählten Bilder nicht hinzugefügt.</translation>
    </message>
    <message>
        <source>The picture list could not be saved, so the chosen folder was not added.</source>
        <translation>Die Bilderliste konnte nicht gespeichert werden, daher wurde der gewählte Ordner nicht hinzugefügt.</translation>
    </message>
    <message>
        <source>The picture list could not be saved, so it was left as it was.</source>
        <translation>Die Bilderliste konnte nicht gespeichert werden, daher blieb sie unverändert.</translation>
    </message>
    <message>
        <source>The picture list could not be read whole, so it cannot be changed here.</source>
        <translation>Die Bilderliste konnte nicht vollständig gelesen werden, daher kann sie hier nicht geändert werden.</translation>
    </message>
    <message>
        <source>The folder dialog could not be shown, so no folder was added.</source>
        <translation>Der Ordnerdialog konnte nicht angezeigt werden, daher wurde kein Ordner hinzugefügt.</translation>
    </message>
    <message>
        <source>No web site address is set. To open one with this button, write it as %1=https://... in the [Config] section of %2.</source>
        <translation>Es ist keine Webadresse eingestellt. Damit diese Schaltfläche eine öffnet, tragen Sie sie als %1=https://... im Abschnitt [Config] von %2 ein.</translation>
    </message>
    <message>
        <source>No web site address is set. To open one with this button, set the text value %1 to https://... under %2.</source>
        <translation>Es ist keine Webadresse eingestellt. Damit diese Schaltfläche eine öffnet, setzen Sie den Zeichenfolgenwert %1 unter %2 auf https://....</translation>
    </message>
    <message>
        <source>The user&apos;s guide %1 is not installed. &quot;man canvasfall&quot; describes the program too.</source>
        <translation>Das Benutzerhandbuch %1 ist nicht installiert. Auch „man canvasfall“ beschreibt das Programm.</translation>
    </message>
    <message>
        <source>The user&apos;s guide %1 is not installed.</source>
        <translation>Das Benutzerhandbuch %1 ist nicht installiert.</translation>
    </message>
    <message>
        <source>Canvasfall v 1.1

Made by Orvanta Canvas Works
Pictures that paint themselves, region by region.

User&apos;s guide: %1</source>
        <translation>Canvasfall v 1.1

Von Orvanta Canvas Works
Bilder, die sich selbst malen, Bereich für Bereich.

Benutzerhandbuch: %1</translation>
    </message>
    <message>
        <source>
Website: %1</source>
        <translation>
Website: %1</translation>
    </message>
    <message>
        <source>The list names no folder. Add a folder first; then Exclude Folder leaves out a folder inside it.</source>
        <translation>Die Liste nennt keinen Ordner. Fügen Sie zuerst einen Ordner hinzu; dann lässt „Ordner ausschließen“ einen Ordner darin aus.</translation>
    </message>
    <message>
        <source>%1 is not inside a folder of the list, so there is nothing to leave out. Choose a folder inside one of the list&apos;s folders.</source>
        <translation>%1 liegt in keinem Ordner der Liste, daher gibt es nichts auszulassen. Wählen Sie einen Ordner innerhalb eines der Ordner der Liste.</translation>
    </message>
    <message>
        <source>%1 is excluded. Show its pictures again?</source>
        <translation>%1 ist ausgeschlossen. Seine Bilder wieder zeigen?</translation>
    </message>
    <message>
        <source>The excluded folders cannot be used (%1). Start a new list of excluded folders?</source>
        <translation>Die ausgeschlossenen Ordner können nicht verwendet werden (%1). Eine neue Liste ausgeschlossener Ordner beginnen?</translation>
    </message>
    <message>
        <source>The excluded folders could not be saved, so they were left as they were.</source>
        <translation>Die ausgeschlossenen Ordner konnten nicht gespeichert werden, daher blieben sie unverändert.</translation>
    </message>
    <message>
        <source>The folder dialog could not be shown, so no folder was excluded.</source>
        <translation>Der Ordnerdialog konnte nicht angezeigt werden, daher wurde kein Ordner ausgeschlossen.</translation>
    </message>
</context>
<context>
    <name>DisplayCheck</name>
    <message>
        <source>DISPLAY is not set</source>
        <translation>DISPLAY ist nicht gesetzt</translation>
    </message>
    <message>
        <source>the X display &quot;%1&quot; cannot be opened</source>
        <translation>die X-Anzeige „%1“ lässt sich nicht öffnen</translation>
    </message>
    <message>
        <source>WAYLAND_DISPLAY is not set</source>
        <translation>WAYLAND_DISPLAY ist nicht gesetzt</translation>
    </message>
    <message>
        <source>XDG_RUNTIME_DIR, where the Wayland display &quot;%1&quot; would be, is not set</source>
        <translation>XDG_RUNTIME_DIR, wo die Wayland-Anzeige „%1“ läge, ist nicht gesetzt</translation>
    </message>
    <message>
        <source>the Wayland display &quot;%1&quot; does not exist</source>
        <translation>die Wayland-Anzeige „%1“ existiert nicht</translation>
    </message>
    <message>
        <source>Qt&apos;s Wayland platform (package qt6-wayland) is not installed</source>
        <translation>die Wayland-Plattform von Qt (Paket qt6-wayland) ist nicht installiert</translation>
    </message>
    <message>
        <source>painting in a host&apos;s window needs an X display: %1</source>
        <translation>das Malen im Fenster eines Gastgebers braucht eine X-Anzeige: %1</translation>
    </message>
    <message>
        <source>no display to show windows on</source>
        <translation>keine Anzeige, auf der Fenster erscheinen können</translation>
    </message>
    <message>
        <source>, and </source>
        <translation>, und </translation>
    </message>
</context>
<context>
    <name>ExcludedFoldersFile</name>
    <message>
        <source>%1 is damaged: its entry %2 is not a folder</source>
        <translation>%1 ist beschädigt: sein Eintrag %2 ist kein Ordner</translation>
    </message>
    <message>
        <source>ignoring the excluded folders: %1</source>
        <translation>die ausgeschlossenen Ordner werden nicht beachtet: %1</translation>
    </message>
</context>
<context>
    <name>HeifPictureReader</name>
    <message>
        <source>libheif has no memory for it</source>
        <translation>libheif hat keinen Speicher dafür</translation>
    </message>
    <message>
        <source>the picture declares no size</source>
        <translation>das Bild gibt keine Größe an</translation>
    </message>
    <message>
        <source>the decoded picture is not of its size</source>
        <translation>das entschlüsselte Bild hat nicht die angegebene Größe</translation>
    </message>
    <message>
        <source>no memory for the picture</source>
        <translation>kein Speicher für das Bild</translation>
    </message>
</context>
<context>
    <name>HostMode</name>
    <message>
        <source>painting in a host&apos;s window needs an X11 display</source>
        <translation>das Malen im Fenster eines Gastgebers braucht eine X11-Anzeige</translation>
    </message>
    <message>
        <source>there is no window 0x%1 to paint in</source>
        <translation>es gibt kein Fenster 0x%1, in dem gemalt werden könnte</translation>
    </message>
</context>
<context>
    <name>IdleStartRow</name>
    <message>
        <source>Canvasfall cannot start by itself: %1</source>
        <translation>Canvasfall kann nicht von selbst starten: %1</translation>
    </message>
    <message>
        <source>Canvasfall no longer starts by itself, but %1</source>
        <translation>Canvasfall startet nicht mehr von selbst, aber %1</translation>
    </message>
</context>
<context>
    <name>InstanceLock</name>
    <message>
        <source>it is a symbolic link</source>
        <translation>sie ist ein symbolischer Link</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>sie ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>another instance is running (it holds %1)</source>
        <translation>eine andere Instanz läuft (sie hält %1)</translation>
    </message>
    <message>
        <source>could not take the lock %1: %2; remove it</source>
        <translation>die Sperre %1 konnte nicht genommen werden: %2; entfernen Sie sie</translation>
    </message>
    <message>
        <source>could not take the lock %1: %2</source>
        <translation>die Sperre %1 konnte nicht genommen werden: %2</translation>
    </message>
</context>
<context>
    <name>ListedPictures</name>
    <message>
        <source>cannot read the folder %1: %2</source>
        <translation>der Ordner %1 lässt sich nicht lesen: %2</translation>
    </message>
    <message>
        <source>%1 more folder cannot be read either</source>
        <translation>%1 weiterer Ordner lässt sich ebenfalls nicht lesen</translation>
    </message>
    <message>
        <source>%1 more folders cannot be read either</source>
        <translation>%1 weitere Ordner lassen sich ebenfalls nicht lesen</translation>
    </message>
    <message>
        <source>the picture list names more than %1 pictures; only the first %1 are shown</source>
        <translation>die Bilderliste nennt mehr als %1 Bilder; nur die ersten %1 werden gezeigt</translation>
    </message>
</context>
<context>
    <name>PictureCycle</name>
    <message>
        <source>cannot show %1: %2</source>
        <translation>%1 kann nicht gezeigt werden: %2</translation>
    </message>
    <message>
        <source>%1 more picture of the list cannot be shown either</source>
        <translation>%1 weiteres Bild der Liste kann ebenfalls nicht gezeigt werden</translation>
    </message>
    <message>
        <source>%1 more pictures of the list cannot be shown either</source>
        <translation>%1 weitere Bilder der Liste können ebenfalls nicht gezeigt werden</translation>
    </message>
</context>
<context>
    <name>PictureFit</name>
    <message>
        <source>too large to paint at %1 pixels, shown at %2 (a run paints at most %3 pixels on a side and %4 in all)</source>
        <translation>zu groß, um es mit %1 Pixeln zu malen, gezeigt mit %2 (ein Lauf malt höchstens %3 Pixel je Seite und %4 insgesamt)</translation>
    </message>
</context>
<context>
    <name>PictureLoader</name>
    <message>
        <source>no such file</source>
        <translation>keine solche Datei</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>es ist ein Ordner</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>it is a hidden file</source>
        <translation>es ist eine versteckte Datei</translation>
    </message>
    <message>
        <source>not a picture (%1)</source>
        <translation>kein Bild (%1)</translation>
    </message>
</context>
<context>
    <name>QtDialogPrompts</name>
    <message>
        <source>Pictures (%1);;All (*)</source>
        <translation>Bilder (%1);;Alle (*)</translation>
    </message>
</context>
<context>
    <name>RunSequence</name>
    <message>
        <source>cannot paint %1: %2</source>
        <translation>%1 kann nicht gemalt werden: %2</translation>
    </message>
</context>
<context>
    <name>ScaledPictureReader</name>
    <message>
        <source>too large (%1 x %2 pixels): reading it takes %3 MiB, and the run has %4 MiB for it</source>
        <translation>zu groß (%1 x %2 Pixel): Das Lesen braucht %3 MiB, und der Lauf hat dafür %4 MiB</translation>
    </message>
    <message>
        <source>unreadable (%1)</source>
        <translation>unlesbar (%1)</translation>
    </message>
</context>
<context>
    <name>SettingsOverrides</name>
    <message>
        <source>painting technique</source>
        <translation>Maltechnik</translation>
    </message>
    <message>
        <source>brightness filter, 0 paints pixel by pixel</source>
        <translation>Helligkeitsfilter, 0 malt Pixel für Pixel</translation>
    </message>
    <message>
        <source>painting speed</source>
        <translation>Malgeschwindigkeit</translation>
    </message>
    <message>
        <source>seconds a finished picture stays</source>
        <translation>Sekunden, die ein fertiges Bild stehen bleibt</translation>
    </message>
    <message>
        <source>background colour, 0 white, 1 black, 2 grey</source>
        <translation>Hintergrundfarbe, 0 weiß, 1 schwarz, 2 grau</translation>
    </message>
    <message>
        <source>show the date and time</source>
        <translation>Datum und Uhrzeit zeigen</translation>
    </message>
    <message>
        <source>no date and time</source>
        <translation>kein Datum und keine Uhrzeit</translation>
    </message>
    <message>
        <source>play the songs</source>
        <translation>die Lieder spielen</translation>
    </message>
    <message>
        <source>no music</source>
        <translation>keine Musik</translation>
    </message>
</context>
<context>
    <name>SiblingProgram</name>
    <message>
        <source>cannot start %1: %2</source>
        <translation>%1 kann nicht gestartet werden: %2</translation>
    </message>
</context>
<context>
    <name>frmMain</name>
    <message>
        <source>could not store the first settings (%1); using them for this run only</source>
        <translation>die ersten Einstellungen konnten nicht gespeichert werden (%1); sie gelten nur für diesen Lauf</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>%1: %2 (see %1 --help)</source>
        <translation>%1: %2 (siehe %1 --help)</translation>
    </message>
    <message>
        <source>%1: not started: %2</source>
        <translation>%1: nicht gestartet: %2</translation>
    </message>
</context>
</TS>
