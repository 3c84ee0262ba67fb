<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>CommandLine</name>
    <message>
        <source>%1 needs a window id</source>
        <translation>%1 attend un identifiant de fenêtre</translation>
    </message>
    <message>
        <source>%1: %2 is not a window id (decimal or 0x hex)</source>
        <translation>%1 : %2 n’est pas un identifiant de fenêtre (décimal ou hexadécimal en 0x)</translation>
    </message>
    <message>
        <source>%1 needs a whole number from %2 to %3</source>
        <translation>%1 attend un nombre entier de %2 à %3</translation>
    </message>
    <message>
        <source>%1 needs a whole number from %2 to %3, not %4</source>
        <translation>%1 attend un nombre entier de %2 à %3, pas %4</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>option inconnue %1</translation>
    </message>
    <message>
        <source>%1 is for a run, not for %2</source>
        <translation>%1 sert à une exécution, pas à %2</translation>
    </message>
    <message>
        <source>XSCREENSAVER_WINDOW=%1 is not a window id</source>
        <translation>XSCREENSAVER_WINDOW=%1 n’est pas un identifiant de fenêtre</translation>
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
        <translation>Utilisation : %1 [commutateur] [option...]

Canvasfall peint vos images sur l’écran, zone par zone.

Commutateurs (majuscules ou minuscules ; seuls les deux premiers caractères comptent) :
  (aucun), /s       lancer l’économiseur d’écran en plein écran
  /p ID, /p:ID      afficher l’aperçu dans la fenêtre ID de l’hôte (décimal)
  /c, /c:ID, /c ID  ouvrir la boîte de dialogue des paramètres
  /a                mot de passe : le verrouillage revient au verrouilleur d’écran du
                    système

Tout autre commutateur arrête aussitôt le programme. Une exécution « /s » alors
qu’une autre instance tourne s’arrête aussitôt, sauf si une fenêtre intitulée
« Display Properties » est ouverte.

Pendant l’exécution, toute touche autre que S, N et Q l’arrête (S lance la musique,
N passe au morceau suivant, Q arrête la musique), de même qu’un clic hors de
l’image, un double-clic sur elle ou quelques mouvements de souris hors d’elle.

Options (un ou deux tirets, avant ou après le commutateur) :
  -h, --help         afficher ce texte
  --version          afficher la version
  --root             peindre dans la fenêtre que nomme XSCREENSAVER_WINDOW ou, si
                     elle n’est pas définie, dans une fenêtre à lui sur tout l’écran
  --window-id ID     peindre dans la fenêtre ID (décimal ou hexadécimal en 0x) ;
                     l’emporte sur --root
  --idle             guetter l’inactivité et lancer une exécution après IdleMinutes
                     minutes sans saisie (seul sur la ligne de commande)
  Dans la fenêtre d’un hôte, l’exécution ne prend aucune saisie et s’arrête sur SIGTERM.

Options pour une exécution, avec ou sans /s, --root ou --window-id (non enregistrées) :
</translation>
    </message>
    <message>
        <source>%1 to %2: %3</source>
        <translation>%1 à %2 : %3</translation>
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
Tout autre argument commençant par un tiret, ou une valeur hors de sa plage, arrête
le programme avec le code 2 et une ligne qui le nomme.

Environnement :
  CANVASFALL_DATA_DIR   dossier de List.txt, default.jpg et 1.mid..10.mid
  CANVASFALL_SHARE_DIR  dossier des valeurs par défaut installées
  XDG_CONFIG_HOME       les paramètres sont dans Canvasfall/Canvasfall.ini sous ce dossier
  XSCREENSAVER_WINDOW   la fenêtre où peint --root
</translation>
    </message>
