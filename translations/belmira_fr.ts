<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>FailureMessage</name>
    <message>
        <source>&apos;&apos;%1&apos;&apos; is not a valid integer value</source>
        <translation type="vanished">&apos;&apos;%1&apos;&apos; n&apos;est pas une valeur entière valide</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid floating point value</source>
        <translation type="vanished">&apos;%1&apos; n&apos;est pas une valeur à virgule flottante valide</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <extracomment>%1 is the file&apos;s path, %2 the system&apos;s reason (&quot;Permission denied&quot;).</extracomment>
        <translation type="vanished">Impossible de créer le fichier «&#xa0;%1&#xa0;». %2</translation>
    </message>
    <message>
        <source>Stream write error</source>
        <translation type="vanished">Erreur d&apos;écriture dans le fichier</translation>
    </message>
</context>
<context>
    <name>FontDialog</name>
    <message>
        <source>Select Font</source>
        <translation type="vanished">Choisir une police</translation>
    </message>
    <message>
        <source>Stri&amp;keout</source>
        <translation type="vanished">&amp;Barré</translation>
    </message>
    <message>
        <source>&amp;Underline</source>
        <translation type="vanished">&amp;Souligné</translation>
    </message>
    <message>
        <source>Color</source>
        <translation type="vanished">Couleur</translation>
    </message>
    <message>
        <source>&amp;Color</source>
        <translation type="vanished">&amp;Couleur</translation>
    </message>
    <message>
        <source>Effects</source>
        <translation type="vanished">Effets</translation>
    </message>
    <message>
        <source>Sample</source>
        <translation type="vanished">Exemple</translation>
    </message>
    <message>
        <source>&amp;Font</source>
        <translation type="vanished">&amp;Police</translation>
    </message>
    <message>
        <source>Font st&amp;yle</source>
        <translation type="vanished">St&amp;yle de police</translation>
    </message>
    <message>
        <source>&amp;Size</source>
        <translation type="vanished">&amp;Taille</translation>
    </message>
    <message>
        <source>Wr&amp;iting System</source>
        <translation type="vanished">Système d&apos;écr&amp;iture</translation>
    </message>
    <message>
        <source>There is no font with that name.
Choose a font from the list of fonts.</source>
        <translation type="vanished">Aucune police ne porte ce nom.
Choisissez une police dans la liste des polices.</translation>
    </message>
    <message>
        <source>This font is not available in that style.
Choose a style from the list of styles.</source>
        <translation type="vanished">Cette police n&apos;existe pas dans ce style.
Choisissez un style dans la liste des styles.</translation>
    </message>
    <message>
        <source>Size must be between 1 and %1 points.</source>
        <translation type="vanished">La taille doit être comprise entre 1 et %1 points.</translation>
    </message>
</context>
<context>
    <name>SaveListDialog</name>
    <message>
        <source>Text Files (*.txt)</source>
        <translation type="vanished">Fichiers texte (*.txt)</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; does not exist.
Check the path and try again.</source>
        <translation type="vanished">Le dossier «&#xa0;%1&#xa0;» n&apos;existe pas.
Vérifiez le chemin et réessayez.</translation>
    </message>
</context>
<context>
    <name>SpinEdit</name>
    <message>
        <source>Up</source>
        <translation type="vanished">Haut</translation>
    </message>
    <message>
        <source>Down</source>
        <translation type="vanished">Bas</translation>
    </message>
</context>
<context>
    <name>Style</name>
    <message>
        <source>Error</source>
        <translation type="vanished">Erreur</translation>
    </message>
    <message>
        <source>Style &apos;%1&apos; not found</source>
        <translation type="vanished">Style «&#xa0;%1&#xa0;» introuvable</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation type="vanished">&amp;Fermer</translation>
    </message>
</context>
<context>
    <name>TQuenNumber</name>
    <message>
        <source>Define Style:</source>
        <translation type="vanished">Style&#xa0;:</translation>
    </message>
    <message>
        <source>Save a list of random numbers with</source>
        <translation type="vanished">Enregistrer une liste aléatoire de</translation>
    </message>
    <message>
        <source>entries:</source>
        <translation type="vanished">nombres&#xa0;:</translation>
    </message>
    <message>
        <source>Random number</source>
        <translation type="vanished">Nombre aléatoire</translation>
    </message>
    <message>
        <source>Generate Random Number</source>
        <translation type="vanished">Générer un nombre aléatoire</translation>
    </message>
    <message>
        <source>Font Style</source>
        <translation type="vanished">Police</translation>
    </message>
    <message>
        <source>Save list as text file</source>
        <translation type="vanished">Enregistrer la liste dans un fichier texte</translation>
    </message>
    <message>
        <source>Specify range:</source>
        <translation type="vanished">Indiquer un intervalle&#xa0;:</translation>
    </message>
    <message>
        <source>Min:</source>
        <translation type="vanished">Min&#xa0;:</translation>
    </message>
    <message>
        <source>Max:</source>
        <translation type="vanished">Max&#xa0;:</translation>
    </message>
    <message>
        <source>Specify number of digits:</source>
        <translation type="vanished">Indiquer les chiffres&#xa0;:</translation>
    </message>
    <message>
        <source>Number of digits:</source>
        <translation type="vanished">Nombre de chiffres&#xa0;:</translation>
    </message>
    <message>
        <source>Save a list of random numbers with entries:</source>
        <translation type="vanished">Enregistrer une liste aléatoire de nombres&#xa0;:</translation>
    </message>
    <message>
        <source>Random Numbers</source>
        <translation type="vanished">Nombres aléatoires</translation>
    </message>
</context>
</TS>
