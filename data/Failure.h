#pragma once

#include <QString>

// A failure raised inside an operation and turned into one report at the
// operation's edge, together with the step number the operation had reached.
struct Failure {
    QString text;
    int number = 0;

    static Failure fromNumber(int number);
};

namespace FailureNumber {
constexpr int Overflow = 6;
constexpr int OutOfMemory = 7;
constexpr int SubscriptOutOfRange = 9;
constexpr int TypeMismatch = 13;
constexpr int BadFileName = 52;
constexpr int FileNotFound = 53;
constexpr int DeviceIO = 57;
constexpr int DiskFull = 61;
constexpr int InputPastEnd = 62;
constexpr int PermissionDenied = 70;
constexpr int PathAccess = 75;
constexpr int InvalidPropertyValue = 380;
constexpr int PrinterError = 482;
constexpr int DialogCancelled = 32755;
} // namespace FailureNumber

[[noreturn]] void raiseFailure(int number);