</context>
<context>
    <name>DialogControls</name>
    <message>
        <source>How the picture is painted on your screen.  Just play around until you find a technique you like</source>
        <translation>La façon dont l’image est peinte sur votre écran. Essayez jusqu’à trouver une technique qui vous plaît</translation>
    </message>
    <message>
        <source>If your picture file does not fill the entire screen this color will serve as the background</source>
        <translation>Si votre image ne remplit pas tout l’écran, cette couleur sert d’arrière-plan</translation>
    </message>
    <message>
        <source>Full Color</source>
        <translation>Toutes couleurs</translation>
    </message>
    <message>
        <source>RGB (Red-Green-Blue)</source>
        <translation>RVB (Rouge-Vert-Bleu)</translation>
    </message>
    <message>
        <source>Black and White</source>
        <translation>Noir et blanc</translation>
    </message>
    <message>
        <source>Black and White and Color</source>
        <translation>Noir et blanc puis couleur</translation>
    </message>
    <message>
        <source>Dark to Light</source>
        <translation>Du sombre au clair</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Blanc</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Noir</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Gris</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>À &amp;propos</translation>
    </message>
    <message>
        <source>&amp;Our website</source>
        <translation>Notre site &amp;Web</translation>
    </message>
    <message>
        <source>An Internet connection must be made first</source>
        <translation>Une connexion à Internet doit d’abord être établie</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>Opens the user&apos;s guide installed with Canvasfall</source>
        <translation>Ouvre le guide de l’utilisateur installé avec Canvasfall</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source> PAINTING OPTIONS </source>
        <translation> OPTIONS DE PEINTURE </translation>
    </message>
    <message>
        <source>Painting options</source>
        <translation>Options de peinture</translation>
    </message>
    <message>
        <source>FILTER</source>
        <translation>FILTRE</translation>
    </message>
    <message>
        <source>Filter value</source>
        <translation>Valeur du filtre</translation>
    </message>
    <message>
        <source>Filter Setting for pixel selection. Use one for clip art types, Larger values for photo types. 0 for no filter.</source>
        <translation>Filtre pour le choix des pixels. 1 pour les cliparts, des valeurs plus grandes pour les photos, 0 pour aucun filtre.</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filtre</translation>
    </message>
    <message>
        <source>For Cartoonish graphics use 1</source>
        <translation>Pour des dessins de style BD, choisir 1</translation>
    </message>
    <message>
        <source>For Photos use around 100</source>
        <translation>Pour des photos, choisir environ 100</translation>
    </message>
    <message>
        <source>SPEED</source>
        <translation>VITESSE</translation>
    </message>
    <message>
        <source>Speed of display. How long it takes to paint</source>
        <translation>Vitesse d’affichage : le temps que prend la peinture</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Vitesse</translation>
    </message>
    <message>
        <source>The speed the picture is painted</source>
        <translation>La vitesse à laquelle l’image est peinte</translation>
    </message>
    <message>
        <source> BACK COLOR </source>
        <translation> COULEUR DE FOND </translation>
    </message>
    <message>
        <source>Back color</source>
        <translation>Couleur de fond</translation>
    </message>
    <message>
        <source>Shrink pictures larger than the screen</source>
        <translation>Réduire les images plus grandes que l’écran</translation>
    </message>
    <message>
        <source>Add your pictures here. Click the ADD FILES button below</source>
        <translation>Ajoutez vos images ici. Cliquez sur le bouton AJOUTER DES FICHIERS ci-dessous</translation>
    </message>
    <message>
        <source>Picture list</source>
        <translation>Liste des images</translation>
    </message>
    <message>
        <source>Add &amp;Files</source>
        <translation>Ajouter des f&amp;ichiers</translation>
    </message>
    <message>
        <source>Add your pictures</source>
        <translation>Ajouter vos images</translation>
    </message>
    <message>
        <source>Add Fo&amp;lder</source>
        <translation>Ajouter un &amp;dossier</translation>
    </message>
    <message>
        <source>Add a folder: every picture in it and in its subfolders is shown</source>
        <translation>Ajouter un dossier : chaque image qu’il contient, sous-dossiers compris, est affichée</translation>
    </message>
    <message>
        <source>Cl&amp;ear All</source>
        <translation>&amp;Tout effacer</translation>
    </message>
    <message>
        <source>Clear the entire list</source>
        <translation>Vider toute la liste</translation>
    </message>
    <message>
        <source>&amp;Delete File</source>
        <translation>&amp;Supprimer le fichier</translation>
    </message>
    <message>
        <source>Highlight a picture file and then click DELETE FILE button</source>
        <translation>Sélectionnez un fichier image, puis cliquez sur le bouton SUPPRIMER LE FICHIER</translation>
    </message>
    <message>
        <source>Number in list</source>
        <translation>Nombre dans la liste</translation>
    </message>
    <message>
        <source>Files in List</source>
        <translation>Fichiers dans la liste</translation>
    </message>
    <message>
        <source>&amp;Shuffle the pictures</source>
        <translation>&amp;Mélanger les images</translation>
    </message>
    <message>
        <source>Paint on every &amp;monitor</source>
        <translation>Peindre sur &amp;chaque écran</translation>
    </message>
    <message>
        <source>PLAY MUSIC</source>
        <translation>JOUER DE LA MUSIQUE</translation>
    </message>
    <message>
        <source>Turn the music on or off</source>
        <translation>Activer ou désactiver la musique</translation>
    </message>
    <message>
        <source>MIDI %1</source>
        <translation>MIDI %1</translation>
    </message>
    <message>
        <source>Test MIDI</source>
        <translation>Tester le MIDI</translation>
    </message>
    <message>
        <source>Test song %1</source>
        <translation>Tester le morceau %1</translation>
    </message>
    <message>
        <source>Stop MIDI Test</source>
        <translation>Arrêter le test MIDI</translation>
    </message>
    <message>
        <source>While the screensaver is running:</source>
        <translation>Pendant l’économiseur d’écran :</translation>
    </message>
    <message>
        <source>&quot;Q&quot; Key: Stops the Music</source>
        <translation>Touche « Q » : arrête la musique</translation>
    </message>
    <message>
        <source>&quot;N&quot; Key: Next Song</source>
        <translation>Touche « N » : morceau suivant</translation>
    </message>
    <message>
        <source>&quot;S&quot; Key: Start the Music</source>
        <translation>Touche « S » : lance la musique</translation>
    </message>
    <message>
        <source>Stop sound after:</source>
        <translation>Couper le son après :</translation>
    </message>
    <message>
        <source>Stop sound after (minutes)</source>
        <translation>Couper le son après (minutes)</translation>
    </message>
    <message>
        <source>minute(s)</source>
        <translation>minute(s)</translation>
    </message>
    <message>
        <source>CALENDAR / CLOCK</source>
        <translation>CALENDRIER / HORLOGE</translation>
    </message>
    <message>
        <source>Calendar and clock</source>
        <translation>Calendrier et horloge</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Afficher</translation>
    </message>
    <message>
        <source>Show the calendar and clock</source>
        <translation>Afficher le calendrier et l’horloge</translation>
    </message>
    <message>
        <source>DELAY TIMER (seconds)</source>
        <translation>DÉLAI (secondes)</translation>
    </message>
    <message>
        <source>Timer a picture will stay on the screen before the next picture is painted</source>
        <translation>Durée pendant laquelle une image reste à l’écran avant que la suivante soit peinte</translation>
    </message>
    <message>
        <source>Delay timer (seconds)</source>
        <translation>Délai (secondes)</translation>
    </message>
    <message>
        <source>Delay value</source>
        <translation>Valeur du délai</translation>
    </message>
    <message>
        <source>Time between pictures</source>
        <translation>Temps entre les images</translation>
    </message>
    <message>
        <source>MOUSE SENSITIVITY</source>
        <translation>SENSIBILITÉ DE LA SOURIS</translation>
    </message>
    <message>
        <source>How hard or soft you move the mouse to end the screensaver</source>
        <translation>La force avec laquelle bouger la souris pour arrêter l’économiseur d’écran</translation>
    </message>
    <message>
        <source>Mouse sensitivity</source>
        <translation>Sensibilité de la souris</translation>
    </message>
    <message>
        <source>Light Touch</source>
        <translation>Toucher léger</translation>
    </message>
    <message>
        <source>Mouse sensitivity value</source>
        <translation>Valeur de la sensibilité de la souris</translation>
    </message>
    <message>
        <source>HeavyTouch</source>
        <translation>Toucher appuyé</translation>
    </message>
    <message>
        <source>Start Canvasfall after</source>
        <translation>Lancer Canvasfall après</translation>
    </message>
    <message>
        <source>Start the screensaver by itself when nobody has used the keyboard or the mouse</source>
        <translation>Lancer l’économiseur d’écran tout seul quand personne n’a utilisé le clavier ni la souris</translation>
    </message>
    <message>
        <source>Minutes of inactivity before Canvasfall starts</source>
        <translation>Minutes d’inactivité avant le lancement de Canvasfall</translation>
    </message>
    <message>
        <source>minutes of inactivity</source>
        <translation>minutes d’inactivité</translation>
    </message>
    <message>
        <source>&amp;Restore Settings</source>
        <translation>&amp;Rétablir les paramètres</translation>
    </message>
    <message>
        <source>E&amp;xclude Folder</source>
        <translation>E&amp;xclure un dossier</translation>
    </message>
    <message>
        <source>Leave out a folder inside one of the list&apos;s folders, with its subfolders. Choose an excluded folder again to show it again</source>
        <translation>Écarter un dossier situé dans l’un des dossiers de la liste, avec ses sous-dossiers. Choisissez de nouveau un dossier exclu pour l’afficher de nouveau</translation>
    </message>
    <message>
        <source>Icons and thumbnails in your folders are not shown. 0 shows pictures of every size</source>
        <translation>Les icônes et les vignettes de vos dossiers ne sont pas affichées. 0 affiche les images de toute taille</translation>
    </message>
    <message>
        <source>Leave out pictures smaller &amp;than</source>
        <translation>Ignorer les ima&amp;ges plus petites que</translation>
    </message>
    <message>
        <source>Smallest picture shown (pixels on each side)</source>
        <translation>Plus petite image affichée (pixels de côté)</translation>
    </message>
    <message>
        <source>pixels</source>
        <translation>pixels</translation>
    </message>
