// icon-sizes: writes one icon at the sizes of the desktop's icon theme.
//
//   icon-sizes SOURCE.png NAME OUTDIR SIZE...
//
// makes OUTDIR/<SIZE>x<SIZE>/apps/NAME.png for each size, scaled smoothly
// from SOURCE (square, any size). Exit 0 when every file was written.

#include <QDir>
#include <QImage>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

int Usage() {
    std::fprintf(stderr, "usage: icon-sizes SOURCE.png NAME OUTDIR SIZE...\n");
    return 64;
}

int ParseSize(const char* text) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    return (end != text && *end == '\0' && value >= 1 && value <= 1024) ? static_cast<int>(value) : 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 5)
        return Usage();
    const QImage source(QString::fromLocal8Bit(argv[1]));
    if (source.isNull()) {
        std::fprintf(stderr, "icon-sizes: cannot read %s\n", argv[1]);
        return 1;
    }
    const QString name = QString::fromLocal8Bit(argv[2]);
    const QDir out(QString::fromLocal8Bit(argv[3]));
    for (int i = 4; i < argc; ++i) {
        const int size = ParseSize(argv[i]);
        if (size == 0)
            return Usage();
        const QString folder = QStringLiteral("%1x%1/apps").arg(size);
        const QString path = out.filePath(folder + QStringLiteral("/") + name + QStringLiteral(".png"));
        const QImage scaled = source.convertToFormat(QImage::Format_ARGB32)
                                  .scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (!out.mkpath(folder) || !scaled.save(path, "PNG")) {
            std::fprintf(stderr, "icon-sizes: cannot write %s\n", path.toLocal8Bit().constData());
            return 1;
        }
    }
    return 0;
}
