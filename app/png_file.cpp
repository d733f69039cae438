/*
 * Writes a QImage as an 8-bit RGB PNG through libpng. writePng brings the picture into a 32-bit
 * pixel format, opens the file and creates libpng's write and info structures. writeRows then
 * writes the header and copies each scan line into a packed red, green, blue row, leaving out
 * alpha. When anything fails after the file is opened, the file is removed.
 */
#include "png_file.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <vector>

namespace {

// The rows of the picture, turned into RGB bytes one at a time.
bool writeRows(png_structp png, png_infop info, const QImage& picture)
{
    // libpng reports its errors by jumping back here.
    if (setjmp(png_jmpbuf(png)))
        return false;
    // 8 bits per channel, RGB with no alpha, not interlaced.
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width()),
                 static_cast<png_uint_32>(picture.height()), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Level 1 compresses fast; unfiltered rows keep each row's encoding cheap too.
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_write_info(png, info);
    // One row buffer of three bytes per pixel, reused for every line.
    std::vector<png_byte> row(static_cast<std::size_t>(picture.width()) * 3);
    for (int y = 0; y < picture.height(); ++y) {
        // Both accepted formats hold one QRgb per pixel, so a scan line can be read as an array of
        // QRgb.
        const auto* pixels = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            row[3 * static_cast<std::size_t>(x)] = static_cast<png_byte>(qRed(pixels[x]));
            row[3 * static_cast<std::size_t>(x) + 1] = static_cast<png_byte>(qGreen(pixels[x]));
            row[3 * static_cast<std::size_t>(x) + 2] = static_cast<png_byte>(qBlue(pixels[x]));
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    return true;
}

} // namespace

bool writePng(const QImage& picture, const std::string& path)
{
    if (picture.isNull())
        return false;
    // RGB32 and ARGB32 are read as they are, and any other format is converted first. Alpha is
    // dropped either way.
    const QImage rgb = picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32
                           ? picture
                           : picture.convertToFormat(QImage::Format_RGB32);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool written = false;
    if (png && info) {
        png_init_io(png, file);
        written = writeRows(png, info, rgb);
    }
    png_destroy_write_struct(&png, &info);
    // The result of closing also counts, because data still buffered is flushed then and that can
    // fail.
    written = std::fclose(file) == 0 && written;
    // A file that was opened but not fully written is removed, so no broken PNG is left at the
    // path.
    if (!written)
        std::remove(path.c_str());
    return written;
}