</context>
<context>
    <name>DialogTexts</name>
    <message>
        <source>Canvasfall Screensaver</source>
        <translation>Économiseur d’écran Canvasfall</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>No File Warning</source>
        <translation>Avertissement : aucun fichier</translation>
    </message>
    <message>
        <source>%1  by Orvanta Canvas Works</source>
        <translation>%1  par Orvanta Canvas Works</translation>
    </message>
    <message>
        <source>Painting Options</source>
        <translation>Options de peinture</translation>
    </message>
    <message>
        <source>Music / Settings</source>
        <translation>Musique / Paramètres</translation>
    </message>
    <message>
        <source>%1 seconds</source>
        <translation>%1 secondes</translation>
    </message>
    <message>
        <source>No sound can be made: %1.</source>
        <translation>Aucun son ne peut être produit : %1.</translation>
    </message>
    <message>
        <source>Settings have been restored</source>
        <translation>Les paramètres ont été rétablis</translation>
    </message>
    <message>
        <source>The settings could not all be restored.</source>
        <translation>Les paramètres n’ont pas tous pu être rétablis.</translation>
    </message>
    <message>
        <source>The first-run settings could not be saved; the screensaver will try again when it starts.</source>
        <translation>Les paramètres du premier lancement n’ont pas pu être enregistrés ; l’économiseur d’écran réessaiera à son prochain lancement.</translation>
    </message>
    <message>
        <source>The setting %1 could not be saved as &quot;%2&quot;.</source>
        <translation>Le paramètre %1 n’a pas pu être enregistré avec la valeur « %2 ».</translation>
    </message>
    <message>
        <source>There are no pictures in the list. This will create an error!  Do you wish to close anyway?</source>
        <translation>La liste ne contient aucune image. Cela provoquera une erreur ! Voulez-vous fermer quand même ?</translation>
    </message>
    <message>
        <source>The file %1 cannot be found!</source>
        <translation>Le fichier %1 est introuvable !</translation>
    </message>
    <message>
        <source>The file %1 is zero bytes in length!</source>
        <translation>Le fichier %1 a une taille de zéro octet !</translation>
    </message>
    <message>
        <source>Are you Sure you want to add it?</source>
        <translation>Voulez-vous vraiment l’ajouter ?</translation>
    </message>
    <message>
        <source>List is empty!</source>
        <translation>La liste est vide !</translation>
    </message>
    <message>
        <source>Choose a file to delete!</source>
        <translation>Choisissez un fichier à supprimer !</translation>
    </message>
    <message>
        <source>The picture list could not be saved, so the chosen pictures were not added.</source>
        <translation>La liste des images n’a pas pu être enregistrée : les images choisies n’ont donc pas été ajoutées.</translation>
    </message>
    <message>
        <source>The picture list could not be saved, so the chosen folder was not added.</source>
        <translation>La liste des images n’a pas pu être enregistrée : le dossier choisi n’a donc pas été ajouté.</translation>
    </message>
    <message>
        <source>The picture list could not be saved, so it was left as it was.</source>
        <translation>La liste des images n’a pas pu être enregistrée : elle est donc restée telle quelle.</translation>
    </message>
    <message>
        <source>The picture list could not be read whole, so it cannot be changed here.</source>
        <translation>La liste des images n’a pas pu être lue en entier : elle ne peut donc pas être modifiée ici.</translation>
    </message>
    <message>
        <source>The folder dialog could not be shown, so no folder was added.</source>
        <translation>La boîte de dialogue des dossiers n’a pas pu s’afficher : aucun dossier n’a donc été ajouté.</translation>
    </message>
    <message>
        <source>No web site address is set. To open one with this button, write it as %1=https://... in the [Config] section of %2.</source>
        <translation>Aucune adresse de site Web n’est définie. Pour que ce bouton en ouvre une, écrivez-la sous la forme %1=https://... dans la section [Config] de %2.</translation>
    </message>
    <message>
        <source>No web site address is set. To open one with this button, set the text value %1 to https://... under %2.</source>
        <translation>Aucune adresse de site Web n’est définie. Pour que ce bouton en ouvre une, donnez à la valeur chaîne %1 sous %2 la valeur https://....</translation>
    </message>
    <message>
        <source>The user&apos;s guide %1 is not installed. &quot;man canvasfall&quot; describes the program too.</source>
        <translation>Le guide de l’utilisateur %1 n’est pas installé. « man canvasfall » décrit aussi le programme.</translation>
    </message>
    <message>
        <source>The user&apos;s guide %1 is not installed.</source>
        <translation>Le guide de l’utilisateur %1 n’est pas installé.</translation>
    </message>
    <message>
        <source>Canvasfall v 1.1

