<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>DisplayOpening</name>
    <message>
        <source>cannot open the display: %1</source>
        <translation>impossible d&apos;ouvrir l&apos;affichage : %1</translation>
    </message>
</context>
<context>
    <name>FailureMessage</name>
    <message>
        <source>&apos;&apos;%1&apos;&apos; is not a valid integer value</source>
        <translation>&apos;&apos;%1&apos;&apos; n&apos;est pas une valeur entière valide</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid floating point value</source>
        <translation>&apos;%1&apos; n&apos;est pas une valeur à virgule flottante valide</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <extracomment>%1 is the file&apos;s path, %2 the system&apos;s reason (&quot;Permission denied&quot;).</extracomment>
        <translation>Impossible de créer le fichier «&#xa0;%1&#xa0;». %2</translation>
    </message>
    <message>
        <source>Stream write error</source>
        <translation>Erreur d&apos;écriture dans le fichier</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;. The process cannot access the file because it is being used by another process</source>
        <extracomment>%1 is the file&apos;s path. Another program holds the file locked.</extracomment>
        <translation>Impossible de créer le fichier «&#xa0;%1&#xa0;». Le processus ne peut pas accéder au fichier car ce fichier est utilisé par un autre processus</translation>
    </message>
    <message>
        <source>Stream write error. The file&apos;s earlier content is kept in &quot;%1&quot;</source>
        <extracomment>%1 is the path of the copy that keeps the file&apos;s earlier content.</extracomment>
        <translation>Erreur d&apos;écriture dans le fichier. Le contenu précédent du fichier est conservé dans «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>The list was written to &quot;%1&quot;, but the system could not confirm that it reached the disk. %2</source>
        <extracomment>%1 is the file&apos;s path, %2 the system&apos;s reason (&quot;Input/output error&quot;).</extracomment>
        <translation>La liste a été écrite dans «&#xa0;%1&#xa0;», mais le système n&apos;a pas pu confirmer qu&apos;elle a atteint le disque. %2</translation>
    </message>
</context>
<context>
    <name>Style</name>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Style &apos;%1&apos; not found</source>
        <translation>Style «&#xa0;%1&#xa0;» introuvable</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
</context>
<context>
    <name>belmira::ErrorBox</name>
    <message>
        <source>Show Details…</source>
        <translation>Afficher les détails…</translation>
    </message>
    <message>
        <source>Hide Details…</source>
        <translation>Masquer les détails…</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Détails</translation>
    </message>
</context>
<context>
    <name>belmira::ExpandableButton</name>
    <message>
        <source>expanded</source>
        <translation>développé</translation>
    </message>
    <message>
        <source>collapsed</source>
        <translation>réduit</translation>
    </message>
</context>
<context>
    <name>belmira::FontDialog</name>
    <message>
        <source>Select Font</source>
        <translation>Choisir une police</translation>
    </message>
    <message>
        <source>Stri&amp;keout</source>
        <translation>&amp;Barré</translation>
    </message>
    <message>
        <source>&amp;Underline</source>
        <translation>&amp;Souligné</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>&amp;Color</source>
        <translation>&amp;Couleur</translation>
    </message>
    <message>
        <source>Effects</source>
        <translation>Effets</translation>
    </message>
    <message>
        <source>Sample</source>
        <translation>Exemple</translation>
    </message>
    <message>
        <source>&amp;Font</source>
        <translation>&amp;Police</translation>
    </message>
    <message>
        <source>Font st&amp;yle</source>
        <translation>St&amp;yle de police</translation>
    </message>
    <message>
        <source>&amp;Size</source>
        <translation>&amp;Taille</translation>
    </message>
    <message>
        <source>Wr&amp;iting System</source>
        <translation>Système d&apos;écr&amp;iture</translation>
    </message>
    <message>
        <source>There is no font with that name.
Choose a font from the list of fonts.</source>
        <translation>Aucune police ne porte ce nom.
Choisissez une police dans la liste des polices.</translation>
    </message>
    <message>
        <source>This font is not available in that style.
Choose a style from the list of styles.</source>
        <translation>Cette police n&apos;existe pas dans ce style.
