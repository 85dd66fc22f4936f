<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>DisplayOpening</name>
    <message>
        <source>cannot open the display: %1</source>
        <translation>no se puede abrir la pantalla: %1</translation>
    </message>
</context>
<context>
    <name>FailureMessage</name>
    <message>
        <source>&apos;&apos;%1&apos;&apos; is not a valid integer value</source>
        <translation>&apos;&apos;%1&apos;&apos; no es un valor entero válido</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid floating point value</source>
        <translation>&apos;%1&apos; no es un valor de coma flotante válido</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <extracomment>%1 is the file&apos;s path, %2 the system&apos;s reason (&quot;Permission denied&quot;).</extracomment>
        <translation>No se puede crear el fichero &quot;%1&quot;. %2</translation>
    </message>
    <message>
        <source>Stream write error</source>
        <translation>Error al escribir el fichero</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;. The process cannot access the file because it is being used by another process</source>
        <extracomment>%1 is the file&apos;s path. Another program holds the file locked.</extracomment>
        <translation>No se puede crear el fichero &quot;%1&quot;. El proceso no tiene acceso al archivo porque está siendo utilizado por otro proceso</translation>
    </message>
    <message>
        <source>Stream write error. The file&apos;s earlier content is kept in &quot;%1&quot;</source>
        <extracomment>%1 is the path of the copy that keeps the file&apos;s earlier content.</extracomment>
        <translation>Error al escribir el fichero. El contenido anterior del fichero se conserva en &quot;%1&quot;</translation>
    </message>
    <message>
        <source>The list was written to &quot;%1&quot;, but the system could not confirm that it reached the disk. %2</source>
        <extracomment>%1 is the file&apos;s path, %2 the system&apos;s reason (&quot;Input/output error&quot;).</extracomment>
        <translation>La lista se escribió en &quot;%1&quot;, pero el sistema no pudo confirmar que llegó al disco. %2</translation>
    </message>
</context>
<context>
    <name>Style</name>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Style &apos;%1&apos; not found</source>
        <translation>No se encontró el estilo &apos;%1&apos;</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Cerrar</translation>
    </message>
</context>
<context>
    <name>belmira::ErrorBox</name>
    <message>
        <source>Show Details…</source>
        <translation>Mostrar detalles…</translation>
    </message>
    <message>
        <source>Hide Details…</source>
        <translation>Ocultar detalles…</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Detalles</translation>
    </message>
</context>
<context>
    <name>belmira::ExpandableButton</name>
    <message>
        <source>expanded</source>
        <translation>expandido</translation>
    </message>
    <message>
        <source>collapsed</source>
        <translation>contraído</translation>
    </message>
</context>
<context>
    <name>belmira::FontDialog</name>
    <message>
        <source>Select Font</source>
        <translation>Seleccionar fuente</translation>
    </message>
    <message>
        <source>Stri&amp;keout</source>
        <translation>Tac&amp;hado</translation>
    </message>
    <message>
        <source>&amp;Underline</source>
        <translation>S&amp;ubrayado</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>&amp;Color</source>
        <translation>&amp;Color</translation>
    </message>
    <message>
        <source>Effects</source>
        <translation>Efectos</translation>
    </message>
    <message>
        <source>Sample</source>
        <translation>Muestra</translation>
    </message>
    <message>
        <source>&amp;Font</source>
        <translation>&amp;Fuente</translation>
    </message>
    <message>
        <source>Font st&amp;yle</source>
        <translation>E&amp;stilo de fuente</translation>
    </message>
    <message>
        <source>&amp;Size</source>
        <translation>&amp;Tamaño</translation>
    </message>
    <message>
        <source>Wr&amp;iting System</source>
        <translation>Sistema de escr&amp;itura</translation>
    </message>
    <message>
        <source>There is no font with that name.
Choose a font from the list of fonts.</source>
        <translation>No hay ninguna fuente con ese nombre.
Elija una fuente de la lista de fuentes.</translation>
    </message>
    <message>
        <source>This font is not available in that style.
Choose a style from the list of styles.</source>
        <translation>Esta fuente no está disponible en ese estilo.