Made by Orvanta Canvas Works
Pictures that paint themselves, region by region.

User&apos;s guide: %1</source>
        <translation>Canvasfall v 1.1

Réalisé par Orvanta Canvas Works
Des images qui se peignent toutes seules, zone par zone.

Guide de l’utilisateur : %1</translation>
    </message>
    <message>
        <source>
Website: %1</source>
        <translation>
Site Web : %1</translation>
    </message>
    <message>
        <source>The list names no folder. Add a folder first; then Exclude Folder leaves out a folder inside it.</source>
        <translation>La liste ne contient aucun dossier. Ajoutez d’abord un dossier ; « Exclure un dossier » écarte ensuite un dossier qu’il contient.</translation>
    </message>
    <message>
        <source>%1 is not inside a folder of the list, so there is nothing to leave out. Choose a folder inside one of the list&apos;s folders.</source>
        <translation>%1 n’est dans aucun dossier de la liste : il n’y a donc rien à écarter. Choisissez un dossier situé dans l’un des dossiers de la liste.</translation>
    </message>
    <message>
        <source>%1 is excluded. Show its pictures again?</source>
        <translation>%1 est exclu. Afficher de nouveau ses images ?</translation>
    </message>
    <message>
        <source>The excluded folders cannot be used (%1). Start a new list of excluded folders?</source>
        <translation>Les dossiers exclus ne peuvent pas être utilisés (%1). Commencer une nouvelle liste de dossiers exclus ?</translation>
    </message>
    <message>
        <source>The excluded folders could not be saved, so they were left as they were.</source>
        <translation>Les dossiers exclus n’ont pas pu être enregistrés : ils sont donc restés tels quels.</translation>
    </message>
    <message>
        <source>The folder dialog could not be shown, so no folder was excluded.</source>
        <translation>La boîte de dialogue des dossiers n’a pas pu s’afficher : aucun dossier n’a donc été exclu.</translation>
    </message>