Choisissez un style dans la liste des styles.</translation>
    </message>
    <message>
        <source>Size must be between 1 and %1 points.</source>
        <translation>La taille doit être comprise entre 1 et %1 points.</translation>
    </message>
    <message>
        <source>black</source>
        <translation>noir</translation>
    </message>
    <message>
        <source>dark grey</source>
        <translation>gris foncé</translation>
    </message>
    <message>
        <source>grey</source>
        <translation>gris</translation>
    </message>
    <message>
        <source>light grey</source>
        <translation>gris clair</translation>
    </message>
    <message>
        <source>white</source>
        <translation>blanc</translation>
    </message>
    <message>
        <source>red</source>
        <translation>rouge</translation>
    </message>
    <message>
        <source>dark red</source>
        <translation>rouge foncé</translation>
    </message>
    <message>
        <source>orange</source>
        <translation>orange</translation>
    </message>
    <message>
        <source>brown</source>
        <translation>marron</translation>
    </message>
    <message>
        <source>yellow</source>
        <translation>jaune</translation>
    </message>
    <message>
        <source>olive</source>
        <translation>olive</translation>
    </message>
    <message>
        <source>bright green</source>
        <translation>vert vif</translation>
    </message>
    <message>
        <source>green</source>
        <translation>vert</translation>
    </message>
    <message>
        <source>cyan</source>
        <translation>cyan</translation>
    </message>
    <message>
        <source>teal</source>
        <translation>bleu canard</translation>
    </message>
    <message>
        <source>blue</source>
        <translation>bleu</translation>
    </message>
    <message>
        <source>dark blue</source>
        <translation>bleu foncé</translation>
    </message>
    <message>
        <source>purple</source>
        <translation>violet</translation>
    </message>
    <message>
        <source>magenta</source>
        <translation>magenta</translation>
    </message>
    <message>
        <source>pink</source>
        <translation>rose</translation>
    </message>
    <message>
        <source>This font is not available in that size.
Choose a size from the list of sizes.</source>
        <translation>Cette police n&apos;existe pas dans cette taille.
Choisissez une taille dans la liste des tailles.</translation>
    </message>
</context>
<context>
    <name>belmira::SaveListDialog</name>
    <message>
        <source>Text Files (*.txt)</source>
        <translation>Fichiers texte (*.txt)</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; does not exist.
Check the path and try again.</source>
        <translation>Le dossier «&#xa0;%1&#xa0;» n&apos;existe pas.
Vérifiez le chemin et réessayez.</translation>
    </message>
    <message>
        <source>A file name cannot hold a line break, a tab or another control character.
Type the name without it.</source>
        <translation>Un nom de fichier ne peut contenir ni saut de ligne, ni tabulation, ni autre caractère de contrôle.
Saisissez le nom sans ce caractère.</translation>
    </message>
    <message>
        <source>The file name is %1 bytes long, and this folder takes names of at most %2 bytes.
Type a shorter name.</source>
        <translation>Le nom du fichier fait %1 octets, et ce dossier n&apos;accepte que des noms d&apos;au plus %2 octets.
Saisissez un nom plus court.</translation>
    </message>
    <message>
        <source>Name of the new folder:</source>
        <translation>Nom du nouveau dossier&#xa0;:</translation>
    </message>
    <message>
        <source>A folder name cannot hold a slash, a line break or another control character.
Type the name without it.</source>
        <translation>Un nom de dossier ne peut contenir ni barre oblique, ni saut de ligne, ni autre caractère de contrôle.
Saisissez le nom sans ce caractère.</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; cannot be created.
%2</source>
        <translation>Impossible de créer le dossier «&#xa0;%1&#xa0;».
%2</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Fichiers</translation>
    </message>
</context>
<context>
    <name>belmira::TQuenNumber</name>
    <message>
        <source>Define Style:</source>
        <translation>Style&#xa0;:</translation>
    </message>
    <message>
        <source>Save a list of random numbers with</source>
        <translation>Enregistrer une liste aléatoire de</translation>
    </message>
    <message>
        <source>entries:</source>
        <translation>lignes&#xa0;:</translation>
    </message>
    <message>
        <source>Random number</source>
        <translation>Nombre aléatoire</translation>
    </message>
    <message>
        <source>Generate Random Number</source>
        <translation>Générer un nombre aléatoire</translation>
    </message>
    <message>
        <source>Font Style</source>
        <translation>Police</translation>
    </message>
    <message>
        <source>Save list as text file</source>
        <translation>Enregistrer la liste dans un fichier texte</translation>
    </message>
    <message>
        <source>Specify range:</source>
        <translation>Indiquer un intervalle&#xa0;:</translation>
    </message>
    <message>
        <source>Min:</source>
        <translation>Min.</translation>
    </message>
    <message>
        <source>Max:</source>
        <translation>Max.</translation>
    </message>
    <message>
        <source>Specify number of digits:</source>
        <translation>Nombre de chiffres&#xa0;:</translation>
    </message>
    <message>
        <source>Number of digits:</source>
        <translation>Chiffres&#xa0;:</translation>
    </message>
    <message>
        <source>Save a list of random numbers with entries:</source>
        <translation>Enregistrer une liste aléatoire de lignes&#xa0;:</translation>
    </message>
    <message>
        <source>Random Numbers</source>
        <translation>Nombres aléatoires</translation>
    </message>
    <message>
        <source>Mode</source>
        <extracomment>The mode buttons&apos; group, as a screen reader names it</extracomment>
        <translation>Mode</translation>
    </message>
</context>
<context>
    <name>belmira::TextBox</name>
    <message>
        <source>Only digits can be typed here. Paste a negative bound.</source>
        <translation>Seuls des chiffres peuvent être saisis ici. Collez une borne négative.</translation>
    </message>
</context>
</TS>
