#pragma once
#include <QString>
#include <stdexcept>

// Errors that end the current command; the application shows their message
// (the counterparts of the platform's conversion, file and database errors).
class AppError : public std::runtime_error {
public:
    explicit AppError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& Message() const { return message_; }

private:
    QString message_;
};

class EConvertError : public AppError {
    using AppError::AppError;
};
// A number beyond what the rounding or the fixed point can hold: the value
// a computation was given is too large for it, or its divisor too small.
class EOutOfRange : public EConvertError {
    using EConvertError::EConvertError;
};
class EInOutError : public AppError {
    using AppError::AppError;
};
class EDatabaseError : public AppError {
    using AppError::AppError;
};
// A floating-point division by zero, with the platform's message or one
// that names the value in the user's terms.
class EZeroDivide : public AppError {
public:
    EZeroDivide() : AppError(QString::fromUtf8("浮動小数点数の 0 による除算")) {}
    explicit EZeroDivide(const QString& message) : AppError(message) {}
};