</context>
<context>
    <name>DisplayCheck</name>
    <message>
        <source>DISPLAY is not set</source>
        <translation>DISPLAY n’est pas défini</translation>
    </message>
    <message>
        <source>the X display &quot;%1&quot; cannot be opened</source>
        <translation>l’affichage X « %1 » ne peut pas être ouvert</translation>
    </message>
    <message>
        <source>WAYLAND_DISPLAY is not set</source>
        <translation>WAYLAND_DISPLAY n’est pas défini</translation>
    </message>
    <message>
        <source>XDG_RUNTIME_DIR, where the Wayland display &quot;%1&quot; would be, is not set</source>
        <translation>XDG_RUNTIME_DIR, où se trouverait l’affichage Wayland « %1 », n’est pas défini</translation>
    </message>
    <message>
        <source>the Wayland display &quot;%1&quot; does not exist</source>
        <translation>l’affichage Wayland « %1 » n’existe pas</translation>
    </message>
    <message>
        <source>Qt&apos;s Wayland platform (package qt6-wayland) is not installed</source>
        <translation>la plateforme Wayland de Qt (paquet qt6-wayland) n’est pas installée</translation>
    </message>
    <message>
        <source>painting in a host&apos;s window needs an X display: %1</source>
        <translation>peindre dans la fenêtre d’un hôte demande un affichage X : %1</translation>
    </message>
    <message>
        <source>no display to show windows on</source>
        <translation>aucun affichage où montrer des fenêtres</translation>
    </message>
    <message>
        <source>, and </source>
        <translation>, et </translation>
    </message>
