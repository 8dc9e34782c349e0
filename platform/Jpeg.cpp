#include "platform/Jpeg.h"

#include <QFile>
#include <QImageReader>
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace {

// libjpeg's default error handler ends the process; ours jumps back to the
// decoder with the library's message.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void ErrorExit(j_common_ptr cinfo)
{
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

void QuietMessage(j_common_ptr) {}

// Pictures larger than this are refused rather than allocated. The check
// comes right after the header: starting the decompression of a progressive
// file already allocates its whole coefficient buffer, so a few hundred bytes
// that claim huge dimensions would otherwise take gigabytes before any test.
constexpr unsigned long long kMaxPixels = 100ull * 1000 * 1000;

enum DecodeFailure { kNoFailure, kLibraryError, kTooLarge, kNoMemory };

// Plain C data only between setjmp and longjmp: the image is owned by the
// caller, so a jump skips no destructor.
struct DecodeOutcome {
    DecodeFailure failure;
    unsigned width;
    unsigned height;
    char message[JMSG_LENGTH_MAX];
};

void Decode(const unsigned char* data, unsigned long size, QImage* out, DecodeOutcome* outcome)
{
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = ErrorExit;
    err.pub.output_message = QuietMessage;
    err.message[0] = '\0';
    outcome->failure = kNoFailure;
    if (setjmp(err.jump)) {
        outcome->failure = kLibraryError;
        std::snprintf(outcome->message, JMSG_LENGTH_MAX, "%s", err.message);
        jpeg_destroy_decompress(&cinfo);
        return;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, size);
    jpeg_read_header(&cinfo, TRUE);
    outcome->width = cinfo.image_width;
    outcome->height = cinfo.image_height;
    if (static_cast<unsigned long long>(cinfo.image_width) * cinfo.image_height > kMaxPixels) {
        outcome->failure = kTooLarge;
        jpeg_destroy_decompress(&cinfo);
        return;
    }
    cinfo.out_color_space = JCS_EXT_RGBX;
    jpeg_start_decompress(&cinfo);
    *out = QImage(int(cinfo.output_width), int(cinfo.output_height), QImage::Format_RGBX8888);
    if (out->isNull()) {
        outcome->failure = kNoMemory;
        jpeg_destroy_decompress(&cinfo);
        return;
    }
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = out->scanLine(int(cinfo.output_scanline));
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
}

}  // namespace

QImage DecodeJpeg(const QByteArray& bytes, QString* error)
{
    if (bytes.isEmpty()) {
        if (error)
            *error = QString::fromUtf8("JPEG ファイルが空です");
        return {};
    }
    QImage image;
    DecodeOutcome outcome{};
    Decode(reinterpret_cast<const unsigned char*>(bytes.constData()), static_cast<unsigned long>(bytes.size()), &image,
           &outcome);
    if (outcome.failure == kNoFailure)
        return image;
    if (error) {
        switch (outcome.failure) {
        case kTooLarge:
            *error = QString::fromUtf8("画像が大きすぎます（%1×%2 ピクセル、上限は %3 ピクセル）")
                         .arg(outcome.width)
                         .arg(outcome.height)
                         .arg(kMaxPixels);
            break;
        case kNoMemory:
            *error = QString::fromUtf8("画像を読み込むメモリが足りません（%1×%2 ピクセル）")
                         .arg(outcome.width)
                         .arg(outcome.height);
            break;
        default: *error = QString::fromLocal8Bit(outcome.message); break;
        }
    }
    return {};
}

QImage DecodeJpegFile(const QString& path, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString();
        return {};
    }
    return DecodeJpeg(f.readAll(), error);
}

QImage LoadPictureFile(const QString& path, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString();
        return {};
    }
    const QByteArray bytes = f.readAll();
    if (bytes.startsWith("\xFF\xD8"))
        return DecodeJpeg(bytes, error);
    QImageReader reader(path);
    QImage image = reader.read();
    if (image.isNull() && error)
        *error = reader.errorString();
    return image;
}
