<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>FailureMessage</name>
    <message>
        <source>&apos;&apos;%1&apos;&apos; is not a valid integer value</source>
        <translation type="vanished">&apos;&apos;%1&apos;&apos; no es un valor entero válido</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid floating point value</source>
        <translation type="vanished">&apos;%1&apos; no es un valor de coma flotante válido</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <extracomment>%1 is the file&apos;s path, %2 the system&apos;s reason (&quot;Permission denied&quot;).</extracomment>
        <translation type="vanished">No se puede crear el archivo &quot;%1&quot;. %2</translation>
    </message>
    <message>
        <source>Stream write error</source>
        <translation type="vanished">Error al escribir el archivo</translation>
    </message>
</context>
<context>
    <name>FontDialog</name>
    <message>
        <source>Select Font</source>
        <translation type="vanished">Seleccionar fuente</translation>
    </message>
    <message>
        <source>Stri&amp;keout</source>
        <translation type="vanished">Tac&amp;hado</translation>
    </message>
    <message>
        <source>&amp;Underline</source>
        <translation type="vanished">S&amp;ubrayado</translation>
    </message>
    <message>
        <source>Color</source>
        <translation type="vanished">Color</translation>
    </message>
    <message>
        <source>&amp;Color</source>
        <translation type="vanished">&amp;Color</translation>
    </message>
    <message>
        <source>Effects</source>
        <translation type="vanished">Efectos</translation>
    </message>
    <message>
        <source>Sample</source>
        <translation type="vanished">Muestra</translation>
    </message>
    <message>
        <source>&amp;Font</source>
        <translation type="vanished">&amp;Fuente</translation>
    </message>
    <message>
        <source>Font st&amp;yle</source>
        <translation type="vanished">E&amp;stilo de fuente</translation>
    </message>
    <message>
        <source>&amp;Size</source>
        <translation type="vanished">&amp;Tamaño</translation>
    </message>
    <message>
        <source>Wr&amp;iting System</source>
        <translation type="vanished">Sistema de escr&amp;itura</translation>
    </message>
    <message>
        <source>There is no font with that name.
Choose a font from the list of fonts.</source>
        <translation type="vanished">No hay ninguna fuente con ese nombre.
Elija una fuente de la lista de fuentes.</translation>
    </message>
    <message>
        <source>This font is not available in that style.
Choose a style from the list of styles.</source>
        <translation type="vanished">Esta fuente no está disponible en ese estilo.
Elija un estilo de la lista de estilos.</translation>
    </message>
    <message>
        <source>Size must be between 1 and %1 points.</source>
        <translation type="vanished">El tamaño debe estar entre 1 y %1 puntos.</translation>
    </message>
</context>
<context>
    <name>SaveListDialog</name>
    <message>
        <source>Text Files (*.txt)</source>
        <translation type="vanished">Archivos de texto (*.txt)</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; does not exist.
Check the path and try again.</source>
        <translation type="vanished">La carpeta &quot;%1&quot; no existe.
Compruebe la ruta y vuelva a intentarlo.</translation>
    </message>
</context>
<context>
    <name>SpinEdit</name>
    <message>
        <source>Up</source>
        <translation type="vanished">Arriba</translation>
    </message>
    <message>
        <source>Down</source>
        <translation type="vanished">Abajo</translation>
    </message>
</context>
<context>
    <name>Style</name>
    <message>
        <source>Error</source>
        <translation type="vanished">Error</translation>
    </message>
    <message>
        <source>Style &apos;%1&apos; not found</source>
        <translation type="vanished">No se encontró el estilo &apos;%1&apos;</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation type="vanished">&amp;Cerrar</translation>
    </message>
</context>
<context>
    <name>TQuenNumber</name>
    <message>
        <source>Define Style:</source>
        <translation type="vanished">Estilo:</translation>
    </message>
    <message>
        <source>Save a list of random numbers with</source>
        <translation type="vanished">Guardar una lista aleatoria de</translation>
    </message>
    <message>
        <source>entries:</source>
        <translation type="vanished">números:</translation>
    </message>
    <message>
        <source>Random number</source>
        <translation type="vanished">Número aleatorio</translation>
    </message>
    <message>
        <source>Generate Random Number</source>
        <translation type="vanished">Generar un número aleatorio</translation>
    </message>
    <message>
        <source>Font Style</source>
        <translation type="vanished">Fuente</translation>
    </message>
    <message>
        <source>Save list as text file</source>
        <translation type="vanished">Guardar la lista como archivo de texto</translation>
    </message>
    <message>
        <source>Specify range:</source>
        <translation type="vanished">Indicar un intervalo:</translation>
    </message>
    <message>
        <source>Min:</source>
        <translation type="vanished">Mín.:</translation>
    </message>
    <message>
        <source>Max:</source>
        <translation type="vanished">Máx.:</translation>
    </message>
    <message>
        <source>Specify number of digits:</source>
        <translation type="vanished">Indicar los dígitos:</translation>
    </message>
    <message>
        <source>Number of digits:</source>
        <translation type="vanished">Número de dígitos:</translation>
    </message>
    <message>
        <source>Save a list of random numbers with entries:</source>
        <translation type="vanished">Guardar una lista aleatoria de números:</translation>
    </message>
    <message>
        <source>Random Numbers</source>
        <translation type="vanished">Números aleatorios</translation>
    </message>
</context>
</TS>