</context>
<context>
    <name>ExcludedFoldersFile</name>
    <message>
        <source>%1 is damaged: its entry %2 is not a folder</source>
        <translation>%1 est endommagé : son entrée %2 n’est pas un dossier</translation>
    </message>
    <message>
        <source>ignoring the excluded folders: %1</source>
        <translation>les dossiers exclus sont ignorés : %1</translation>
    </message>
</context>
<context>
    <name>HeifPictureReader</name>
    <message>
        <source>libheif has no memory for it</source>
        <translation>libheif n’a pas assez de mémoire pour elle</translation>
    </message>
    <message>
        <source>the picture declares no size</source>
        <translation>l’image n’indique aucune taille</translation>
    </message>
    <message>
        <source>the decoded picture is not of its size</source>
        <translation>l’image décodée n’a pas la taille indiquée</translation>
    </message>
    <message>
        <source>no memory for the picture</source>
        <translation>pas de mémoire pour l’image</translation>
    </message>
</context>
<context>
    <name>HostMode</name>
    <message>
        <source>painting in a host&apos;s window needs an X11 display</source>
        <translation>peindre dans la fenêtre d’un hôte demande un affichage X11</translation>
    </message>
    <message>
        <source>there is no window 0x%1 to paint in</source>
        <translation>il n’y a pas de fenêtre 0x%1 où peindre</translation>
    </message>
</context>
<context>
    <name>IdleStartRow</name>
    <message>
        <source>Canvasfall cannot start by itself: %1</source>
        <translation>Canvasfall ne peut pas se lancer tout seul : %1</translation>
    </message>
    <message>
        <source>Canvasfall no longer starts by itself, but %1</source>
        <translation>Canvasfall ne se lance plus tout seul, mais %1</translation>
    </message>
</context>
<context>
    <name>InstanceLock</name>
    <message>
        <source>it is a symbolic link</source>
        <translation>c’est un lien symbolique</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>ce n’est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>another instance is running (it holds %1)</source>
        <translation>une autre instance tourne (elle détient %1)</translation>
    </message>
    <message>
        <source>could not take the lock %1: %2; remove it</source>
        <translation>impossible de prendre le verrou %1 : %2 ; supprimez-le</translation>
    </message>
    <message>
        <source>could not take the lock %1: %2</source>
        <translation>impossible de prendre le verrou %1 : %2</translation>
    </message>
</context>
<context>
    <name>ListedPictures</name>
    <message>
        <source>cannot read the folder %1: %2</source>
        <translation>impossible de lire le dossier %1 : %2</translation>
    </message>
    <message>
        <source>%1 more folder cannot be read either</source>
        <translation>%1 autre dossier ne peut pas être lu non plus</translation>
    </message>
    <message>
        <source>%1 more folders cannot be read either</source>
        <translation>%1 autres dossiers ne peuvent pas être lus non plus</translation>
    </message>
    <message>
        <source>the picture list names more than %1 pictures; only the first %1 are shown</source>
        <translation>la liste des images en nomme plus de %1 ; seules les %1 premières sont affichées</translation>
    </message>
