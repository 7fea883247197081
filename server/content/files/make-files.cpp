// Rebuilds the sample pictures of the software library, one per format the
// client shows itself. The files are kept in the tree, so building vntd needs
// no imaging library. Build and run by hand:
//   c++ make-files.cpp $(pkg-config --cflags --libs GraphicsMagick++) -o /tmp/make-files
//   (cd server/content/files && /tmp/make-files)
#include <Magick++.h>

#include <string>

int main(int, char** argv) {
    Magick::InitializeMagick(argv[0]);
    const std::string formats[][2] = {{"BMP3", "bmp"}, {"GIF", "gif"}, {"JPEG", "jpg"},
                                      {"TIFF", "tif"}, {"PCX", "pcx"}, {"TGA", "tga"}};
    for (const auto& format : formats) {
        Magick::Image image(Magick::Geometry(96, 64), Magick::Color("#1d4f91"));
        image.fillColor(Magick::Color("#e0a050"));
        image.draw(Magick::DrawableRectangle(0, 40, 95, 63));
        image.fillColor(Magick::Color("white"));
        image.draw(Magick::DrawableCircle(70, 20, 80, 20));
        image.fillColor(Magick::Color("#0b6e4f"));
        image.draw(Magick::DrawableRectangle(8, 30, 40, 40));
        image.magick(format[0]);
        image.write("panorama." + format[1]);
    }
    return 0;
}