Elija un estilo de la lista de estilos.</translation>
    </message>
    <message>
        <source>Size must be between 1 and %1 points.</source>
        <translation>El tamaño debe estar entre 1 y %1 puntos.</translation>
    </message>
    <message>
        <source>black</source>
        <translation>negro</translation>
    </message>
    <message>
        <source>dark grey</source>
        <translation>gris oscuro</translation>
    </message>
    <message>
        <source>grey</source>
        <translation>gris</translation>
    </message>
    <message>
        <source>light grey</source>
        <translation>gris claro</translation>
    </message>
    <message>
        <source>white</source>
        <translation>blanco</translation>
    </message>
    <message>
        <source>red</source>
        <translation>rojo</translation>
    </message>
    <message>
        <source>dark red</source>
        <translation>rojo oscuro</translation>
    </message>
    <message>
        <source>orange</source>
        <translation>naranja</translation>
    </message>
    <message>
        <source>brown</source>
        <translation>marrón</translation>
    </message>
    <message>
        <source>yellow</source>
        <translation>amarillo</translation>
    </message>
    <message>
        <source>olive</source>
        <translation>verde oliva</translation>
    </message>
    <message>
        <source>bright green</source>
        <translation>verde vivo</translation>
    </message>
    <message>
        <source>green</source>
        <translation>verde</translation>
    </message>
    <message>
        <source>cyan</source>
        <translation>cian</translation>
    </message>
    <message>
        <source>teal</source>
        <translation>verde azulado</translation>
    </message>
    <message>
        <source>blue</source>
        <translation>azul</translation>
    </message>
    <message>
        <source>dark blue</source>
        <translation>azul oscuro</translation>
    </message>
    <message>
        <source>purple</source>
        <translation>morado</translation>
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
        <translation>Esta fuente no está disponible en ese tamaño.
Elija un tamaño de la lista de tamaños.</translation>
    </message>
</context>
<context>
    <name>belmira::SaveListDialog</name>
    <message>
        <source>Text Files (*.txt)</source>
        <translation>Ficheros de texto (*.txt)</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; does not exist.
Check the path and try again.</source>
        <translation>La carpeta &quot;%1&quot; no existe.
Compruebe la ruta y vuelva a intentarlo.</translation>
    </message>
    <message>
        <source>A file name cannot hold a line break, a tab or another control character.
Type the name without it.</source>
        <translation>Un nombre de fichero no puede contener un salto de línea, un tabulador ni otro carácter de control.
Escriba el nombre sin él.</translation>
    </message>
    <message>
        <source>The file name is %1 bytes long, and this folder takes names of at most %2 bytes.
Type a shorter name.</source>
        <translation>El nombre del fichero tiene %1 bytes, y esta carpeta solo admite nombres de hasta %2 bytes.
Escriba un nombre más corto.</translation>
    </message>
    <message>
        <source>Name of the new folder:</source>
        <translation>Nombre de la carpeta nueva:</translation>
    </message>
    <message>
        <source>A folder name cannot hold a slash, a line break or another control character.
Type the name without it.</source>
        <translation>Un nombre de carpeta no puede contener una barra, un salto de línea ni otro carácter de control.
Escriba el nombre sin él.</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; cannot be created.
%2</source>
        <translation>No se puede crear la carpeta &quot;%1&quot;.
%2</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Archivos</translation>
    </message>
</context>
<context>
    <name>belmira::TQuenNumber</name>
    <message>
        <source>Define Style:</source>
        <translation>Estilo:</translation>
    </message>
    <message>
        <source>Save a list of random numbers with</source>
        <translation>Guardar una lista de números con</translation>
    </message>
    <message>
        <source>entries:</source>
        <translation>líneas:</translation>
    </message>
    <message>
        <source>Random number</source>
        <translation>Número aleatorio</translation>
    </message>
    <message>
        <source>Generate Random Number</source>
        <translation>Generar un número aleatorio</translation>
    </message>
    <message>
        <source>Font Style</source>
        <translation>Fuente</translation>
    </message>
    <message>
        <source>Save list as text file</source>
        <translation>Guardar la lista como fichero de texto</translation>
    </message>
    <message>
        <source>Specify range:</source>
        <translation>Indicar un intervalo:</translation>
    </message>
    <message>
        <source>Min:</source>
        <translation>Mín:</translation>
    </message>
    <message>
        <source>Max:</source>
        <translation>Máx:</translation>
    </message>
    <message>
        <source>Specify number of digits:</source>
        <translation>Indicar los dígitos:</translation>
    </message>
    <message>
        <source>Number of digits:</source>
        <translation>N.º de dígitos:</translation>
    </message>
    <message>
        <source>Save a list of random numbers with entries:</source>
        <translation>Guardar una lista de números con líneas:</translation>
    </message>
    <message>
        <source>Random Numbers</source>
        <translation>Números aleatorios</translation>
    </message>
    <message>
        <source>Mode</source>
        <extracomment>The mode buttons&apos; group, as a screen reader names it</extracomment>
        <translation>Modo</translation>
    </message>
</context>
<context>
    <name>belmira::TextBox</name>
    <message>
        <source>Only digits can be typed here. Paste a negative bound.</source>
        <translation>Aquí solo se pueden escribir dígitos. Pegue un límite negativo.</translation>
    </message>
</context>
</TS>