</context>
<context>
    <name>PictureCycle</name>
    <message>
        <source>cannot show %1: %2</source>
        <translation>impossible d’afficher %1 : %2</translation>
    </message>
    <message>
        <source>%1 more picture of the list cannot be shown either</source>
        <translation>%1 autre image de la liste ne peut pas être affichée non plus</translation>
    </message>
    <message>
        <source>%1 more pictures of the list cannot be shown either</source>
        <translation>%1 autres images de la liste ne peuvent pas être affichées non plus</translation>
    </message>
</context>
<context>
    <name>PictureFit</name>
    <message>
        <source>too large to paint at %1 pixels, shown at %2 (a run paints at most %3 pixels on a side and %4 in all)</source>
        <translation>trop grande pour être peinte en %1 pixels, affichée en %2 (une exécution peint au plus %3 pixels de côté et %4 en tout)</translation>
    </message>
</context>
<context>
    <name>PictureLoader</name>
    <message>
        <source>no such file</source>
        <translation>fichier inexistant</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>c’est un dossier</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>it is a hidden file</source>
        <translation>c’est un fichier caché</translation>
    </message>
    <message>
        <source>not a picture (%1)</source>
        <translation>pas une image (%1)</translation>
    </message>
</context>
<context>
    <name>QtDialogPrompts</name>
    <message>
        <source>Pictures (%1);;All (*)</source>
        <translation>Images (%1);;Tous (*)</translation>
    </message>
</context>
<context>
    <name>RunSequence</name>
    <message>
        <source>cannot paint %1: %2</source>
        <translation>impossible de peindre %1 : %2</translation>
    </message>
</context>
<context>
    <name>ScaledPictureReader</name>
    <message>
        <source>too large (%1 x %2 pixels): reading it takes %3 MiB, and the run has %4 MiB for it</source>
        <translation>trop grande (%1 x %2 pixels) : la lire demande %3 Mio, et l’exécution dispose de %4 Mio pour cela</translation>
    </message>
    <message>
        <source>unreadable (%1)</source>
        <translation>illisible (%1)</translation>
    </message>
</context>
<context>
    <name>SettingsOverrides</name>
    <message>
        <source>painting technique</source>
        <translation>technique de peinture</translation>
    </message>
    <message>
        <source>brightness filter, 0 paints pixel by pixel</source>
        <translation>filtre de luminosité, 0 peint pixel par pixel</translation>
    </message>
    <message>
        <source>painting speed</source>
        <translation>vitesse de peinture</translation>
    </message>
    <message>
        <source>seconds a finished picture stays</source>
        <translation>secondes pendant lesquelles une image finie reste</translation>
    </message>
    <message>
        <source>background colour, 0 white, 1 black, 2 grey</source>
        <translation>couleur de fond, 0 blanc, 1 noir, 2 gris</translation>
    </message>
    <message>
        <source>show the date and time</source>
        <translation>afficher la date et l’heure</translation>
    </message>
    <message>
        <source>no date and time</source>
        <translation>ni date ni heure</translation>
    </message>
    <message>
        <source>play the songs</source>
        <translation>jouer les morceaux</translation>
    </message>
    <message>
        <source>no music</source>
        <translation>pas de musique</translation>
    </message>
</context>
<context>
    <name>SiblingProgram</name>
    <message>
        <source>cannot start %1: %2</source>
        <translation>impossible de lancer %1 : %2</translation>
    </message>
</context>
<context>
    <name>frmMain</name>
    <message>
        <source>could not store the first settings (%1); using them for this run only</source>
        <translation>impossible d’enregistrer les premiers paramètres (%1) ; ils ne servent que pour cette exécution</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>%1: %2 (see %1 --help)</source>
        <translation>%1 : %2 (voir %1 --help)</translation>
    </message>
    <message>
        <source>%1: not started: %2</source>
        <translation>%1 : non lancé : %2</translation>
    </message>
</context>
</TS>
