#pragma once

#include <Magick++.h>

#include <filesystem>
#include <mutex>
#include <string>

#include "platform/qt/PictureDecoder.h"

namespace vnt::test {

// The tests make their samples with the imaging library directly, so they
// start it themselves (the program's decoder does so in its codec module),
// without its signal handlers, which would hide crashes from the sanitizers.
inline void InitializeImagingLibrary() {
    static std::once_flag once;
    std::call_once(once, [] {
        MagickLib::ExceptionInfo exception;
        MagickLib::GetExceptionInfo(&exception);
        MagickLib::InitializeMagickEx(nullptr, MAGICK_OPT_NO_SIGNAL_HANDER, &exception);
        MagickLib::DestroyExceptionInfo(&exception);
    });
}

// A picture file of one colour written by the imaging library itself, in
// the format it is named by ("GIF", "BMP", ...).
inline void WritePicture(const std::filesystem::path& path, const char* format, int width, int height,
                         const char* colour) {
    InitializeImagingLibrary();
    Magick::Image image(Magick::Geometry(width, height), Magick::Color(colour));
    image.magick(format);
    image.depth(8);
    std::filesystem::create_directories(path.parent_path());
    image.write(path.string());
}

} // namespace vnt::test
