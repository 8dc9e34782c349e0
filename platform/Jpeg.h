#pragma once
#include <QImage>
#include <QString>

// Pictures chosen by the user (opening screen, report logo). JPEG goes through
// libjpeg directly; a damaged file gives a null image and a message, never an
// exit of the process.
QImage DecodeJpeg(const QByteArray& bytes, QString* error = nullptr);
QImage DecodeJpegFile(const QString& path, QString* error = nullptr);

// A picture file of any kind the program shows: JPEG as above, bitmaps and
// icons through Qt's readers.
QImage LoadPictureFile(const QString& path, QString* error = nullptr);
