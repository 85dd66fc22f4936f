// Build tool: writes the window icon's PNG sizes out as C++ arrays of premultiplied ARGB32
// pixels, the form Qt paints from, so that the program shows its icon without decoding PNG at
// start-up.
//   embed_pixels OUTPUT.h PNG...
#include <QFile>
#include <QImage>
#include <QTextStream>
#include <cstdio>

int main(int argc, char* argv[])
{
    // Needs an output file and at least one PNG; a usage error exits with 2, a read or write
    // failure with 1.
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTPUT.h PNG...\n", argv[0]);
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    QTextStream out(&file);
    out << "// Written by embed_pixels from the icon's PNG files.\n#pragma once\n\n"
           "#include <cstdint>\n\nnamespace belmira::icon_pixels {\n\n";
    QStringList images;
    for (int i = 2; i < argc; ++i) {
        // Converted first so each scan-line word below is a premultiplied ARGB32 pixel; an
        // unreadable file gives a null image, which is refused along with non-square ones.
        const QImage image = QImage(QString::fromLocal8Bit(argv[i]))
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (image.isNull() || image.width() != image.height()) {
            std::fprintf(stderr, "%s: %s is not a square image\n", argv[0], argv[i]);
            return 1;
        }
        // Each array is named by its side, so a 32-pixel image becomes kSide32.
        const QString name = QStringLiteral("kSide%1").arg(image.width());
        out << "inline constexpr std::uint32_t " << name << "[] = {";
        for (int y = 0; y < image.height(); ++y) {
            const auto* line = reinterpret_cast<const quint32*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                // The pixel's index in the image starts a new line every eight values: a 16×16
                // image gives 256 values on 32 lines.
                out << ((x + y * image.width()) % 8 ? " " : "\n    ") << "0x"
                    << QString::number(line[x], 16).rightJustified(8, u'0') << ",";
            }
        }
        out << "\n};\n\n";
        images << QStringLiteral("{%1, %2}").arg(image.width()).arg(name);
    }
    out << "struct Image {\n    int side;\n    const std::uint32_t* pixels;\n};\n\n"
           "inline constexpr Image kImages[] = {"
        << images.join(QStringLiteral(", ")) << "};\n\n} // namespace belmira::icon_pixels\n";
    out.flush();
    // A failed write or flush gives status 1, so the build sees the failure.
    return out.status() == QTextStream::Ok && file.flush() ? 0 : 1;
}
